/*
 * Encodes the screen in memory, then writes it as one file job and syncs it through a barrier.
 */
#include "app/shot_file.h"

#include <cstring>

#include "files/text_file.h"
#include "platform/png_writer.h"

bool WriteShotWhole(FileSystem& files, const std::string& path, std::string& error) {
  std::string png;
  // Encoding comes before the job, so its failure creates no file.
  if (!EncodeScreenPng(png, error)) {
    error = "cannot write " + path + ": " + error;
    return false;
  }
  FileJob job(files);
  TextFile out = job.Create(path);
  WriteText(out, png);
  CloseTextFile(out);
  // Creating, writing and closing report through the job, so this one check covers all three.
  if (!job.failed()) {
    std::string failed;
    const int errnum = files.Barrier(failed);
    if (errnum == 0) return true;
    error = "cannot sync " + path + ": " + std::strerror(errnum);
    return false;
  }
  const FileError& failure = *job.failure();
  error = "cannot " + failure.operation + " " + path + ": " + std::strerror(failure.errnum);
  return false;
}
