// What a user types, drops or names can refuse itself, never wedge a run: one short run of
// the executable per case, each checked for one clear line and its exit code, no process
// left hanging, no temporary file left anywhere in the run's folder, and a run that can
// still be finished.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/game_script.h"
#include "tests/run_support.h"
#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// Every run gets this long before it counts as hung; timeout(1) then ends it with 124.
constexpr const char* Deadline = "timeout -s KILL 60 ";

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// tavorn with the arguments (as the shell reads them) in dir, bounded in time.
RunResult Tavorn(const std::string& dir, const std::string& arguments) {
  return RunCommand(dir, std::string(Deadline) + Quoted(TAVORN_BINARY) + " " + arguments);
}

// The same with an event script kept in a folder of its own.
RunResult TavornScript(const std::string& dir, const std::string& script, const std::string& arguments = "") {
  const ScratchDir scripts;
  WriteWholeFile(scripts / "events", script);
  return Tavorn(dir, arguments + " --script " + Quoted(scripts / "events") + " </dev/null");
}

// The temporaries a run's writes leave when they are not cleaned up, anywhere under dir.
std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".tavorn-") && name.ends_with(".tmp")) found.push_back(entry.path().string());
  }
  return found;
}

// One line on standard error, printable: no control byte but its line end, and short. A
// wrong argument's line is followed by the usage, which is the program's own text.
void ExpectOneCleanLine(std::string err) {
  ASSERT_FALSE(err.empty());
  const std::size_t usage = err.find("\nUsage: ");
  if (usage != std::string::npos) err.resize(usage + 1);
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  for (std::size_t i = 0; i + 1 < err.size(); ++i) {
    const auto byte = static_cast<unsigned char>(err[i]);
    EXPECT_FALSE(byte < 32 || byte == 127) << "control byte " << int(byte) << " in: " << err;
  }
  EXPECT_LE(err.size(), 600u) << err;
}

struct RefusalCase {
  const char* what;
  // Sets the folder up; returns the arguments of the run.
  std::function<std::string(const ScratchDir&)> setUp;
  int exitCode;
  const char* says;  // a piece of the one line on standard error
};

void RunRefusals(const std::vector<RefusalCase>& cases) {
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string arguments = c.setUp(dir);
    const RunResult r = Tavorn(dir.path(), arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    ExpectOneCleanLine(r.err);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
    EXPECT_FALSE(FileExists(dir / ".tavorn-journal")) << "a refused start left a journal";
  }
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

}  // namespace

// Base names whose final files could not be made are refused before anything is written;
// the longest suffix written (".sgf") decides how long a name may be.
TEST(HostileInput, BaseNamesWithoutAFileThatCanExistAreRefusedAtStart) {
  const auto name = [](const std::string& base) {
    return [base](const ScratchDir&) { return "--name " + Quoted(base) + " --script /dev/null"; };
  };
  RunRefusals({
      {"the root folder", name("/"), 2, "names no file"},
      {"a folder's name", name("book/"), 2, "names no file"},
      {"a dot", name("."), 2, "names no file"},
      {"two dots after a folder", name("book/.."), 2, "names no file"},
      {"252 bytes", name(Repeat('x', 252)), 2, "255 bytes"},
      {"254 bytes after a folder", name("b/" + Repeat('y', 252)), 2, "255 bytes"},
      {"a diagram's own name", name("book/p1"), 2, "diagram's own name"},
  });
  // The longest name that still fits makes every final file.
  ScratchDir dir;
  const std::string longest = Repeat('z', 251);
  const RunResult r = TavornScript(dir.path(), GameScript{}.Ok().At(0, 0).text, "--name " + longest);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(FileExists(dir / (longest + ".sgf")));
  EXPECT_TRUE(FileExists(dir / (longest + ".st")));
}

// "key N" lines, one for each byte of text.
std::string KeyLines(const std::string& text) {
  std::string lines;
  for (const char c : text) lines += "key " + std::to_string(static_cast<unsigned char>(c)) + "\n";
  return lines;
}

// The Filename field takes only what a file name can hold: an arrow key (0, then its scan
// code) adds nothing, and a name that names no file is refused as "p1" is. The journal
// replays the same keys, so a run of such keys killed at its end resumes to the same files.
TEST(HostileInput, FilenameFieldKeysThatNameNoFile) {
  const struct {
    const char* what;
    std::string keys;  // typed after a click on the field
    std::string base;  // in force at "OK"
  } cases[] = {
      {"an arrow key", std::string("ab\0Kc\r", 6), "abc"},
      {"an arrow key as the eighth key", std::string("abcdefg\0M", 9), "abcdefg"},
      {"a name ending in a slash", "ab/\r", "default"},
      {"two dots", "..\r", "default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = "click 317 367\n" + KeyLines(c.keys) + GameScript{}.Ok().At(0, 0).At(1, 1).text;
    ScratchDir whole;
    const RunResult r = TavornScript(whole.path(), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(FileExists(whole / (c.base + ".sgf")));
    EXPECT_TRUE(FileExists(whole / (c.base + ".st")));
    EXPECT_EQ(Temporaries(whole.path()), std::vector<std::string>{});
    // Killed as its last event comes in, the run resumes to the same files.
    ScratchDir killed;
    const std::string events = std::to_string(SplitLines(script).size());
    const ScratchDir scripts;
    WriteWholeFile(scripts / "events", script);
    const RunResult k = RunCommand(killed.path(), "TAVORN_TEST_SIGNAL_AFTER='" + events + " 9' " + Deadline +
                                                      Quoted(TAVORN_BINARY) + " --script " +
                                                      Quoted(scripts / "events"));
    EXPECT_EQ(k.exitCode, 128 + 9) << k.err;
    const RunResult resumed = Tavorn(killed.path(), "--resume --script /dev/null");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    ExpectSameFiles(whole.path(), killed.path());
  }
}
