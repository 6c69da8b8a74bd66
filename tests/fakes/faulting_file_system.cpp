/*
 * Asks fault_ before each operation and hands it on to inner_ when the answer is 0; otherwise the
 * armed errnum goes back to the caller.
 */
#include "tests/fakes/faulting_file_system.h"

std::unique_ptr<FileSystem::File> FaultingFileSystem::Create(const std::string& name, int& errnum) {
  errnum = fault_.Count(Operation::Create);
  if (errnum != 0) return nullptr;
  return inner_.Create(name, errnum);
}

std::unique_ptr<FileSystem::File> FaultingFileSystem::Open(const std::string& name, int& errnum) {
  errnum = fault_.Count(Operation::Open);
  if (errnum != 0) return nullptr;
  return inner_.Open(name, errnum);
}

int FaultingFileSystem::Write(File& file, std::string_view bytes) {
  const int errnum = fault_.Count(Operation::Write);
  if (errnum == 0) return inner_.Write(file, bytes);
  // The result of this partial write is dropped, so the caller gets the armed errnum whatever
  // became of the half: of 5 bytes, 2 are passed on.
  inner_.Write(file, bytes.substr(0, bytes.size() / 2));
  return errnum;
}

int FaultingFileSystem::Read(File& file, char* buffer, std::size_t size, std::size_t& got) {
  const int errnum = fault_.Count(Operation::Read);
  if (errnum == 0) return inner_.Read(file, buffer, size, got);
  got = 0;
  return errnum;
}

int FaultingFileSystem::Close(std::unique_ptr<File> file) {
  const int errnum = fault_.Count(Operation::Close);
  if (errnum == 0) return inner_.Close(std::move(file));
  file.reset();
  return errnum;
}

int FaultingFileSystem::Barrier(std::string& failed) {
  const int errnum = fault_.Count(Operation::Barrier);
  if (errnum == 0) return inner_.Barrier(failed);
  // inner_'s Barrier has not run, so there is no file name to report.
  failed = ".";
  return errnum;
}
