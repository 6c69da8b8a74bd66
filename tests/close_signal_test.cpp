// SIGHUP, SIGINT and SIGTERM end a headless run as a close does: everything entered is
// saved and the final files are written, as if the script had ended there.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "tests/run_support.h"
#include "tests/support.h"

namespace {

// Dialog "OK", five moves, "Save", two more moves.
const std::string Script =
    "click 470 367\nclick 400 240\nclick 425 240\nclick 400 265\nclick 375 240\nclick 400 215\n"
    "click 125 412\nclick 450 240\nclick 450 265\n";
const std::vector<std::string> ScriptLines = SplitLines(Script);

}  // namespace

TEST(CloseSignal, EachEndsTheRunAsACloseAfterTheEventInHand) {
  for (const int signalNumber : {SIGHUP, SIGINT, SIGTERM}) {
    for (const std::size_t k : {std::size_t{1}, std::size_t{6}, std::size_t{8}}) {
      SCOPED_TRACE("signal " + std::to_string(signalNumber) + " after event " + std::to_string(k));
      ScratchDir reference;
      ASSERT_EQ(RunTavorn(reference.path(), JoinLines(ScriptLines, 0, k)).exitCode, 0);
      ScratchDir dir;
      const RunResult r = RunTavorn(dir.path(), Script, "",
                                    "TAVORN_TEST_SIGNAL_AFTER='" + std::to_string(k) + " " +
                                        std::to_string(signalNumber) + "'");
      ASSERT_EQ(r.exitCode, 0) << r.err;
      ExpectSameFiles(reference.path(), dir.path());
    }
  }
}

TEST(CloseSignal, HangupSentFromOutsideClosesTheRun) {
  ScratchDir dir;
  ScratchDir side;
  WriteWholeFile(side / "events", Script);
  // Stopped after its fourth event; hung up and continued from outside.
  const RunResult r = RunCommand(
      side.path(), "cd '" + dir.path() + "'; TAVORN_TEST_SIGNAL_AFTER='4 19' '" + TAVORN_BINARY + "' --script '" +
                       (side / "events") + "' >/dev/null & pid=$!; "
                       "while ! grep -q '^State:.*T' /proc/$pid/status; do sleep 0.05; done; "
                       "kill -HUP $pid; kill -CONT $pid; wait $pid");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ScratchDir reference;
  ASSERT_EQ(RunTavorn(reference.path(), JoinLines(ScriptLines, 0, 4)).exitCode, 0);
  ExpectSameFiles(reference.path(), dir.path());
}
