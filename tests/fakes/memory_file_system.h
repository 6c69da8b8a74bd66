#pragma once
// A file system held in memory, for tests: files are byte strings by name. As on the real
// one, a file created takes its name, whole, only when it is closed without error; until
// then, and for ever when its writing fails, the name keeps what it had. Any one operation can be made
// to fail: the nth of a kind, or the nth of any kind, counting from when it is armed.
//
// It also keeps what a power cut would leave: a file closed is in files at once, and in
// durable only from the next Barrier on, which is recorded with the names it made durable.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/fakes/file_fault.h"
#include "files/file_system.h"

class MemoryFileSystem final : public FileSystem {
 public:
  using Operation = FileFault::Operation;

  std::map<std::string, std::string> files;
  // The files as they stood at the last Barrier.
  std::map<std::string, std::string> durable;
  // Every Barrier that found files closed since the one before: their names, in the order
  // closed.
  std::vector<std::vector<std::string>> barriers;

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
  int Barrier(std::string& failed) override;
  // Its names are whole paths: every folder is there.
  void MakeFolderOf(const std::string&) override {}

 private:
  FileFault fault_;
  std::vector<std::string> closed_;
};
