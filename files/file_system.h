#pragma once
// The seam between the program and the files it reads and writes. Every operation returns
// its failure by value, as the system's errno; nothing here ends the program or prints.
//
// Creation and closing of a created file each happen in exactly one place per
// implementation, so that a file can later be written under a temporary name and renamed
// into place on a successful close.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class FileSystem {
 public:
  // One open file; only the implementation that made it knows what it holds.
  class File {
   public:
    virtual ~File() = default;
  };

  virtual ~FileSystem() = default;
  // Creates the file for writing, replacing one of the same name. Null with errnum set on
  // failure.
  virtual std::unique_ptr<File> Create(const std::string& name, int& errnum) = 0;
  // Opens an existing file for reading. Null with errnum set on failure.
  virtual std::unique_ptr<File> Open(const std::string& name, int& errnum) = 0;
  // 0, or the errno of the failure.
  virtual int Write(File& file, std::string_view bytes) = 0;
  // Up to size bytes into buffer; got 0 at the end of the file. 0, or the errno.
  virtual int Read(File& file, char* buffer, std::size_t size, std::size_t& got) = 0;
  // Closes the file, flushing what was written. 0, or the errno; the file is gone either way.
  virtual int Close(std::unique_ptr<File> file) = 0;
};

// The files of the current directory (or the paths as given), through the C library.
// Names holding a NUL byte are refused with EINVAL rather than shortened.
class RealFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> Create(const std::string& name, int& errnum) override;
  std::unique_ptr<File> Open(const std::string& name, int& errnum) override;
  int Write(File& file, std::string_view bytes) override;
  int Read(File& file, char* buffer, std::size_t size, std::size_t& got) override;
  int Close(std::unique_ptr<File> file) override;
};
