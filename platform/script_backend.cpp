#include "platform/script_backend.h"

bool TryLoadScript(std::istream&, std::unique_ptr<Backend>&, std::string& error) {
  error = "event scripts are not built yet";
  return false;
}
