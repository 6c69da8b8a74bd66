#pragma once
// Checks of a RunEnd as the program's main acts on it: the line it says on standard error
// ("tavorn: " and the message) against an extended regular expression, as a death test
// matches what a process printed, and the exit code.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "platform/run_end.h"

inline ::testing::AssertionResult EndsRunWith(const std::optional<RunEnd>& end, const std::string& pattern,
                                              int code = 1) {
  if (!end) return ::testing::AssertionFailure() << "the run does not end";
  const std::string said = "tavorn: " + end->message + "\n";
  if (!std::regex_search(said, std::regex(pattern, std::regex::extended)))
    return ::testing::AssertionFailure() << "it says " << ::testing::PrintToString(said) << ", not " << pattern;
  if (end->code != code) return ::testing::AssertionFailure() << "it ends with code " << end->code;
  return ::testing::AssertionSuccess();
}
