#include "tests/syscall_trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tests/support.h"

namespace {

// strace -xx writes every byte of a string as \xHH; paths after a descriptor are <...>.
std::string Unhex(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// The quoted strings of a call's arguments, and the paths of its descriptors, in order.
void Parts(const std::string& args, std::vector<std::string>& strings, std::vector<std::string>& paths) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == '"') {
      const std::size_t end = args.find('"', i + 1);
      strings.push_back(Unhex(args.substr(i + 1, end - i - 1)));
      i = end;
    } else if (args[i] == '<') {
      const std::size_t end = args.find('>', i + 1);
      paths.push_back(Unhex(args.substr(i + 1, end - i - 1)));
      i = end;
    }
  }
}

std::string Resolve(const std::string& base, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return base + "/" + name;
}

bool Under(const std::string& path, const std::string& dir) {
  return path == dir || path.rfind(dir + "/", 0) == 0;
}

}  // namespace

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTemporaryPath(const std::string& path) {
  const std::string name = BaseName(path);
  return name.rfind(".tavorn-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp";
}

std::vector<FileCall> TraceTavorn(const std::string& dir, const std::string& arguments) {
  const ScratchDir traces;
  const std::string trace = traces / "trace";
  // LeakSanitizer cannot work in a process that is traced.
  const RunResult run = RunCommand(dir, "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -y -qq -xx -s 1000000 -o '" + trace +
                                            "' -e trace=openat,write,fdatasync,fsync,sync_file_range,rename,renameat,"
                                            "renameat2,unlink,unlinkat,ftruncate,sync,syncfs '" TAVORN_BINARY "' " +
                                            arguments);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  char real[4096];
  const std::string root = realpath(dir.c_str(), real) != nullptr ? real : dir;
  std::vector<FileCall> calls;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    // "PID call(args) = result", the process number padded with blanks to a width.
    const std::size_t blank = line.find_first_not_of(' ', line.find(' ')) - 1;
    const std::size_t open = line.find('(', blank);
    const std::size_t equals = line.rfind(") = ");
    if (blank == std::string::npos || open == std::string::npos || equals == std::string::npos) continue;
    FileCall call;
    call.call = line.substr(blank + 1, open - blank - 1);
    const std::string args = line.substr(open + 1, equals - open - 1);
    const std::string result = line.substr(equals + 4);
    if (result.rfind("-1", 0) == 0) continue;
    std::vector<std::string> strings;
    std::vector<std::string> paths;
    Parts(args, strings, paths);
    if (call.call == "openat") {
      std::vector<std::string> ignored;
      std::vector<std::string> opened;
      Parts(result, ignored, opened);
      if (opened.empty()) continue;
      call.path = opened.front();
      if (args.find("O_TRUNC") != std::string::npos) {
        call.kind = FileCall::Kind::Truncate;
      } else if (args.find("O_CREAT") != std::string::npos) {
        call.kind = FileCall::Kind::Create;
      } else {
        continue;
      }
    } else if (call.call == "write") {
      if (paths.empty() || strings.empty()) continue;
      call.kind = FileCall::Kind::Write;
      call.path = paths.front();
      call.data = strings.front();
    } else if (call.call == "fdatasync" || call.call == "fsync") {
      if (paths.empty()) continue;
      call.kind = FileCall::Kind::DataSync;
      call.path = paths.front();
      struct stat info {};
      call.directory = stat(call.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    } else if (call.call == "sync_file_range") {
      if (paths.empty()) continue;
      call.kind = FileCall::Kind::RangeWrite;
      call.path = paths.front();
    } else if (call.call == "rename" || call.call == "renameat" || call.call == "renameat2") {
      if (strings.size() < 2) continue;
      const std::string base = paths.empty() ? root : paths.front();
      call.kind = FileCall::Kind::Rename;
      call.path = Resolve(base, strings[0]);
      call.to = Resolve(paths.size() > 1 ? paths[1] : base, strings[1]);
    } else if (call.call == "unlink" || call.call == "unlinkat") {
      if (strings.empty()) continue;
      call.kind = FileCall::Kind::Unlink;
      call.path = Resolve(paths.empty() ? root : paths.front(), strings[0]);
    } else if (call.call == "sync" || call.call == "syncfs") {
      call.kind = FileCall::Kind::DataSync;
      call.path = root;
      call.directory = true;
    } else {
      continue;
    }
    if (!Under(call.path, root)) continue;
    calls.push_back(std::move(call));
  }
  return calls;
}
