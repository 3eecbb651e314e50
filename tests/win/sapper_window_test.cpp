// sapper.exe as a real window: started with a layout, found by its title, played with sent
// messages; its state file and its pixels follow the platform-free game step by step.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/draw.h"
#include "game/game.h"
#include "game/input.h"
#include "game/win32/sapper_res.h"
#include "win32/base/dib.h"
#include "win32/win_platform.h"

using namespace sapper;

namespace {

const wchar_t kTitle[] = L"\u0421\u0430\u043f\u0435\u0440";

std::wstring Folder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring s(path);
  return s.substr(0, s.find_last_of(L"\\/") + 1);
}

std::wstring TempPath(const std::wstring& name) {
  wchar_t dir[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + L"sapper_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
}

void WriteText(const std::wstring& path, const std::string& text) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
  CloseHandle(f);
}

bool ReadText(const std::wstring& path, std::string& text) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  text.clear();
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(f);
  return true;
}

// One sapper.exe process; killed if a test ends without closing it.
class TSapper {
 public:
  // Starts sapper.exe with args; stderr goes to errorFile when one is named.
  bool Start(const std::wstring& args, const std::wstring& errorFile = L"") {
    std::wstring exe = Folder() + L"sapper.exe";
    std::wstring line = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    HANDLE err = INVALID_HANDLE_VALUE;
    if (!errorFile.empty()) {
      SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
      err = CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
      si.dwFlags = STARTF_USESTDHANDLES;
      si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
      si.hStdOutput = err;
      si.hStdError = err;
    }
    const BOOL ok = CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, errorFile.empty() ? FALSE : TRUE, 0,
                                   nullptr, nullptr, &si, &FInfo);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    return ok != FALSE;
  }

  // The top-level window with the game's title that belongs to this process.
  HWND WaitForWindow() {
    WaitForInputIdle(FInfo.hProcess, 20000);  // started, drawn and waiting for input
    for (int i = 0; i < 400; ++i) {
      HWND found = nullptr;
      for (HWND w = FindWindowW(nullptr, kTitle); w; w = FindWindowExW(nullptr, w, nullptr, kTitle)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == FInfo.dwProcessId && IsWindowVisible(w)) found = w;
      }
      if (found) return found;
      if (WaitForSingleObject(FInfo.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
  }

  // The exit code once the process ends, or -1 if it runs on past the timeout.
  long WaitForExit(DWORD ms = 20000) {
    if (WaitForSingleObject(FInfo.hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(FInfo.hProcess, &code);
    return static_cast<long>(code);
  }

  ~TSapper() {
    if (!FInfo.hProcess) return;
    if (WaitForSingleObject(FInfo.hProcess, 0) != WAIT_OBJECT_0) {
      TerminateProcess(FInfo.hProcess, 99);
      WaitForSingleObject(FInfo.hProcess, 5000);
    }
    CloseHandle(FInfo.hProcess);
    CloseHandle(FInfo.hThread);
  }

 private:
  PROCESS_INFORMATION FInfo = {};
};

// The window's client area as a picture of 0x00BBGGRR values.
TPicture Capture(HWND window) {
  RECT rc = {};
  GetClientRect(window, &rc);
  const int w = rc.right, h = rc.bottom;
  TPicture picture(w, h);
  HDC dc = GetDC(window);
  HDC mem = CreateCompatibleDC(dc);
  BITMAPINFO info = win::TopDownDibInfo(w, h);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(mem, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* px = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < w * h; ++i) {
    const std::uint32_t c = px[i] & 0xFFFFFFu;
    picture.Data()[i] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | (c >> 16);
  }
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(window, dc);
  return picture;
}

// True when the capture is the game's picture at some reading of the timer up to 300 seconds on.
::testing::AssertionResult LooksLike(const TPicture& captured, const TGame& game) {
  TGame timed = game;
  TPicture drawn;
  for (int t = 0; t <= 300; ++t) {
    DrawGame(timed, TPressState{}, drawn);
    if (drawn == captured) return ::testing::AssertionSuccess();
    timed.Tick();
  }
  DrawGame(game, TPressState{}, drawn);
  if (drawn.Width() != captured.Width() || drawn.Height() != captured.Height())
    return ::testing::AssertionFailure() << "capture " << captured.Width() << "x" << captured.Height() << ", drawing "
                                         << drawn.Width() << "x" << drawn.Height();
  int differ = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < drawn.Height(); ++y)
    for (int x = 0; x < drawn.Width(); ++x)
      if (drawn.Pixel(x, y) != captured.Pixel(x, y) && differ++ == 0) firstX = x, firstY = y;
  return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << firstX << ", " << firstY
                                       << "): " << std::hex << captured.Pixel(firstX, firstY) << " instead of "
                                       << drawn.Pixel(firstX, firstY);
}

// LooksLike once the window has drawn itself for the first time: a window that has just become
// visible may not have painted yet (its client area then reads black), so the capture is taken
// again until it matches or timeoutMs have passed.
::testing::AssertionResult FirstDrawLooksLike(HWND window, const TGame& game, DWORD timeoutMs = 5000) {
  const DWORD start = GetTickCount();
  for (;;) {
    ::testing::AssertionResult result = LooksLike(Capture(window), game);
    if (result || GetTickCount() - start > timeoutMs) return result;
    Sleep(50);
  }
}

LPARAM CellPoint(int col, int row) { return MAKELPARAM(cBOARD_LEFT + 16 * col + 8, cBOARD_TOP + 16 * row + 8); }

std::string State(const std::wstring& path) {
  std::string text;
  EXPECT_TRUE(ReadText(path, text));
  return text;
}

// The closed cells in a state file's view.
int ClosedCells(const std::string& state) {
  const std::size_t view = state.find("view\n");
  if (view == std::string::npos) return -1;
  int n = 0;
  for (std::size_t i = view; i < state.size(); ++i) n += state[i] == '#';
  return n;
}

const std::vector<std::string> kLayout = {
    "*.*......", ".........", ".........", "......*..", ".........", ".........", ".........", ".........", "......*.*",
};

}  // namespace

TEST(SapperWindow, PlaysSentClicksAndDrawsThemBeforeReturning) {
  const std::wstring layoutFile = TempPath(L"layout.txt"), stateFile = TempPath(L"state.txt");
  std::string layoutText;
  for (const auto& row : kLayout) layoutText += row + "\r\n";
  WriteText(layoutFile, layoutText);
  DeleteFileW(stateFile.c_str());

  TSapper sapper;
  ASSERT_TRUE(sapper.Start(L"--layout \"" + layoutFile + L"\" --open 5,5 --state-file \"" + stateFile + L"\""));
  const HWND window = sapper.WaitForWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(FindWindowW(nullptr, kTitle), window);
  RECT rc = {};
  GetClientRect(window, &rc);
  EXPECT_EQ(rc.right, 170);
  EXPECT_EQ(rc.bottom, 212);

  TGame game = TGame::FromLayout(kLayout, true);
  game.Open(4, 4);
  EXPECT_EQ(State(stateFile), game.StateText());
  EXPECT_TRUE(FirstDrawLooksLike(window, game));

  // A flag, as the assistant sends it: right button down and up with MK_RBUTTON.
  SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, CellPoint(0, 0));
  SendMessageW(window, WM_RBUTTONUP, MK_RBUTTON, CellPoint(0, 0));
  game.CycleMark(0, 0);
  EXPECT_EQ(State(stateFile), game.StateText());
  EXPECT_TRUE(LooksLike(Capture(window), game));

  // A left click, MK_LBUTTON on both messages.
  ASSERT_EQ(game.View(7, 8), cvClosed);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(7, 8));
  SendMessageW(window, WM_LBUTTONUP, MK_LBUTTON, CellPoint(7, 8));
  game.Open(7, 8);
  ASSERT_EQ(game.View(7, 8), TCellView('2'));
  EXPECT_EQ(State(stateFile), game.StateText());
  EXPECT_TRUE(LooksLike(Capture(window), game));

  // Both buttons on a satisfied number.
  SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, CellPoint(2, 0));
  SendMessageW(window, WM_RBUTTONUP, 0, CellPoint(2, 0));
  game.CycleMark(2, 0);
  ASSERT_EQ(game.View(1, 1), TCellView('2'));
  ASSERT_EQ(game.View(1, 0), cvClosed);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(1, 1));
  SendMessageW(window, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, CellPoint(1, 1));
  SendMessageW(window, WM_RBUTTONUP, MK_LBUTTON, CellPoint(1, 1));
  SendMessageW(window, WM_LBUTTONUP, 0, CellPoint(1, 1));
  game.Chord(1, 1);
  ASSERT_EQ(game.View(1, 0), TCellView('2'));
  EXPECT_EQ(State(stateFile), game.StateText());
  EXPECT_TRUE(LooksLike(Capture(window), game));

  ASSERT_EQ(game.Status(), TGameStatus::Won);

  // The face starts a new game with the same layout.
  const TRect face = FaceButtonRect(9);
  const LPARAM onFace = MAKELPARAM(face.Left + 12, face.Top + 12);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, onFace);
  SendMessageW(window, WM_LBUTTONUP, 0, onFace);
  game.NewGame();
  EXPECT_EQ(State(stateFile), game.StateText());
  EXPECT_TRUE(LooksLike(Capture(window), game));

  // A mine after the first click: the game is lost and shows it.
  for (int col : {4, 0}) {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(col, col));
    SendMessageW(window, WM_LBUTTONUP, MK_LBUTTON, CellPoint(col, col));
    game.Open(col, col);
  }
  ASSERT_EQ(game.Status(), TGameStatus::Lost);
  EXPECT_EQ(State(stateFile), game.StateText());
  EXPECT_TRUE(LooksLike(Capture(window), game));

  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sapper.WaitForExit(), 0);
  DeleteFileW(layoutFile.c_str());
  DeleteFileW(stateFile.c_str());
}

// A player's batch: every message queued without waiting but the last button-up, which is sent.
// When that send returns, the window shows every click of the batch and the state file holds it;
// with --stats the file's last line counts the messages.
TEST(SapperWindow, AQueuedBatchIsOnTheScreenAndInTheFileWhenTheLastSendReturns) {
  const std::wstring layoutFile = TempPath(L"batch-layout.txt"), stateFile = TempPath(L"batch.txt");
  std::string layoutText;
  for (const auto& row : kLayout) layoutText += row + "\r\n";
  WriteText(layoutFile, layoutText);
  TSapper sapper;
  ASSERT_TRUE(sapper.Start(L"--layout \"" + layoutFile + L"\" --open 5,5 --stats --state-file \"" + stateFile + L"\""));
  const HWND window = sapper.WaitForWindow();
  ASSERT_NE(window, nullptr);
  TGame game = TGame::FromLayout(kLayout, true);
  game.Open(4, 4);
  ASSERT_TRUE(FirstDrawLooksLike(window, game));

  win::TWinGamePlatform platform;
  const TWindowHandle handle = win::FromHWND(window);
  // Two flags, a click on an open cell and one on a closed safe cell (of the two left: the game
  // goes on), then the last one's release sent.
  const std::vector<std::pair<int, int>> flags = {{0, 0}, {2, 0}};
  std::vector<std::pair<int, int>> opens = {{4, 4}};
  for (int r = 8; r >= 0 && opens.size() < 2; --r)
    for (int c = 0; c < 9 && opens.size() < 2; ++c)
      if (game.View(c, r) == cvClosed && !game.IsMine(c, r)) opens.emplace_back(c, r);
  ASSERT_EQ(opens.size(), 2u);
  for (const auto& [c, r] : flags) {
    EXPECT_EQ(platform.QueueGameMessage(handle, WM_RBUTTONDOWN, MK_RBUTTON, CellPoint(c, r)), TSendResult::Handled);
    EXPECT_EQ(platform.QueueGameMessage(handle, WM_RBUTTONUP, MK_RBUTTON, CellPoint(c, r)), TSendResult::Handled);
    game.CycleMark(c, r);
  }
  for (std::size_t i = 0; i < opens.size(); ++i) {
    const auto [c, r] = opens[i];
    EXPECT_EQ(platform.QueueGameMessage(handle, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(c, r)), TSendResult::Handled);
    const TSendResult up = i + 1 < opens.size()
                               ? platform.QueueGameMessage(handle, WM_LBUTTONUP, MK_LBUTTON, CellPoint(c, r))
                               : platform.SendGameMessage(handle, WM_LBUTTONUP, MK_LBUTTON, CellPoint(c, r));
    EXPECT_EQ(up, TSendResult::Handled);
    game.Open(c, r);
  }
  ASSERT_EQ(game.Status(), TGameStatus::Playing);
  // No wait here: both must already be so.
  const std::string state = State(stateFile);
  EXPECT_TRUE(LooksLike(Capture(window), game));
  ASSERT_EQ(state.compare(0, game.StateText().size(), game.StateText()), 0) << state;
  const std::string stats = state.substr(game.StateText().size());
  EXPECT_EQ(stats.compare(0, 34, "stats messages 8 clicks 4 settles "), 0) << stats;

  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sapper.WaitForExit(), 0);
  DeleteFileW(layoutFile.c_str());
  DeleteFileW(stateFile.c_str());
}

TEST(SapperWindow, SameSeedSameMines) {
  const std::wstring stateFile = TempPath(L"seed.txt");
  TSapper sapper;
  ASSERT_TRUE(sapper.Start(L"--level expert --seed 5 --open 15,8 --marks off --state-file \"" + stateFile + L"\""));
  const HWND window = sapper.WaitForWindow();
  ASSERT_NE(window, nullptr);
  RECT rc = {};
  GetClientRect(window, &rc);
  EXPECT_EQ(rc.right, ClientWidth(30));
  EXPECT_EQ(rc.bottom, ClientHeight(16));
  TGameConfig expert = TGameConfig::ForLevel(TLevel::Expert);
  expert.Marks = false;
  TGame game(expert, 5);
  game.Open(14, 7);
  EXPECT_EQ(State(stateFile), game.StateText());
  EXPECT_TRUE(FirstDrawLooksLike(window, game));
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(sapper.WaitForExit(), 0);
  DeleteFileW(stateFile.c_str());
}

TEST(SapperWindow, MenuCommandsChangeTheLevelAndTheWindowFitsIt) {
  const std::wstring stateFile = TempPath(L"menu.txt");
  TSapper sapper;
  ASSERT_TRUE(sapper.Start(L"--size 12x10 --mines 20 --seed 3 --state-file \"" + stateFile + L"\""));
  const HWND window = sapper.WaitForWindow();
  ASSERT_NE(window, nullptr);
  struct Step {
    UINT Command;
    int Width, Height, Mines;
  } steps[] = {{IDM_EXPERT, 30, 16, 99}, {IDM_BEGINNER, 9, 9, 10}, {IDM_INTERMEDIATE, 16, 16, 40}};
  for (const Step& step : steps) {
    SendMessageW(window, WM_COMMAND, step.Command, 0);
    RECT rc = {};
    GetClientRect(window, &rc);
    EXPECT_EQ(rc.right, ClientWidth(step.Width));
    EXPECT_EQ(rc.bottom, ClientHeight(step.Height));
    const std::string state = State(stateFile);
    EXPECT_EQ(state.rfind("status playing\nsize " + std::to_string(step.Width) + " " + std::to_string(step.Height) +
                              "\nmines " + std::to_string(step.Mines) + "\n",
                          0),
              0u)
        << state;
    EXPECT_EQ(Capture(window).Pixel(ClientWidth(step.Width) / 2, 20), 0x00FFFFu);
  }
  // F2 starts a new game: the opened cell closes again.
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(3, 3));
  SendMessageW(window, WM_LBUTTONUP, 0, CellPoint(3, 3));
  EXPECT_LT(ClosedCells(State(stateFile)), 256);
  SendMessageW(window, WM_KEYDOWN, VK_F2, 0);
  EXPECT_EQ(ClosedCells(State(stateFile)), 256);
  // Marks off: a flag goes straight back to closed.
  SendMessageW(window, WM_COMMAND, IDM_MARKS, 0);
  for (int i = 0; i < 2; ++i) {
    SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, CellPoint(0, 0));
    SendMessageW(window, WM_RBUTTONUP, 0, CellPoint(0, 0));
  }
  EXPECT_EQ(ClosedCells(State(stateFile)), 256);
  SendMessageW(window, WM_COMMAND, IDM_EXIT, 0);
  EXPECT_EQ(sapper.WaitForExit(), 0);
  DeleteFileW(stateFile.c_str());
}

TEST(SapperWindow, BadOptionsStopWithOneLineAndCode2) {
  const std::wstring errorFile = TempPath(L"stderr.txt"), stateFile = TempPath(L"never.txt");
  const std::wstring cases[] = {
      L"--level hard --state-file \"" + stateFile + L"\"",
      L"--layout \"" + TempPath(L"missing.txt") + L"\" --state-file \"" + stateFile + L"\"",
      L"--open 10,1 --state-file \"" + stateFile + L"\"",
      L"--bogus",
  };
  for (const std::wstring& args : cases) {
    DeleteFileW(stateFile.c_str());
    TSapper sapper;
    ASSERT_TRUE(sapper.Start(args, errorFile));
    EXPECT_EQ(sapper.WaitForExit(), 2);
    std::string text;
    ASSERT_TRUE(ReadText(errorFile, text));
    EXPECT_EQ(text.rfind("sapper: ", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    EXPECT_EQ(GetFileAttributesW(stateFile.c_str()), INVALID_FILE_ATTRIBUTES) << "a state file was written";
  }
  DeleteFileW(errorFile.c_str());
}
