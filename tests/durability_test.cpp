// What reaches the disk, and in which order, through the system calls of whole runs: a
// session pays one barrier per save point, a conversion syncs nothing; and a power cut at
// any point of a session leaves every name with a whole file and a journal that --resume
// takes back to the last save.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/game_script.h"
#include "tests/random_games.h"
#include "tests/run_support.h"
#include "tests/support.h"
#include "tests/syscall_trace.h"

namespace {

using Kind = FileCall::Kind;

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool IsJournal(const std::string& path) { return BaseName(path) == ".tavorn-journal"; }

// Two saves and the end: three save points.
GameScript ThreeSavePoints() {
  GameScript script;
  script.Ok().At(0, 0).At(1, 0).At(2, 0).Button(Buttons::Save).At(3, 0).At(1, 1).At(0, 1);
  script.Button(Buttons::Conv).At(-3, -3).At(0, 0).Close();
  return script;
}

std::vector<FileCall> TraceScript(const ScratchDir& dir, const GameScript& script) {
  const ScratchDir scripts;
  WriteWholeFile(scripts / "events", script.text);
  return TraceTavorn(dir.path(), "--script '" + (scripts / "events") + "'");
}

}  // namespace

TEST(Durability, ASessionSyncsEachSavePointOnceAndRenamesOnlyWhatIsOnDisk) {
  const ScratchDir dir;
  const std::vector<FileCall> calls = TraceScript(dir, ThreeSavePoints());
  ASSERT_FALSE(calls.empty());

  std::set<std::string> written;        // temporaries with bytes in them
  std::map<std::string, int> synced;    // data syncs by file
  std::vector<std::string> renamedSinceDirectorySync;
  int directorySyncs = 0;
  int journalSyncs = 0;
  bool lastWasDirectorySync = false;
  bool journalRemoved = false;
  for (const FileCall& call : calls) {
    SCOPED_TRACE(call.call + " " + call.path);
    switch (call.kind) {
      case Kind::Write:
        if (IsTemporaryPath(call.path)) written.insert(call.path);
        break;
      case Kind::DataSync:
        EXPECT_NE(call.call, "syncfs");
        EXPECT_NE(call.call, "sync");
        if (call.directory) {
          EXPECT_FALSE(renamedSinceDirectorySync.empty()) << "a directory synced with nothing renamed in it";
          for (const std::string& to : renamedSinceDirectorySync) EXPECT_EQ(DirectoryOf(to), call.path);
          renamedSinceDirectorySync.clear();
          ++directorySyncs;
        } else if (IsJournal(call.path)) {
          EXPECT_TRUE(lastWasDirectorySync) << "the journal's sync comes right after the save point's files";
          ++journalSyncs;
        } else {
          EXPECT_TRUE(written.count(call.path) == 1) << "only a temporary with data in it is synced";
          ++synced[call.path];
        }
        break;
      case Kind::Rename:
        ASSERT_TRUE(IsTemporaryPath(call.path));
        if (written.count(call.path) == 1) {
          EXPECT_EQ(synced[call.path], 1) << "renamed to " << call.to << " before its data was on disk";
        }
        renamedSinceDirectorySync.push_back(call.to);
        break;
      case Kind::Unlink:
        if (IsJournal(call.path)) {
          EXPECT_TRUE(renamedSinceDirectorySync.empty()) << "the journal went before the renames were on disk";
          journalRemoved = true;
        }
        break;
      default:
        break;
    }
    if (call.kind == Kind::DataSync || call.kind == Kind::Rename || call.kind == Kind::Write)
      lastWasDirectorySync = call.kind == Kind::DataSync && call.directory;
  }
  EXPECT_TRUE(renamedSinceDirectorySync.empty());
  EXPECT_EQ(directorySyncs, 3) << "Save, Conv. and Stop";
  EXPECT_EQ(journalSyncs, 3);
  EXPECT_TRUE(journalRemoved);
  for (const std::string& file : written) EXPECT_EQ(synced[file], 1) << file;
  // p1..p3 .par and .eps, default.st and default.sgf; no point was played twice, so the
  // three .st files are empty and need no sync.
  int files = 0;
  for (const auto& [file, count] : synced) files += count;
  EXPECT_EQ(files, 8);
}

TEST(Durability, AConversionWritesEveryFileWholeAndSyncsNothing) {
  const ScratchDir dir;
  WriteWholeFile(dir / "game.sgf", RandomGameSgf(19, 120, 7));
  for (const char* args : {"--convert game.sgf --output-dir out --autosave 30", "--convert game.sgf --jobs 2 --output-dir batch --autosave 30"}) {
    SCOPED_TRACE(args);
    const std::vector<FileCall> calls = TraceTavorn(dir.path(), args);
    std::set<std::string> named;
    for (const FileCall& call : calls) {
      EXPECT_NE(call.kind, Kind::DataSync) << call.call << " " << call.path;
      EXPECT_NE(call.kind, Kind::RangeWrite) << call.path;
      if (call.kind == Kind::Rename) {
        EXPECT_TRUE(IsTemporaryPath(call.path));
        named.insert(BaseName(call.to));
      }
      if (call.kind == Kind::Create || call.kind == Kind::Truncate) {
        const std::string name = BaseName(call.path);
        EXPECT_TRUE(IsTemporaryPath(call.path) || name == ".tavorn-lock") << "written in place: " << call.path;
      }
    }
    EXPECT_EQ(named.count("p5.eps"), 1u);
    EXPECT_EQ(named.count("default.sgf"), 1u);
  }
}
