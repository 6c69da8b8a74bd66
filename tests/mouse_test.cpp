#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/graphics.h"
#include "tests/blank_graphics.h"
#include "platform/keyboard.h"
#include "view/mouse.h"
#include "tests/fake_backend.h"
#include "tests/hooks/platform_hooks.h"

namespace {

using Mouse = InputTest;

std::pair<int, int> PointOf(int x, int y) {
  std::int8_t column = 0;
  std::int8_t row = 0;
  PixelToPoint(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), column, row);
  return {column, row};
}

}  // namespace

TEST(PixelToPoint, EdgesOfTheRuns) {
  const struct {
    int x, y;
    std::pair<int, int> point;
  } cases[] = {
      {400, 240, {0, 0}},   {389, 229, {0, 0}},    {388, 228, {-1, -1}}, {412, 252, {0, 0}},
      {413, 253, {1, 1}},   {175, 15, {-9, -9}},   {625, 465, {9, 9}},   {300, 3, {-4, -10}},
      {300, 0, {-4, -10}},  {300, 4, {-4, -9}},    {613, 469, {9, 9}},   {629, 240, {9, 0}},
      {612, 240, {8, 0}},   {164, 240, {-9, 0}},   {188, 240, {-9, 0}},  {163, 240, {-10, 0}},
      {189, 240, {-8, 0}},  {200, 240, {-8, 0}},   {0, 240, {-16, 0}},   {171, 240, {-9, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(PointOf(c.x, c.y), c.point);
  }
}

// Every reachable pixel lies in the run that the table gives its point, on both axes.
TEST(PixelToPoint, EveryReachablePixelInItsPointsRun) {
  auto inRun = [](int pixel, int centre, int k) {
    const int low = k >= 1 ? centre - 12 + 25 * k : centre - 11 + 25 * k;
    const int high = k >= 0 ? centre + 12 + 25 * k : centre + 13 + 25 * k;
    return low <= pixel && pixel <= high;
  };
  int minColumn = 99, maxColumn = -99, minRow = 99, maxRow = -99;
  for (int x = 0; x <= 629; ++x) {
    const int column = PointOf(x, 240).first;
    ASSERT_TRUE(inRun(x, 400, column)) << "x " << x << " column " << column;
    minColumn = std::min(minColumn, column);
    maxColumn = std::max(maxColumn, column);
  }
  for (int y = 0; y <= 469; ++y) {
    const int row = PointOf(400, y).second;
    ASSERT_TRUE(inRun(y, 240, row)) << "y " << y << " row " << row;
    minRow = std::min(minRow, row);
    maxRow = std::max(maxRow, row);
  }
  EXPECT_EQ(minColumn, -16);
  EXPECT_EQ(maxColumn, 9);
  EXPECT_EQ(minRow, -10);
  EXPECT_EQ(maxRow, 9);
}

TEST_F(Mouse, InitMouseShowsTheCursorOnce) {
  InitMouse();
  EXPECT_EQ(MouseVisibility(), 0);
  EXPECT_EQ(backend_.cursorChanges, std::vector<bool>{true});
  // A second start-up hides it in the reset and shows it again.
  InitMouse();
  EXPECT_EQ(MouseVisibility(), 0);
  EXPECT_EQ(backend_.cursorChanges, (std::vector<bool>{true, false, true}));
}

TEST_F(Mouse, HideAndShowNest) {
  InitMouse();
  backend_.cursorChanges.clear();
  HideCursor();
  HideCursor();
  ShowCursor();
  EXPECT_EQ(MouseVisibility(), -1);
  EXPECT_EQ(backend_.cursorChanges, std::vector<bool>{false});
  ShowCursor();
  EXPECT_EQ(MouseVisibility(), 0);
  // A show too many does not bank credit against the next hide.
  ShowCursor();
  EXPECT_EQ(MouseVisibility(), 0);
  HideCursor();
  EXPECT_EQ(MouseVisibility(), -1);
  EXPECT_EQ(backend_.cursorChanges, (std::vector<bool>{false, true, false}));
}

TEST_F(Mouse, PressesBetweenQueriesCountTogetherAtTheLast) {
  MouseDriverPress(0, 100, 110);
  MouseDriverPress(0, 300, 310);
  MouseDriverPress(1, 50, 60);
  const MousePresses left = QueryPresses(0);
  EXPECT_EQ(left.count, 2u);
  EXPECT_EQ(left.x, 300);
  EXPECT_EQ(left.y, 310);
  EXPECT_EQ(backend_.pulls, 0) << "a query that finds a press does not wait";
  // The query reset the left count; the right button keeps its own.
  const MousePresses right = QueryPresses(1);
  EXPECT_EQ(right.count, 1u);
  EXPECT_EQ(right.x, 50);
  EXPECT_EQ(right.y, 60);
  EXPECT_EQ(QueryPresses(1).count, 0u);
  EXPECT_EQ(backend_.pulls, 0) << "a right-button query does not wait";
  EXPECT_EQ(QueryPresses(0).count, 0u);
  EXPECT_EQ(backend_.pulls, 1) << "a left query that finds none waits once for input";
}

TEST_F(Mouse, EmptyLeftQueryTakesEventsUpToTheNextLeftPress) {
  backend_.Key('a');
  backend_.Press(10, 20, 1);
  backend_.Press(300, 301);
  backend_.Press(400, 401);
  const MousePresses block = QueryPresses(0);
  EXPECT_EQ(block.count, 1u);
  EXPECT_EQ(block.x, 300);
  EXPECT_EQ(block.y, 301);
  EXPECT_TRUE(KeyboardHasKey());
  EXPECT_EQ(QueryPresses(1).count, 1u);
  ASSERT_EQ(backend_.queue.size(), 1u);
  EXPECT_EQ(backend_.queue.front().x, 400);
}

TEST_F(Mouse, PressesAreConfinedToTheCursorRange) {
  // Before start-up the driver's default range is the whole screen.
  MouseDriverPress(0, 639, 479);
  MousePresses block = QueryPresses(0);
  EXPECT_EQ(block.x, 639);
  EXPECT_EQ(block.y, 479);
  InitMouse();
  MouseDriverPress(0, 639, 479);
  block = QueryPresses(0);
  EXPECT_EQ(block.x, 629);
  EXPECT_EQ(block.y, 469);
  MouseDriverPress(0, -5, -7);
  block = QueryPresses(0);
  EXPECT_EQ(block.x, 0);
  EXPECT_EQ(block.y, 0);
  // A range given the wrong way round is the same range.
  SetMouseRange(500, 100, 400, 50);
  MouseDriverPress(0, 10, 470);
  block = QueryPresses(0);
  EXPECT_EQ(block.x, 100);
  EXPECT_EQ(block.y, 400);
  // A range past the screen is kept on it.
  SetMouseRange(-20, 700, 600, -3);
  MouseDriverPress(0, 700, 600);
  block = QueryPresses(0);
  EXPECT_EQ(block.x, 639);
  EXPECT_EQ(block.y, 479);
  // A reset gives the whole screen back and forgets pending presses.
  SetMouseRange(0, 629, 0, 469);
  MouseDriverPress(0, 639, 479);
  MouseDriverPress(1, 639, 479);
  ResetMouse();
  EXPECT_EQ(MouseVisibility(), -1);
  EXPECT_EQ(QueryPresses(1).count, 0u);
  MouseDriverPress(0, 639, 479);
  block = QueryPresses(0);
  EXPECT_EQ(block.count, 1u) << "the reset kept an earlier press";
  EXPECT_EQ(block.x, 639);
}

TEST_F(Mouse, WaitBoardClickConsumesPressesOutsideTheBand) {
  InitMouse();
  const struct {
    int x;
    int column;  // of the accepted press
  } accepted[] = {{171, -9}, {629, 9}, {200, -8}, {400, 0}};
  for (const auto& a : accepted) {
    SCOPED_TRACE(a.x);
    backend_.Press(170, 300);  // the band is strict on the left
    backend_.Press(50, 210);   // a panel button
    backend_.Press(300, 300, 1);
    backend_.Press(a.x, 3);  // y is not tested
    std::int8_t column = 0;
    std::int8_t row = 0;
    ASSERT_TRUE(WaitBoardClick(column, row));
    EXPECT_EQ(column, a.column);
    EXPECT_EQ(row, -10);
    EXPECT_TRUE(backend_.queue.empty());
    EXPECT_EQ(QueryPresses(1).count, 1u);
  }
}

TEST_F(Mouse, WaitBoardClickRejectsTheRightEdgeWhenTheRangeAllowsIt) {
  // With the full screen as cursor range a press at x = 630 reaches the wait; it is outside.
  backend_.Press(630, 240);
  backend_.Press(639, 240);
  backend_.Press(629, 240);
  std::int8_t column = 0;
  std::int8_t row = 0;
  ASSERT_TRUE(WaitBoardClick(column, row));
  EXPECT_EQ(column, 9);
  EXPECT_EQ(row, 0);
}

// A double click on a panel button whose command then waits: the command takes the first
// press, the wait consumes the second and goes on to the board click.
TEST_F(Mouse, SecondPressOfDoubleClickIsConsumedByTheWait) {
  InitMouse();
  backend_.Press(50, 210);
  backend_.Press(50, 210);
  backend_.Press(425, 215);
  const MousePresses command = QueryPresses(0);
  ASSERT_EQ(command.count, 1u);
  ASSERT_EQ(command.x, 50);
  std::int8_t column = 0;
  std::int8_t row = 0;
  ASSERT_TRUE(WaitBoardClick(column, row));
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, -1);
}

TEST_F(Mouse, WaitBoardClickGivesUpOnClose) {
  InitMouse();
  backend_.Press(50, 210);
  backend_.Close();
  backend_.Press(300, 300);
  std::int8_t column = 7;
  std::int8_t row = 7;
  EXPECT_FALSE(WaitBoardClick(column, row));
  EXPECT_TRUE(CloseRequested());
  EXPECT_EQ(backend_.queue.size(), 1u) << "nothing after the close was taken";
  // Once closed, every further wait returns at once without asking the backend.
  const int pulls = backend_.pulls;
  EXPECT_FALSE(WaitBoardClick(column, row));
  EXPECT_EQ(QueryPresses(0).count, 0u);
  EXPECT_EQ(backend_.pulls, pulls);
  EXPECT_EQ(column, 7);
  EXPECT_EQ(row, 7);
}

TEST_F(Mouse, WaitBoardClickKeepsWaitingWhileTheBackendRunsOutOfPatience) {
  backend_.missesBeforeNext = 3;
  backend_.Press(300, 300);
  std::int8_t column = 0;
  std::int8_t row = 0;
  ASSERT_TRUE(WaitBoardClick(column, row));
  EXPECT_EQ(backend_.pulls, 4);
  EXPECT_EQ(column, -4);
  EXPECT_EQ(row, 2);
  EXPECT_FALSE(CloseRequested());
}

TEST(MouseWithoutBackend, ActsAsClosed) {
  ResetInput();
  SetBackend(nullptr);
  std::int8_t column = 0;
  std::int8_t row = 0;
  EXPECT_FALSE(WaitBoardClick(column, row));
  EXPECT_TRUE(CloseRequested());
  ResetInput();
}

TEST_F(Mouse, PumpPresentsOnlyWhenTheScreenChanged) {
  StartBlankGraphics();
  backend_.Press(300, 300);
  backend_.Press(300, 300);
  backend_.Press(300, 300);
  PumpForPress();
  EXPECT_EQ(backend_.presents, 1) << "the first wait shows the screen";
  PumpForPress();
  EXPECT_EQ(backend_.presents, 1) << "nothing was drawn since";
  SetFillStyle(SolidFill, 4);
  Bar(10, 10, 20, 20);
  PumpForPress();
  EXPECT_EQ(backend_.presents, 2);
  ResetGraphics();
}
