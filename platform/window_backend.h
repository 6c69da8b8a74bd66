#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"

// A window on the desktop. Null, with the reason in error, when no display can be opened.
std::unique_ptr<Backend> MakeWindowBackend(std::string& error);
