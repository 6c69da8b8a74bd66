#pragma once
// The seam between the program and the files it reads and writes. Every operation returns
// its failure by value, as the system's errno; nothing here ends the program or prints.
//
// Creation and closing of a created file each happen in exactly one place per
// implementation: that is where a file is written under a temporary name and renamed into
// place on a successful close.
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
  // Creates the file for writing, to replace one of the same name. The name gets the new
  // file, whole, only when Close succeeds; a file whose writing failed, or that is dropped
  // without Close, is thrown away and the name keeps what it had. Null with errnum set on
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

// What RealFileSystem::Open refuses besides the system's own errors: a name that is not a
// regular file (a device such as /dev/zero, a pipe, a directory), whose reading may never end
// or block for good. Never a system errno; FileErrorText says it in words.
inline constexpr int NotRegularFile = -1;
// The most bytes a read gives of one file, far above any game, script or diagram file; a
// longer file fails its read with EFBIG instead of filling the memory.
inline constexpr std::size_t ReadLimit = std::size_t{64} << 20;

// The failure as a message ends: "error 2: No such file or directory", or for
// NotRegularFile "not a regular file".
std::string FileErrorText(int errnum);

// The files of the current directory (or the paths as given), through the C library.
// Names holding a NUL byte are refused with EINVAL rather than shortened. Open takes only
// regular files (NotRegularFile otherwise), without ever waiting on a pipe, and Read gives
// at most ReadLimit bytes of a file. A regular file is
// written as ".tavorn-<random>.tmp" in its directory, flushed to disk and renamed over the
// name at its close; a device, pipe or symbolic link under the name is written as it is.
class RealFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> Create(const std::string& name, int& errnum) override;
  std::unique_ptr<File> Open(const std::string& name, int& errnum) override;
  int Write(File& file, std::string_view bytes) override;
  int Read(File& file, char* buffer, std::size_t size, std::size_t& got) override;
  int Close(std::unique_ptr<File> file) override;
};

// Removes the temporary files that a RealFileSystem killed while writing left in the
// directory. A temporary being written is locked (flock) by its writer, and is left alone,
// so that any folder may be swept while other runs write there.
void RemoveLeftTemporaries(const std::string& directory);
