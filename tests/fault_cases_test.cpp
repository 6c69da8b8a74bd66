// Short scripted runs of the executable, one for each fault that long random runs found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_script.h"
#include "tests/postscript_render.h"
#include "tests/run_support.h"
#include "tests/support.h"

namespace {

// A ko: black setup stones left of, above and below the centre, white ones around the point
// right of it and on the centre. Black taking at (1, 0) and white retaking at (0, 0), over
// and over, numbers every move on two points only.
GameScript KoOfMoves(bool wrap, int moves) {
  GameScript s;
  if (!wrap) s.Pixel(227, 262);                  // ">100 round" off
  s.Pixel(370, 332).Line("key 48").Line("key 13");  // autosave off
  s.Ok();
  s.Button(Buttons::Black).At(0, -1).At(-1, 0).At(0, 1);
  s.Button(Buttons::White).At(1, -1).At(0, 0).At(2, 0).At(1, 1);
  s.Button(Buttons::White);
  for (int i = 0; i < moves; ++i) {
    if (i % 2 == 0) s.At(1, 0);
    else s.At(0, 0);
  }
  return s;
}

}  // namespace

TEST(MoveNumbers, PastSixtyFiveThousandFiveHundredThirtyFiveKeepCounting) {
  struct Case {
    bool wrap;
    const char* stone;  // move 65,536, the first on the centre after "Conv."
  };
  const Case cases[] = {{false, "(65536) 0 0 wst"}, {true, "(36) 0 0 wst"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stone);
    ScratchDir dir;
    GameScript s = KoOfMoves(c.wrap, 65535);
    s.Button(Buttons::Conv).At(0, 0).At(1, 0);
    ASSERT_EQ(RunGame(dir, s).exitCode, 0);
    EXPECT_TRUE(Contains(DiagramBody(dir / "p2.par"), c.stone));
    // Move 65,535 was carried over without its number: the note names the letter that the
    // diagram gives it, and keeps the later move's full number.
    EXPECT_TRUE(Contains(DiagramBody(dir / "p2.par"), "(a) 1 0 bst"));
    EXPECT_EQ(ReadCrlfLines(dir / "p2.st"), (Lines{"65537 at a"}));
    RenderOrFail(dir / "p2.eps", dir / "p2.png", 72);
  }
}

TEST(SmallBoards, LabelAndMoveTakeOnlyPointsOfTheBoardInUse) {
  struct Case {
    int sizeBoxX;  // the dialog's size box
    int gridmax;
  };
  for (const Case& c : {Case{227, 4}, Case{377, 6}}) {
    SCOPED_TRACE(c.gridmax);
    const int off = c.gridmax + 1;
    ScratchDir dir;
    GameScript s;
    s.Pixel(c.sizeBoxX, 297).Ok();
    s.At(0, 0).At(1, 1);
    // Points of the 19x19 grid beyond the board in use are passed over; the next one on
    // the board is taken.
    s.Button(Buttons::Label).Type("A").At(off, 0).At(0, -off).At(2, 2);
    s.Button(Buttons::Move).At(-off, -off).At(0, 0).At(9, 9).At(-off, 1).At(3, 0);
    s.Button(Buttons::Save);
    ASSERT_EQ(RunGame(dir, s).exitCode, 0);
    EXPECT_EQ(DiagramBody(dir / "p1.par"), (Lines{"(2) 1 1 wst", "(1) 3 0 bst", "(A)  2 2 fs"}));
    RenderOrFail(dir / "p1.eps", dir / "p1.png", 72);
  }
}

TEST(DiagramBaseNames, RefusedInTheDialogSoNoDiagramIsLost) {
  for (const char* name : {"v1", "p1", "P2"}) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    GameScript s;
    // "Liberty", one file for all, then the name: v1.par would have been emptied and then
    // copied into itself until the disk was full.
    s.Pixel(527, 227).Pixel(527, 262).Pixel(317, 367).Type(name).Line("key 13").Ok();
    s.At(0, 0).At(1, 1).Button(Buttons::Var).At(2, 2).Button(Buttons::Stop).Button(Buttons::Save).At(3, 3);
    const RunResult r = RunCommand(dir.path(), "ulimit -f 10000; '" TAVORN_BINARY "' --script - <<'EOF'\n" + s.text +
                                                   "EOF\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ListDir(dir.path()), (Lines{"default.par", "default.sgf", "default.st", "p1.par", "p1.st", "p2.par", "p2.st",
                                          "v1.par", "v1.st"}));
    const std::string all = ReadWholeFile(dir / "default.par");
    for (const char* diagram : {"p1.par", "p2.par", "v1.par"}) {
      EXPECT_NE(all.find(ReadWholeFile(dir / diagram)), std::string::npos) << diagram;
    }
    EXPECT_TRUE(Contains(DiagramBody(dir / "v1.par"), "(1) 2 2 wst"));
  }
}

TEST(BaseNameWithADirectory, NamesTheFinalFilesThereAndTheDiagramsStayHere) {
  ScratchDir dir;
  ASSERT_EQ(RunCommand(dir.path(), "mkdir out run").exitCode, 0);
  GameScript s;
  // One EPS file for all, the base name "../out/g" typed in the folder "run".
  s.Pixel(527, 262).Pixel(317, 367).Type("../out/g").Line("key 13").Ok().At(0, 0).Button(Buttons::Save).At(1, 0);
  const RunResult r = RunTavorn(dir / "run", s.text);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ListDir(dir / "out"), (Lines{"g.eps", "g.sgf", "g.st"}));
  EXPECT_EQ(ListDir(dir / "run"), (Lines{"p1.par", "p1.st", "p2.par", "p2.st"}));
  RenderOrFail(dir / "out/g.eps", dir / "g%d.png", 72);
}
