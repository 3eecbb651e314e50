/*
 * Shows one balloon tooltip for a limited time, placed by the program and not by the mouse. Show
 * makes the tooltip window when there is none, gives it text, title and position, then starts a
 * timer on the owner window. The timer's callback gets no object pointer, so gShowing tells it
 * which balloon to hide. The tooltip knows its tool by the owner window and the id 1, which must
 * be the same in each message.
 */
#include "app/balloon.h"

#include <commctrl.h>

#include "app/window_base.h"

namespace app {

namespace {

constexpr UINT_PTR kHideTimer = 0x7A31;  // the owner window's timer that hides the balloon
constexpr int kMaxWidth = 280;           // wider text wraps onto more lines

// The balloon whose owner has the hide timer running: one balloon per program (the main window's).
TBalloon* gShowing = nullptr;

}  // namespace

TBalloon::~TBalloon() {
  if (gShowing == this) gShowing = nullptr;
  if (FOwner && ::IsWindow(FOwner)) ::KillTimer(FOwner, kHideTimer);
  if (FHandle && ::IsWindow(FHandle)) ::DestroyWindow(FHandle);
}

bool TBalloon::Create(HWND owner) {
  // A tooltip goes when its owner is destroyed, which leaves FHandle stale, so the handle is
  // tested and a dead one is replaced.
  if (FHandle && ::IsWindow(FHandle)) return true;
  FHandle = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, Instance(), nullptr);
  if (!FHandle) return false;
  FOwner = owner;
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // a size that every comctl32 since XP takes
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = owner;
  tool.uId = 1;
  tool.lpszText = const_cast<wchar_t*>(L"");
  ::SendMessageW(FHandle, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(FHandle, TTM_SETMAXTIPWIDTH, 0, kMaxWidth);
  return true;
}

void TBalloon::Show(HWND target, const std::wstring& title, const std::wstring& text, bool warning, UINT shownMs) {
  const HWND owner = ::GetAncestor(target, GA_ROOT);
  if (!Create(owner)) return;
  // Hiding first takes down the earlier balloon and its timer, so that text, title and place
  // change while nothing shows.
  Hide();
  FText = text;
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = FOwner;
  tool.uId = 1;
  tool.lpszText = &FText[0];
  ::SendMessageW(FHandle, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(FHandle, TTM_SETTITLEW, warning ? TTI_WARNING : TTI_INFO, reinterpret_cast<LPARAM>(title.c_str()));
  // Tracking takes screen coordinates: a target from x 100 to 140 with its bottom at 80 puts the
  // stem at 120, 76.
  RECT r{};
  ::GetWindowRect(target, &r);
  ::SendMessageW(FHandle, TTM_TRACKPOSITION, 0, MAKELPARAM((r.left + r.right) / 2, r.bottom - 4));
  ::SendMessageW(FHandle, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  gShowing = this;
  ::SetTimer(FOwner, kHideTimer, shownMs, &TBalloon::HideLater);
}

void TBalloon::Hide() {
  if (!FHandle) return;
  if (FOwner) ::KillTimer(FOwner, kHideTimer);
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = FOwner;
  tool.uId = 1;
  ::SendMessageW(FHandle, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

bool TBalloon::Visible() const { return FHandle && ::IsWindowVisible(FHandle); }

void CALLBACK TBalloon::HideLater(HWND, UINT, UINT_PTR, DWORD) {
  if (gShowing) gShowing->Hide();
  gShowing = nullptr;
}

}  // namespace app
