#pragma once
// A test hook: the process sends itself a signal right after its inner backend delivered
// a given number of events, so that tests can kill a run (or stop, or hang it up) at an
// exact point of its input. The event that was delivered is not yet acted on.
#include <memory>

#include "platform/backend.h"

std::unique_ptr<Backend> MakeSignalAfterBackend(Backend& inner, long count, int signalNumber);
// From the environment's TAVORN_TEST_SIGNAL_AFTER, "COUNT SIGNAL" (two numbers, such as
// "120 9"): true with the two when it is set and well formed.
bool SignalAfterRequested(long& count, int& signalNumber);
