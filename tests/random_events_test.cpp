// Runs of the executable on long streams of random events from a fixed seed, with the model
// of the program's modes that follows each stream: the files must hold every diagram the
// model saw saved, render in Ghostscript and keep every point on the board in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/random_event_streams.h"
#include "tests/run_support.h"
#include "tests/support.h"
#include "texts/texts.h"

namespace {

std::string Diagram(char kind, unsigned i, const char* extension) { return kind + std::to_string(i) + extension; }

// The points of a diagram's stone and mark lines: the two numbers before the last word.
void ExpectPointsOnBoard(const std::string& text, int gridmax, const std::string& file) {
  for (std::string line : SplitLines(text)) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    static const char* const procedures[] = {" bst", " wst", " bs", " ws", " ps", " ms", " ts", " fs"};
    const bool isPoint =
        std::any_of(std::begin(procedures), std::end(procedures), [&](const char* p) { return line.ends_with(p); });
    if (!isPoint) continue;
    const std::size_t last = line.rfind(' ');
    const std::size_t beforeRow = line.rfind(' ', last - 1);
    const std::size_t beforeColumn = line.rfind(' ', beforeRow - 1);
    const int column = std::atoi(line.substr(beforeColumn + 1, beforeRow - beforeColumn - 1).c_str());
    const int row = std::atoi(line.substr(beforeRow + 1, last - beforeRow - 1).c_str());
    EXPECT_TRUE(std::abs(column) <= gridmax && std::abs(row) <= gridmax)
        << file << ": \"" << line << "\" off the board of gridmax " << gridmax;
  }
}

void CheckRun(const std::string& dir, const RandomRunModel& model) {
  std::vector<std::string> everyDiagram;
  std::string everyNote;
  std::vector<std::string> eps;
  const auto visit = [&](char kind, unsigned count) {
    for (unsigned i = 1; i <= count; ++i) {
      const std::string par = ReadWholeFile(dir + "/" + Diagram(kind, i, ".par"));
      EXPECT_FALSE(par.empty()) << Diagram(kind, i, ".par") << " missing";
      ExpectPointsOnBoard(par, model.gridmax, Diagram(kind, i, ".par"));
      everyDiagram.push_back(par);
      const std::size_t heading = kind == 'v' ? Prompt::CommentsOnVariation : Prompt::CommentsOnDiagram;
      everyNote += PromptTexts[heading] + std::to_string(i) + "\r\n" + ReadWholeFile(dir + "/" + Diagram(kind, i, ".st"));
      if (model.separate && model.eps) {
        const std::string name = Diagram(kind, i, ".eps");
        EXPECT_NE(ReadWholeFile(dir + "/" + name).find(par), std::string::npos) << name << " lacks its diagram";
        eps.push_back(name);
      }
    }
    EXPECT_FALSE(FileExists(dir + "/" + Diagram(kind, count + 1, ".eps"))) << "a diagram beyond the last saved";
  };
  visit('p', model.mainCount);
  visit('v', model.variationCount);
  if (!model.separate) {
    const std::string name = model.base + (model.eps ? ".eps" : ".par");
    // The combined file holds every diagram's lines in the order saved; a combined EPS sets
    // each page up between them.
    const std::string combined = ReadWholeFile(dir + "/" + name);
    std::size_t at = 0;
    for (const std::string& par : everyDiagram) {
      at = combined.find(par, at);
      ASSERT_NE(at, std::string::npos) << name << " lacks diagrams saved";
      at += par.size();
    }
    if (model.eps) eps.push_back(name);
  }
  if (!model.comments) {
    EXPECT_EQ(ReadWholeFile(dir + "/" + model.base + ".st"), everyNote) << model.base << ".st";
  }
  const std::string size = model.gridmax == 4 ? "9 4 boardinit" : model.gridmax == 6 ? "13 6 boardinit" : "19 5.94 boardinit";
  std::string files;
  for (const std::string& name : eps) {
    EXPECT_NE(ReadWholeFile(dir + "/" + name).find(size), std::string::npos) << name << " is not of the board in use";
    std::string quoted = "'";
    for (const char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    files += " " + quoted + "'";
  }
  if (files.empty()) return;
  const RunResult gs =
      RunCommand(dir, "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=nullpage" + files + " </dev/null 2>&1");
  EXPECT_EQ(gs.exitCode, 0) << gs.out;
  EXPECT_EQ(gs.out.find("Error"), std::string::npos) << gs.out;
}

// The session's record, converted with no flag in a folder of its own, writes the files of
// the session's last game (the one the record holds) byte for byte. diagrams: how many the
// run saved at least, as far as its model knows (with autosaves on, the model counts no
// diagram of its own).
void CheckRoundTrip(const std::string& dir, unsigned diagrams) {
  // The record of the run's last base name, whichever the dialog's random keys made it.
  std::vector<std::string> records;
  for (const std::string& name : ListDir(dir)) {
    if (name.ends_with(".sgf")) records.push_back(name);
  }
  ASSERT_EQ(records.size(), 1u);
  ScratchDir converted;
  std::string record = "'";
  for (const char c : dir + "/" + records.front()) record += c == '\'' ? std::string("'\\''") : std::string(1, c);
  record += "'";
  const RunResult r = RunCommand(converted.path(), std::string("'") + TAVORN_BINARY + "' --convert " + record);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::size_t compared = 0;
  for (const std::string& name : ListDir(converted.path())) {
    if (name.ends_with(".sgf")) continue;
    EXPECT_TRUE(ReadWholeFile(converted / name) == ReadWholeFile(dir + "/" + name)) << name << " differs";
    ++compared;
  }
  EXPECT_GE(compared, 2 * diagrams) << "diagrams missing from the conversion";
}

}  // namespace

TEST(RandomEvents, TensOfThousandsOfEventsKeepEveryDiagramWholeAndOnTheBoard) {
  RandomEventGenerator generator(20261223);
  int total = 0;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    RandomRunModel model;
    const std::string script = generator.Run(2500, model);
    total += static_cast<int>(SplitLines(script).size());
    ScratchDir dir;
    const RunResult r = RunTavorn(dir.path(), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    CheckRun(dir.path(), model);
    CheckRoundTrip(dir.path(), model.mainCount + model.variationCount);
  }
  EXPECT_GE(total, 30000);
}

// Many short sessions with random options, autosaves and "Conv. after Save" among them: every
// record converts back to its session's files.
TEST(RandomEvents, ShortSessionsWithAutosavesReadBackAsEntered) {
  RandomEventGenerator generator(20261225, true);
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    RandomRunModel model;
    const std::string script = generator.Run(300, model);
    ScratchDir dir;
    const RunResult r = RunTavorn(dir.path(), script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    CheckRoundTrip(dir.path(), 1);
  }
}

// A script that takes no shot runs without drawing; one shot anywhere makes the run draw.
// Nothing but the picture may tell the two apart: not a file, not a console line.
TEST(RandomEvents, RunsThatDrawWriteWhatRunsThatDoNotDrawWrite) {
  RandomEventGenerator generator(20261224);
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    RandomRunModel model;
    const std::string script = generator.Run(2500, model);
    ScratchDir pictures;
    ScratchDir drawn;
    ScratchDir undrawn;
    const RunResult withShot = RunTavorn(drawn.path(), "shot " + pictures.path() + "/start.png\n" + script);
    const RunResult withoutShot = RunTavorn(undrawn.path(), script);
    ASSERT_EQ(withShot.exitCode, 0) << withShot.err;
    EXPECT_EQ(withoutShot.exitCode, 0) << withoutShot.err;
    EXPECT_EQ(withoutShot.out, withShot.out);
    EXPECT_EQ(withoutShot.err, withShot.err);
    ExpectSameFiles(drawn.path(), undrawn.path());
    EXPECT_TRUE(FileExists(pictures.path() + "/start.png"));
  }
}
