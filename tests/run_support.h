#pragma once
// Runs of the executable for the tests of what survives a killed, hung-up or doubled run:
// scripts kept outside the run's folder, an environment for the run, and the folder's files
// compared whole.
#include <map>
#include <string>
#include <vector>

#include "tests/support.h"

// Runs `tavorn ARGS --script SCRIPT` in dir, with the script's text written to a file of
// a folder of its own, and env (such as "TAVORN_TEST_SIGNAL_AFTER='5 9'") before the
// command. The exit code of a process ended by a signal is 128 plus the signal's number.
RunResult RunTavorn(const std::string& dir, const std::string& script, const std::string& args = "",
                    const std::string& env = "");

// Every file of the folder with its contents.
std::map<std::string, std::string> FolderFiles(const std::string& dir);
// Fails the calling test, naming the first file that differs, unless both folders hold the
// same files with the same bytes.
void ExpectSameFiles(const std::string& expectedDir, const std::string& dir);

// The lines of a text, each with its line end.
std::vector<std::string> SplitLines(const std::string& text);
std::string JoinLines(const std::vector<std::string>& lines, std::size_t from, std::size_t to);
