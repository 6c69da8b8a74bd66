#include "platform/script_backend.h"

#include <utility>

#include "platform/close_signals.h"
#include "platform/png_writer.h"
#include "platform/run_end.h"
#include "platform/shown_text.h"

namespace {

class ScriptBackend final : public Backend {
 public:
  ScriptBackend(std::vector<ScriptItem> items, ShotWriter writeShot)
      : items_(std::move(items)), writeShot_(std::move(writeShot)) {}

  // The script never runs dry: once it is used up, or a close signal came, the window is as
  // good as closed.
  bool NextEvent(WaitFor, InputEvent& event) override {
    while (next_ < items_.size() && !CloseSignalled()) {
      const ScriptItem& item = items_[next_++];
      switch (item.kind) {
        case ScriptItem::Kind::Shot:
          TakeShot(item);
          continue;
        case ScriptItem::Kind::Press:
          event = InputEvent{InputEvent::Kind::Press, item.button, item.x, item.y, 0, {}};
          return true;
        case ScriptItem::Kind::Key:
          event = InputEvent{InputEvent::Kind::Key, 0, 0, 0, item.key, {}};
          return true;
        case ScriptItem::Kind::Close:
          event = InputEvent{};
          return true;
        case ScriptItem::Kind::Drop:
          event = InputEvent{};
          event.kind = InputEvent::Kind::Drop;
          event.file = item.file;
          return true;
      }
    }
    event = InputEvent{};
    return true;
  }

  void Present() override {}
  void SetCursorVisible(bool) override {}

 private:
  void TakeShot(const ScriptItem& item) {
    std::string error;
    if (writeShot_(item.file, error)) return;
    throw RunEnd{"shot " + ShownText(item.file) + " (script line " + std::to_string(item.line) +
                 "): " + ShownText(error, 2 * ShownTextLimit)};
  }

  std::vector<ScriptItem> items_;
  std::size_t next_ = 0;
  ShotWriter writeShot_;
};

}  // namespace

std::unique_ptr<Backend> MakeScriptBackend(std::vector<ScriptItem> items, ShotWriter writeShot) {
  return std::make_unique<ScriptBackend>(std::move(items), std::move(writeShot));
}

bool TryLoadScript(std::istream& in, std::unique_ptr<Backend>& backend, std::string& error,
                   ShotWriter writeShot) {
  std::vector<ScriptItem> items;
  if (!TryParseScript(in, items, error)) return false;
  backend = MakeScriptBackend(std::move(items), std::move(writeShot));
  return true;
}
