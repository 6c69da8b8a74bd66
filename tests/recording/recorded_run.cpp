/*
 * Runs a program as a child process inside a run folder and leaves its console output and exit
 * code beside the files it writes. Folders, arguments and environment are prepared first; the
 * child then redirects its standard streams, enters files/ and becomes the program, while the
 * parent polls until it ends or the deadline passes. The exit file comes last, once the child's
 * status is known.
 */
#include "tests/recording/recorded_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The environment without the variables that change what a run does on purpose.
std::vector<std::string> RunEnvironment() {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    // The "=" belongs to the prefix, so a variable whose name merely begins the same way is kept.
    if (variable.starts_with("TAVORN_TEST_SIGNAL_AFTER=")) continue;
    kept.push_back(variable);
  }
  return kept;
}

}  // namespace

bool RunRecorded(const std::string& program, const std::string& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(fs::path(dir) / "files", ec);
  // Success would clear ec, so shots/ is tried only after files/ worked and the first failure is
  // the one reported.
  if (!ec) fs::create_directories(fs::path(dir) / "shots", ec);
  if (ec) {
    error = dir + ": " + ec.message();
    return false;
  }
  // Everything the child needs is made before the fork: between fork and exec it may only
  // make system calls.
  const std::string files = dir + "/files";
  const std::string out = dir + "/stdout";
  const std::string err = dir + "/stderr";
  std::vector<std::string> arguments = {program, "--script", "../events"};
  std::vector<char*> argv;
  // The pointers lead into the strings of arguments, which must stay unchanged until execve.
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = RunEnvironment();
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The chdir comes after both opens, since a relative dir is meant from the parent's folder. A
    // relative program path, though, is looked up from files/.
    if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(files.c_str()) != 0)
      _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // A run that hangs is ended, so that a comparison still finishes and shows it.
  const auto deadline = std::chrono::steady_clock::now() + RunDeadline;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      error = std::string("waitpid: ") + std::strerror(errno);
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Waiting without WNOHANG reaps the killed child and fills status for the exit code below.
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // An exit with 3 gives 3; a run ended by SIGKILL gives 128 + 9 = 137.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ofstream(dir + "/exit") << code << "\n";
  return true;
}
