// Under LeakSanitizer, the test binary reads the suppressions for leaks inside the desktop
// libraries from tests/lsan.supp, and does not list them on standard error (tests read what
// programs print there); LSAN_OPTIONS in the environment still wins. Programs the
// tests start get the same file through LsanEnvironment().
#include "tests/xvfb_support.h"

extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "suppressions=" TAVORN_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0"; }

std::string LsanEnvironment() { return std::string("LSAN_OPTIONS=") + __lsan_default_options() + " "; }
