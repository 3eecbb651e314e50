// Tells a global key's press from the repeats of a key held down. Where the system cannot be
// asked for one WM_HOTKEY per press (before Windows 7, and under Wine, which takes MOD_NOREPEAT
// and still sends one per repeat), every repeat would stop the player that the press started, and
// the next one start it again on the board it left. Platform-free: the window says, for each
// WM_HOTKEY and whenever it looks, whether the key is down.
#pragma once

namespace app {

class THeldKeyFilter {
 public:
  // A WM_HOTKEY of key id came, the key being down or already up now. True for a press to act
  // on; false for a repeat: the key that was down at its last press, down again, and not seen
  // up since.
  bool Press(int id, bool down) {
    if (down && id == FHeld) return false;
    FHeld = down ? id : 0;
    return true;
  }
  // The held key, looked at now: up lets its next WM_HOTKEY be a press again.
  void Seen(bool down) {
    if (!down) FHeld = 0;
  }
  // The key held since its last press, 0 for none: the one to look at.
  int Held() const { return FHeld; }

 private:
  int FHeld = 0;
};

}  // namespace app
