/*
 * Wraps another backend and raises a signal in this process once a set number of events has come
 * through it; count and signal are parsed from an environment variable.
 */
#include "platform/signal_after_backend.h"

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

class SignalAfterBackend final : public ForwardingBackend {
 public:
  SignalAfterBackend(Backend& inner, long count, int signalNumber)
      : ForwardingBackend(inner), left_(count), signal_(signalNumber) {}

  bool NextEvent(WaitFor purpose, InputEvent& event) override {
    if (!inner().NextEvent(purpose, event)) return false;
    // The count stops at zero, so the signal is raised once: with 2, the second delivered event
    // raises it and later ones just pass.
    if (left_ > 0 && --left_ == 0) std::raise(signal_);
    return true;
  }

 private:
  long left_;
  int signal_;
};

}  // namespace

std::unique_ptr<Backend> MakeSignalAfterBackend(Backend& inner, long count, int signalNumber) {
  return std::make_unique<SignalAfterBackend>(inner, count, signalNumber);
}

bool SignalAfterRequested(long& count, int& signalNumber) {
  const char* value = std::getenv("TAVORN_TEST_SIGNAL_AFTER");
  if (value == nullptr) return false;
  std::istringstream in(value);
  std::string rest;
  // Trailing text such as "120 9 x" is refused. A false return may still have overwritten both
  // arguments.
  if (!(in >> count >> signalNumber) || (in >> rest) || count <= 0 || signalNumber <= 0 || signalNumber >= NSIG)
    return false;
  return true;
}
