#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "files/file_system.h"

namespace {

// A file open for reading, or one being written under a temporary name in its directory,
// which replaces the file of its name only once it is written, flushed to disk and closed
// without error. A reader of the name sees the whole old file or the whole new one.
class RealFile final : public FileSystem::File {
 public:
  RealFile(std::FILE* handle, std::string name, std::string temporary)
      : handle_(handle), name_(std::move(name)), temporary_(std::move(temporary)) {}
  // A file dropped without Close (after a failure elsewhere) is still closed; one being
  // written is thrown away, and what stood under its name stays.
  ~RealFile() override {
    if (handle_ != nullptr) std::fclose(handle_);
    Discard();
  }
  RealFile(const RealFile&) = delete;
  RealFile& operator=(const RealFile&) = delete;
  std::FILE* handle() const { return handle_; }
  // Being written under a temporary name.
  bool writing() const { return !temporary_.empty(); }
  const std::string& name() const { return name_; }
  const std::string& temporary() const { return temporary_; }
  std::FILE* Release() {
    std::FILE* handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  void Discard() {
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
  }
  void Settled() { temporary_.clear(); }
  // Bytes read so far, held against ReadLimit.
  std::size_t bytesRead = 0;

 private:
  std::FILE* handle_;
  std::string name_;
  std::string temporary_;  // empty when reading, or once settled
};

// The errno of a failed call, or EIO for the few library failures that set none.
int LastError() { return errno != 0 ? errno : EIO; }

// A name with a NUL would reach the system shortened: refuse it rather than open another file.
bool Representable(const std::string& name, int& errnum) {
  if (name.find('\0') == std::string::npos) return true;
  errnum = EINVAL;
  return false;
}

constexpr std::string_view TemporaryPrefix = ".tavorn-";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::size_t TemporaryDigits = 16;

bool IsTemporaryName(const std::string& name) {
  if (name.size() != TemporaryPrefix.size() + TemporaryDigits + TemporarySuffix.size()) return false;
  if (!name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix)) return false;
  const std::string_view digits = std::string_view(name).substr(TemporaryPrefix.size(), TemporaryDigits);
  return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A name beside the file's, in its directory, that no other file has.
std::string TemporaryName(const std::string& name) {
  static std::mt19937_64 random{std::random_device{}()};
  static const char digits[] = "0123456789abcdef";
  const std::size_t slash = name.rfind('/');
  std::string temporary = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  temporary += TemporaryPrefix;
  std::uint64_t bits = random();
  for (std::size_t i = 0; i < TemporaryDigits; ++i, bits >>= 4) temporary += digits[bits & 15];
  return temporary += TemporarySuffix;
}

}  // namespace

// Binary mode: the program writes its own CR LF line ends and reads either kind.
std::unique_ptr<FileSystem::File> RealFileSystem::Create(const std::string& name, int& errnum) {
  if (!Representable(name, errnum)) return nullptr;
  struct stat info {};
  errno = 0;
  const bool exists = lstat(name.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) {
    errnum = LastError();
    return nullptr;
  }
  // Only a regular file is replaced whole. Anything else under the name (a device such as
  // /dev/full, a pipe, a symbolic link, a directory) is opened as it always was, with the
  // same failures.
  if (exists && !S_ISREG(info.st_mode)) {
    errno = 0;
    std::FILE* handle = std::fopen(name.c_str(), "wb");
    if (handle == nullptr) {
      errnum = LastError();
      return nullptr;
    }
    return std::make_unique<RealFile>(handle, name, std::string());
  }
  // A file that may not be written fails here, as a replacing open of it always did,
  // rather than only at the close. The file itself is left as it is.
  if (exists) {
    errno = 0;
    std::FILE* existing = std::fopen(name.c_str(), "r+b");
    if (existing == nullptr) {
      errnum = LastError();
      return nullptr;
    }
    std::fclose(existing);
  }
  for (int attempt = 0;; ++attempt) {
    std::string temporary = TemporaryName(name);
    errno = 0;
    std::FILE* handle = std::fopen(temporary.c_str(), "wbx");
    if (handle == nullptr) {
      if (errno == EEXIST && attempt < 16) continue;
      errnum = LastError();
      return nullptr;
    }
    // Held while the file is written, and let go by the system however the process ends:
    // a sweep removes only a temporary whose lock it can take, one that no live run writes.
    flock(fileno(handle), LOCK_EX | LOCK_NB);
    // A replaced file keeps its permissions.
    if (exists) fchmod(fileno(handle), info.st_mode & 07777);
    return std::make_unique<RealFile>(handle, name, std::move(temporary));
  }
}

// Opened without waiting (a pipe with no writer would block the open for good), then looked
// at through the descriptor, so that what is read is what was checked.
std::unique_ptr<FileSystem::File> RealFileSystem::Open(const std::string& name, int& errnum) {
  if (!Representable(name, errnum)) return nullptr;
  errno = 0;
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    errnum = LastError();
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    errnum = S_ISREG(info.st_mode) ? LastError() : NotRegularFile;
    close(fd);
    return nullptr;
  }
  errno = 0;
  std::FILE* handle = fdopen(fd, "rb");
  if (handle == nullptr) {
    errnum = LastError();
    close(fd);
    return nullptr;
  }
  return std::make_unique<RealFile>(handle, name, std::string());
}

int RealFileSystem::Write(File& file, std::string_view bytes) {
  std::FILE* handle = static_cast<RealFile&>(file).handle();
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), handle) != bytes.size()) return LastError();
  return 0;
}

int RealFileSystem::Read(File& file, char* buffer, std::size_t size, std::size_t& got) {
  RealFile& real = static_cast<RealFile&>(file);
  std::FILE* handle = real.handle();
  errno = 0;
  got = std::fread(buffer, 1, size, handle);
  if (got == 0 && std::ferror(handle)) return LastError();
  real.bytesRead += got;
  if (real.bytesRead > ReadLimit) {
    got = 0;
    return EFBIG;
  }
  return 0;
}

int RealFileSystem::Close(std::unique_ptr<File> file) {
  RealFile& real = static_cast<RealFile&>(*file);
  std::FILE* handle = real.Release();
  int error = 0;
  errno = 0;
  if (real.writing()) {
    // On disk before it takes the name: after a power cut the name holds the old file or
    // the whole new one.
    if (std::fflush(handle) != 0 || fdatasync(fileno(handle)) != 0) error = LastError();
  }
  errno = 0;
  if (std::fclose(handle) != 0 && error == 0) error = LastError();
  if (!real.writing()) return error;
  errno = 0;
  if (error == 0 && std::rename(real.temporary().c_str(), real.name().c_str()) != 0) error = LastError();
  if (error != 0) {
    real.Discard();
  } else {
    real.Settled();
  }
  return error;
}

std::string FileErrorText(int errnum) {
  if (errnum == NotRegularFile) return "not a regular file";
  return "error " + std::to_string(errnum) + ": " + std::strerror(errnum);
}

void RemoveLeftTemporaries(const std::string& directory) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    if (!IsTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(ec)) continue;
    const int fd = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) std::filesystem::remove(entry.path(), ec);
    close(fd);
  }
}
