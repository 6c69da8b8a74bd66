/*
 * Loads the window module and calls its entry, handing over the functions through which it reaches
 * the program's state.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/close_signals.h"
#include "platform/graphics.h"
#include "platform/module_loader.h"
#include "platform/window_backend.h"
#include "platform/window_module.h"

namespace {
// Static, because the backend keeps referring to this table after the call that made it.
const WindowHost Host{FramebufferPixels, DisplayColour, CloseSignalled};
}

std::unique_ptr<Backend> MakeWindowBackend(std::string& error) { return MakeWindowBackend(ModuleFolders(), error); }

std::unique_ptr<Backend> MakeWindowBackend(const std::vector<std::string>& moduleFolders, std::string& error) {
  void* entry = OpenModuleEntry(moduleFolders, WindowModuleFile, WindowModuleEntry, error);
  if (entry == nullptr) return nullptr;
  const auto open = reinterpret_cast<WindowModuleEntryFunction>(entry);
  // A null from the entry becomes an empty pointer, with the reason already in error.
  return std::unique_ptr<Backend>(open(&Host, &error));
}
