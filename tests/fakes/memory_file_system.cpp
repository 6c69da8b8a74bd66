/*
 * Bytes gather in the open MemoryFile, move into files at Close and are copied to durable at the
 * next successful Barrier. closed_ links the last two steps: Close appends each name it published,
 * and Barrier either commits those names or takes them back to their durable state, then empties
 * the list. Each operation is counted by fault_ before it touches a file's bytes.
 */
#include "tests/fakes/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

struct MemoryFile final : FileSystem::File {
  std::string name;
  bool writing = false;
  std::string written;       // writing: what the name gets at a close without error
  std::size_t position = 0;  // reading: the next byte
};

}  // namespace

std::unique_ptr<FileSystem::File> MemoryFileSystem::Create(const std::string& name, int& errnum) {
  errnum = fault_.Count(Operation::Create);
  if (errnum != 0) return nullptr;
  auto file = std::make_unique<MemoryFile>();
  file->name = name;
  file->writing = true;
  return file;
}

std::unique_ptr<FileSystem::File> MemoryFileSystem::Open(const std::string& name, int& errnum) {
  errnum = fault_.Count(Operation::Open);
  if (errnum != 0) return nullptr;
  if (files.find(name) == files.end()) {
    errnum = ENOENT;
    return nullptr;
  }
  auto file = std::make_unique<MemoryFile>();
  file->name = name;
  return file;
}

int MemoryFileSystem::Write(File& file, std::string_view bytes) {
  const int errnum = fault_.Count(Operation::Write);
  if (errnum != 0) return errnum;
  auto& memory = static_cast<MemoryFile&>(file);
  if (!memory.writing) return EBADF;
  memory.written.append(bytes);
  return 0;
}

int MemoryFileSystem::Read(File& file, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  const int errnum = fault_.Count(Operation::Read);
  if (errnum != 0) return errnum;
  auto& memory = static_cast<MemoryFile&>(file);
  if (memory.writing) return EBADF;
  // Looked up anew on each read, so a reader sees a replacement closed since its Open, from its
  // own position on.
  const std::string& bytes = files[memory.name];
  if (memory.position >= bytes.size()) return 0;
  // With 10 bytes held, position 8 and size 4, got is 2; the next read returns 0 with got 0, which
  // marks the end.
  got = std::min(size, bytes.size() - memory.position);
  std::memcpy(buffer, bytes.data() + memory.position, got);
  memory.position += got;
  return 0;
}

int MemoryFileSystem::Close(std::unique_ptr<File> file) {
  const int errnum = fault_.Count(Operation::Close);
  auto& memory = static_cast<MemoryFile&>(*file);
  if (errnum == 0 && memory.writing) {
    files[memory.name] = std::move(memory.written);
    closed_.push_back(memory.name);
  }
  return errnum;
}

int MemoryFileSystem::Barrier(std::string& failed) {
  const int errnum = fault_.Count(Operation::Barrier);
  if (errnum != 0) {
    failed = closed_.empty() ? "." : closed_.front();
    // A name with no durable copy is removed, the others get their old bytes back. A name closed
    // twice is listed twice, and the second pass gives the same result.
    for (const std::string& name : closed_) {
      const auto kept = durable.find(name);
      if (kept == durable.end()) {
        files.erase(name);
      } else {
        files[name] = kept->second;
      }
    }
    closed_.clear();
    return errnum;
  }
  if (closed_.empty()) return 0;
  for (const std::string& name : closed_) durable[name] = files[name];
  barriers.push_back(std::move(closed_));
  // The move leaves the vector's contents unspecified, so it is emptied explicitly.
  closed_.clear();
  return 0;
}
