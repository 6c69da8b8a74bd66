/*
 * Keeps one unowned backend pointer, null until SetBackend, and forwards Sync.
 */
#include "platform/backend.h"

namespace {
Backend* current = nullptr;
}

void SetBackend(Backend* backend) { current = backend; }
Backend* CurrentBackend() { return current; }

void SyncInput() {
  if (current != nullptr) current->Sync();
}
