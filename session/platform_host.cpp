#include "platform/backend.h"
#include "platform/events.h"
#include "session/session_host.h"

namespace {

class ThroughThePlatform final : public SessionHost {
 public:
  bool CloseRequested() override { return ::CloseRequested(); }
  std::string TakeDroppedFile() override { return ::TakeDroppedFile(); }
  void SyncInput() override { ::SyncInput(); }
  void SetTitle(const std::string& title) override {
    if (Backend* backend = CurrentBackend()) backend->SetTitle(title);
  }
};

}  // namespace

SessionHost& PlatformHost() {
  static ThroughThePlatform host;
  return host;
}
