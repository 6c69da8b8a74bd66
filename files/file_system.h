#pragma once
// The seam between the program and the files it reads and writes. Every operation returns
// its failure by value, as the system's errno; nothing here ends the program or prints.
//
// Creation and closing of a created file each happen in exactly one place per
// implementation: that is where a file is written under a temporary name and renamed into
// place on a successful close.
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  // A file system that syncs at barriers hands the name its new file only at the next
  // Barrier; until then Open of the name reads the new file.
  virtual int Close(std::unique_ptr<File> file) = 0;
  // The end of a save point: every file closed since the last barrier is made durable and
  // takes its name, then the directories those names are in are made durable. After a
  // power cut each name holds its whole old file or its whole new one. 0, or the errno
  // with failed naming the file or directory; after a failure the files not yet renamed
  // are thrown away and their names keep what they had.
  virtual int Barrier(std::string& failed) = 0;
  // Makes the folder a name lies in, and those above it, where they are missing, each one
  // made synced into the folder that holds it, so that a power cut cannot take it back
  // with the files later synced into it. A failure is left for the first file made there
  // to report.
  virtual void MakeFolderOf(const std::string& name) = 0;
};

// What a RealFileSystem pays for the files it writes.
enum class Durability {
  // Every file whole (a temporary renamed into place at its close) but nothing synced: for
  // a conversion, whose input stays where it is, so that running it again gives the same
  // files.
  WholeFiles,
  // Whole, and durable at each Barrier: for a session, whose input exists nowhere else.
  SyncedAtBarrier,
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

// The files of a directory (the current one unless given), by names relative to it or
// absolute, through the C library. Names holding a NUL byte are refused with EINVAL rather
// than shortened. Open takes only regular files (NotRegularFile otherwise), without ever
// waiting on a pipe, and Read gives at most ReadLimit bytes of a file. A regular file is
// written as ".tavorn-<random>.tmp" in its directory and renamed over the name: at its
// close (WholeFiles), or at the next Barrier once its data is on disk (SyncedAtBarrier). A
// device, pipe or symbolic link under the name is written as it is. Not shared between
// threads; one per thread may work in one process.
class RealFileSystem final : public FileSystem {
 public:
  // The current directory.
  static constexpr int CurrentDirectory = -1;

  // madeEmpty: the directory was made by this run, empty, and only this file system writes
  // there; a name with no directory part then needs no look before it is created.
  explicit RealFileSystem(Durability durability = Durability::WholeFiles, int directory = CurrentDirectory,
                          bool madeEmpty = false);
  // Files closed but not yet given their names by a Barrier are thrown away.
  ~RealFileSystem() override;
  RealFileSystem(const RealFileSystem&) = delete;
  RealFileSystem& operator=(const RealFileSystem&) = delete;

  std::unique_ptr<File> Create(const std::string& name, int& errnum) override;
  std::unique_ptr<File> Open(const std::string& name, int& errnum) override;
  int Write(File& file, std::string_view bytes) override;
  int Read(File& file, char* buffer, std::size_t size, std::size_t& got) override;
  int Close(std::unique_ptr<File> file) override;
  int Barrier(std::string& failed) override;
  void MakeFolderOf(const std::string& name) override;

 private:
  // A file closed and waiting for the barrier: open while few are waiting, so that the
  // barrier syncs them together; beyond that synced at its close and left closed.
  struct Waiting {
    std::string name;
    std::string temporary;
    int fd = -1;  // -1 once synced at its close
    bool empty = false;
  };
  // A file written whole and kept in memory to be read back, with what identified it on
  // the disk when it took its name.
  struct Kept {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::shared_ptr<const std::string> bytes;
  };
  void DiscardWaiting();

  Durability durability_;
  int directory_;
  bool madeEmpty_;
  std::vector<Waiting> waiting_;
  std::map<std::string, Kept> kept_;
  std::size_t keptBytes_ = 0;
};

// Removes the temporary files that a RealFileSystem killed while writing left in the
// directory. A temporary being written is locked (flock) by its writer, and is left alone,
// so that any folder may be swept while other runs write there.
void RemoveLeftTemporaries(const std::string& directory);
