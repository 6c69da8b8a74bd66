// Runs of the executable on long streams of random events from a fixed seed: clicks
// anywhere, every key code as labels and in the dialog's fields, variations nested deep,
// saves and "New". A model of the program's modes follows the stream so that each run
// knows which diagrams it saved; the files must hold them all, render in Ghostscript and
// keep every point on the board in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/run_support.h"
#include "tests/support.h"
#include "texts/texts.h"

namespace {

struct Box {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The dialog's controls, as the screen shows them.
constexpr Box EpsBox{215, 215, 240, 240};
constexpr Box PrintableBox{365, 215, 390, 240};
constexpr Box LibertyBox{515, 215, 540, 240};
constexpr Box WrapBox{215, 250, 240, 275};
constexpr Box CommentsBox{365, 250, 390, 275};
constexpr Box SeparateBox{515, 250, 540, 275};
constexpr Box Size9Box{215, 285, 240, 310};
constexpr Box Size13Box{365, 285, 390, 310};
constexpr Box Size19Box{515, 285, 540, 310};
constexpr Box ConversionBox{215, 320, 240, 345};
constexpr Box NumberField{350, 320, 390, 345};
constexpr Box FilenameField{245, 355, 390, 380};
constexpr Box OkButton{400, 355, 540, 380};
// The panel's buttons; random clicks keep out of it, commands are chosen on purpose.
constexpr Box Panel{20, 195, 155, 430};

enum : int { Black = 0, Oops = 1, Move = 2, New = 3, Stop = 4, White = 5, Conv = 6, Label = 7, Var = 8, Save = 9 };

// What the program's state is, as far as the files depend on it.
struct Model {
  int depth = 0;
  bool eps = true;
  bool separate = true;
  bool comments = false;
  int gridmax = 9;
  std::string base = "default";
  unsigned mainCount = 0;
  unsigned variationCount = 0;
};

bool IsDiagramName(const std::string& name) {
  if (name.size() < 2) return false;
  const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (kind != 'p' && kind != 'v') return false;
  return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Generator {
 public:
  // autosave: the dialog sets a short autosave interval (1 to 12) instead of switching it
  // off, for runs whose diagrams the model need not count.
  explicit Generator(std::uint32_t seed, bool autosave = false) : random_(seed), autosave_(autosave) {}

  // One run's events, ending with the run's "Stop"s or, now and then, with the script
  // simply used up. The model is the state at the end.
  std::string Run(int events, Model& model) {
    text_.clear();
    model = Model{};
    Dialog(model);
    while (count_ < events) Step(model);
    const bool explicitStops = Below(2) == 0;
    while (model.depth > 0) {
      if (explicitStops) Button(Stop);
      --model.depth;
      ++model.variationCount;
    }
    if (explicitStops) Button(Stop);
    ++model.mainCount;
    count_ = 0;
    return text_;
  }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }

  void Line(const std::string& line) {
    text_ += line + "\n";
    ++count_;
  }
  void Click(int x, int y) { Line("click " + std::to_string(x) + " " + std::to_string(y)); }
  void Key(int code) { Line("key " + std::to_string(code)); }
  void ClickIn(const Box& box) { Click(Between(box.left, box.right), Between(box.top, box.bottom)); }
  void Button(int code) { Click(Between(code < 5 ? 27 : 102, code < 5 ? 73 : 148), 212 + 50 * (code % 5)); }
  void Point(int column, int row) { Click(400 + 25 * column, 240 + 25 * row); }
  void PointOnBoard(const Model& model) {
    Point(Between(-model.gridmax, model.gridmax), Between(-model.gridmax, model.gridmax));
  }
  // A point of the 19x19 grid off the smaller board in use, then one on it: only the
  // second may be taken.
  void GridPoint(const Model& model) {
    if (model.gridmax < 9 && Below(3) == 0) {
      int column = 0;
      int row = 0;
      do {
        column = Between(-9, 9);
        row = Between(-9, 9);
      } while (std::max(std::abs(column), std::abs(row)) <= model.gridmax);
      Point(column, row);
    }
    PointOnBoard(model);
  }

  // The keys of one entry, as the field reads them: up to limit keys, the last an Enter
  // unless the limit was reached. The text entered comes back.
  std::string FieldKeys(int limit, bool nameField) {
    std::string text;
    for (int count = 1; count <= limit; ++count) {
      int key = Below(257);
      // A name with a slash or a NUL names no file that can be made; such names end a run
      // with a file error by design.
      if (nameField) {
        while (key == '/' || key == 0) key = Below(257);
      }
      if (key == 256 || count == Between(1, limit + 2)) key = 13;
      Key(key);
      if (key == 13) break;
      text.push_back(static_cast<char>(key));
    }
    return text;
  }

  void DialogPress(Model& model, int x, int y, bool& done) {
    Click(x, y);
    if (EpsBox.Contains(x, y)) model.eps = true;
    else if (LibertyBox.Contains(x, y)) model.eps = false;
    else if (CommentsBox.Contains(x, y)) model.comments = !model.comments;
    else if (SeparateBox.Contains(x, y)) model.separate = !model.separate;
    else if (Size9Box.Contains(x, y)) model.gridmax = 4;
    else if (Size13Box.Contains(x, y)) model.gridmax = 6;
    else if (Size19Box.Contains(x, y)) model.gridmax = 9;
    else if (NumberField.Contains(x, y)) FieldKeys(3, false);
    else if (FilenameField.Contains(x, y)) {
      const std::string name = FieldKeys(8, true);
      if (!name.empty() && !IsDiagramName(name) && name != "." && name != "..") model.base = name;
    } else if (OkButton.Contains(x, y)) done = true;
  }

  // The options dialog, from its defaults: random presses anywhere and entries, then
  // autosave switched off (so that every save is one the model sees) and "OK".
  void Dialog(Model& model) {
    const Model defaults;
    model.eps = defaults.eps;
    model.separate = defaults.separate;
    model.comments = defaults.comments;
    model.gridmax = defaults.gridmax;
    model.base = defaults.base;
    model.mainCount = 0;
    model.variationCount = 0;
    bool done = false;
    const Box* const targets[] = {&EpsBox, &PrintableBox, &LibertyBox, &WrapBox, &CommentsBox, &SeparateBox,
                                  &Size9Box, &Size13Box, &Size19Box, &ConversionBox, &NumberField, &FilenameField};
    for (int i = Below(8); i > 0 && !done; --i) {
      if (Below(3) == 0) {
        DialogPress(model, Below(640), Below(480), done);
      } else {
        const Box& box = *targets[Below(12)];
        DialogPress(model, Between(box.left, box.right), Between(box.top, box.bottom), done);
      }
    }
    if (done) return Dialog(model);  // an early "OK" ended it with autosave on: open it again
    ClickIn(NumberField);
    if (autosave_) {
      for (const char digit : std::to_string(Between(1, 12))) Key(digit);
    } else {
      Key('0');
    }
    Key(13);
    ClickIn(OkButton);
  }

  void Step(Model& model) {
    const int pick = Below(100);
    if (pick < 45) {
      Point(Between(-9, 9), Between(-9, 9));
    } else if (pick < 50) {
      int x = 0;
      int y = 0;
      do {
        x = Below(640);
        y = Below(480);
      } while (Panel.Contains(x, y));
      Click(x, y);
    } else if (pick < 53) {
      Line("rclick " + std::to_string(Below(640)) + " " + std::to_string(Below(480)));
    } else if (pick < 56) {
      Button(Below(2) == 0 ? Black : White);
    } else if (pick < 61) {
      Button(Oops);
    } else if (pick < 68) {
      Button(Label);
      Key(Below(256));
      GridPoint(model);
    } else if (pick < 73) {
      Button(Move);
      GridPoint(model);
      GridPoint(model);
    } else if (pick < 78) {
      Button(pick < 76 ? Save : Conv);
      if (model.depth == 0) ++model.mainCount;
      else ++model.variationCount;
    } else if (pick < 84) {
      if (model.depth < 11) {
        Button(Var);
        ++model.depth;
      }
    } else if (pick < 90) {
      if (model.depth > 0) {
        Button(Stop);
        --model.depth;
        ++model.variationCount;
      }
    } else if (pick < 91) {
      Button(New);
      if (model.depth == 0) Dialog(model);
    }
  }

  std::mt19937 random_;
  bool autosave_ = false;
  std::string text_;
  int count_ = 0;
};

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

void CheckRun(const std::string& dir, const Model& model) {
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
// the session's last game (the one the record holds) byte for byte.
// diagrams: how many the run saved at least, as far as its model knows (with autosaves on,
// the model counts no diagram of its own).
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
  Generator generator(20261223);
  int total = 0;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Model model;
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
  Generator generator(20261225, true);
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Model model;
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
  Generator generator(20261224);
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Model model;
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
