#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void FatalFileError(const std::string& operation, const std::string& file, int errnum) {
  std::fprintf(stderr, "tavorn: %s %s failed: error %d (%s)\n", operation.c_str(), file.c_str(), errnum,
               std::strerror(errnum));
  std::exit(1);
}
void FatalOutOfMemory() {
  std::fprintf(stderr, "tavorn: out of memory\n");
  std::exit(1);
}
void InstallOutOfMemoryHandler() {}
