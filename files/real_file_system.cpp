#include <cerrno>
#include <cstdio>

#include "files/file_system.h"

namespace {

class RealFile final : public FileSystem::File {
 public:
  explicit RealFile(std::FILE* handle) : handle_(handle) {}
  // A file dropped without Close (after a failure elsewhere) is still closed.
  ~RealFile() override {
    if (handle_ != nullptr) std::fclose(handle_);
  }
  RealFile(const RealFile&) = delete;
  RealFile& operator=(const RealFile&) = delete;
  std::FILE* handle() const { return handle_; }
  std::FILE* Release() {
    std::FILE* handle = handle_;
    handle_ = nullptr;
    return handle;
  }

 private:
  std::FILE* handle_;
};

// The errno of a failed call, or EIO for the few library failures that set none.
int LastError() { return errno != 0 ? errno : EIO; }

std::unique_ptr<FileSystem::File> OpenWithMode(const std::string& name, const char* mode, int& errnum) {
  // A name with a NUL would reach the system shortened: refuse it rather than open another file.
  if (name.find('\0') != std::string::npos) {
    errnum = EINVAL;
    return nullptr;
  }
  errno = 0;
  std::FILE* handle = std::fopen(name.c_str(), mode);
  if (handle == nullptr) {
    errnum = LastError();
    return nullptr;
  }
  return std::make_unique<RealFile>(handle);
}

}  // namespace

// Binary mode: the program writes its own CR LF line ends and reads either kind.
std::unique_ptr<FileSystem::File> RealFileSystem::Create(const std::string& name, int& errnum) {
  return OpenWithMode(name, "wb", errnum);
}

std::unique_ptr<FileSystem::File> RealFileSystem::Open(const std::string& name, int& errnum) {
  return OpenWithMode(name, "rb", errnum);
}

int RealFileSystem::Write(File& file, std::string_view bytes) {
  std::FILE* handle = static_cast<RealFile&>(file).handle();
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), handle) != bytes.size()) return LastError();
  return 0;
}

int RealFileSystem::Read(File& file, char* buffer, std::size_t size, std::size_t& got) {
  std::FILE* handle = static_cast<RealFile&>(file).handle();
  errno = 0;
  got = std::fread(buffer, 1, size, handle);
  if (got == 0 && std::ferror(handle)) return LastError();
  return 0;
}

int RealFileSystem::Close(std::unique_ptr<File> file) {
  std::FILE* handle = static_cast<RealFile&>(*file).Release();
  errno = 0;
  const int result = std::fclose(handle);
  return result != 0 ? LastError() : 0;
}
