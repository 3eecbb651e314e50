// A balloon tooltip that points at a control for a few seconds: the main window's way of saying
// how a search ended without growing. A comctl32 tooltip in tracking mode (Windows XP has them).
#pragma once

#include <windows.h>

#include <string>

namespace app {

class TBalloon {
 public:
  TBalloon() = default;
  ~TBalloon();
  TBalloon(const TBalloon&) = delete;
  TBalloon& operator=(const TBalloon&) = delete;

  // Shows text (UTF-16) under a title, with the warning icon or the information icon, its stem at
  // the middle of the bottom edge of target; hides it after shownMs milliseconds. Made on first use.
  void Show(HWND target, const std::wstring& title, const std::wstring& text, bool warning, UINT shownMs);
  // Hides it at once (it is a topmost window and may lie over the game).
  void Hide();
  bool Visible() const;
  HWND Handle() const { return FHandle; }

 private:
  static void CALLBACK HideLater(HWND window, UINT message, UINT_PTR id, DWORD time);
  bool Create(HWND owner);

  HWND FHandle = nullptr;
  HWND FOwner = nullptr;
  std::wstring FText;  // the tool's text, kept while it shows
};

}  // namespace app
