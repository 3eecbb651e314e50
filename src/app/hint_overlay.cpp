#include "app/hint_overlay.h"

#include "app/window_base.h"
#include "core/visibility.h"
#include "play/hint.h"
#include "win32/base/dib.h"
#include "win32/base/scoped.h"
#include "win32/win_platform.h"

namespace app {

namespace {

const wchar_t kOverlayClass[] = L"TarvinokHint";
constexpr UINT_PTR kCheckTimer = 1;
constexpr UINT kCheckMs = 100;
constexpr UINT kDismiss = WM_APP + 1;  // wParam: the showing it was pressed in

// The overlay whose hooks are set; one at a time.
THintOverlay* gHooked = nullptr;

bool IsModifier(DWORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN: return true;
    default: return false;
  }
}

}  // namespace

THintOverlay::~THintOverlay() {
  Hide();
  if (FHandle) ::DestroyWindow(FHandle);
}

bool THintOverlay::Create() {
  if (FHandle) return true;
  RegisterClassOnce(kOverlayClass, &THintOverlay::WindowProc, nullptr, nullptr, nullptr);
  ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                    kOverlayClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Instance(), this);
  if (!FHandle) return false;
  const TColor key = cHINT_KEY;  // 0x00BBGGRR, as COLORREF is
  ::SetLayeredWindowAttributes(FHandle, key, 0, LWA_COLORKEY);
  return true;
}

bool THintOverlay::Show(HWND game, const TPicture& picture) {
  Hide();
  if (!Create()) return false;
  RECT client{};
  if (!::GetClientRect(game, &client)) return false;
  ::MapWindowPoints(game, nullptr, reinterpret_cast<POINT*>(&client), 2);
  FGame = game;
  FClient = client;
  FPicture = picture;
  FShownAt = ::GetTickCount();
  ++FSerial;
  for (int k = 0; k < 256; ++k) FHeld[k] = (::GetAsyncKeyState(k) & 0x8000) != 0;
  ::SetWindowPos(FHandle, HWND_TOPMOST, client.left, client.top, client.right - client.left, client.bottom - client.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::InvalidateRect(FHandle, nullptr, FALSE);
  ::UpdateWindow(FHandle);
  gHooked = this;
  FMouse = ::SetWindowsHookExW(WH_MOUSE_LL, &THintOverlay::MouseHook, Instance(), 0);
  FKeys = ::SetWindowsHookExW(WH_KEYBOARD_LL, &THintOverlay::KeyHook, Instance(), 0);
  ::SetTimer(FHandle, kCheckTimer, kCheckMs, nullptr);
  return true;
}

void THintOverlay::Hide(bool forRead) {
  if (FMouse) ::UnhookWindowsHookEx(FMouse);
  if (FKeys) ::UnhookWindowsHookEx(FKeys);
  FMouse = FKeys = nullptr;
  if (gHooked == this) gHooked = nullptr;
  if (Shown()) {
    ::KillTimer(FHandle, kCheckTimer);
    ::ShowWindow(FHandle, SW_HIDE);
    FHiddenAt = ::GetTickCount();
  }
  // A read may follow marks hidden just now here, or a moment ago by the player's key or click
  // (the key of a search does both: its press hides them through the hook, then runs the search).
  if (!forRead || FPicture.Width() == 0 || ::GetTickCount() - FHiddenAt >= cGONE_MS || !::IsWindow(FGame)) return;
  // Where the system keeps no copy of what lay under the marks, the game draws it again; the
  // read waits until it has (GetUpdateRect asks, it sends the game nothing).
  const DWORD start = ::GetTickCount();
  while (::GetUpdateRect(FGame, nullptr, FALSE) && ::GetTickCount() - start < 500) ::Sleep(5);
  // The window system may take the marks off the screen, and the game draw what lay under them,
  // some time after the hiding, and without an update region that says so (Wine: the X server
  // and the game's process do both in their own time): the read waits until a copy of the
  // client area no longer shows the marks, half a second at most.
  TPicture copy;
  auto& platform = win::WinGamePlatform();
  const TRect client = platform.GetGameClientRect(win::FromHWND(FGame));
  copy.SetSize(client.Right, client.Bottom);
  do {
    platform.CaptureClientArea(win::FromHWND(FGame), copy);
    if (!MarksShowIn(FPicture, copy)) break;
    ::Sleep(5);
  } while (::GetTickCount() - start < 500);
  FPicture = TPicture();  // nothing left to wait for
}

bool THintOverlay::Shown() const { return FHandle && ::IsWindowVisible(FHandle); }

bool THintOverlay::StillFits() const {
  if (::GetTickCount() - FShownAt >= cSHOWN_MS || !::IsWindow(FGame)) return false;
  RECT client{};
  if (!::GetClientRect(FGame, &client)) return false;
  ::MapWindowPoints(FGame, nullptr, reinterpret_cast<POINT*>(&client), 2);
  if (!::EqualRect(&client, &FClient)) return false;
  return win::ClientVisibilityIgnoring(win::FromHWND(FGame), FHandle).State == TVisibility::Visible;
}

void THintOverlay::Dismiss() { ::PostMessageW(FHandle, kDismiss, FSerial, 0); }

LRESULT CALLBACK THintOverlay::MouseHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && gHooked) {
    switch (wParam) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_XBUTTONDOWN:
      case WM_MOUSEWHEEL: gHooked->Dismiss(); break;
      default: break;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK THintOverlay::KeyHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && gHooked) {
    const DWORD key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode & 0xFF;
    if (wParam == WM_KEYUP || wParam == WM_SYSKEYUP) {
      gHooked->FHeld[key] = false;
    } else if (!IsModifier(key) && !gHooked->FHeld[key]) {
      gHooked->Dismiss();
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK THintOverlay::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return TWindowDispatch::Run<THintOverlay>(hwnd, message, wParam, lParam);
}

LRESULT THintOverlay::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      const win::TScopedPaint paint(FHandle);
      win::PaintPicture(paint.Get(), FPicture, FBits);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_TIMER:
      if (wParam == kCheckTimer && !StillFits()) Hide();
      return 0;
    case kDismiss:
      if (static_cast<std::uint32_t>(wParam) == FSerial) Hide();
      return 0;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
      FHandle = nullptr;
      return 0;
    default: break;
  }
  return ::DefWindowProcW(FHandle, message, wParam, lParam);
}

}  // namespace app
