// The recorder of whole runs (tests/recording/): what it records of a run, and that its
// compare mode finds no difference in the same build's runs and names every kind of
// difference planted in a recording.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support.h"

namespace fs = std::filesystem;

namespace {

// The quotes keep a path with spaces one word in the shell command it begins.
const std::string Recorder = std::string("'") + TAVORN_RECORDER + "'";

// A directory is listed in no particular order; sorting is what lets the test take front() and
// back() as the same file each time. A missing folder throws.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A compare run, with the folders it kept for the runs that differ removed.
RunResult Compare(const std::string& dir) {
  const RunResult r = RunCommand(dir, Recorder + " compare rec --jobs 4 </dev/null");
  std::istringstream lines(r.out);
  const std::string marker = "kept in ";
  for (std::string line; std::getline(lines, line);)
    if (const std::size_t at = line.find(marker); at != std::string::npos) fs::remove_all(line.substr(at + marker.size()));
  return r;
}

// The pixel at (x, y) of a PNG file made the inverse of its colour.
void ChangePixel(const fs::path& file, int x, int y) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, file.c_str()), 0) << image.message;
  // Set between the two read calls, this makes libpng convert the file to three bytes a pixel;
  // PNG_IMAGE_SIZE below depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
  // In an image 100 wide, (17, 9) starts at byte 3 * (9 * 100 + 17) = 2751.
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x));
  // No byte equals its own inverse, as 255 is odd (127 becomes 128), so the pixel is sure to
  // change.
  for (std::size_t i = at; i < at + 3; ++i) rgb[i] = static_cast<png_byte>(255 - rgb[i]);
  ASSERT_NE(png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr), 0) << image.message;
}

// One change made to a recorded run and the text the compare must then print for it. The position
// in the list is also the number of the run that is changed.
struct Plant {
  const char* what;
  std::function<void(const fs::path& run)> change;
  std::string reported;  // how the compare names it, after the run's name
};

}  // namespace

TEST(Recording, RecordsEveryRunAndFindsEachDifferencePlantedInTheRecording) {
  ScratchDir dir;
  const RunResult recorded =
      RunCommand(dir.path(), Recorder + " record rec --runs 6 --events 300 --shot-every 100 --jobs 4 </dev/null");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const fs::path rec = fs::path(dir.path()) / "rec";
  for (int i = 0; i < 6; ++i) {
    // A single digit is appended to "run-000", so this naming holds for up to ten runs.
    const fs::path run = rec / ("run-000" + std::to_string(i));
    SCOPED_TRACE(run.filename().string());
    EXPECT_NE(ReadWholeFile(run / "events").find("click "), std::string::npos);
    EXPECT_EQ(ReadWholeFile(run / "exit"), "0\n");
    EXPECT_NE(ReadWholeFile(run / "stdout"), "");
    EXPECT_FALSE(Names(run / "files").empty());
    // The start, one each 100 events, and the end when the script outlasts the run or not.
    EXPECT_GE(Names(run / "shots").size(), 4u);
  }
  // The untouched recording must compare equal first; otherwise the differences found later could
  // not be put down to the plants.
  const RunResult same = Compare(dir.path());
  EXPECT_EQ(same.exitCode, 0) << same.out << same.err;
  EXPECT_EQ(same.out, "compared 6 runs: 0 differ\n");

  const auto firstFile = [](const fs::path& run) { return Names(run / "files").front(); };
  // These names are read before anything is planted, from the runs that plants 0, 5 and 3 will
  // change. Reordering the list below means changing these run numbers too.
  const std::string firstInRun0 = firstFile(rec / "run-0000");
  const std::string firstInRun5 = firstFile(rec / "run-0005");
  const std::string lastShot = Names(rec / "run-0003" / "shots").back();
  const std::vector<Plant> plants = {
      {"a file's last byte", [&](const fs::path& run) { WriteWholeFile(run / "files" / firstInRun0, ReadWholeFile(run / "files" / firstInRun0) + "x"); },
       "files/" + firstInRun0 + ": differs from byte"},
      {"a console line", [](const fs::path& run) { WriteWholeFile(run / "stderr", "tavorn: planted\n"); },
       "stderr: line 1: recorded \"tavorn: planted\", now nothing"},
      {"the exit code", [](const fs::path& run) { WriteWholeFile(run / "exit", "3\n"); }, "exit code: recorded 3, now 0"},
      {"a shot's pixel", [&](const fs::path& run) { ChangePixel(run / "shots" / lastShot, 17, 9); },
       "shots/" + lastShot + ": 1 pixels differ, the first at (17, 9)"},
      {"a file the run no longer writes", [](const fs::path& run) { WriteWholeFile(run / "files" / "gone.par", "board\n"); },
       "files/gone.par: recorded, not written now"},
      {"a file the recording lacks", [&](const fs::path& run) { fs::remove(run / "files" / firstInRun5); },
       "files/" + firstInRun5 + ": written now, not recorded"},
  };
  // The plants go into the recording, not into the new runs, so the planted value shows up on the
  // "recorded" side: exit code 3 there against 0 now, and a file removed there counts as written
  // now.
  for (std::size_t i = 0; i < plants.size(); ++i) plants[i].change(rec / ("run-000" + std::to_string(i)));
  const RunResult differing = Compare(dir.path());
  EXPECT_EQ(differing.exitCode, 1) << differing.out << differing.err;
  for (std::size_t i = 0; i < plants.size(); ++i) {
    SCOPED_TRACE(plants[i].what);
    // Only the start of each message is searched for, so the byte offset after "differs from byte"
    // may be whatever the run's file makes it.
    EXPECT_NE(differing.out.find("run-000" + std::to_string(i) + ": " + plants[i].reported), std::string::npos)
        << differing.out;
  }
  // There are as many plants as runs, so each run must be counted as differing.
  EXPECT_NE(differing.out.find("compared 6 runs: 6 differ\n"), std::string::npos) << differing.out;
}
