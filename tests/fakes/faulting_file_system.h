#pragma once
// For tests: a file system that hands everything on to another, and makes one chosen
// operation fail the way a failing system does, so that the other's handling of failures
// is what is tested. A failing write first writes part of its bytes; a failing close drops
// the file without closing it, as a file whose last write never reached the disk.
#include <memory>
#include <string>

#include "tests/fakes/file_fault.h"
#include "files/file_system.h"

class FaultingFileSystem final : public FileSystem {
 public:
  using Operation = FileFault::Operation;

  explicit FaultingFileSystem(FileSystem& inner) : inner_(inner) {}

  // The nth operation of the kind from now on (1 the next) fails with errnum; nth 0 clears.
  void FailAt(Operation operation, int nth, int errnum) { fault_.Arm(operation, nth, errnum); }
  // Operations done so far, of every kind.
  int operations() const { return fault_.operations; }

  std::unique_ptr<File> Create(const std::string& name, int& errnum) override;
  std::unique_ptr<File> Open(const std::string& name, int& errnum) override;
  int Write(File& file, std::string_view bytes) override;
  int Read(File& file, char* buffer, std::size_t size, std::size_t& got) override;
  int Close(std::unique_ptr<File> file) override;
  int Barrier(std::string& failed) override;
  void MakeFolderOf(const std::string& name) override { inner_.MakeFolderOf(name); }

 private:
  FileSystem& inner_;
  FileFault fault_;
};
