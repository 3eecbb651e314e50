/*
 * Keeps one global object that carries the program from start to exit. Its constructor takes the
 * title from the executable's name, Initialize sets up common controls and icons, and Run shows
 * the main form and pumps this thread's messages. The main form, when its window exists, also owns
 * the error box.
 */
#include "app/application.h"

#include <commctrl.h>

#include <algorithm>

#include "app/window_base.h"
#include "win32/base/utf16.h"

namespace app {

TApplication Application;

TApplication::TApplication() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A failed call gives n = 0, so the title stays empty; C:\a\tool.v2.exe gives tool.v2, as only
  // the last extension goes.
  std::wstring name(path, std::min<DWORD>(n, MAX_PATH));
  const std::size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  Title = name;
}

// Clears the list while the other members still exist.
TApplication::~TApplication() { FForms.clear(); }

void TApplication::Initialize() {
  if (FInitialized) return;
  FInitialized = true;
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES;
  ::InitCommonControlsEx(&controls);
  FIcon.Reset(static_cast<HICON>(::LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                              ::GetSystemMetrics(SM_CYICON), 0)));
  FSmallIcon.Reset(static_cast<HICON>(::LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                   ::GetSystemMetrics(SM_CYSMICON), 0)));
}

void TApplication::Run() {
  if (!FMainForm) return;
  FMainForm->Show();
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 on error; both end the loop.
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

void TApplication::HandleException(const std::exception* error) {
  const std::wstring text = error ? win::Widen(error->what()) : std::wstring(L"Unknown exception");
  HWND owner = FMainForm && ::IsWindow(FMainForm->Handle()) ? FMainForm->Handle() : nullptr;
  ::MessageBoxW(owner, text.c_str(), Title.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace app
