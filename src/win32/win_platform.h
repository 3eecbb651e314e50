// The Windows implementations of the core's platforms: the real game window (look-up by title or
// by window class, client rectangle, block copy of the client area, messages with a bound on the
// wait) and the launcher's
// system folder, file test and shell start.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/platform.h"
#include "win32/base/dib.h"

namespace win {

// TWindowHandle keeps the 32 significant bits of a window handle; a handle is sign-extended back.
inline HWND ToHWND(TWindowHandle handle) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}
inline TWindowHandle FromHWND(HWND window) {
  return static_cast<TWindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}

class TWinGamePlatform final : public IGamePlatform {
 public:
  TWindowHandle FindGameWindow(const std::wstring& title) override;
  // The first top-level window of the class, in z-order from the top, that is visible
  // (WS_VISIBLE; a minimised one counts, the search then reports it hidden).
  TWindowHandle FindGameWindowOfClass(const std::wstring& className) override;
  TRect GetGameClientRect(TWindowHandle window) override;
  // One BitBlt (SRCCOPY) from the window's DC into a 32-bit top-down DIB section, whose memory
  // is then converted into the picture. Copies the part that both the picture and the client area
  // cover; nothing for handle 0, a handle that is no longer a window or an empty picture (nor
  // when the copy fails). The DIB section and its memory DC are kept for the next capture, made
  // again when the size changes, and freed with the platform.
  void CaptureClientArea(TWindowHandle window, TPicture& picture) override;
  // The client area's screen rectangle against the monitors (EnumDisplayMonitors, a list kept
  // for half a second when the area lies on it), then against every visible, not minimised, not cloaked
  // top-level window above the game's in the z-order (GetWindow(GW_HWNDPREV) up to the top):
  // the first one whose window rectangle meets the client area covers it.
  TClientVisibility GetClientVisibility(TWindowHandle window) override;
  // SendMessageTimeoutW with SMTO_ABORTIFHUNG | SMTO_BLOCK and the bound cMOVE_ANSWER_MS: a game
  // that Windows knows to be hung is not waited for, one that does not handle the message in time
  // is waited for no longer (the message stays in its queue). A failure says NoAnswer on a time-out
  // or a hung window, Refused when the system denies the message (ERROR_ACCESS_DENIED: a window of
  // a process with higher rights), Gone for a handle that is no longer a window.
  TSendResult SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::uintptr_t lParam) override;
  // SendNotifyMessageW: the message joins the messages sent to the game's thread, which handles
  // them in the order they came, and the call returns at once. Refused and Gone as above.
  TSendResult QueueGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::uintptr_t lParam) override;
  // PostMessageW: returns at once.
  void PostGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::uintptr_t lParam) override;

 private:
  TDibSurface FSurface;  // the capture's copy
};

// GetClientVisibility as if the window ignored were not there (a window of the assistant's own
// that is laid over the game on purpose).
TClientVisibility ClientVisibilityIgnoring(TWindowHandle window, HWND ignored);

class TWinLauncherPlatform final : public ILauncherPlatform {
 public:
  bool GetSystemFolder(std::wstring& folder) override;
  bool FileExists(const std::wstring& path) override;
  void ShellOpen(const std::wstring& file) override;
};

// A window's title and class name, read without a message to the window (at most 255 characters).
std::wstring WindowTitle(HWND window);
std::wstring WindowClass(HWND window);

// The process-wide instances that the program installs with SetGamePlatform/SetLauncherPlatform.
TWinGamePlatform& WinGamePlatform();
TWinLauncherPlatform& WinLauncherPlatform();
// Installs both into the core.
void InstallWindowsPlatforms();

}  // namespace win
