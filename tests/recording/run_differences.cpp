/*
 * Compares two run folders and returns their differences as lines of text, in a fixed order: exit
 * code, console streams, written files, shots. Contents are read whole and compared as bytes
 * first; texts that differ are split into lines to find where they part, and shots that differ are
 * decoded and compared by pixel. The folders are walked through maps sorted by name, so the order
 * of messages does not depend on how the file system lists its entries. Each step appends to the
 * same vector.
 */
#include "tests/recording/run_differences.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/recording/png_pixels.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so a missing console stream compares equal to
// an empty one.
std::string WholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every regular file under dir, by its name relative to dir; none for a missing dir.
std::map<std::string, fs::path> FilesUnder(const fs::path& dir) {
  std::map<std::string, fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir, ec))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = entry.path();
  return files;
}

// A line as a message may quote it: control bytes escaped, long lines cut.
std::string Shown(const std::string& line) {
  std::string shown;
  for (const char c : line) {
    // Where char is signed, a byte such as 0xC3 would be negative and pass for a control byte; the
    // cast lets UTF-8 text through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    } else {
      shown += c;
    }
    // The check follows a whole escape, so none is split: a cut line keeps 161 to 164 characters
    // before the dots.
    if (shown.size() > 160) return shown + "...";
  }
  return shown;
}

// The newline is not part of a line, and one at the end of the text starts no further line: "a\n"
// and "a" both give one line, and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Where two texts first part, by line, and how many lines each has.
std::string FirstDifference(const std::string& recorded, const std::string& now) {
  const std::vector<std::string> a = Lines(recorded), b = Lines(now);
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::string where = "line " + std::to_string(i + 1) + ": recorded ";
  where += i < a.size() ? "\"" + Shown(a[i]) + "\"" : "nothing";
  where += ", now ";
  where += i < b.size() ? "\"" + Shown(b[i]) + "\"" : "nothing";
  // The callers pass texts that differ, so when every line matches, only the newline at the very
  // end can be what differs.
  if (i >= a.size() && i >= b.size()) where = "line ends differ";
  return where + " (" + std::to_string(a.size()) + " lines recorded, " + std::to_string(b.size()) + " now)";
}

// A pixel takes four bytes, so pixel 2 starts at byte 8. The fourth, alpha, is left out: two
// pixels that differ in alpha alone show the same colour here.
std::string Colour(const std::vector<std::uint8_t>& rgba, std::size_t pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgba[4 * pixel], rgba[4 * pixel + 1], rgba[4 * pixel + 2]);
  return text;
}

// Empty when the two shots show the same pixels.
std::string ShotDifference(const fs::path& recorded, const fs::path& now) {
  PngPixels a, b;
  std::string error;
  if (!ReadPngPixels(recorded.string(), a, error)) return "the recorded shot cannot be read: " + error;
  if (!ReadPngPixels(now.string(), b, error)) return "the shot cannot be read: " + error;
  // The loop below runs over the size of a and reads b at the same offsets, so unequal sizes must
  // return first.
  if (a.width != b.width || a.height != b.height)
    return "size " + std::to_string(a.width) + "x" + std::to_string(a.height) + " recorded, " +
           std::to_string(b.width) + "x" + std::to_string(b.height) + " now";
  std::size_t differing = 0, first = 0;
  for (std::size_t pixel = 0; pixel * 4 < a.rgba.size(); ++pixel) {
    if (std::equal(a.rgba.begin() + 4 * pixel, a.rgba.begin() + 4 * pixel + 4, b.rgba.begin() + 4 * pixel)) continue;
    // The count is still 0 only at the first difference, so first keeps that pixel while the count
    // goes on.
    if (differing++ == 0) first = pixel;
  }
  // The files' bytes differed but their pixels do not, as when the same picture is compressed in
  // another way.
  if (differing == 0) return "";
  // Pixels lie row after row: in a shot 100 wide, pixel 917 is at (917 % 100, 917 / 100) = (17,
  // 9).
  const auto width = static_cast<std::size_t>(a.width);
  return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % width) + ", " +
         std::to_string(first / width) + "): recorded " + Colour(a.rgba, first) + ", now " + Colour(b.rgba, first);
}

// The first pass goes through the recorded names and finds files that are gone or changed; the
// second adds the names that only the run now has. With shots set, files with unequal bytes are
// judged by their pixels instead of as text.
void CompareFolders(const fs::path& recorded, const fs::path& now, const std::string& label, bool shots,
                    std::vector<std::string>& differences) {
  const std::map<std::string, fs::path> a = FilesUnder(recorded), b = FilesUnder(now);
  for (const auto& [name, path] : a) {
    const auto found = b.find(name);
    if (found == b.end()) {
      differences.push_back(label + name + ": recorded, not written now");
      continue;
    }
    const std::string recordedBytes = WholeFile(path), bytesNow = WholeFile(found->second);
    if (recordedBytes == bytesNow) continue;
    if (shots) {
      const std::string difference = ShotDifference(path, found->second);
      if (!difference.empty()) differences.push_back(label + name + ": " + difference);
      continue;
    }
    // Given both ends, mismatch stops at the end of the shorter text. The offset counts from 0:
    // "ab" against "abx" parts at byte 2.
    const auto parted = std::mismatch(recordedBytes.begin(), recordedBytes.end(), bytesNow.begin(), bytesNow.end());
    differences.push_back(label + name + ": differs from byte " +
                          std::to_string(parted.first - recordedBytes.begin()) + ", " +
                          FirstDifference(recordedBytes, bytesNow));
  }
  for (const auto& [name, path] : b)
    if (!a.contains(name)) differences.push_back(label + name + ": written now, not recorded");
}

}  // namespace

std::vector<std::string> RunDifferences(const std::string& recordedDir, const std::string& dirNow) {
  std::vector<std::string> differences;
  const fs::path recorded(recordedDir), now(dirNow);
  // Compared as lines, so a missing newline at the end does not count. A missing or empty exit
  // file gives no lines and is shown as "none".
  const std::vector<std::string> recordedExit = Lines(WholeFile(recorded / "exit")), exitNow = Lines(WholeFile(now / "exit"));
  if (recordedExit != exitNow)
    differences.push_back("exit code: recorded " + (recordedExit.empty() ? "none" : Shown(recordedExit[0])) + ", now " +
                          (exitNow.empty() ? "none" : Shown(exitNow[0])));
  for (const char* stream : {"stdout", "stderr"}) {
    const std::string a = WholeFile(recorded / stream), b = WholeFile(now / stream);
    if (a != b) differences.push_back(std::string(stream) + ": " + FirstDifference(a, b));
  }
  // A folder missing on one side counts as empty, so each file on the other side is reported by
  // name.
  CompareFolders(recorded / "files", now / "files", "files/", false, differences);
  CompareFolders(recorded / "shots", now / "shots", "shots/", true, differences);
  return differences;
}
