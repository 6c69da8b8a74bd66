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

std::vector<FileCall> TraceScript(const ScratchDir& dir, const GameScript& script, const std::string& flags = "") {
  const ScratchDir scripts;
  WriteWholeFile(scripts / "events", script.text);
  return TraceTavorn(dir.path(), "--script '" + (scripts / "events") + "' " + flags);
}

// A diagram saved after each of the moves, each save its own save point, then "Stop": at
// that last save point more files wait for their sync than the file system keeps open.
GameScript SavesAfterEachMove(int moves) {
  GameScript script;
  script.Ok();
  for (int i = 0; i < moves; ++i) script.At(i % 19 - 9, i / 19 - 9).Button(Buttons::Save);
  return script.Close();
}

// What the system calls of a session show of its save points.
struct SavePointSyncs {
  int directorySyncs = 0;
  int journalSyncs = 0;
  // The files synced (each one with data, once) in each save point, in order.
  std::vector<int> filesSynced;
  bool journalRemoved = false;
};

// Reads the save points out of the calls, checking each on the way: only a temporary with
// data in it is synced, once, and before its rename; each directory is synced once after
// the renames into it; the journal right after that; and the journal is removed only once
// every rename is on disk. No sync of a whole file system.
SavePointSyncs ReadSavePoints(const std::vector<FileCall>& calls) {
  SavePointSyncs seen;
  std::set<std::string> written;        // temporaries with bytes in them
  std::map<std::string, int> synced;    // data syncs by file
  std::vector<std::string> renamedSinceDirectorySync;
  int filesSinceDirectorySync = 0;
  bool lastWasDirectorySync = false;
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
          ++seen.directorySyncs;
          seen.filesSynced.push_back(filesSinceDirectorySync);
          filesSinceDirectorySync = 0;
        } else if (IsJournal(call.path)) {
          EXPECT_TRUE(lastWasDirectorySync) << "the journal's sync comes right after the save point's files";
          ++seen.journalSyncs;
        } else {
          EXPECT_TRUE(written.count(call.path) == 1) << "only a temporary with data in it is synced";
          ++synced[call.path];
          ++filesSinceDirectorySync;
        }
        break;
      case Kind::Rename:
        EXPECT_TRUE(IsTemporaryPath(call.path));
        if (written.count(call.path) == 1) {
          EXPECT_EQ(synced[call.path], 1) << "renamed to " << call.to << " before its data was on disk";
        }
        renamedSinceDirectorySync.push_back(call.to);
        break;
      case Kind::Unlink:
        if (IsJournal(call.path)) {
          EXPECT_TRUE(renamedSinceDirectorySync.empty()) << "the journal went before the renames were on disk";
          seen.journalRemoved = true;
        }
        break;
      default:
        break;
    }
    if (call.kind == Kind::DataSync || call.kind == Kind::Rename || call.kind == Kind::Write)
      lastWasDirectorySync = call.kind == Kind::DataSync && call.directory;
  }
  EXPECT_TRUE(renamedSinceDirectorySync.empty());
  for (const std::string& file : written) EXPECT_EQ(synced[file], 1) << file;
  return seen;
}

}  // namespace

TEST(Durability, ASessionSyncsEachSavePointOnceAndRenamesOnlyWhatIsOnDisk) {
  const ScratchDir dir;
  const std::vector<FileCall> calls = TraceScript(dir, ThreeSavePoints());
  ASSERT_FALSE(calls.empty());
  const SavePointSyncs seen = ReadSavePoints(calls);
  EXPECT_EQ(seen.directorySyncs, 3) << "Save, Conv. and Stop";
  EXPECT_EQ(seen.journalSyncs, 3);
  EXPECT_TRUE(seen.journalRemoved);
  // p1..p3 .par and .eps, default.st and default.sgf; no point was played twice, so the
  // three .st files are empty and need no sync.
  EXPECT_EQ(seen.filesSynced, (std::vector<int>{1, 1, 6}));
}

// The files of a save point beyond those kept open until its barrier are synced as they
// are closed: each one is still on disk before its name is.
TEST(Durability, AStopOfMoreFilesThanAreKeptOpenSyncsEachBeforeItsRename) {
  constexpr int Saves = 70;
  const ScratchDir dir;
  const std::vector<FileCall> calls = TraceScript(dir, SavesAfterEachMove(Saves), "--autosave 0");
  ASSERT_FALSE(calls.empty());
  const SavePointSyncs seen = ReadSavePoints(calls);
  EXPECT_EQ(seen.directorySyncs, Saves + 1);
  EXPECT_EQ(seen.journalSyncs, Saves + 1);
  EXPECT_TRUE(seen.journalRemoved);
  // Each save syncs its .par; "Stop" the last .par, every diagram's .eps, default.st and
  // default.sgf.
  std::vector<int> expected(Saves, 1);
  expected.push_back(1 + (Saves + 1) + 2);
  EXPECT_EQ(seen.filesSynced, expected);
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

namespace {

// A file system as a power cut leaves it: a file's data is what its last sync wrote (a new
// file with no sync comes back empty), and each name is, independently of the others,
// either what it was at its directory's last sync or what it is now.
struct CrashModel {
  struct Inode {
    std::string content;  // as the program sees it
    std::string durable;  // as the disk holds it
  };
  std::vector<Inode> inodes;
  std::map<std::string, int> names;
  std::map<std::string, int> durableNames;
  int journalSyncs = 0;

  void Apply(const FileCall& call) {
    switch (call.kind) {
      case Kind::Create:
      case Kind::Truncate:
        if (names.count(call.path) == 0) {
          names[call.path] = static_cast<int>(inodes.size());
          inodes.emplace_back();
        } else if (call.kind == Kind::Truncate) {
          inodes[names[call.path]] = Inode{};
        }
        break;
      case Kind::Write:
        if (names.count(call.path) == 1) inodes[names[call.path]].content += call.data;
        break;
      case Kind::DataSync:
        if (call.directory) {
          durableNames = names;
        } else if (names.count(call.path) == 1) {
          Inode& inode = inodes[names[call.path]];
          inode.durable = inode.content;
          if (IsJournal(call.path)) ++journalSyncs;
        }
        break;
      case Kind::Rename:
        names[call.to] = names[call.path];
        names.erase(call.path);
        break;
      case Kind::Unlink:
        names.erase(call.path);
        break;
      default:
        break;
    }
  }

  // The files after a cut now: which names come back as they were at the last directory
  // sync is chosen by pick (0 none, 1 all, 2 every other).
  std::map<std::string, std::string> AfterCut(int pick, std::map<std::string, int>& inodeOf) const {
    std::set<std::string> all;
    for (const auto& [name, inode] : names) all.insert(name);
    for (const auto& [name, inode] : durableNames) all.insert(name);
    std::map<std::string, std::string> files;
    int i = 0;
    for (const std::string& name : all) {
      const bool old = pick == 1 || (pick == 2 && i++ % 2 == 0);
      const std::map<std::string, int>& from = old ? durableNames : names;
      const auto found = from.find(name);
      if (found == from.end()) continue;
      files[name] = inodes[found->second].durable;
      inodeOf[name] = found->second;
    }
    return files;
  }
};

std::string WholeLines(const std::string& text) {
  const std::size_t end = text.rfind('\n');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The visible files of a folder (the hidden ones are the run's own: lock, journal,
// temporaries).
std::map<std::string, std::string> VisibleFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& [name, text] : FolderFiles(dir))
    if (name[0] != '.') files[name] = text;
  return files;
}

}  // namespace

// The session is traced once; then the trace is cut after every call, the folder rebuilt as
// the cut could leave it, and checked: every visible name holds the whole of a file the run
// wrote, and --resume from the journal left there ends with the files that a run of the
// journal's events gives; with no journal left after the first completed save, the files
// are the finished run's.
TEST(Durability, APowerCutAtAnyPointLeavesWholeFilesAndResumeRestoresTheLastSave) {
  const ScratchDir traced;
  const std::vector<FileCall> calls = TraceScript(traced, ThreeSavePoints());
  ASSERT_GT(calls.size(), 20u);
  const std::string root = calls.front().path.substr(0, calls.front().path.rfind('/'));
  const std::map<std::string, std::string> finished = VisibleFiles(traced.path());
  ASSERT_TRUE(finished.count("p3.eps") == 1 && finished.count("default.sgf") == 1);

  std::map<std::string, std::map<std::string, std::string>> referenceOf;  // by journal
  const ScratchDir scripts;
  WriteWholeFile(scripts / "nothing", "");
  CrashModel model;
  for (std::size_t cut = 0; cut <= calls.size(); ++cut) {
    if (cut > 0) model.Apply(calls[cut - 1]);
    for (int pick = 0; pick < 3; ++pick) {
      SCOPED_TRACE("cut after call " + std::to_string(cut) + ", names as " +
                   (pick == 0 ? "now" : pick == 1 ? "at the last directory sync" : "either"));
      std::map<std::string, int> inodeOf;
      const std::map<std::string, std::string> left = model.AfterCut(pick, inodeOf);
      const ScratchDir dir;
      bool journal = false;
      for (const auto& [path, text] : left) {
        const std::string name = BaseName(path);
        ASSERT_EQ(path, root + "/" + name);
        if (name[0] != '.') {
          const CrashModel::Inode& inode = model.inodes[inodeOf.at(path)];
          EXPECT_EQ(text, inode.content) << name << " holds a piece of its file";
        }
        journal = journal || name == ".tavorn-journal";
        WriteWholeFile(dir / name, text);
      }
      if (!journal) {
        if (model.journalSyncs > 0) {
          EXPECT_EQ(VisibleFiles(dir.path()), finished) << "no journal, so the run must have finished";
        }
        continue;
      }
      const std::string events = WholeLines(left.at(root + "/.tavorn-journal"));
      if (referenceOf.count(events) == 0) {
        const ScratchDir fresh;
        WriteWholeFile(scripts / "events", events);
        const RunResult run = RunTavornWith(fresh.path(), "--script '" + (scripts / "events") + "'");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        referenceOf[events] = VisibleFiles(fresh.path());
      }
      const RunResult resumed = RunTavornWith(dir.path(), "--resume --script '" + (scripts / "nothing") + "'");
      ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
      EXPECT_EQ(VisibleFiles(dir.path()), referenceOf[events]);
      EXPECT_FALSE(FileExists(dir / ".tavorn-journal"));
    }
  }
}
