#include "platform/events.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input_state.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"

PumpState& Pump() {
  static PumpState pump;
  return pump;
}

namespace {

// A window shows the screen whenever the program waits for input, never half-drawn.
void PresentIfChanged(Backend& backend) {
  const std::uint64_t generation = FramebufferGeneration();
  if (Pump().presentedGeneration == generation) return;
  backend.Present();
  Pump().presentedGeneration = generation;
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
      Pump().droppedFile = event.file;
      break;
  }
  return true;
}

// The backend to pull from; with none there is no input ever again, as after a close.
Backend* InputBackend() {
  if (Pump().closeRequested) return nullptr;
  Backend* backend = CurrentBackend();
  if (backend == nullptr) RequestClose();
  return backend;
}

}  // namespace

bool CloseRequested() { return Pump().closeRequested; }

void RequestClose() { Pump().closeRequested = true; }

std::string TakeDroppedFile() { return std::exchange(Pump().droppedFile, std::string()); }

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
  while (!KeyboardHasKey() && !Pump().closeRequested) PullEvent(*backend, WaitFor::Key, event);
}
