#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

// A window on the desktop, from the window module in the program's module folders. Null,
// with the reason in one line in error, when the module cannot be loaded or no display can
// be opened.
std::unique_ptr<Backend> MakeWindowBackend(std::string& error);
// The same from the module in the given folders.
std::unique_ptr<Backend> MakeWindowBackend(const std::vector<std::string>& moduleFolders, std::string& error);
