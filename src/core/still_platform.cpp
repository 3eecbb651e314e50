/*
 * Answers for a single window out of one picture in memory: cHANDLE gets the picture, and another
 * handle gets an empty rectangle, null, Hidden or Gone.
 */
#include "still_platform.h"

#include "prj_class.h"

TWindowHandle TStillPlatform::FindGameWindow(const std::wstring& title) { return title == cGAME_TITLE ? cHANDLE : 0; }

TRect TStillPlatform::GetGameClientRect(TWindowHandle window) {
  if (window != cHANDLE) return TRect{};
  return TRect{0, 0, FPicture.Width(), FPicture.Height()};
}

// With another handle the caller's picture keeps its old content.
void TStillPlatform::CaptureClientArea(TWindowHandle window, TPicture& picture) {
  if (window == cHANDLE) picture.CopyFrom(FPicture);
}

const TPicture* TStillPlatform::LendClientArea(TWindowHandle window) { return window == cHANDLE ? &FPicture : nullptr; }

TClientVisibility TStillPlatform::GetClientVisibility(TWindowHandle window) {
  return InMemoryVisibility(window == cHANDLE, GetGameClientRect(window));
}

TSendResult TStillPlatform::SendGameMessage(TWindowHandle window, std::uint32_t, std::uintptr_t, std::uintptr_t) {
  // Counted before the handle is judged, so messages answered with Gone count too.
  ++FMessagesSent;
  return window == cHANDLE ? TSendResult::Handled : TSendResult::Gone;
}
