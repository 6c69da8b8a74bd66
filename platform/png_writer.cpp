#include "platform/png_writer.h"

bool WriteScreenPng(const std::string&, std::string& error) {
  error = "not built yet";
  return false;
}
