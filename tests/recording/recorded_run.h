#pragma once
// One run of the program on a recorded stream, and the folder that keeps it:
//   events   the event script, its shots named ../shots/NNNN.png
//   files/   the folder the program ran in: every file it wrote
//   shots/   the screen shots the script took
//   stdout, stderr, exit   its console output and exit code (128 plus the signal's number
//            for a run ended by a signal)
// Every name the run sees is relative to files/, so that a run of the same events in another
// folder prints the same console lines.
#include <chrono>
#include <string>

// A run still going after this long is killed (its exit code then says SIGKILL): a stream
// of a few thousand events takes well under a second.
constexpr std::chrono::seconds RunDeadline{120};

// Runs program with --script ../events in dir/files, stdin empty, and fills dir; dir holds
// the events already. False with a message when the run could not be started.
bool RunRecorded(const std::string& program, const std::string& dir, std::string& error);
