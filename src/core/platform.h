// What the board reader, the solver and the launcher need of the platform. The core declares
// these interfaces; the Windows layer implements them for real, the in-process game and the
// tests implement them in memory.
#pragma once

#include <cstdint>
#include <string>

#include "picture.h"
#include "types.h"
#include "visibility.h"

// How long a move's message waits for the game to handle it (see docs/windows.md for the choice).
constexpr unsigned cMOVE_ANSWER_MS = 2000;

// How a message sent to the game's window went.
enum class TSendResult : std::uint8_t {
  Handled,   // the window handled it
  NoAnswer,  // the window did not handle it within the bound, or the system knows it to be hung
  Refused,   // the system refused to deliver it (a window of a process with higher rights)
  Gone,      // there is no such window (any more)
};

// The game's window: look it up, measure it, copy it, click it.
class IGamePlatform {
 public:
  virtual ~IGamePlatform() = default;

  // The top-level window with exactly this title, of any window class; 0 when there is none.
  virtual TWindowHandle FindGameWindow(const std::wstring& title) = 0;

  // A visible top-level window of this window class, whatever its title; 0 when there is none
  // (the default: a platform that knows its window only by title). Asked only when no window has
  // the game's title.
  virtual TWindowHandle FindGameWindowOfClass(const std::wstring& /*className*/) { return 0; }

  // The window's client rectangle, (0, 0, width, height); the empty rectangle for handle 0
  // or for a handle that is no longer a window.
  virtual TRect GetGameClientRect(TWindowHandle window) = 0;

  // Copies the window's client area into picture, which the caller has already sized: pixel
  // (x, y) of the picture becomes pixel (x, y) of the client area. Pixels that the window does
  // not cover (handle 0, a window smaller than the picture) are left as they were.
  virtual void CaptureClientArea(TWindowHandle window, TPicture& picture) = 0;

  // A platform that already holds the window's client area as a picture may lend it, so that a
  // capture reads it where it is in place of a copy. The picture stays the platform's and shows
  // what it shows until the platform changes it. nullptr (the default): there is nothing to
  // lend, capture with CaptureClientArea.
  virtual const TPicture* LendClientArea(TWindowHandle /*window*/) { return nullptr; }

  // Whether the window's client area shows on the screen in full: inside the monitors and under
  // no other visible window that lies above it in the z-order. Hidden for handle 0 or a handle
  // that is no longer a window.
  virtual TClientVisibility GetClientVisibility(TWindowHandle window) = 0;

  // Delivers one message to the window and returns when the window has handled it, or when it
  // has not done so within the platform's bound (NoAnswer: the window may still handle it later),
  // or at once when the message cannot be delivered (Refused, Gone).
  virtual TSendResult SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                      std::uintptr_t lParam) = 0;

  // Leaves the message in the window's queue of sent messages, behind those already sent or
  // queued to it (and ahead of anything posted), and returns at once: Handled when it is queued
  // (the window handles it in its turn), Refused or Gone when it cannot be delivered. A sender
  // that queues a few messages and sends the last with SendGameMessage waits once for all of
  // them: when that returns Handled, the window has handled every one. The default sends it: a
  // game in memory handles it at once.
  virtual TSendResult QueueGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                       std::uintptr_t lParam) {
    return SendGameMessage(window, message, wParam, lParam);
  }
  // Leaves the message for the window to handle after everything already sent to it, and returns
  // at once. The default sends it: a game in memory answers at once anyway.
  virtual void PostGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::uintptr_t lParam) {
    SendGameMessage(window, message, wParam, lParam);
  }
};

// What starting the game needs: the system folder, a file test and the shell.
class ILauncherPlatform {
 public:
  virtual ~ILauncherPlatform() = default;

  // The Windows system folder without a trailing separator; false when it cannot be found.
  virtual bool GetSystemFolder(std::wstring& folder) = 0;

  // True when path names an existing file; false for a folder, a missing or an empty path.
  virtual bool FileExists(const std::wstring& path) = 0;

  // Asks the shell to open (start) the file in a normal, activated window; the result is not
  // reported.
  virtual void ShellOpen(const std::wstring& file) = 0;
};

// The platforms that a helper made with no arguments, and the launcher, use. Until the program
// installs its own, both are empty stand-ins: no window, no system folder, no file.
IGamePlatform& GamePlatform();
ILauncherPlatform& LauncherPlatform();
void SetGamePlatform(IGamePlatform* platform);          // nullptr restores the empty stand-in
void SetLauncherPlatform(ILauncherPlatform* platform);  // nullptr restores the empty stand-in
