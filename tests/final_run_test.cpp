// Whole scripted runs of the executable: what the final files are after "Stop".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/file_sets.h"
#include "tests/postscript_render.h"
#include "tests/support.h"

namespace {

using Lines = std::vector<std::string>;

std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string ClickPoint(int column, int row) { return Click(PointX(column), PointY(row)); }

const std::string SaveButton = Click(125, 412);
const std::string VarButton = Click(125, 362);
const std::string StopButton = Click(50, 412);

// The dialog's choices as clicks on its boxes, then "OK".
std::string Dialog(bool eps, bool comments, bool separate) {
  std::string clicks;
  if (!eps) clicks += Click(527, 227);        // "Liberty"
  if (comments) clicks += Click(377, 262);    // "With comments"
  if (!separate) clicks += Click(527, 262);   // "Separate files"
  return clicks + Click(470, 367);
}

// Two saves on the main line, one variation saved when it ends, then "Stop": p1, p2 and
// p3 (from "Stop") and v1.
std::string TwoSavesAndAVariation(bool eps, bool comments, bool separate) {
  return Dialog(eps, comments, separate) + ClickPoint(-3, -3) + ClickPoint(3, 3) + SaveButton + ClickPoint(3, -3) +
         SaveButton + ClickPoint(-3, 3) + VarButton + ClickPoint(0, 0) + ClickPoint(1, 0) + StopButton +
         ClickPoint(5, 5) + StopButton;
}

}  // namespace

TEST(FinalRun, FilesMadeByTheOptionsOfARun) {
  const Lines intermediate = {"p1.par", "p1.st", "p2.par", "p2.st", "p3.par", "p3.st", "v1.par", "v1.st"};
  for (const FileSetCase& c : FileSetCases) {
    SCOPED_TRACE(std::to_string(c.separate) + std::to_string(c.eps) + std::to_string(c.comments));
    ScratchDir dir;
    const RunResult r = RunTavornScript(dir.path(), TwoSavesAndAVariation(c.eps, c.comments, c.separate));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Lines expected = intermediate;
    expected.insert(expected.end(), c.made.begin(), c.made.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListDir(dir.path()), expected);
    for (const std::string& name : c.made) {
      if (name.ends_with(".eps")) RenderOrFail(dir / name, dir / (name + "%d.png"), 72);
    }
  }
}

TEST(FinalRun, NoteFileHeadsTheVariationApartAndTheDiagramsHaveTheirStones) {
  ScratchDir dir;
  // Inside the variation, black takes the white stone in the corner and plays there again.
  const std::string variation = ClickPoint(9, 9) + ClickPoint(8, 9) + ClickPoint(0, 0) + ClickPoint(9, 8) +
                                ClickPoint(1, 0) + ClickPoint(9, 9);
  const std::string script = Dialog(true, false, false) + ClickPoint(-3, -3) + ClickPoint(3, 3) + SaveButton +
                             ClickPoint(3, -3) + SaveButton + ClickPoint(-3, 3) + VarButton + variation +
                             StopButton + StopButton;
  const RunResult r = RunTavornScript(dir.path(), script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadCrlfLines(dir / "default.st"), (Lines{"Comments on diagram 1", "Comments on diagram 2",
                                                      "Comments on diagram 3", "Comments on variation 1", "6 on 1"}));
  // Carried over after the first save: p2 shows moves 1 and 2 unlabeled, move 3 numbered.
  EXPECT_EQ(ReadCrlfLines(dir / "p1.par"), (Lines{"board", "", "(1) -3 -3 bst", "(2) 3 3 wst", ""}));
  EXPECT_EQ(ReadCrlfLines(dir / "p2.par"), (Lines{"board", "", "-3 -3 bs", "(3) 3 -3 bst", "3 3 ws", ""}));
  // The variation replaces move 4 (white, taken back as it starts), so it opens with white;
  // the captured corner stone is still shown.
  EXPECT_EQ(ReadCrlfLines(dir / "v1.par"),
            (Lines{"board", "", "-3 -3 bs", "(3) 0 0 wst", "(5) 1 0 wst", "3 -3 bs", "3 3 ws", "(2) 8 9 bst",
                   "(4) 9 8 bst", "(1) 9 9 wst", ""}));
  RenderOrFail(dir / "default.eps", dir / "default%d.png", 72);
}
