#pragma once
// A file system held in memory, for tests: files are byte strings by name. As on the real
// one, a file created takes its name, whole, only when it is closed without error; until
// then, and for ever when its writing fails, the name keeps what it had. Any one operation can be made
// to fail: the nth of a kind, or the nth of any kind, counting from when it is armed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "files/file_fault.h"
#include "files/file_system.h"

class MemoryFileSystem final : public FileSystem {
 public:
  using Operation = FileFault::Operation;

  std::map<std::string, std::string> files;

  // The nth operation of the kind from now on (1 the next) fails with errnum; a later call
  // replaces the armed fault, nth 0 clears it.
  void FailAt(Operation operation, int nth, int errnum) { fault_.Arm(operation, nth, errnum); }
  // Operations done so far, of every kind.
  int operations() const { return fault_.operations; }

  std::unique_ptr<File> Create(const std::string& name, int& errnum) override;
  std::unique_ptr<File> Open(const std::string& name, int& errnum) override;
  int Write(File& file, std::string_view bytes) override;
  int Read(File& file, char* buffer, std::size_t size, std::size_t& got) override;
  int Close(std::unique_ptr<File> file) override;

 private:
  FileFault fault_;
};
