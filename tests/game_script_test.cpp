// Whole runs of the executable on event scripts, checked on the diagrams they write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_script.h"
#include "tests/support.h"

TEST(GameScript, SampleGameReplays) {
  ScratchDir dir;
  const std::string script = ReadWholeFile(std::string(TAVORN_SOURCE_DIR) + "/samples/sample-game.script");
  ASSERT_FALSE(script.empty());
  const RunResult r = RunTavornScript(dir.path(), script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(FileExists(dir / "final.png"));
  // "Save" after move 25, then "Stop": 25 first stones; then 22 survivors carried over,
  // moves 26..48, the setup stone, the label and the mark.
  const Lines first = DiagramBody(dir / "p1.par");
  EXPECT_EQ(first.size(), 25u);
  EXPECT_TRUE(Contains(first, NumberedLine(11, 6, -8, true)));   // Q18 captures Q17
  EXPECT_TRUE(Contains(first, NumberedLine(6, 6, -7, false)));   // the captured Q17 is still written
  const Lines second = DiagramBody(dir / "p2.par");
  EXPECT_EQ(second.size(), 22u + 23u + 1u + 2u);
  EXPECT_TRUE(Contains(second, UnlabeledLine(6, -8, true)));
  EXPECT_FALSE(Contains(second, UnlabeledLine(6, -7, false)));
  EXPECT_TRUE(Contains(second, UnlabeledLine(4, 7, false)));     // the white setup stone at O3
  EXPECT_TRUE(Contains(second, "(A)  5 2 fs"));
  EXPECT_TRUE(Contains(second, "0 6 1 ps"));
  EXPECT_TRUE(FileExists(dir / "p2.st"));
}

TEST(GameScript, NumberedMovesAlternateAroundSetupStones) {
  ScratchDir dir;
  GameScript s;
  s.Ok().At(0, 0).Button(Buttons::White).At(1, 0).At(5, 5).Button(Buttons::White).At(2, 0)
      .Button(Buttons::Black).At(3, 0).Button(Buttons::White).At(4, 0);
  RunGame(dir, s);
  const Lines body = DiagramBody(dir / "p1.par");
  EXPECT_EQ(body, (Lines{NumberedLine(1, 0, 0, true), UnlabeledLine(1, 0, false), NumberedLine(2, 2, 0, false),
                         UnlabeledLine(3, 0, true), UnlabeledLine(4, 0, false), UnlabeledLine(5, 5, false)}));
}

TEST(GameScript, OccupiedClickBecomesTheLastPointForOops) {
  ScratchDir dir;
  GameScript s;
  s.Ok().At(0, 0).At(1, 0).At(0, 0).Button(Buttons::Oops).At(3, 3);
  RunGame(dir, s);
  // Move 1 is taken back, so the next move is numbered 2 again.
  EXPECT_EQ(DiagramBody(dir / "p1.par"), (Lines{NumberedLine(2, 1, 0, false), NumberedLine(2, 3, 3, false)}));
}

TEST(GameScript, CaptureTakeBackAndReplayOnTheCapturedPoint) {
  ScratchDir dir;
  GameScript s;
  // White stone 2 in the corner (-9, -9) is captured by black 3; white 4 elsewhere; black 5
  // plays on the captured point, is taken back, and is played there again.
  s.Ok().At(-8, -9).At(-9, -9).At(-9, -8).At(5, 5).At(-9, -9).Button(Buttons::Oops).At(-9, -9);
  RunGame(dir, s);
  const Lines body = DiagramBody(dir / "p1.par");
  EXPECT_TRUE(Contains(body, NumberedLine(2, -9, -9, false)));
  EXPECT_EQ(body.size(), 4u);
  EXPECT_EQ(ReadCrlfLines(dir / "p1.st"), (Lines{"5 on 2"}));
}

TEST(GameScript, MoveStone) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> clicks;  // after "Move"; (x, y) pixels
    Lines expected;
  } cases[] = {
      {"to another point", {{PointX(0), PointY(0)}, {PointX(2), PointY(-3)}},
       {NumberedLine(2, 1, 1, false), NumberedLine(1, 2, -3, true)}},
      {"from an empty point", {{PointX(4), PointY(4)}, {PointX(2), PointY(-3)}},
       {NumberedLine(1, 0, 0, true), NumberedLine(2, 1, 1, false)}},
      {"onto its own point", {{PointX(0), PointY(0)}, {PointX(0), PointY(0)}},
       {NumberedLine(1, 0, 0, true), NumberedLine(2, 1, 1, false)}},
      {"past a click on row -10", {{300, 2}, {PointX(0), PointY(0)}, {PointX(2), PointY(-3)}},
       {NumberedLine(2, 1, 1, false), NumberedLine(1, 2, -3, true)}},
      {"a close before the second point", {{PointX(0), PointY(0)}},
       {NumberedLine(1, 0, 0, true), NumberedLine(2, 1, 1, false)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    GameScript s;
    s.Ok().At(0, 0).At(1, 1).Button(Buttons::Move);
    for (const auto& [x, y] : c.clicks) s.Pixel(x, y);
    RunGame(dir, s);
    EXPECT_EQ(DiagramBody(dir / "p1.par"), c.expected);
    EXPECT_EQ(ReadCrlfLines(dir / "p1.st"), Lines{});
  }
}

TEST(GameScript, LabelsAndMarks) {
  ScratchDir dir;
  GameScript s;
  s.Ok().At(0, 0);
  s.Button(Buttons::Label).Type("\\").At(0, 0);
  s.Button(Buttons::Label).Type("+").Pixel(300, 1).At(3, 3);  // row -10 is waited past
  for (int i = 0; i < 19; ++i) {
    s.Button(Buttons::Label).Type(std::string(1, static_cast<char>('a' + i))).At(i % 10 - 5, 7 + i / 10);
  }
  // The 22nd entry and those after it are kept: a diagram holds as many as it has points.
  for (int i = 0; i < 40; ++i) s.Button(Buttons::Label).Type("Z").At(i % 19 - 9, 9 - i / 19);
  // A close while the key is awaited drops the label.
  s.Button(Buttons::Label);
  RunGame(dir, s);
  const Lines body = DiagramBody(dir / "p1.par");
  ASSERT_EQ(body.size(), 1u + 21u + 40u);
  EXPECT_EQ(body[0], NumberedLine(1, 0, 0, true));
  EXPECT_EQ(body[1], "1 0 0 ts");
  EXPECT_EQ(body[2], "2 3 3 ps");  // a mark on an empty point is the mark alone
  EXPECT_EQ(body[3], "(a)  -5 7 fs");
  EXPECT_EQ(body[21], "(s)  3 8 fs");
  EXPECT_EQ(body[22], "(Z)  -9 9 fs");
  EXPECT_EQ(body.back(), "(Z)  -8 7 fs");
}

TEST(GameScript, AutosaveAfterThe50thMove) {
  const struct {
    int moves;
    std::size_t firstDiagramStones;
    bool second;
  } cases[] = {{49, 49, false}, {50, 50, true}, {51, 50, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves);
    ScratchDir dir;
    GameScript s;
    s.Ok();
    // Points two apart, so that nothing is captured.
    for (int n = 0; n < c.moves; ++n) s.At(n % 10 * 2 - 9, n / 10 * 2 - 9);
    RunGame(dir, s);
    EXPECT_EQ(DiagramBody(dir / "p1.par").size(), c.firstDiagramStones);
    EXPECT_EQ(FileExists(dir / "p2.par"), c.second);
    EXPECT_FALSE(FileExists(dir / "p3.par"));
  }
}

TEST(GameScript, NewStartsAgainFromTheDefaults) {
  ScratchDir dir;
  GameScript s;
  s.Ok().At(0, 0).At(3, 3).Button(Buttons::White).Button(Buttons::Save).Button(Buttons::Var).Button(Buttons::Stop);
  s.Button(Buttons::New).Ok().At(1, 1).Button(Buttons::Var).At(2, 2).Button(Buttons::Stop);
  RunGame(dir, s);
  // The entry mode, the numbering and both diagram counts started again.
  EXPECT_EQ(DiagramBody(dir / "p1.par"), Lines{NumberedLine(1, 1, 1, true)});
  EXPECT_EQ(DiagramBody(dir / "v1.par"), Lines{NumberedLine(1, 2, 2, true)});
  EXPECT_FALSE(FileExists(dir / "p2.par"));
  EXPECT_FALSE(FileExists(dir / "v2.par"));
}
