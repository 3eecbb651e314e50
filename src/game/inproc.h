// Not a test fake but the real game in process: tests wrap it (tests/test_platform.h), never copy it.
// The stand-in game as a game platform in memory: the window look-up finds it (while it is
// "open", by its title or by the game's window class, as the real window), the capture draws it, a sent message goes to
// the same input handling as the real window's. Tests and the simulator drive the assistant's whole loop through it.
#pragma once

#include <cstdint>
#include <string>

#include "core/platform.h"
#include "game/game.h"
#include "game/input.h"

namespace sapper {

class TInProcessGame : public IGamePlatform {
 public:
  static constexpr TWindowHandle cHANDLE = 0x00010042;

  explicit TInProcessGame(TGame& game);

  // While closed, the window look-up finds nothing and the handle is no longer valid.
  void SetOpen(bool open);
  // The window's title: the game's own by default; another title leaves it to be found by its
  // window class only.
  void SetTitle(std::wstring title);
  // While ignoring, messages are taken and change nothing (a window with the game's title that
  // does not react to clicks).
  void SetIgnoreInput(bool ignore);
  int MessagesSent() const;
  int Captures() const;

  TGame& Game();
  TGameInput& Input();

  TWindowHandle FindGameWindow(const std::wstring& title) override;
  TWindowHandle FindGameWindowOfClass(const std::wstring& className) override;
  TRect GetGameClientRect(TWindowHandle window) override;
  void CaptureClientArea(TWindowHandle window, TPicture& picture) override;
  TClientVisibility GetClientVisibility(TWindowHandle window) override;
  // Handled at once, Gone while closed or for another handle.
  TSendResult SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::uintptr_t lParam) override;

 private:
  bool Valid(TWindowHandle window) const { return FOpen && window == cHANDLE; }

  TGame& FGame;
  TGameInput FInput;
  TPicture FPicture;  // the last drawing, reused
  std::wstring FTitle;
  bool FOpen = true;
  bool FIgnore = false;
  int FMessages = 0;
  int FCaptures = 0;
};

}  // namespace sapper
