#pragma once
// Input delivery: the backend's events handed to the devices (presses to the mouse driver,
// keys to the keyboard buffer, a close request to the close flag, a dropped file to the drop
// slot) and then to whoever waits for them. Before each wait the screen is presented if
// anything was drawn since the last present.
#include <functional>
#include <optional>
#include <string>

#include "platform/backend.h"

// Set once the window was closed or the script ran out; never cleared during a run.
bool CloseRequested();
void RequestClose();
// A file dropped onto the window waits here until the command loop takes it: the one
// dropped last, or empty when none is waiting.
std::string TakeDroppedFile();
// An event to the devices.
void DeliverEvent(const InputEvent& event);
// Whether a wait for purpose is over with event just delivered (null: the backend gave
// nothing within its patience). A wait for a press ends with a left press, a drop, a close
// or nothing; a wait for a key once a key is buffered or the window closed.
bool EndsWait(WaitFor purpose, const InputEvent* event);
// A window shows the screen whenever the program waits for input, never half-drawn.
void PresentIfChanged(Backend& backend);
// Until waiting() says nothing more is waited for: the backend's next event for what it
// says, delivered to the devices, then to handle (null when the backend gave nothing). With
// no backend there is no input ever again, as after a close.
void DeliverEvents(Backend* backend, const std::function<std::optional<WaitFor>()>& waiting,
                   const std::function<void(const InputEvent*)>& handle);
