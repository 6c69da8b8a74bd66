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

void PresentIfChanged(Backend& backend) {
  const std::uint64_t generation = FramebufferGeneration();
  if (Pump().presentedGeneration == generation) return;
  backend.Present();
  Pump().presentedGeneration = generation;
}

void DeliverEvent(const InputEvent& event) {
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
}

bool EndsWait(WaitFor purpose, const InputEvent* event) {
  if (purpose == WaitFor::Key) return KeyboardHasKey() || CloseRequested();
  if (event == nullptr) return true;
  switch (event->kind) {
    case InputEvent::Kind::Press:
      return event->button == 0;
    case InputEvent::Kind::Key:
      return false;
    case InputEvent::Kind::Close:
    case InputEvent::Kind::Drop:
      return true;
  }
  return true;
}

bool CloseRequested() { return Pump().closeRequested; }

void RequestClose() { Pump().closeRequested = true; }

std::string TakeDroppedFile() { return std::exchange(Pump().droppedFile, std::string()); }

void DeliverEvents(Backend* backend, const std::function<std::optional<WaitFor>()>& waiting,
                   const std::function<void(const InputEvent*)>& handle) {
  for (std::optional<WaitFor> purpose = waiting(); purpose; purpose = waiting()) {
    if (backend == nullptr || CloseRequested()) {
      RequestClose();
      handle(nullptr);
      continue;
    }
    PresentIfChanged(*backend);
    InputEvent event;
    if (!backend->NextEvent(*purpose, event)) {
      handle(nullptr);
      continue;
    }
    DeliverEvent(event);
    handle(&event);
  }
}
