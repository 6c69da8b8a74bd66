// The journal's recording decorator and the replay in front of a live backend, in process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/journal_backend.h"
#include "platform/journal_file.h"
#include "platform/signal_after_backend.h"
#include "tests/fake_backend.h"
#include "tests/support.h"
#include "tests/run_end_report.h"

namespace {

InputEvent Press(int button, int x, int y) { return InputEvent{InputEvent::Kind::Press, button, x, y, 0}; }
InputEvent Key(std::uint8_t key) { return InputEvent{InputEvent::Kind::Key, 0, 0, 0, key}; }

// The fields besides kind and file keep the defaults of InputEvent, since a drop's journal line
// carries nothing but the path.
InputEvent Drop(const std::string& file) {
  InputEvent event;
  event.kind = InputEvent::Kind::Drop;
  event.file = file;
  return event;
}

// O_APPEND puts each write at the file's end. A failed open gives -1, so callers check the
// descriptor before using it, and they close it themselves.
int OpenForAppend(const std::string& path) { return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644); }

}  // namespace

TEST(JournalLine, EachEventKindAsItsScriptLine) {
  struct Case {
    InputEvent event;
    const char* line;
  };
  // Button 0 becomes click and button 1 rclick. Keys are written as decimal codes, tried at both
  // ends of a byte, 0 and 255. A default InputEvent comes out as close, and a dropped path is
  // written unquoted, blanks included.
  const Case cases[] = {
      {Press(0, 400, 240), "click 400 240\n"}, {Press(1, 0, 479), "rclick 0 479\n"}, {Key(13), "key 13\n"},
      {Key(0), "key 0\n"},                     {Key(255), "key 255\n"},           {InputEvent{}, "close\n"},
      {Drop("/home/a b/game.sgf"), "drop /home/a b/game.sgf\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(JournalLine(c.event), c.line);
}

TEST(JournalBackend, WritesEachDeliveredEventBeforeHandingItOn) {
  ScratchDir dir;
  const std::string path = dir / "journal";
  const int fd = OpenForAppend(path);
  ASSERT_GE(fd, 0);
  FakeBackend live;
  live.Press(400, 240);
  live.Key('a');
  live.Press(10, 20, 1);
  // The first wait fails once and leaves the queue as it is, so the press at 400, 240 is still
  // there for the second call.
  live.missesBeforeNext = 1;
  const std::unique_ptr<Backend> journal = MakeJournalBackend(live, fd);
  InputEvent event;
  // A wait that ran out of patience delivered nothing and records nothing.
  EXPECT_FALSE(journal->NextEvent(WaitFor::Press, event));
  // Opening with O_CREAT already made the file, so an empty text here means that nothing was
  // written.
  EXPECT_EQ(ReadWholeFile(path), "");
  ASSERT_TRUE(journal->NextEvent(WaitFor::Press, event));
  EXPECT_EQ(event.x, 400);
  EXPECT_EQ(ReadWholeFile(path), "click 400 240\n") << "written through, not buffered";
  ASSERT_TRUE(journal->NextEvent(WaitFor::Key, event));
  EXPECT_EQ(event.key, 'a');
  ASSERT_TRUE(journal->NextEvent(WaitFor::Press, event));
  ASSERT_TRUE(journal->NextEvent(WaitFor::Key, event));  // the fake's close once it is dry
  EXPECT_EQ(event.kind, InputEvent::Kind::Close);
  journal->Sync();
  // The key 'a' appears as its code, 97, and the press of button 1 as rclick. The close is
  // recorded like any other event.
  EXPECT_EQ(ReadWholeFile(path), "click 400 240\nkey 97\nrclick 10 20\nclose\n");
  journal->Present();
  journal->SetCursorVisible(true);
  EXPECT_EQ(live.presents, 1);
  EXPECT_EQ(live.cursorChanges, std::vector<bool>{true});
  close(fd);
}

TEST(JournalBackend, FailedWriteEndsTheRunBeforeTheEventIsActedOn) {
  FakeBackend live;
  live.Key('x');
  // On Linux /dev/full opens normally but refuses every write with ENOSPC, error 28, so the
  // failure comes at the journal's write and not at the open.
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  const std::unique_ptr<Backend> journal = MakeJournalBackend(live, fd);
  InputEvent event;
  // Stays empty if nothing is thrown, which keeps a missing exception apart from one with the
  // wrong text.
  std::optional<RunEnd> end;
  try {
    journal->NextEvent(WaitFor::Key, event);
  } catch (const RunEnd& thrown) {
    end = thrown;
  }
  EXPECT_TRUE(EndsRunWith(end, "^tavorn: cannot write \\.tavorn-journal: error 28: No space left on device\n$"));
  close(fd);
}

// A dropped file's line reads back as the same drop, blanks in its path and all.
TEST(JournalLine, DropReadsBackAsTheSameEvent) {
  // TryReadJournal is given no path, so the journal has to lie in the current directory under its
  // fixed name.
  CurrentScratchDir dir;
  // The path starts with two blanks, so a reader that skipped blanks after the word drop would
  // change it. The key line after it shows that the path ends at its line break.
  WriteWholeFile(".tavorn-journal", JournalLine(Drop("  my games/first.sgf")) + JournalLine(Key(13)));
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(TryReadJournal(events, error)) << error;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Drop);
  EXPECT_EQ(events[0].file, "  my games/first.sgf");
  EXPECT_EQ(events[1].key, 13);
}

// The window's title is the live backend's to show, through every backend in front of it.
TEST(JournalBackend, TitleReachesTheLiveBackendThroughTheJournalAndTheReplay) {
  ScratchDir dir;
  const int fd = OpenForAppend(dir / "journal");
  ASSERT_GE(fd, 0);
  FakeBackend live;
  const std::unique_ptr<Backend> journal = MakeJournalBackend(live, fd);
  const std::unique_ptr<Backend> replay = MakeReplayBackend({}, *journal);
  // Calls go from signalling to replay to journal to live. Each wrapper is built on a reference to
  // the next one, so the inner backends are declared first and destroyed last.
  const std::unique_ptr<Backend> signalling = MakeSignalAfterBackend(*replay, 0, 0);
  signalling->SetTitle("TAVORN - game.sgf");
  EXPECT_EQ(live.titles, std::vector<std::string>{"TAVORN - game.sgf"});
  close(fd);
}

TEST(ReplayBackend, DeliversTheJournalThenTheLiveBackend) {
  FakeBackend live;
  live.Press(100, 200);
  const std::unique_ptr<Backend> replay = MakeReplayBackend({Key('q'), Press(0, 5, 6)}, live);
  InputEvent event;
  // The wait asks for a press but gets the key, because the replay hands out its events in
  // recorded order whatever is waited for.
  ASSERT_TRUE(replay->NextEvent(WaitFor::Press, event));
  EXPECT_EQ(event.kind, InputEvent::Kind::Key);
  EXPECT_EQ(event.key, 'q');
  ASSERT_TRUE(replay->NextEvent(WaitFor::Press, event));
  EXPECT_EQ(event.x, 5);
  EXPECT_EQ(live.handedOut, 0u) << "the live backend is asked only once the journal is used up";
  ASSERT_TRUE(replay->NextEvent(WaitFor::Press, event));
  EXPECT_EQ(event.x, 100);
  EXPECT_EQ(live.handedOut, 1u);
}

// A dropped file whose name holds a line break cannot be a journal line: the drop is not
// taken, so that the replay of the journal does exactly what the run did.
TEST(JournalBackend, ADropWhoseNameHoldsALineBreakIsNotTaken) {
  ScratchDir dir;
  const std::string path = dir / "journal";
  const int fd = OpenForAppend(path);
  ASSERT_GE(fd, 0);
  FakeBackend live;
  // Written as it is, this name would split into two lines, "drop a" and "close.sgf". The next
  // name tries a carriage return, which counts as a line break too.
  live.Drop("a\nclose.sgf");
  live.Drop("b\r.sgf");
  live.Drop("c.sgf");
  const std::unique_ptr<Backend> journal = MakeJournalBackend(live, fd);
  InputEvent event;
  testing::internal::CaptureStderr();
  // One call passes over both refused drops and returns with the third, so the caller never sees
  // the refused ones.
  ASSERT_TRUE(journal->NextEvent(WaitFor::Press, event));
  const std::string said = testing::internal::GetCapturedStderr();
  close(fd);
  EXPECT_EQ(event.file, "c.sgf");
  EXPECT_EQ(ReadWholeFile(path), "drop c.sgf\n");
  // The line breaks are shown as octal escapes, 10 as \012 and 13 as \015, which keeps each
  // message on a single line.
  EXPECT_EQ(said,
            "tavorn: cannot take the dropped file a\\012close.sgf: its name holds a line break\n"
            "tavorn: cannot take the dropped file b\\015.sgf: its name holds a line break\n");
}
