// Starting the game: winmine.exe from the Windows system folder, through the shell. Static:
// none of it needs a helper.
#include "prj_class.h"

bool THelper::IsGameExists(const std::wstring& FileName) { return LauncherPlatform().FileExists(FileName); }

std::wstring THelper::GetGameFileName() {
  std::wstring folder;
  if (!LauncherPlatform().GetSystemFolder(folder)) return std::wstring();
  return folder + L"\\" + GameExeName;
}

void THelper::StartGame() {
  const std::wstring FileName = GetGameFileName();
  if (!IsGameExists(FileName)) return;
  LauncherPlatform().ShellOpen(FileName);
}
