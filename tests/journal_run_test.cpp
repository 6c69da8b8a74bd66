// The journal through the executable: a run killed anywhere is taken up with --resume and
// ends with the very files of a run that was never killed.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/run_support.h"
#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// A session of a few hundred events, one script line each, with the events where it is
// worth being killed named as they are written.
struct Session {
  std::vector<std::string> lines;
  std::vector<std::size_t> named;  // counts of events up to and including a named one

  Session& Click(int x, int y) { return Add("click " + std::to_string(x) + " " + std::to_string(y)); }
  Session& At(int column, int row) { return Click(PointX(column), PointY(row)); }
  Session& Button(int code) { return Click(code < 5 ? 50 : 125, 212 + 50 * (code % 5)); }
  Session& Key(int code) { return Add("key " + std::to_string(code)); }
  Session& Add(const std::string& line) {
    lines.push_back(line + "\n");
    return *this;
  }
  // The event just added is a point to be killed at.
  Session& Here() {
    named.push_back(lines.size());
    return *this;
  }
  std::string Text() const { return JoinLines(lines, 0, lines.size()); }
};

enum : int { Black = 0, Oops = 1, Move = 2, New = 3, Stop = 4, White = 5, Conv = 6, Label = 7, Var = 8, Save = 9 };

// Moves over the whole board from a fixed sequence; some fall on stones and are refused,
// some capture.
void RandomMoves(Session& s, std::uint32_t& seed, int count) {
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int column = static_cast<int>((seed >> 16) % 19) - 9;
    const int row = static_cast<int>((seed >> 8) % 19) - 9;
    s.At(column, row);
  }
}

Session LongSession() {
  Session s;
  std::uint32_t seed = 2026;
  // The dialog: comments on, autosave every 7 moves, base name "game", one file for all.
  s.Click(377, 262).Here().Click(370, 332).Here().Key('7').Here().Key(13);
  s.Click(300, 367).Key('g').Key('a').Here().Key('m').Key('e').Key(13).Here();
  s.Click(527, 262).Add("rclick 300 300").Click(470, 367).Here();
  // A capture: the white stone in the centre is taken by move 7.
  s.At(1, 0).At(0, 0).At(-1, 0).At(5, 5).At(0, 1).At(5, 6).At(0, -1).Here();
  RandomMoves(s, seed, 40);
  s.Button(Label).Here().Key('A').Here().At(0, 0).Here();
  s.Button(Label).Key('+').At(1, 0);
  s.Button(Save).Here();
  s.Button(Move).Here().At(1, 0).Here().At(9, -9).Here();
  s.Add("rclick 400 240").Key('z');
  RandomMoves(s, seed, 30);
  s.Button(Var).Here();
  RandomMoves(s, seed, 8);
  s.Here().Button(Label).Key('b').Here().At(2, 2).Button(Save).Here();
  RandomMoves(s, seed, 6);
  s.Here().Button(Stop).Here();
  s.Button(White).Here().At(-8, 8).At(-7, 8).Button(White).Here();
  RandomMoves(s, seed, 30);
  s.Button(Conv).Here();
  RandomMoves(s, seed, 50);
  s.Here().Button(Save).Here().Button(Oops).Here();
  RandomMoves(s, seed, 40);
  s.Button(Stop).Here();
  return s;
}

// 30 and more points: the named ones and others spread evenly over the run.
std::vector<std::size_t> KillPoints(const Session& s) {
  std::set<std::size_t> points(s.named.begin(), s.named.end());
  for (std::size_t k = 1; k < s.lines.size(); k += s.lines.size() / 12) points.insert(k);
  return std::vector<std::size_t>(points.begin(), points.end());
}

std::string KillAfter(std::size_t events) { return "TAVORN_TEST_SIGNAL_AFTER='" + std::to_string(events) + " 9'"; }

constexpr int KilledBySigkill = 128 + 9;

}  // namespace

TEST(Journal, RunThatEndsNormallyLeavesNoJournalOrLock) {
  ScratchDir dir;
  const RunResult r = RunTavorn(dir.path(), "click 470 367\nclick 400 240\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"default.sgf", "default.st", "p1.eps", "p1.par", "p1.st"}));
  EXPECT_EQ(r.err, "");
}

TEST(Journal, KilledRunLeavesEveryEventTakenInScriptForm) {
  const Session s = LongSession();
  for (const std::size_t k : {std::size_t{1}, std::size_t{12}, s.lines.size() / 2}) {
    SCOPED_TRACE(k);
    ScratchDir dir;
    const RunResult r = RunTavorn(dir.path(), s.Text(), "", KillAfter(k));
    ASSERT_EQ(r.exitCode, KilledBySigkill) << r.err;
    EXPECT_EQ(ReadWholeFile(dir / ".tavorn-journal"), JoinLines(s.lines, 0, k));
  }
}

TEST(Journal, KilledAnywhereAndResumedEndsWithTheFilesOfAnUnbrokenRun) {
  const Session s = LongSession();
  ASSERT_GE(s.lines.size(), 250u);
  ScratchDir reference;
  const RunResult whole = RunTavorn(reference.path(), s.Text());
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  ASSERT_TRUE(FileExists(reference / "game.eps"));
  ASSERT_TRUE(FileExists(reference / "v1.par"));
  const std::vector<std::size_t> points = KillPoints(s);
  ASSERT_GE(points.size(), 30u);
  for (const std::size_t k : points) {
    SCOPED_TRACE("killed after event " + std::to_string(k) + " of " + std::to_string(s.lines.size()));
    ScratchDir dir;
    const RunResult killed = RunTavorn(dir.path(), s.Text(), "", KillAfter(k));
    ASSERT_EQ(killed.exitCode, KilledBySigkill) << killed.err;
    const RunResult resumed = RunTavorn(dir.path(), JoinLines(s.lines, k, s.lines.size()), "--resume");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    ExpectSameFiles(reference.path(), dir.path());
  }
}

TEST(Journal, KilledAgainWhileResumingStillResumes) {
  const Session s = LongSession();
  ScratchDir reference;
  ASSERT_EQ(RunTavorn(reference.path(), s.Text()).exitCode, 0);
  ScratchDir dir;
  const std::size_t first = 60;
  const std::size_t second = 200;  // counted from the start: the replayed events count too
  ASSERT_EQ(RunTavorn(dir.path(), s.Text(), "", KillAfter(first)).exitCode, KilledBySigkill);
  const RunResult again =
      RunTavorn(dir.path(), JoinLines(s.lines, first, s.lines.size()), "--resume", KillAfter(second));
  ASSERT_EQ(again.exitCode, KilledBySigkill) << again.err;
  EXPECT_EQ(ReadWholeFile(dir / ".tavorn-journal"), JoinLines(s.lines, 0, second))
      << "the new journal holds the replayed events and the new ones";
  const RunResult last = RunTavorn(dir.path(), JoinLines(s.lines, second, s.lines.size()), "--resume");
  ASSERT_EQ(last.exitCode, 0) << last.err;
  ExpectSameFiles(reference.path(), dir.path());
}

TEST(Journal, LineCutShortByTheKillIsLeftOut) {
  const Session s = LongSession();
  ScratchDir reference;
  ASSERT_EQ(RunTavorn(reference.path(), s.Text()).exitCode, 0);
  ScratchDir dir;
  const std::size_t k = 90;
  ASSERT_EQ(RunTavorn(dir.path(), s.Text(), "", KillAfter(k)).exitCode, KilledBySigkill);
  // What a write cut off in the middle leaves: part of the next event's line.
  WriteWholeFile(dir / ".tavorn-journal", ReadWholeFile(dir / ".tavorn-journal") + "click 4");
  const RunResult resumed = RunTavorn(dir.path(), JoinLines(s.lines, k, s.lines.size()), "--resume");
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  ExpectSameFiles(reference.path(), dir.path());
}

TEST(Journal, StartBesideAnUnfinishedRunSaysSoAndKeepsItsJournal) {
  const Session s = LongSession();
  ScratchDir dir;
  ASSERT_EQ(RunTavorn(dir.path(), s.Text(), "", KillAfter(40)).exitCode, KilledBySigkill);
  const std::string journal = ReadWholeFile(dir / ".tavorn-journal");
  const RunResult fresh = RunTavorn(dir.path(), "click 470 367\n");
  ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
  EXPECT_EQ(fresh.err,
            "tavorn: a run in this directory did not end; its journal is kept as .tavorn-journal.old (--resume "
            "takes up such a run)\n");
  EXPECT_EQ(ReadWholeFile(dir / ".tavorn-journal.old"), journal);
  EXPECT_FALSE(FileExists(dir / ".tavorn-journal"));
}

TEST(Journal, ResumeRefusedWithoutAJournalOrWithABrokenOne) {
  struct Case {
    const char* journal;  // nullptr: none
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "tavorn: --resume: no journal (.tavorn-journal) of a run that did not end is here\n"},
      {"click 470 367\nclick 400 999\nkey 13\n",
       "tavorn: --resume: .tavorn-journal: line 2: y 999 is outside 0..479\n"},
      {"click 470 367\nshot a.png\n", "tavorn: --resume: .tavorn-journal: line 2: a shot is not an input event\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDir dir;
    if (c.journal != nullptr) WriteWholeFile(dir / ".tavorn-journal", c.journal);
    const auto before = FolderFiles(dir.path());
    const RunResult r = RunTavorn(dir.path(), "", "--resume");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(FolderFiles(dir.path()), before) << "nothing is touched";
  }
}

TEST(Journal, KilledWhileWritingAFileAndResumedEndsWithTheFilesOfAnUnbrokenRun) {
  // A file size limit kills the run (SIGXFSZ) in the write that crosses it, in whichever
  // file first grows so far: the journal itself, a diagram, the notes, or the final files.
  const Session s = LongSession();
  ScratchDir reference;
  ASSERT_EQ(RunTavorn(reference.path(), s.Text()).exitCode, 0);
  std::size_t largest = 0;
  for (const std::string& name : ListDir(reference.path()))
    largest = std::max(largest, ReadWholeFile(reference / name).size());
  const int blocks = static_cast<int>(largest / 512);  // the shell's limit counts 512 bytes
  ASSERT_GE(blocks, 8);
  bool cutJournalLine = false;
  bool leftTemporary = false;
  for (const int limit : {2, 4, 6, blocks / 4, blocks / 2, blocks - 1}) {
    SCOPED_TRACE("files limited to " + std::to_string(limit * 512) + " bytes of " + std::to_string(largest));
    ScratchDir dir;
    const RunResult killed = RunTavorn(dir.path(), s.Text(), "", "ulimit -f " + std::to_string(limit) + ";");
    ASSERT_EQ(killed.exitCode, 128 + SIGXFSZ) << killed.err;
    // The events taken are the journal's whole lines; a line the kill cut short was not.
    const std::string journal = ReadWholeFile(dir / ".tavorn-journal");
    const auto taken = static_cast<std::size_t>(std::count(journal.begin(), journal.end(), '\n'));
    cutJournalLine = cutJournalLine || (!journal.empty() && journal.back() != '\n');
    for (const std::string& name : ListDir(dir.path())) leftTemporary = leftTemporary || name.ends_with(".tmp");
    const RunResult resumed = RunTavorn(dir.path(), JoinLines(s.lines, taken, s.lines.size()), "--resume");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    ExpectSameFiles(reference.path(), dir.path());
  }
  // Among the kills, one cut a journal line and one fell inside a diagram or final file.
  EXPECT_TRUE(cutJournalLine);
  EXPECT_TRUE(leftTemporary);
}

// A save that cannot be made ends the run there: one line, code 1, the events taken kept in
// the journal and nothing acted on after the failure; once the cause is gone, --resume ends
// with the very files of a run that never failed.
TEST(JournalRun, AFailedSaveEndsTheRunAndResumeTakesItUp) {
  Session s;
  s.Click(470, 367).At(0, 0).At(1, 1).Button(Save).At(2, 2).Button(Stop);
  ScratchDir reference;
  ASSERT_EQ(RunTavorn(reference.path(), s.Text()).exitCode, 0);

  ScratchDir dir;
  // A folder where the first diagram goes: its file cannot take that name.
  ASSERT_TRUE(fs::create_directory(dir / "p1.par"));
  const RunResult failed = RunTavorn(dir.path(), s.Text());
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err.rfind("tavorn: cannot ", 0), 0u) << failed.err;
  EXPECT_NE(failed.err.find("p1.par"), std::string::npos) << failed.err;
  EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
  EXPECT_EQ(failed.out, "");
  // The journal holds the events up to the save, and no farewell or final file was made.
  EXPECT_EQ(ReadWholeFile(dir / ".tavorn-journal"), JoinLines(s.lines, 0, 4));
  EXPECT_FALSE(FileExists(dir / "default.sgf"));

  fs::remove(dir / "p1.par");
  const RunResult resumed = RunTavorn(dir.path(), JoinLines(s.lines, 4, s.lines.size()), "--resume");
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  ExpectSameFiles(reference.path(), dir.path());
}
