// tarvinok.exe as the user meets it: started as its own process, its window found by caption.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/picture_draw.h"
#include "core/picture.h"
#include "win32/base/dib.h"
#include "win32/base/scoped.h"
#include "win32/base/utf16.h"

namespace {

const wchar_t kCaption[] = L"\u0422\u0430\u0440\u0432\u0438\u043d\u043e\u043a";  // "Тарвинок"
const wchar_t kGameHint[] =
    L"\u0417\u0430\u043f\u0443\u0441\u043a \u0438\u0433\u0440\u044b \"\u0421\u0430\u043f\u0435\u0440\"";  // Запуск игры
                                                                                                          // "Сапер"
// The search picture's hint names the global keys of the menu's items, one a line.
const std::wstring kSearchHint = win::Widen(
    "Искать мины: Ctrl+Alt+S\r\nВсе доказанные ходы: Ctrl+Alt+D\r\nИграть до конца: Ctrl+Alt+F\r\n"
    "Подсказка: Ctrl+Alt+H");

struct TRunning {
  PROCESS_INFORMATION Process{};
  HWND Window = nullptr;
};

struct TFindWindow {
  DWORD Pid;
  HWND Found;
};

// The top-level window of process pid captioned "Тарвинок".
HWND FindMainWindow(DWORD pid) {
  TFindWindow find{pid, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM param) CALLBACK -> BOOL {
        auto* f = reinterpret_cast<TFindWindow*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t text[64] = {};
        GetWindowTextW(hwnd, text, 64);
        if (owner == f->Pid && std::wstring(text) == kCaption && IsWindowVisible(hwnd)) {
          f->Found = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.Found;
}

bool Start(TRunning& running) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  wchar_t command[] = L"tarvinok.exe";
  if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &running.Process))
    return false;
  WaitForInputIdle(running.Process.hProcess, 20000);
  for (int i = 0; i < 400 && !running.Window; ++i) {
    running.Window = FindMainWindow(running.Process.dwProcessId);
    if (!running.Window) Sleep(50);
  }
  Sleep(300);  // first paint
  return running.Window != nullptr;
}

// Closes the window and returns the exit code; kills the process if it does not end.
DWORD Stop(TRunning& running) {
  DWORD code = STILL_ACTIVE;
  if (!running.Process.hProcess) return code;
  if (running.Window && IsWindow(running.Window)) PostMessageW(running.Window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(running.Process.hProcess, 15000) != WAIT_OBJECT_0)
    TerminateProcess(running.Process.hProcess, 99);
  GetExitCodeProcess(running.Process.hProcess, &code);
  CloseHandle(running.Process.hProcess);
  CloseHandle(running.Process.hThread);
  running = TRunning{};
  return code;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND hwnd, LPARAM param) CALLBACK -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// The child at client position (x, y) of the window, with its client-relative rectangle.
HWND ChildWithRect(HWND parent, RECT& rect, int index) {
  std::vector<HWND> children = Children(parent);
  if (index >= static_cast<int>(children.size())) return nullptr;
  HWND child = children[index];
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return child;
}

// Top-level windows of a process other than its main window and its tooltips (an error box
// would be one).
int OtherWindows(DWORD pid, HWND main) {
  struct TCount {
    DWORD Pid;
    HWND Main;
    int Count;
  } count{pid, main, 0};
  EnumWindows(
      [](HWND hwnd, LPARAM param) CALLBACK -> BOOL {
        auto* c = reinterpret_cast<TCount*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t cls[64] = {};
        GetClassNameW(hwnd, cls, 64);
        if (owner == c->Pid && hwnd != c->Main && IsWindowVisible(hwnd) && std::wstring(cls) != TOOLTIPS_CLASSW)
          ++c->Count;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count.Count;
}

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetCursorPos(0, 0);  // keep tooltips away from the pictures
    started_ = Start(app_);
  }
  static void TearDownTestSuite() { Stop(app_); }
  void SetUp() override {
    ASSERT_TRUE(started_) << "tarvinok.exe did not show its window";
    ASSERT_TRUE(IsWindow(app_.Window));
  }
  static TRunning app_;
  static bool started_;
};
TRunning MainWindowTest::app_;
bool MainWindowTest::started_ = false;

TEST_F(MainWindowTest, FixedDialogFrameWithCaptionAndCloseBoxOnly) {
  HWND w = app_.Window;
  wchar_t text[64] = {};
  GetWindowTextW(w, text, 64);
  EXPECT_EQ(std::wstring(text), kCaption);
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right - client.left, 128);
  EXPECT_EQ(client.bottom - client.top, 64);
  const LONG style = GetWindowLongW(w, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_CHILD);
  // Its own taskbar button: an unowned window that asks for one.
  EXPECT_TRUE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
  // Nothing to size on the system menu.
  HMENU menu = GetSystemMenu(w, FALSE);
  if (menu) {
    const UINT size = GetMenuState(menu, SC_SIZE, MF_BYCOMMAND);
    EXPECT_TRUE(size == static_cast<UINT>(-1) || (size & (MF_GRAYED | MF_DISABLED))) << size;
  }
}

TEST_F(MainWindowTest, CentredOnTheScreen) {
  RECT r{};
  GetWindowRect(app_.Window, &r);
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_LE(std::abs((r.left + r.right) - screenW), 1) << r.left << " " << r.right;
  EXPECT_LE(std::abs((r.top + r.bottom) - screenH), 1) << r.top << " " << r.bottom;
}

TEST_F(MainWindowTest, TwoPicturesAtTheirPlaces) {
  std::vector<HWND> children = Children(app_.Window);
  ASSERT_EQ(children.size(), 2u);
  std::set<std::vector<LONG>> places;
  for (HWND child : children) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, app_.Window, reinterpret_cast<POINT*>(&r), 2);
    places.insert({r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
  EXPECT_EQ(places, (std::set<std::vector<LONG>>{{8, 8, 48, 48}, {70, 8, 48, 48}}));
}

// Reads the tooltips of the window through memory in its process: the tool messages carry
// pointers, which the system does not carry across processes.
std::vector<std::pair<HWND, std::wstring>> ToolTexts(HWND tooltip, DWORD pid) {
  std::vector<std::pair<HWND, std::wstring>> tools;
  HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE, pid);
  if (!process) return tools;
  const SIZE_T kBytes = 8192;
  auto* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, kBytes, MEM_COMMIT, PAGE_READWRITE));
  if (remote) {
    auto* remoteText = reinterpret_cast<wchar_t*>(remote + 1024);
    const int count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      TOOLINFOW tool{};
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      WriteProcessMemory(process, remote, &tool, sizeof(tool), nullptr);
      if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(remote))) continue;
      ReadProcessMemory(process, remote, &tool, sizeof(tool), nullptr);
      tool.lpszText = remoteText;
      WriteProcessMemory(process, remote, &tool, sizeof(tool), nullptr);
      const wchar_t zeros[256] = {};
      WriteProcessMemory(process, remoteText, zeros, sizeof(zeros), nullptr);
      SendMessageW(tooltip, TTM_GETTEXTW, 255, reinterpret_cast<LPARAM>(remote));
      wchar_t text[256] = {};
      ReadProcessMemory(process, remoteText, text, sizeof(text) - sizeof(wchar_t), nullptr);
      tools.emplace_back(reinterpret_cast<HWND>(tool.uId), std::wstring(text));
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return tools;
}

TEST_F(MainWindowTest, TooltipsNameEachPicture) {
  // The tooltip control belongs to the main window.
  HWND tooltip = nullptr;
  struct TFind {
    HWND Owner;
    HWND Found;
  } find{app_.Window, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM param) CALLBACK -> BOOL {
        auto* f = reinterpret_cast<TFind*>(param);
        wchar_t cls[64] = {};
        GetClassNameW(hwnd, cls, 64);
        if (std::wstring(cls) == TOOLTIPS_CLASSW && GetWindow(hwnd, GW_OWNER) == f->Owner) f->Found = hwnd;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  tooltip = find.Found;
  ASSERT_NE(tooltip, nullptr);

  const auto tools = ToolTexts(tooltip, app_.Process.dwProcessId);
  ASSERT_EQ(tools.size(), 2u);
  for (const auto& tool : tools) {
    RECT r{};
    GetWindowRect(tool.first, &r);
    MapWindowPoints(nullptr, app_.Window, reinterpret_cast<POINT*>(&r), 2);
    if (r.left == 8) EXPECT_EQ(tool.second, kGameHint);
    else if (r.left == 70) EXPECT_EQ(tool.second, kSearchHint);
    else ADD_FAILURE() << "a tool for a control at x = " << r.left;
  }
}

// The pictures as drawn on the screen: the launch picture unscaled, the search picture scaled,
// both with their lower-left colour showing the window colour. The expected pixels are the
// program's own bitmaps drawn by the same rules.
TPicture FromResource(HMODULE module, const wchar_t* name) {
  win::TScopedBitmap bitmap(static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap) return TPicture();
  BITMAP info{};
  GetObjectW(bitmap.Get(), sizeof(info), &info);
  BITMAPINFO request = win::TopDownDibInfo(info.bmWidth, info.bmHeight);
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(info.bmWidth) * info.bmHeight);
  win::TScopedGetDC screen(nullptr);
  GetDIBits(screen.Get(), bitmap.Get(), 0, info.bmHeight, bits.data(), &request, DIB_RGB_COLORS);
  TPicture picture(info.bmWidth, info.bmHeight);
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) picture.SetPixel(x, y, win::ColorFromDibPixel(bits[y * info.bmWidth + x]));
  return picture;
}

TPicture ScreenPixels(HWND window, int x, int y, int w, int h) {
  POINT origin{x, y};
  ClientToScreen(window, &origin);
  TPicture picture(w, h);
  win::TScopedGetDC screen(nullptr);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) picture.SetPixel(i, j, GetPixel(screen.Get(), origin.x + i, origin.y + j) & 0xFFFFFF);
  return picture;
}

TEST_F(MainWindowTest, PicturesDrawnUnscaledAndScaledWithTransparency) {
  HMODULE module = LoadLibraryExW(L"tarvinok.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  const TPicture game = FromResource(module, L"IMGSTARTGAME");
  const TPicture search = FromResource(module, L"IMGSTARTHELPER");
  FreeLibrary(module);
  ASSERT_EQ(game.Width(), 48);
  ASSERT_EQ(search.Width(), 100);
  ASSERT_EQ(game.Pixel(0, 47), 0x000000u);    // black is the launch picture's transparent colour
  ASSERT_EQ(search.Pixel(0, 99), 0x404040u);  // grey 64 the search picture's

  SetForegroundWindow(app_.Window);
  RedrawWindow(app_.Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(300);
  const TColor face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
  app::TDrawOptions options;
  options.Transparent = true;
  options.Background = face;
  const TPicture shownGame = ScreenPixels(app_.Window, 8, 8, 48, 48);
  EXPECT_TRUE(shownGame == app::DrawPicture(game, 48, 48, options)) << "the launch picture differs";
  EXPECT_EQ(shownGame.Pixel(0, 47), face);
  EXPECT_EQ(shownGame.Pixel(24, 24), game.Pixel(24, 24));  // unscaled
  options.Stretch = true;
  const TPicture shownSearch = ScreenPixels(app_.Window, 70, 8, 48, 48);
  EXPECT_TRUE(shownSearch == app::DrawPicture(search, 48, 48, options)) << "the search picture differs";
  EXPECT_EQ(shownSearch.Pixel(0, 47), face);
  // The margins around the pictures show the window colour.
  EXPECT_EQ(ScreenPixels(app_.Window, 62, 30, 1, 1).Pixel(0, 0), face);
}

TEST_F(MainWindowTest, ClicksWithoutAGameChangeNothingAndTheWindowStaysResponsive) {
  RECT r{};
  HWND launch = nullptr, search = nullptr;
  for (int i = 0; i < 2; ++i) {
    HWND child = ChildWithRect(app_.Window, r, i);
    (r.left == 8 ? launch : search) = child;
  }
  ASSERT_NE(launch, nullptr);
  ASSERT_NE(search, nullptr);
  const struct {
    HWND target;
    int x, y;
  } clicks[] = {{search, 20, 20}, {launch, 20, 20}, {app_.Window, 62, 30}, {app_.Window, 4, 60}};
  for (const auto& click : clicks) {
    PostMessageW(click.target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
    PostMessageW(click.target, WM_LBUTTONUP, 0, MAKELPARAM(click.x, click.y));
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(app_.Window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result))
        << "the window stopped answering";
    Sleep(200);
    EXPECT_TRUE(IsWindow(app_.Window));
    EXPECT_EQ(WaitForSingleObject(app_.Process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(OtherWindows(app_.Process.dwProcessId, app_.Window), 0) << "a window (an error box?) appeared";
    EXPECT_EQ(FindWindowW(nullptr, L"\u0421\u0430\u043f\u0435\u0440"), nullptr);
  }
}

TEST(MainWindowLifetime, ClosingTheWindowEndsTheProcessWithCodeZero) {
  TRunning running;
  ASSERT_TRUE(Start(running));
  PostMessageW(running.Window, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(running.Process.hProcess, 15000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD code = 1234;
  GetExitCodeProcess(running.Process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(running.Process.hProcess);
  CloseHandle(running.Process.hThread);
}

}  // namespace
