#pragma once
// A file system held in memory, for tests: files are byte strings by name, written through
// at once (a create empties the file at once, as on a disk). Any one operation can be made
// to fail: the nth of a kind, or the nth of any kind, counting from when it is armed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "files/file_system.h"

class MemoryFileSystem final : public FileSystem {
 public:
  enum class Operation { Create, Open, Read, Write, Close, Any };

  std::map<std::string, std::string> files;

  // The nth operation of the kind from now on (1 the next) fails with errnum; a later call
  // replaces the armed fault, nth 0 clears it.
  void FailAt(Operation operation, int nth, int errnum);
  // Operations done so far, of every kind.
  int operations() const { return operations_; }

  std::unique_ptr<File> Create(const std::string& name, int& errnum) override;
  std::unique_ptr<File> Open(const std::string& name, int& errnum) override;
  int Write(File& file, std::string_view bytes) override;
  int Read(File& file, char* buffer, std::size_t size, std::size_t& got) override;
  int Close(std::unique_ptr<File> file) override;

 private:
  // errnum when this operation is the armed one, else 0.
  int Count(Operation operation);

  Operation faultKind_ = Operation::Any;
  int faultLeft_ = 0;
  int faultErrnum_ = 0;
  int operations_ = 0;
};
