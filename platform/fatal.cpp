#include "platform/fatal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The name as typed, with control bytes shown as octal escapes so the report stays one line.
std::string Printable(const std::string& name) {
  std::string shown;
  for (const char ch : name) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 32 || byte == 127) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      shown += escape;
    } else {
      shown += ch;
    }
  }
  return shown;
}

}  // namespace

std::string FileErrorText(const std::string& operation, const std::string& file, int errnum) {
  return "cannot " + operation + " " + Printable(file) + ": error " + std::to_string(errnum) + ": " +
         std::strerror(errnum);
}

void FatalFileError(const std::string& operation, const std::string& file, int errnum) {
  std::fprintf(stderr, "tavorn: %s\n", FileErrorText(operation, file, errnum).c_str());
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
