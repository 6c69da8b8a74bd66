#pragma once
// The headless backend: a timeline of events read from an event script.
#include <istream>
#include <memory>
#include <string>

#include "platform/backend.h"

// Reads the whole script before anything runs. On a malformed line: false, with the line
// number and what is wrong in error.
bool TryLoadScript(std::istream& in, std::unique_ptr<Backend>& backend, std::string& error);
