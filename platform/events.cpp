#include "platform/events.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

namespace {

bool closeRequested = false;
std::string droppedFile;
std::optional<std::uint64_t> presentedGeneration;

// A window shows the screen whenever the program waits for input, never half-drawn.
void PresentIfChanged(Backend& backend) {
  const std::uint64_t generation = FramebufferGeneration();
  if (presentedGeneration == generation) return;
  backend.Present();
  presentedGeneration = generation;
}

// One event from the backend, handed on. False when the backend gave nothing.
bool PullEvent(Backend& backend, WaitFor purpose, InputEvent& event) {
  PresentIfChanged(backend);
  if (!backend.NextEvent(purpose, event)) return false;
  switch (event.kind) {
    case InputEvent::Kind::Press:
      MouseDriverPress(event.button, event.x, event.y);
      break;
    case InputEvent::Kind::Key:
      KeyboardPush(event.key);
      break;
    case InputEvent::Kind::Close:
      RequestClose();
      break;
    case InputEvent::Kind::Drop:
      droppedFile = event.file;
      break;
  }
  return true;
}

// The backend to pull from; with none there is no input ever again, as after a close.
Backend* InputBackend() {
  if (closeRequested) return nullptr;
  Backend* backend = CurrentBackend();
  if (backend == nullptr) RequestClose();
  return backend;
}

}  // namespace

bool CloseRequested() { return closeRequested; }

void RequestClose() { closeRequested = true; }

std::string TakeDroppedFile() { return std::exchange(droppedFile, std::string()); }

void PumpForPress() {
  Backend* backend = InputBackend();
  if (backend == nullptr) return;
  InputEvent event;
  while (PullEvent(*backend, WaitFor::Press, event)) {
    if (event.kind == InputEvent::Kind::Close) return;
    if (event.kind == InputEvent::Kind::Press && event.button == 0) return;
    if (event.kind == InputEvent::Kind::Drop) return;
  }
}

void PumpForKey() {
  Backend* backend = InputBackend();
  if (backend == nullptr) return;
  InputEvent event;
  while (!KeyboardHasKey() && !closeRequested) PullEvent(*backend, WaitFor::Key, event);
}

void ResetInput() {
  closeRequested = false;
  droppedFile.clear();
  presentedGeneration.reset();
  ResetMouseDriver();
  ResetKeyboard();
}
