#include "game/inproc.h"

#include <utility>

#include "core/game_window.h"
#include "game/draw.h"

namespace sapper {

TInProcessGame::TInProcessGame(TGame& game) : FGame(game), FInput(game), FTitle(cGAME_TITLE) {}

void TInProcessGame::SetTitle(std::wstring title) { FTitle = std::move(title); }

void TInProcessGame::SetOpen(bool open) { FOpen = open; }
void TInProcessGame::SetIgnoreInput(bool ignore) { FIgnore = ignore; }
int TInProcessGame::MessagesSent() const { return FMessages; }
int TInProcessGame::Captures() const { return FCaptures; }
TGame& TInProcessGame::Game() { return FGame; }
TGameInput& TInProcessGame::Input() { return FInput; }

TWindowHandle TInProcessGame::FindGameWindow(const std::wstring& title) {
  return FOpen && title == FTitle ? cHANDLE : 0;
}

TWindowHandle TInProcessGame::FindGameWindowOfClass(const std::wstring& className) {
  return FOpen && className == cGAME_CLASS ? cHANDLE : 0;
}

TRect TInProcessGame::GetGameClientRect(TWindowHandle window) {
  if (!Valid(window)) return TRect{};
  return TRect{0, 0, ClientWidth(FGame.Width()), ClientHeight(FGame.Height())};
}

void TInProcessGame::CaptureClientArea(TWindowHandle window, TPicture& picture) {
  ++FCaptures;
  if (!Valid(window)) return;
  DrawGame(FGame, FInput.Press(), FPicture);
  picture.CopyFrom(FPicture);
}

// The game in memory is always in full view.
TClientVisibility TInProcessGame::GetClientVisibility(TWindowHandle window) {
  return InMemoryVisibility(Valid(window), GetGameClientRect(window));
}

TSendResult TInProcessGame::SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                            std::uintptr_t lParam) {
  ++FMessages;
  if (!Valid(window)) return TSendResult::Gone;
  if (!FIgnore) FInput.HandleMessage(message, wParam, lParam);
  return TSendResult::Handled;
}

}  // namespace sapper
