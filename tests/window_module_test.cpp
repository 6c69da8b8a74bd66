// The window and the renderer live in modules of their own: a run loads one only when it
// asks for a window or for PDF, SVG or PNG files, and a run that asks without the module
// says so in one line.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// The program alone, as <dir>/bin/tavorn with no module in <dir>/lib/... or beside it.
std::string CopyProgramAlone(const ScratchDir& dir) {
  fs::create_directories(dir / "bin");
  const std::string program = dir / "bin/tavorn";
  fs::copy_file(TAVORN_BINARY, program);
  return program;
}

std::string SampleScript() { return std::string(TAVORN_SOURCE_DIR) + "/samples/sample-game.script"; }

// The file names a process loaded, from the dynamic loader's own report (LD_DEBUG=libs).
std::set<std::string> LoadedLibraries(const std::string& loaderReport) {
  std::set<std::string> names;
  std::istringstream lines(loaderReport);
  for (std::string line; std::getline(lines, line);) {
    const std::string mark = "calling init: ";
    const std::size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    names.insert(fs::path(line.substr(at + mark.size())).filename().string());
  }
  return names;
}

// libpng (with zlib) is opened for the first shot and at no other time.
TEST(WindowModule, HeadlessRunLoadsOnlyTheRuntimeAndLibpngOnlyForAShot) {
  // The build tree's program, whose modules lie beside it: a headless run must leave them.
  struct Case {
    std::string arguments;
    bool shot;
  };
  for (const Case& c : {Case{"--script '" + SampleScript() + "'", true}, Case{"--script noshot.script", false},
                        Case{"--convert game.sgf", false}}) {
    SCOPED_TRACE(c.arguments);
    ScratchDir dir;
    WriteWholeFile(dir / "game.sgf", "(;FF[4]GM[1]SZ[13];B[cc];W[jj];B[cj])\n");
    std::string noShot = ReadWholeFile(SampleScript());
    const std::size_t shot = noShot.find("\nshot final.png\n");
    ASSERT_NE(shot, std::string::npos) << "the sample script takes its shot";
    WriteWholeFile(dir / "noshot.script", noShot.erase(shot + 1, std::string("shot final.png\n").size()));
    const RunResult r = RunCommand(dir.path(), "LD_DEBUG=libs '" TAVORN_BINARY "' " + c.arguments + " 2>&1 >/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::set<std::string> loaded = LoadedLibraries(r.out);
    ASSERT_FALSE(loaded.empty()) << r.out;
    // The sanitizer runtimes join them in a sanitizer build, and the shared C++ runtime in
    // a build that does not link it in.
    const std::set<std::string> allowed = {"ld-linux-x86-64.so.2", "libc.so.6",       "libm.so.6",
                                           "libgcc_s.so.1",        "libstdc++.so.6",  "libpng16.so.16",
                                           "libz.so.1",            "libasan.so.8",    "libubsan.so.1",
                                           "libdl.so.2",           "libpthread.so.0", "librt.so.1"};
    for (const std::string& name : loaded) EXPECT_TRUE(allowed.count(name) == 1) << "loaded " << name;
    EXPECT_EQ(loaded.count("libpng16.so.16"), c.shot ? 1u : 0u);
    EXPECT_EQ(loaded.count("libz.so.1"), c.shot ? 1u : 0u);
    EXPECT_TRUE(FileExists(dir / "p1.eps"));
    EXPECT_EQ(FileExists(dir / "final.png"), c.shot);
  }
}

TEST(WindowModule, HeadlessRunWithoutTheModuleWritesWhatTheFullProgramWrites) {
  ScratchDir alone;
  const std::string program = CopyProgramAlone(alone);
  fs::create_directory(alone / "game");
  const RunResult r = RunCommand(alone / "game", "'" + program + "' --script '" + SampleScript() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ScratchDir full;
  const RunResult f = RunCommand(full.path(), "'" TAVORN_BINARY "' --script '" + SampleScript() + "'");
  ASSERT_EQ(f.exitCode, 0) << f.err;
  EXPECT_EQ(r.out, f.out);
  std::vector<std::string> files = ListDir(alone / "game");
  ASSERT_EQ(files, ListDir(full.path()));
  ASSERT_TRUE(std::find(files.begin(), files.end(), "p1.eps") != files.end());
  for (const std::string& name : files) {
    EXPECT_EQ(ReadWholeFile(alone / "game/" + name), ReadWholeFile(full / name)) << name;
  }
}

// A window wanted with the module missing, not loadable, or not a window module: one line
// that names the module and why, exit code 2, no files, whatever display there is.
TEST(WindowModule, WindowWithoutAUsableModuleSaysWhyAndExitsTwo) {
  struct Case {
    const char* what;
    const char* moduleText;  // nullptr: no module file at all
    const char* why;         // in the message
  };
  const Case cases[] = {
      {"missing", nullptr, "tavorn-window.so is not installed"},
      {"not a library", "not a shared object\n", "tavorn-window.so"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string program = CopyProgramAlone(dir);
    if (c.moduleText != nullptr) WriteWholeFile(dir / "bin/tavorn-window.so", c.moduleText);
    fs::create_directory(dir / "game");
    const RunResult r = RunCommand(dir / "game", "DISPLAY=:0 '" + program + "' </dev/null");
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("use --script FILE"), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
    EXPECT_TRUE(ListDir(dir / "game").empty()) << c.what;
  }
}

// A library that loads but is no window module: the program names the missing entry.
TEST(WindowModule, ALibraryWithoutTheEntryIsNamedAsSuch) {
  ScratchDir dir;
  const std::string program = CopyProgramAlone(dir);
  // libpng is on every machine this builds on (the tests link it), and has no window entry.
  Dl_info where{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&png_access_version_number), &where), 0);
  ASSERT_NE(where.dli_fname, nullptr);
  fs::copy_file(where.dli_fname, dir / "bin/tavorn-window.so");
  const RunResult r = RunCommand(dir.path(), "DISPLAY=:0 '" + program + "' </dev/null");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("has no tavorn_window_backend_v1"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Images asked for load the renderer and cairo with it, and only then.
TEST(RenderModule, ImagesAskedForLoadTheRendererAndCairo) {
  ScratchDir dir;
  const RunResult r = RunCommand(dir.path(), "LD_DEBUG=libs '" TAVORN_BINARY "' --pdf --script '" + SampleScript() +
                                                 "' 2>&1 >/dev/null");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::set<std::string> loaded = LoadedLibraries(r.out);
  EXPECT_EQ(loaded.count("tavorn-render.so"), 1u) << r.out;
  EXPECT_EQ(loaded.count("libcairo.so.2"), 1u) << r.out;
  EXPECT_EQ(loaded.count("tavorn-window.so"), 0u);
  EXPECT_TRUE(FileExists(dir / "p1.pdf"));
}

// Without its module a run that asks for images stops before anything is written, in
// each mode that takes the image flags.
TEST(RenderModule, ImagesWithoutTheModuleSayWhyAndExitTwo) {
  const struct {
    const char* what;
    std::string arguments;
  } cases[] = {
      {"script", "--svg --script '" + SampleScript() + "'"},
      {"conversion", "--png --convert game.sgf"},
      {"diagram files", "--pdf --render p1.par"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string program = CopyProgramAlone(dir);
    fs::create_directory(dir / "game");
    WriteWholeFile(dir / "game/game.sgf", "(;FF[4]GM[1]SZ[9];B[cc])\n");
    WriteWholeFile(dir / "game/p1.par", "board\n");
    const std::vector<std::string> before = ListDir(dir / "game");
    const RunResult r = RunCommand(dir / "game", "'" + program + "' " + c.arguments + " </dev/null");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot make PDF, SVG or PNG files (tavorn-render.so is not installed"), std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(ListDir(dir / "game"), before);
  }
}

}  // namespace
