#include "platform/window_backend.h"

std::unique_ptr<Backend> MakeWindowBackend(std::string& error) {
  error = "this build has no window backend";
  return nullptr;
}
