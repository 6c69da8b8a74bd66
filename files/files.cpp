#include "files/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/fatal.h"

namespace {

struct Fault {
  int callsLeft = 0;  // 0: no fault armed
  int errnum = 0;
};

std::map<std::string, Fault, std::less<>>& Faults() {
  static std::map<std::string, Fault, std::less<>> faults{
      {"create", {}}, {"open", {}}, {"read", {}}, {"write", {}}, {"close", {}}};
  return faults;
}

// The errno of a failed call, or EIO for the few library failures that set none.
int LastError() { return errno != 0 ? errno : EIO; }

// Counts one call of the operation and ends the program if it is the one armed to fail.
void CountCall(std::string_view operation, const std::string& file) {
  Fault& fault = Faults().find(operation)->second;
  if (fault.callsLeft > 0 && --fault.callsLeft == 0) FatalFileError(std::string(operation), file, fault.errnum);
}

std::FILE* CheckedOpen(const char* operation, const std::string& name, const char* mode) {
  CountCall(operation, name);
  // A name with a NUL would reach the system shortened: refuse it rather than open another file.
  if (name.find('\0') != std::string::npos) FatalFileError(operation, name, EINVAL);
  errno = 0;
  std::FILE* handle = std::fopen(name.c_str(), mode);
  if (handle == nullptr) FatalFileError(operation, name, LastError());
  return handle;
}

void RequireOpen(const char* operation, const TextFile& file) {
  if (file.handle == nullptr) FatalFileError(operation, file.name, EBADF);
}

}  // namespace

// Binary mode: the program writes its own CR LF line ends and reads either kind.
TextFile CreateTextFile(const std::string& name) { return TextFile{CheckedOpen("create", name, "wb"), name}; }

TextFile OpenTextFile(const std::string& name) { return TextFile{CheckedOpen("open", name, "rb"), name}; }

bool AtEndOfFile(TextFile& file) {
  RequireOpen("read", file);
  errno = 0;
  const int c = std::getc(file.handle);
  if (c == EOF) {
    if (std::ferror(file.handle)) FatalFileError("read", file.name, LastError());
    return true;
  }
  if (std::ungetc(c, file.handle) == EOF) FatalFileError("read", file.name, LastError());
  return false;
}

std::string ReadTextLine(TextFile& file) {
  RequireOpen("read", file);
  CountCall("read", file.name);
  std::string line;
  errno = 0;
  for (;;) {
    const int c = getc_unlocked(file.handle);
    if (c == EOF) {
      if (std::ferror(file.handle)) FatalFileError("read", file.name, LastError());
      break;
    }
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void WriteText(TextFile& file, std::string_view text) {
  RequireOpen("write", file);
  CountCall("write", file.name);
  if (text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file.handle) != text.size())
    FatalFileError("write", file.name, LastError());
}

void WriteLine(TextFile& file, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text);
  line.append("\r\n");
  WriteText(file, line);
}

void CloseTextFile(TextFile& file) {
  RequireOpen("close", file);
  std::FILE* handle = file.handle;
  file.handle = nullptr;
  errno = 0;
  const int result = std::fclose(handle);
  const int error = LastError();
  CountCall("close", file.name);
  if (result != 0) FatalFileError("close", file.name, error);
}

void InjectFileFault(const std::string& operation, int nth, int errnum) {
  const auto found = Faults().find(operation);
  if (found == Faults().end()) {
    std::fprintf(stderr, "InjectFileFault: no operation \"%s\"\n", operation.c_str());
    std::abort();
  }
  found->second = Fault{nth > 0 ? nth : 0, errnum};
}
