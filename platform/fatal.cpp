/*
 * Builds the one-line reports for failed file operations and turns an allocation failure inside
 * the program's body into exit code 1.
 */
#include "platform/fatal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/run_end.h"
#include "platform/shown_text.h"

std::string FileFailureText(const std::string& operation, const std::string& file, const std::string& reason) {
  return "cannot " + operation + " " + ShownText(file) + ": " + reason;
}

// errnum is held by value, so the report stays right even if errno changes while the text is
// built.
RunEnd SystemFileFailure(const std::string& operation, const std::string& file, int errnum) {
  return RunEnd{FileFailureText(operation, file, "error " + std::to_string(errnum) + ": " + std::strerror(errnum))};
}

int EndingOutOfMemory(int (*body)(int, char**), int argc, char** argv) {
  try {
    return body(argc, argv);
  } catch (const std::bad_alloc&) {
    // Allocates nothing: the heap has just failed.
    std::fprintf(stderr, "tavorn: out of memory: error %d: %s\n", ENOMEM, std::strerror(ENOMEM));
    return 1;
  }
}
