#pragma once
// Reading a game file given on the command line and choosing the game to replay, with the
// line to report when it cannot be done: the one way both a single conversion and a batch
// load their games, so that a game converts alike in both.
#include <string>
#include <vector>

#include "model/options.h"
#include "sgf/sgf_import.h"
#include "sgf/sgf_parser.h"

// The file read and parsed whole (a web page by the game record it embeds). False with the
// line to report (after "tavorn: "): the file and the system's error, or the file, line and
// column of what is wrong.
bool ReadGameFile(const std::string& path, SgfParseResult& parsed, std::string& error);
// Game number (1-based) of the parsed file, checked, as the plan a session replays;
// warnings name a charset that could not be converted and the markup the diagrams leave
// out, a line each. False with the line to report. A game whose author broke it into
// figures (FG) is broken there alone: autosave goes off in options, unless autosaveGiven
// (--autosave on the command line).
bool PlanGame(const std::string& path, const SgfParseResult& parsed, int number, bool autosaveGiven,
              Options& options, ImportPlan& plan, std::string& error, std::vector<std::string>& warnings);
