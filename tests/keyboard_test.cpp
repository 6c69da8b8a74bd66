#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "tests/fake_backend.h"
#include "tests/hooks/platform_hooks.h"

namespace {

using Keyboard = InputTest;

}  // namespace

TEST_F(Keyboard, BufferedKeysComeInOrderWithoutWaiting) {
  KeyboardPush('x');
  KeyboardPush(13);
  std::uint8_t key = 0;
  ASSERT_TRUE(WaitKey(key));
  EXPECT_EQ(key, 'x');
  ASSERT_TRUE(WaitKey(key));
  EXPECT_EQ(key, 13);
  EXPECT_FALSE(KeyboardHasKey());
  EXPECT_EQ(backend_.pulls, 0);
}

// An extended key is a zero and then its scan code, two reads; a press on the way is
// counted for the next mouse query.
TEST_F(Keyboard, ReadWaitsForTheNextKeyCountingPressesOnTheWay) {
  backend_.Press(300, 300);
  backend_.Key(0);
  backend_.Key(75);
  std::uint8_t key = 99;
  ASSERT_TRUE(WaitKey(key));
  EXPECT_EQ(key, 0);
  EXPECT_EQ(backend_.queue.size(), 1u) << "the read stops at the first key";
  ASSERT_TRUE(WaitKey(key));
  EXPECT_EQ(key, 75);
  const int pulls = backend_.pulls;
  EXPECT_EQ(QueryPresses(0).count, 1u);
  EXPECT_EQ(backend_.pulls, pulls);
}

TEST_F(Keyboard, CloseEndsEveryReadAtOnce) {
  backend_.Close();
  backend_.Key('a');
  std::uint8_t key = 0;
  EXPECT_FALSE(WaitKey(key));
  EXPECT_TRUE(CloseRequested());
  // Keys typed before the close was seen are not handed out any more either.
  KeyboardPush('b');
  const int pulls = backend_.pulls;
  EXPECT_FALSE(WaitKey(key));
  EXPECT_EQ(backend_.pulls, pulls);
}

TEST(KeyboardWithoutBackend, ActsAsClosed) {
  ResetInput();
  SetBackend(nullptr);
  std::uint8_t key = 0;
  EXPECT_FALSE(WaitKey(key));
  EXPECT_TRUE(CloseRequested());
  ResetInput();
  EXPECT_FALSE(CloseRequested());
}

TEST(Console, WholeLinesInOrderAndNoClearOffATerminal) {
  testing::internal::CaptureStdout();
  ConsoleWriteLine("first");
  ConsoleClear();
  ConsoleWriteLine("");
  ConsoleWriteLine(std::string(300, 'z'));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "first\n\n" + std::string(300, 'z') + "\n");
}
