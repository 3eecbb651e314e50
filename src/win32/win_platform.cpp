#include "win32/win_platform.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "win32/base/dib.h"
#include "win32/base/scoped.h"

namespace win {

namespace {

TRect FromRECT(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT monitor, LPARAM found) {
  reinterpret_cast<std::vector<TRect>*>(found)->push_back(FromRECT(*monitor));
  return TRUE;
}

// How long a list of the monitors is trusted to say that a rectangle lies on them. Under Wine
// every monitor query takes the display devices' lock, several round trips to the server, that a
// search would otherwise pay at every read; a display change is rarer than that by far.
constexpr DWORD cMONITORS_MAX_AGE_MS = 500;

// Whether the rectangle lies on the monitors (their union). When it does not, screen receives the
// monitors' bounding rectangle and outside that of the part off every monitor. "On" may come from
// a list up to cMONITORS_MAX_AGE_MS old; "off" always comes from a fresh one. The list is shared
// by the callers: the platform answers one search at a time, on one thread.
bool OnMonitors(const TRect& area, TRect& screen, TRect& outside) {
  static std::vector<TRect> monitors;
  static DWORD taken = 0;
  static bool listed = false;
  const DWORD now = ::GetTickCount();
  if (listed && now - taken < cMONITORS_MAX_AGE_MS && RectCoveredBy(area, monitors)) return true;
  monitors.clear();
  ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  taken = now;
  listed = true;
  if (RectCoveredBy(area, monitors, &outside)) return true;
  screen = BoundingRect(monitors);
  return false;
}

// Windows 8 and later keep some windows "visible" that the screen does not show (cloaked: a
// window on another virtual desktop, a suspended app). DwmGetWindowAttribute answers that; its
// DLL is looked up at run time because Windows XP has none.
bool Cloaked(HWND window) {
  using TGetAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  static const TGetAttribute getAttribute = []() -> TGetAttribute {
    const HMODULE dwm = ::LoadLibraryW(L"dwmapi.dll");
    const FARPROC found = dwm ? ::GetProcAddress(dwm, "DwmGetWindowAttribute") : nullptr;
    return reinterpret_cast<TGetAttribute>(reinterpret_cast<void (*)()>(found));
  }();
  if (!getAttribute) return false;
  constexpr DWORD kDwmCloaked = 14;  // DWMWA_CLOAKED
  DWORD cloaked = 0;
  return SUCCEEDED(getAttribute(window, kDwmCloaked, &cloaked, sizeof cloaked)) && cloaked != 0;
}

// A top-level window that is shown and not minimised.
bool Shown(HWND topLevel) {
  const LONG style = ::GetWindowLongW(topLevel, GWL_STYLE);
  return (style & WS_VISIBLE) != 0 && (style & WS_MINIMIZE) == 0;
}

}  // namespace

// GetWindowTextW sends no message to another process's window: it reads the title that the
// system keeps, so a game that hangs cannot hold the caller.
std::wstring WindowTitle(HWND window) {
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return text;
}

std::wstring WindowClass(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

TWindowHandle TWinGamePlatform::FindGameWindow(const std::wstring& title) {
  return FromHWND(::FindWindowW(nullptr, title.c_str()));
}

TWindowHandle TWinGamePlatform::FindGameWindowOfClass(const std::wstring& className) {
  // Bounded: windows may come and go while the walk runs.
  int steps = 0;
  for (HWND window = ::FindWindowExW(nullptr, nullptr, className.c_str(), nullptr); window && steps < 10000;
       window = ::FindWindowExW(nullptr, window, className.c_str(), nullptr), ++steps) {
    if ((::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0) return FromHWND(window);
  }
  return 0;
}

// GetClientRect fails for a handle that is no longer a window, so it is the only question asked.
TRect TWinGamePlatform::GetGameClientRect(TWindowHandle window) {
  RECT r{};
  if (window == 0 || !::GetClientRect(ToHWND(window), &r)) return TRect{};
  return TRect{r.left, r.top, r.right, r.bottom};
}

// Under Wine every question about another process's window is a round trip to the server, and
// GetDC of such a window several: the questions are the fewest that the copy needs (GetClientRect
// also tells whether the handle is still a window), and the memory DC and DIB section that take
// the copy are kept from one capture to the next (docs/PERFORMANCE.md, "The real capture: speed").
void TWinGamePlatform::CaptureClientArea(TWindowHandle window, TPicture& picture) {
  const HWND hwnd = ToHWND(window);
  if (window == 0 || picture.Width() <= 0 || picture.Height() <= 0) return;
  RECT client{};
  if (!::GetClientRect(hwnd, &client)) return;
  const int width = std::min<int>(picture.Width(), client.right - client.left);
  const int height = std::min<int>(picture.Height(), client.bottom - client.top);
  if (width <= 0 || height <= 0 || !FSurface.Ensure(width, height)) return;
  FSurface.Clear();
  {
    TScopedGetDC windowDC(hwnd);
    if (!windowDC) return;
    if (!::BitBlt(FSurface.DC(), 0, 0, width, height, windowDC.Get(), 0, 0, SRCCOPY)) return;
  }
  ::GdiFlush();  // the copy has landed in the DIB's memory before it is read

  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = FSurface.Row(y);
    TColor* target = picture.Row(y);
    for (int x = 0; x < width; ++x) target[x] = ColorFromDibPixel(row[x]);
  }
}

// From the windows' positions and z-order, not from the window's device context: Wine does not
// clip a window's DC by the windows over it, so its clip box says nothing there.
TClientVisibility TWinGamePlatform::GetClientVisibility(TWindowHandle window) {
  return ClientVisibilityIgnoring(window, nullptr);
}

TClientVisibility ClientVisibilityIgnoring(TWindowHandle window, HWND ignored) {
  TClientVisibility view;
  const HWND hwnd = ToHWND(window);
  // Under Wine every question about another process's window is a round trip to the server, so
  // the calls are few: one style read answers "a window", "shown" and "minimised" for the game's
  // window, which is a top-level window (FindWindowW finds no other kind).
  const LONG style = window != 0 ? ::GetWindowLongW(hwnd, GWL_STYLE) : 0;
  const HWND top = (style & WS_CHILD) != 0 ? ::GetAncestor(hwnd, GA_ROOT) : hwnd;
  RECT client{};
  if ((style & WS_VISIBLE) == 0 || (style & WS_MINIMIZE) != 0 || !top || (top != hwnd && !Shown(top)) ||
      !::GetClientRect(hwnd, &client)) {
    view.State = TVisibility::Hidden;
    return view;
  }
  if (client.right <= 0 || client.bottom <= 0) return view;  // no client area: nothing to hide
  ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  view.Client = FromRECT(client);

  if (!OnMonitors(view.Client, view.Screen, view.Outside)) {
    view.State = TVisibility::OffScreen;
    return view;
  }
  // Every window above the game's top-level window, the topmost ones (tooltips among them)
  // first in the list. The walk is bounded: the z-order may change while it runs.
  int steps = 0;
  for (HWND above = ::GetWindow(top, GW_HWNDPREV); above && steps < 100000;
       above = ::GetWindow(above, GW_HWNDPREV), ++steps) {
    if (above == ignored || !Shown(above)) continue;
    RECT r{};
    if (!::GetWindowRect(above, &r) || !RectsIntersect(FromRECT(r), view.Client) || Cloaked(above)) continue;
    view.State = TVisibility::Covered;
    view.Cover = FromRECT(r);
    view.CoverTitle = WindowTitle(above);
    view.CoverClass = WindowClass(above);
    return view;
  }
  return view;
}

TSendResult TWinGamePlatform::SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                              std::uintptr_t lParam) {
  const HWND hwnd = ToHWND(window);
  DWORD_PTR result = 0;
  ::SetLastError(ERROR_SUCCESS);
  if (::SendMessageTimeoutW(hwnd, message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam),
                            SMTO_ABORTIFHUNG | SMTO_BLOCK, cMOVE_ANSWER_MS, &result) != 0)
    return TSendResult::Handled;
  const DWORD error = ::GetLastError();
  if (error == ERROR_ACCESS_DENIED) return TSendResult::Refused;
  if (error == ERROR_INVALID_WINDOW_HANDLE || !::IsWindow(hwnd)) return TSendResult::Gone;
  // ERROR_TIMEOUT, or no error at all for a window that Windows already knows to be hung.
  return TSendResult::NoAnswer;
}

TSendResult TWinGamePlatform::QueueGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                               std::uintptr_t lParam) {
  const HWND hwnd = ToHWND(window);
  ::SetLastError(ERROR_SUCCESS);
  if (::SendNotifyMessageW(hwnd, message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam)) != 0)
    return TSendResult::Handled;
  if (::GetLastError() == ERROR_ACCESS_DENIED) return TSendResult::Refused;
  if (!::IsWindow(hwnd)) return TSendResult::Gone;
  return TSendResult::NoAnswer;
}

void TWinGamePlatform::PostGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                       std::uintptr_t lParam) {
  ::PostMessageW(ToHWND(window), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

bool TWinLauncherPlatform::GetSystemFolder(std::wstring& folder) {
  wchar_t buffer[MAX_PATH + 1] = {};  // the longest path and its terminating NUL
  if (!::SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_SYSTEM, FALSE)) return false;
  buffer[MAX_PATH] = L'\0';
  folder.assign(buffer);
  return true;
}

bool TWinLauncherPlatform::FileExists(const std::wstring& path) {
  if (path.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void TWinLauncherPlatform::ShellOpen(const std::wstring& file) {
  ::ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

TWinGamePlatform& WinGamePlatform() {
  static TWinGamePlatform platform;
  return platform;
}

TWinLauncherPlatform& WinLauncherPlatform() {
  static TWinLauncherPlatform platform;
  return platform;
}

void InstallWindowsPlatforms() {
  SetGamePlatform(&WinGamePlatform());
  SetLauncherPlatform(&WinLauncherPlatform());
}

}  // namespace win
