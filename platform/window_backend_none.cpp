// The window backend of a build without SDL2: there is never a window.
#include "platform/window_backend.h"

std::unique_ptr<Backend> MakeWindowBackend(std::string& error) {
  error = "this build has no window support";
  return nullptr;
}
