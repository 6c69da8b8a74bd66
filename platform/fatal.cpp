#include "platform/fatal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

void FatalFileError(const std::string& operation, const std::string& file, int errnum) {
  std::fprintf(stderr, "tavorn: cannot %s %s: error %d: %s\n", operation.c_str(), file.c_str(), errnum,
               std::strerror(errnum));
  std::exit(1);
}

// Allocates nothing: the heap has just failed.
void FatalOutOfMemory() {
  std::fprintf(stderr, "tavorn: out of memory: error %d: %s\n", ENOMEM, std::strerror(ENOMEM));
  std::exit(1);
}

namespace {

void OnAllocationFailure() { FatalOutOfMemory(); }

}  // namespace

void InstallOutOfMemoryHandler() { std::set_new_handler(OnAllocationFailure); }
