#include "platform/fatal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/shown_text.h"

std::string FileFailureText(const std::string& operation, const std::string& file, const std::string& reason) {
  return "cannot " + operation + " " + ShownText(file) + ": " + reason;
}

void FatalFileError(const std::string& operation, const std::string& file, int errnum) {
  FatalFileFailure(operation, file, "error " + std::to_string(errnum) + ": " + std::strerror(errnum));
}

void FatalFileFailure(const std::string& operation, const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "tavorn: %s\n", FileFailureText(operation, file, reason).c_str());
  std::exit(1);
}

// Allocates nothing: the heap has just failed.
void FatalOutOfMemory() {
  std::fprintf(stderr, "tavorn: out of memory: error %d: %s\n", ENOMEM, std::strerror(ENOMEM));
  std::exit(1);
}

int EndingOutOfMemory(int (*body)(int, char**), int argc, char** argv) {
  try {
    return body(argc, argv);
  } catch (const std::bad_alloc&) {
    FatalOutOfMemory();
  }
}
