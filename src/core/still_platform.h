// A game platform that shows a still picture: one window titled like the game whose client area
// is the given picture. Messages sent to it are counted and change nothing. Used by the
// command-line tool to read screenshots; the tests' platform (tests/test_platform.h) shows its
// still pictures through it.
//
// The picture is held once: a helper's capture reads it in place (LendClientArea), so a picture
// set with SetPicture is also what that helper's last capture shows.
#pragma once

#include <cstdint>
#include <utility>

#include "picture.h"
#include "platform.h"

class TStillPlatform : public IGamePlatform {
 public:
  static constexpr TWindowHandle cHANDLE = 0x00020017;

  TStillPlatform() = default;
  explicit TStillPlatform(TPicture picture) : FPicture(std::move(picture)) {}

  const TPicture& Picture() const { return FPicture; }
  void SetPicture(TPicture picture) { FPicture = std::move(picture); }
  int MessagesSent() const { return FMessagesSent; }

  TWindowHandle FindGameWindow(const std::wstring& title) override;
  TRect GetGameClientRect(TWindowHandle window) override;
  void CaptureClientArea(TWindowHandle window, TPicture& picture) override;
  const TPicture* LendClientArea(TWindowHandle window) override;
  // A still picture is always in full view: its client area at the screen's origin.
  TClientVisibility GetClientVisibility(TWindowHandle window) override;
  // Counted; handled at once by the window that exists, Gone for any other handle.
  TSendResult SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::uintptr_t lParam) override;

 private:
  TPicture FPicture;
  int FMessagesSent = 0;
};
