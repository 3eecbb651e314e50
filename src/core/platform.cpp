/*
 * Holds the process-wide platform pointers, which start on do-nothing objects and are never null,
 * so the two getters dereference them without a check. The setters store the pointer and take no
 * ownership, so an installed platform must outlive its use.
 */
#include "platform.h"

namespace {

class TNoGamePlatform final : public IGamePlatform {
 public:
  TWindowHandle FindGameWindow(const std::wstring&) override { return 0; }
  TRect GetGameClientRect(TWindowHandle) override { return TRect{}; }
  void CaptureClientArea(TWindowHandle, TPicture&) override {}
  TClientVisibility GetClientVisibility(TWindowHandle) override {
    TClientVisibility none;
    none.State = TVisibility::Hidden;
    return none;
  }
  // The inherited queue and post calls forward here, and SendEnd turns Gone into NoWindow.
  TSendResult SendGameMessage(TWindowHandle, std::uint32_t, std::uintptr_t, std::uintptr_t) override {
    return TSendResult::Gone;
  }
};

class TNoLauncherPlatform final : public ILauncherPlatform {
 public:
  // On false GetGameFileName returns an empty path, and StartGame stops at FileExists before it
  // reaches ShellOpen.
  bool GetSystemFolder(std::wstring&) override { return false; }
  bool FileExists(const std::wstring&) override { return false; }
  void ShellOpen(const std::wstring&) override {}
};

TNoGamePlatform gNoGamePlatform;
TNoLauncherPlatform gNoLauncherPlatform;
IGamePlatform* gGamePlatform = &gNoGamePlatform;
ILauncherPlatform* gLauncherPlatform = &gNoLauncherPlatform;

}  // namespace

IGamePlatform& GamePlatform() { return *gGamePlatform; }
ILauncherPlatform& LauncherPlatform() { return *gLauncherPlatform; }
void SetGamePlatform(IGamePlatform* platform) { gGamePlatform = platform ? platform : &gNoGamePlatform; }
void SetLauncherPlatform(ILauncherPlatform* platform) {
  gLauncherPlatform = platform ? platform : &gNoLauncherPlatform;
}
