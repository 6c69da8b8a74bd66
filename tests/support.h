#pragma once
// Helpers for tests that run the tavorn executable on an event script in a scratch folder,
// and read back what it wrote.
#include <string>
#include <vector>

struct RunResult {
  int exitCode = -1;  // -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// A fresh, empty folder under the system's temporary folder, removed by the destructor.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A scratch folder that is the current directory for the object's life: for tests of
// operations that write their files there.
class CurrentScratchDir : public ScratchDir {
 public:
  CurrentScratchDir();
  ~CurrentScratchDir();

 private:
  std::string previous_;
};

// Runs `tavorn --script -` in dir with script on standard input, and any further
// arguments (as the shell reads them).
RunResult RunTavornScript(const std::string& dir, const std::string& script, const std::string& arguments = "");
// Runs tavorn in dir with the arguments (as the shell reads them).
RunResult RunTavornWith(const std::string& dir, const std::string& arguments);
// Runs a shell command in dir, capturing its output.
RunResult RunCommand(const std::string& dir, const std::string& command);

bool FileExists(const std::string& path);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);
// Lines of a CR LF file without their line ends; a missing CR before a LF fails the test.
std::vector<std::string> ReadCrlfLines(const std::string& path);
// The files of dir, sorted.
std::vector<std::string> ListDir(const std::string& dir);

// Renders an EPS file with Ghostscript to a PNG at the given resolution, cropped to its
// bounding box, with any further Ghostscript options. The result's exitCode is
// Ghostscript's; err holds everything it printed.
RunResult RenderEps(const std::string& eps, const std::string& png, int dpi, const std::string& options = "");

// Screen pixel of board point (column, row).
inline int PointX(int column) { return 400 + 25 * column; }
inline int PointY(int row) { return 240 + 25 * row; }
