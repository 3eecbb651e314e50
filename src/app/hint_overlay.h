// The hint's window: the marks laid over the game's client area. It never takes the player's
// clicks or the focus: a layered window whose key colour (cHINT_KEY) shows what lies under it,
// transparent to the mouse (WS_EX_TRANSPARENT), topmost, never activated, not on the taskbar;
// all of it exists on Windows XP. The marks go away when the player presses a mouse button or a
// key (low-level hooks, while they show), when the game window moves, changes size, is covered
// or goes, and after cSHOWN_MS.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/picture.h"

namespace app {

struct TWindowDispatch;

class THintOverlay {
 public:
  // How long the marks stay at most: time to look at them and play a few of the cells.
  static constexpr DWORD cSHOWN_MS = 15000;
  // How long after the marks were hidden a read still makes sure that the screen no longer shows
  // them (see Hide).
  static constexpr DWORD cGONE_MS = 2000;

  THintOverlay() = default;
  ~THintOverlay();
  THintOverlay(const THintOverlay&) = delete;
  THintOverlay& operator=(const THintOverlay&) = delete;

  // Shows picture (the client area's size; cHINT_KEY where nothing is drawn) over the client area
  // of game; false when the window cannot be made.
  bool Show(HWND game, const TPicture& picture);
  // Removes the marks. Where they lay over the game, the game draws that part again; with
  // forRead, this waits (half a second at most) until the game has no part left to draw and a
  // copy of its client area no longer shows the marks, so that a read that follows copies the
  // game's own pixels; also when the marks went a moment before (cGONE_MS) by another way.
  void Hide(bool forRead = false);
  bool Shown() const;
  HWND Handle() const { return FHandle; }

 private:
  friend struct TWindowDispatch;
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK KeyHook(int code, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool Create();
  // The timer's check: the game window as it was, in full view, within the time.
  bool StillFits() const;
  // A press of the player's: the marks go, by a message to the window (a hook does no work).
  void Dismiss();

  HWND FHandle = nullptr;
  HWND FGame = nullptr;
  RECT FClient{};  // the game's client area on the screen when the marks were shown
  DWORD FShownAt = 0;
  DWORD FHiddenAt = 0;
  std::uint32_t FSerial = 0;  // counts the showings: a press that came before one does not hide it
  HHOOK FMouse = nullptr, FKeys = nullptr;
  bool FHeld[256] = {};  // keys down when the marks appeared: their repeats are no new press
  TPicture FPicture;     // the marks shown last, until a read has made sure that they are gone
  std::vector<std::uint32_t> FBits;
};

}  // namespace app
