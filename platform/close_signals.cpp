#include "platform/close_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t signalled = 0;

void OnCloseSignal(int number) { signalled = number; }

}  // namespace

void InstallCloseSignals() {
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and writes of files resume; waits for events return and look again.
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGHUP, SIGINT, SIGTERM}) sigaction(number, &action, nullptr);
}

bool CloseSignalled() { return signalled != 0; }

int CloseSignalNumber() { return signalled; }
