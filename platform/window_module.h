#pragma once
// What the program and its window module share. The module calls nothing of the program
// directly: it is handed the framebuffer and the close flag through WindowHost, so that it
// carries no second copy of the program's state.
#include <cstdint>
#include <string>

#include "platform/backend.h"

struct WindowHost {
  // ScreenWidth * ScreenHeight palette indices, row by row; valid for the process's life.
  const std::uint8_t* (*pixels)();
  // The RGB colour (0xRRGGBB) that a palette index shows now.
  std::uint32_t (*colour)(std::uint8_t index);
  // Whether a close signal (SIGHUP, SIGINT, SIGTERM) has come; a wait looks at it often.
  bool (*closeSignalled)();
};

constexpr const char* WindowModuleFile = "tavorn-window.so";
// The entry's name carries the interface's version: a module built against another
// WindowHost or Backend is not found rather than called wrongly.
constexpr const char* WindowModuleEntry = "tavorn_window_backend_v1";

// The module's one entry: a window on the desktop, owned by the caller, or null with the
// reason in *error when no display can be opened. host must outlive the backend.
using WindowModuleEntryFunction = Backend* (*)(const WindowHost* host, std::string* error);
