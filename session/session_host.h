#pragma once
// What a session takes from whoever runs it beyond the board view's own input, and what it
// asks of it that it cannot do itself: whether the window was closed and which file was
// dropped onto it; the sync of the input taken so far at the end of every save point, and
// the window's title. The session does those four through nothing else, so a test can give
// its own host and see each sync where the save point asked for it.
#include <string>

class SessionHost {
 public:
  virtual ~SessionHost() = default;
  // Once true, true for the rest of the run: the window was closed or the script ran out.
  virtual bool CloseRequested() = 0;
  // The file dropped last and not yet taken, or empty.
  virtual std::string TakeDroppedFile() = 0;
  virtual void SyncInput() = 0;
  virtual void SetTitle(const std::string& title) = 0;
};

// The host of a run through the platform: its input pump and the backend in use.
SessionHost& PlatformHost();
