// The installed program and the Debian package: `cmake --install` into a scratch prefix and
// `cpack -G DEB` unpacked into a scratch root, each run as a user would run it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support.h"
#include "tests/xvfb_support.h"

namespace {

namespace fs = std::filesystem;

// Keeps spaces and shell characters in a path literal. The string must hold no single quote of its
// own, as that would end the quoting.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Skips the test when a tool is missing, except in CI, where that is a failure.
bool HaveTools(const std::vector<std::string>& tools, std::string& missing) {
  // Goes through the whole list instead of stopping at the first gap, so the message names every
  // absent tool. The caller passes missing in empty, since its emptiness is the result.
  for (const std::string& tool : tools) {
    if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0) missing += " " + tool;
  }
  return missing.empty();
}

// A macro because FAIL and GTEST_SKIP return from the function they stand in; inside a helper they
// would leave only the helper and the test would run on. The do/while makes it a single statement
// that takes a semicolon.
#define REQUIRE_TOOLS(...)                                                           \
  do {                                                                               \
    std::string missing;                                                             \
    if (!HaveTools({__VA_ARGS__}, missing)) {                                        \
      const char* ci = std::getenv("CI");                                            \
      if (ci != nullptr && std::string(ci) == "true") FAIL() << "missing:" << missing; \
      GTEST_SKIP() << "missing:" << missing;                                         \
    }                                                                                \
  } while (false)

std::string SampleScript() { return std::string(TAVORN_SOURCE_DIR) + "/samples/sample-game.script"; }

// The sample game replayed by program in a fresh folder must write what the build tree's
// program writes.
void ExpectSampleGameAsTheBuildWrites(const std::string& program) {
  ScratchDir installed;
  const RunResult r = RunCommand(installed.path(), Quote(program) + " --script " + Quote(SampleScript()));
  // A failed ASSERT returns from this helper only; the calling test still goes on to its next
  // check.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ScratchDir built;
  const RunResult b = RunCommand(built.path(), Quote(TAVORN_BINARY) + " --script " + Quote(SampleScript()));
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(r.out, b.out);
  const std::vector<std::string> files = ListDir(installed.path());
  // The names have to agree before the loop, which reads each file from both folders. The check
  // after it is needed because two empty folders would agree as well.
  ASSERT_EQ(files, ListDir(built.path()));
  ASSERT_FALSE(files.empty());
  for (const std::string& name : files) EXPECT_EQ(ReadWholeFile(installed / name), ReadWholeFile(built / name)) << name;
}

#if TAVORN_WITH_SDL
// The module is found beside an installed program: with no display it is the module that
// answers (only it looks at the display variables), not the loader saying it is missing.
void ExpectWindowModuleFound(const std::string& program) {
  ScratchDir dir;
  // The variables are taken out of the child's environment, so the outcome is the same on a
  // desktop and on a machine without a display.
  const RunResult r =
      RunCommand(dir.path(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Quote(program) + " </dev/null");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("neither DISPLAY nor WAYLAND_DISPLAY is set"), std::string::npos) << r.err;
}

// Where a module folder under root is: <root>/lib/<anything>/tavorn/tavorn-window.so.
std::string FindModule(const std::string& root) {
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // The path is given relative to root, so callers can match the install layout without knowing
    // where the scratch folder lies.
    if (entry.path().filename() == "tavorn-window.so") return fs::relative(entry.path(), root).string();
  }
  return "";
}
#endif

// Installs the built tree into a prefix of its own for each test, as GoogleTest makes a new
// fixture object every time. A skip or a fatal failure in SetUp keeps the test's body from
// running, so the bodies may rely on a finished install.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_TOOLS("desktop-file-validate", "man", "lexgrog");
    const RunResult r = RunCommand(prefix_.path(), Quote(TAVORN_CMAKE) + " --install " + Quote(TAVORN_BUILD_DIR) +
                                                       " --prefix " + Quote(prefix_.path()));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  }
  ScratchDir prefix_;
};

TEST_F(InstallTest, PutsEveryFileWhereTheDesktopLooks) {
  const std::string files[] = {
      "bin/tavorn",
      "share/man/man1/tavorn.1",
      "share/applications/tavorn.desktop",
      "share/icons/hicolor/scalable/apps/tavorn.svg",
      "share/icons/hicolor/48x48/apps/tavorn.png",
      "share/icons/hicolor/128x128/apps/tavorn.png",
      "share/doc/tavorn/README.md",
      "share/doc/tavorn/NOTICE",
  };
  for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
#if TAVORN_WITH_SDL
  const std::string module = FindModule(prefix_.path());
  // The optional group allows one architecture folder: both lib/tavorn/ and
  // lib/x86_64-linux-gnu/tavorn/ match, while two folders in between do not. regex_match has to
  // cover the whole path.
  EXPECT_TRUE(std::regex_match(module, std::regex("lib/([^/]+/)?tavorn/tavorn-window.so"))) << module;
#endif
  // The icons are real images, of the sizes their folders name.
  EXPECT_EQ(ReadRgbPng(prefix_ / "share/icons/hicolor/48x48/apps/tavorn.png").width, 48);
  EXPECT_EQ(ReadRgbPng(prefix_ / "share/icons/hicolor/128x128/apps/tavorn.png").width, 128);
}

TEST_F(InstallTest, DesktopEntryIsValidAndOpensSgfFiles) {
  const std::string entry = prefix_ / "share/applications/tavorn.desktop";
  const RunResult v = RunCommand(prefix_.path(), "desktop-file-validate " + Quote(entry));
  EXPECT_EQ(v.exitCode, 0) << v.out << v.err;
  // The validator can print warnings or hints and still exit with 0, so its output must be empty
  // too.
  EXPECT_EQ(v.out + v.err, "");
  const std::string text = ReadWholeFile(entry);
  // The line breaks at both ends pin the complete line: an entry with a further MIME type or
  // another argument after %f would not match.
  EXPECT_NE(text.find("\nMimeType=application/x-go-sgf;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nExec=tavorn %f\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nIcon=tavorn\n"), std::string::npos) << text;
}

TEST_F(InstallTest, ManPageHasNoWarningsAndCoversEveryFlagOfTheHelp) {
  const std::string page = prefix_ / "share/man/man1/tavorn.1";
  // The fixed width keeps the line breaks independent of the terminal. Formatter warnings go to
  // standard error without necessarily changing the exit code, hence the separate check that it is
  // empty.
  const RunResult m = RunCommand(prefix_.path(), "MANWIDTH=80 man --warnings -l " + Quote(page));
  EXPECT_EQ(m.exitCode, 0) << m.err;
  EXPECT_EQ(m.err, "");
  // lexgrog reads the page's NAME section as the whatis index does, so this shows that the page
  // can be indexed under its name.
  const RunResult g = RunCommand(prefix_.path(), "lexgrog " + Quote(page));
  EXPECT_EQ(g.exitCode, 0) << g.out << g.err;
  EXPECT_NE(g.out.find("tavorn - "), std::string::npos) << g.out;
  for (const char* section : {"SYNOPSIS", "OPTIONS", "EVENT SCRIPTS", "JOURNAL", "FILES", "EXIT STATUS"}) {
    // A heading fills a line of its own from the first column, so the same word inside indented
    // text does not count.
    EXPECT_NE(m.out.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
  }
  // man may break a long flag at its hyphen; joined up again, every flag must be there.
  const std::string rendered = std::regex_replace(m.out, std::regex("-\n +"), "-");
  const RunResult help = RunCommand(prefix_.path(), Quote(prefix_ / "bin/tavorn") + " --help");
  ASSERT_EQ(help.exitCode, 0);
  std::set<std::string> flags;
  // Stops at the first character that is neither a lower-case letter nor a hyphen: "--name BASE"
  // yields "--name". The set then folds repeated mentions into one.
  const std::regex flag("--[a-z][a-z-]*");
  for (std::sregex_iterator i(help.out.begin(), help.out.end(), flag), end; i != end; ++i) flags.insert(i->str());
  // With no flags collected, the loop below would pass without checking anything.
  ASSERT_FALSE(flags.empty()) << help.out;
  for (const std::string& f : flags) EXPECT_NE(rendered.find(f), std::string::npos) << f << " is not in the man page";
}

// Its renderer module is found beside an installed program: images come out.
void ExpectImagesMade(const std::string& program) {
  ScratchDir dir;
  const RunResult r = RunCommand(dir.path(), Quote(program) + " --pdf --svg --script " + Quote(SampleScript()));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadWholeFile(dir / "p1.pdf").substr(0, 5), "%PDF-");
  // Searched for anywhere in the file, unlike the PDF signature, because an XML declaration may
  // stand before the root element.
  EXPECT_NE(ReadWholeFile(dir / "p1.svg").find("<svg"), std::string::npos);
}

TEST_F(InstallTest, InstalledProgramReplaysTheSampleGameAndFindsItsModules) {
  ExpectSampleGameAsTheBuildWrites(prefix_ / "bin/tavorn");
  ExpectImagesMade(prefix_ / "bin/tavorn");
#if TAVORN_WITH_SDL
  ExpectWindowModuleFound(prefix_ / "bin/tavorn");
#endif
}

// Unpacking with dpkg-deb -x neither installs the package nor checks its dependencies, so the
// Depends field is tested separately from running the program. dpkg-shlibdeps is required although
// the test never calls it: CPack's DEB generator can use it to work out that field.
TEST(DebianPackage, DeclaresItsLibrariesAndRunsUnpacked) {
  REQUIRE_TOOLS("dpkg-deb", "dpkg-shlibdeps");
  ScratchDir out;
  // -B sends the package and CPack's working files to the scratch folder, which leaves the build
  // tree as it was.
  const RunResult c = RunCommand(out.path(), Quote(TAVORN_CPACK) + " -G DEB --config " +
                                                 Quote(std::string(TAVORN_BUILD_DIR) + "/CPackConfig.cmake") +
                                                 " -B " + Quote(out.path()));
  ASSERT_EQ(c.exitCode, 0) << c.out << c.err;
  std::string deb;
  // Looks at the top level only, so anything in CPack's staging subfolders is passed over.
  for (const auto& entry : fs::directory_iterator(out.path())) {
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  }
  ASSERT_FALSE(deb.empty()) << c.out;

  const RunResult depends = RunCommand(out.path(), "dpkg-deb -f " + Quote(deb) + " Depends");
  ASSERT_EQ(depends.exitCode, 0) << depends.err;
  std::set<std::string> packages;
  // The second group is a package name at the start or after a comma, without its version: "libc6
  // (>= N), libpng16-16 (>= M)" gives libc6 and libpng16-16. An alternative after "|" is not
  // collected.
  const std::regex name("(^|, *)([a-z0-9][a-z0-9.+-]*)");
  for (std::sregex_iterator i(depends.out.begin(), depends.out.end(), name), end; i != end; ++i) {
    packages.insert((*i)[2].str());
  }
  // The program needs the C library, the C++ runtime and libpng; the window module SDL2;
  // The renderer module cairo.
  std::vector<std::string> needed = {"libc6", "libstdc++6", "libpng16-16", "libcairo2"};
#if TAVORN_WITH_SDL
  needed.push_back("libsdl2-2.0-0");
#endif
  for (const std::string& package : needed) {
    // Compares whole names, so libc6-dev could not stand in for libc6.
    EXPECT_EQ(packages.count(package), 1u) << package << " not in: " << depends.out;
  }

  ScratchDir root;
  const RunResult x = RunCommand(root.path(), "dpkg-deb -x " + Quote(deb) + " " + Quote(root.path()));
  ASSERT_EQ(x.exitCode, 0) << x.err;
  // Fatal, since the checks further down run this very file.
  ASSERT_TRUE(fs::is_regular_file(root / "usr/bin/tavorn"));
  EXPECT_TRUE(fs::is_regular_file(root / "usr/share/applications/tavorn.desktop"));
  EXPECT_TRUE(fs::is_regular_file(root / "usr/share/man/man1/tavorn.1"));
  ExpectSampleGameAsTheBuildWrites(root / "usr/bin/tavorn");
  ExpectImagesMade(root / "usr/bin/tavorn");
#if TAVORN_WITH_SDL
  // The package puts everything under usr, so the path relative to the root starts one folder
  // higher than in the install test.
  EXPECT_TRUE(std::regex_match(FindModule(root.path()), std::regex("usr/lib/([^/]+/)?tavorn/tavorn-window.so")));
  ExpectWindowModuleFound(root / "usr/bin/tavorn");
#endif
}

}  // namespace
