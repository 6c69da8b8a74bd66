#pragma once
// The journal file of a run, in the working directory: created when a run starts, removed
// when it ends normally, so that one found at start is the record of a run that did not end.
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/run_end.h"

inline constexpr const char* JournalName = ".tavorn-journal";
// Where a journal goes when a new run starts beside it.
inline constexpr const char* OldJournalName = ".tavorn-journal.old";

bool JournalExists();
// The events of the journal left by a run that did not end. A last line without its line
// end, cut short as the run was killed, is left out. False, with what is wrong, when the
// journal cannot be read or holds a line that is not an event.
bool TryReadJournal(std::vector<InputEvent>& events, std::string& error);
// A new journal, empty, for a run from the start; an existing one is first kept under
// OldJournalName. fd: the open descriptor; the failure, if any, ends the run.
std::optional<RunEnd> StartJournal(int& fd);
// The journal of the run being resumed, open for appending, with a line cut short at its
// end removed.
std::optional<RunEnd> ContinueJournal(int& fd);
// A run ended normally: the journal is closed and removed.
std::optional<RunEnd> EndJournal(int fd);
