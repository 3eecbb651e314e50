#include "still_platform.h"

#include <algorithm>

#include "prj_class.h"

TWindowHandle TStillPlatform::FindGameWindow(const std::wstring& title) { return title == cGAME_TITLE ? cHANDLE : 0; }

TRect TStillPlatform::GetGameClientRect(TWindowHandle window) {
  if (window != cHANDLE) return TRect{};
  return TRect{0, 0, FPicture.Width(), FPicture.Height()};
}

void TStillPlatform::CaptureClientArea(TWindowHandle window, TPicture& picture) {
  if (window != cHANDLE) return;
  const std::int32_t width = std::min(picture.Width(), FPicture.Width());
  const std::int32_t height = std::min(picture.Height(), FPicture.Height());
  for (std::int32_t y = 0; y < height; ++y) std::copy_n(FPicture.Row(y), width, picture.Row(y));
}

const TPicture* TStillPlatform::LendClientArea(TWindowHandle window) { return window == cHANDLE ? &FPicture : nullptr; }

TClientVisibility TStillPlatform::GetClientVisibility(TWindowHandle window) {
  TClientVisibility view;
  if (window != cHANDLE) {
    view.State = TVisibility::Hidden;
    return view;
  }
  view.Client = GetGameClientRect(window);
  return view;
}

TSendResult TStillPlatform::SendGameMessage(TWindowHandle window, std::uint32_t, std::uintptr_t, std::uintptr_t) {
  ++FMessagesSent;
  return window == cHANDLE ? TSendResult::Handled : TSendResult::Gone;
}
