// THelper: construction, binding to the game window and the capture of its client area.
#include "prj_class.h"

const std::wstring GameExeName = L"winmine.exe";

THelper::THelper() : THelper(GamePlatform()) {}

THelper::THelper(IGamePlatform& platform) : FPlatform(platform) {
  cEMPTY_RECT = TRect{0, 0, 0, 0};
  FMap.clear();
  FBMP = std::make_unique<TPicture>();
  for (int i = 0; i < 8; ++i) aOffsetRange[i] = cNEIGHBOUR_OFFSETS[i];
}

THelper::~THelper() = default;

// The value written is not used: the game window is looked up afresh, by its title first, then by
// its window class (the game in another language).
void THelper::BindGameWindow(TWindowHandle /*value*/) {
  FGameHWND = FPlatform.FindGameWindow(cGAME_TITLE);
  if (FGameHWND == 0) FGameHWND = FPlatform.FindGameWindowOfClass(cGAME_CLASS);
}

TRect THelper::QueryClientRect() const {
  if (FGameHWND == 0) return cEMPTY_RECT;
  return FPlatform.GetGameClientRect(FGameHWND);
}

std::int32_t THelper::CalcWidth() const {
  const TRect r = GameClientRect();
  return r.Right - r.Left;
}

std::int32_t THelper::CalcHeight() const {
  const TRect r = GameClientRect();
  return r.Bottom - r.Top;
}

void THelper::CaptureClientArea() {
  // One question for both sides: each is a round trip to the system for another process's window.
  const TRect client = GameClientRect();
  const std::int32_t width = client.Right - client.Left;
  const std::int32_t height = client.Bottom - client.Top;
  // A picture that the platform holds of exactly the client area is read where it is: a large
  // screenshot is then in memory once, not twice.
  const TPicture* lent = FPlatform.LendClientArea(FGameHWND);
  if (lent != nullptr && lent->Width() == width && lent->Height() == height) {
    FLent = lent;
    *FBMP = TPicture();
    return;
  }
  FLent = nullptr;
  FBMP->SetSize(width, height);
  FPlatform.CaptureClientArea(FGameHWND, *FBMP);
}
