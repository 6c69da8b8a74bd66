#pragma once
// The headless backend: a timeline of events read from an event script.
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/script_parser.h"

// Writes a shot of the screen to path; false with a message on failure.
using ShotWriter = std::function<bool(const std::string& path, std::string& error)>;

// Reads the whole script before anything runs; shots are written with writeShot. On a
// malformed line: false, with the line number and what is wrong in error.
bool TryLoadScript(std::istream& in, std::unique_ptr<Backend>& backend, std::string& error,
                   ShotWriter writeShot);
// The backend over parsed items. Shots are taken with writeShot as the timeline passes
// them; a failing one throws the RunEnd that names it (exit code 1).
std::unique_ptr<Backend> MakeScriptBackend(std::vector<ScriptItem> items, ShotWriter writeShot);
