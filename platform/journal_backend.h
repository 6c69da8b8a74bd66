#pragma once
// The journal's recording and its replay: every input event the program takes, in the
// event-script format, appended as it is taken with one write each, so that whatever kills
// the process, the events up to the last one acted on are on disk and a replay of them
// reaches the same state.
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

// The script line of an event, with its line end: "click 400 240\n", "key 13\n", "close\n".
std::string JournalLine(const InputEvent& event);

// Records what inner delivers to the journal open at fd (appending), before handing it on;
// Sync flushes it to disk. A failed write or flush throws the RunEnd that names it, so that
// no event is acted on that the journal does not hold.
std::unique_ptr<Backend> MakeJournalBackend(Backend& inner, int fd);

// Delivers the events first, then what live delivers. Presentation goes to live.
std::unique_ptr<Backend> MakeReplayBackend(std::vector<InputEvent> events, Backend& live);
