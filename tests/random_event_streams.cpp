#include "tests/random_event_streams.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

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

bool IsDiagramName(const std::string& name) {
  if (name.size() < 2) return false;
  const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (kind != 'p' && kind != 'v') return false;
  return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Generator {
 public:
  Generator(std::mt19937& random, bool autosave) : random_(random), autosave_(autosave) {}

  // One run's events, ending with the run's "Stop"s or, now and then, with the script
  // simply used up. The model is the state at the end.
  std::string Run(int events, RandomRunModel& model) {
    text_.clear();
    model = RandomRunModel{};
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
  void PointOnBoard(const RandomRunModel& model) {
    Point(Between(-model.gridmax, model.gridmax), Between(-model.gridmax, model.gridmax));
  }
  // A point of the 19x19 grid off the smaller board in use, then one on it: only the
  // second may be taken.
  void GridPoint(const RandomRunModel& model) {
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

  void DialogPress(RandomRunModel& model, int x, int y, bool& done) {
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
  void Dialog(RandomRunModel& model) {
    const RandomRunModel defaults;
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

  void Step(RandomRunModel& model) {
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

  std::mt19937& random_;
  bool autosave_ = false;
  std::string text_;
  int count_ = 0;
};

}  // namespace

std::string RandomEventGenerator::Run(int events, RandomRunModel& model) {
  Generator generator(random_, autosave_);
  return generator.Run(events, model);
}
