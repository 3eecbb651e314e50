// sapper.exe: the stand-in game's window. It draws every change before it returns from the
// message that caused it, so that a capture taken right after SendMessageW sees the new board;
// as the real game does, it paints only what changed (the cells, the counter, the face).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_window.h"
#include "game/draw.h"
#include "game/game.h"
#include "game/input.h"
#include "game/options.h"
#include "game/win32/sapper_res.h"
#include "win32/base/dib.h"
#include "win32/base/scoped.h"
#include "win32/base/utf16.h"

using namespace sapper;
using win::Widen;

namespace {

// The game's own window class, so that the assistant finds the window under any title.
const wchar_t* const kClassName = cGAME_CLASS;
const DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const UINT_PTR kTimerId = 1;
// Settles a click that nobody waited for, when no click a sender waits for came within this time.
const UINT_PTR kSettleTimerId = 2;
const UINT kSettleAfterMs = 30;

// What the mouse buttons' messages cost the window, for --stats: how many it took, how many of
// them pressed a button, how often their drawing was handed to the screen (settled), how often the
// state file was written (the first time at start), and the time spent on them, of which drawing
// and writing the state file.
struct TInputStats {
  long long Messages = 0, Clicks = 0, Settles = 0, Writes = 0;
  double HandledUs = 0, DrawnUs = 0, FileUs = 0;
};

struct TApp {
  std::unique_ptr<TGame> Game;
  std::unique_ptr<TGameInput> Input;
  std::wstring StateFile;
  bool Stats = false;
  TInputStats Cost;
  double TicksPerUs = 1;
  std::uint64_t NextSeed = 0;
  HWND Window = nullptr;
  HMENU GameMenu = nullptr;
  TPicture Shown;  // what the window shows: the last picture painted
  TPicture Next;   // the picture drawn for the next paint
  std::vector<std::uint32_t> Bits;
  std::string Written;       // the game's state as the state file last took it
  bool Unsettled = false;    // painted, not yet handed to the screen
  bool SettleTimer = false;  // kSettleTimerId runs
};

TApp g;

// A one-line error: on stderr when there is one (redirected or the parent's console), else in a
// message box; then exit code 2.
[[noreturn]] void Fail(const std::string& message) {
  const std::string line = "sapper: " + message + "\n";
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  bool written = false;
  DWORD done = 0;
  if (err != nullptr && err != INVALID_HANDLE_VALUE)
    written = WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &done, nullptr) != FALSE;
  if (!written && AttachConsole(ATTACH_PARENT_PROCESS)) {
    const win::TScopedHandle console(
        CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (console) {
      const std::wstring wide = Widen(line);
      written = WriteConsoleW(console.Get(), wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr) != FALSE;
    }
  }
  if (!written) MessageBoxW(nullptr, Widen(message).c_str(), cGAME_TITLE, MB_OK | MB_ICONERROR);
  ExitProcess(2);
}

bool ReadWholeFile(const std::wstring& path, std::string& text) {
  const win::TScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  text.clear();
  char buffer[4096];
  DWORD got = 0;
  bool ok = true;
  while (true) {
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    text.append(buffer, got);
    if (text.size() > (1u << 20)) {
      ok = false;
      break;
    }
  }
  return ok;
}

double NowUs() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / g.TicksPerUs;
}

// The line that --stats adds to the state file.
std::string StatsLine() {
  const auto us = [](double v) { return std::to_string(static_cast<long long>(v)); };
  return "stats messages " + std::to_string(g.Cost.Messages) + " clicks " + std::to_string(g.Cost.Clicks) +
         " settles " + std::to_string(g.Cost.Settles) + " writes " + std::to_string(g.Cost.Writes) + " handled-us " +
         us(g.Cost.HandledUs) + " drawn-us " + us(g.Cost.DrawnUs) + " file-us " + us(g.Cost.FileUs) + "\n";
}

// Writes the state file whole under a temporary name, then puts it in place in one step; not
// when the game's state is the one the file already holds (a button-down that only shows the
// cell held, a click on an open cell).
bool WriteState() {
  if (g.StateFile.empty()) return true;
  std::string text = g.Game->StateText();
  if (text == g.Written) return true;
  g.Written = text;
  ++g.Cost.Writes;
  if (g.Stats) text += StatsLine();
  const std::wstring temp = g.StateFile + L".tmp";
  win::TScopedHandle file(
      CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD done = 0;
  const bool written =
      WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &done, nullptr) && done == text.size();
  file.Reset();  // closed before it is moved into place
  if (!written) {
    DeleteFileW(temp.c_str());
    g.Written.clear();
    return false;
  }
  // A reader that holds the file open without FILE_SHARE_DELETE makes the move fail for a moment.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (MoveFileExW(temp.c_str(), g.StateFile.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    Sleep(5);
  }
  DeleteFileW(temp.c_str());
  g.Written.clear();
  return false;
}

void Paint(HDC dc) {
  DrawGame(*g.Game, g.Input->Press(), g.Shown);
  win::PaintPicture(dc, g.Shown, g.Bits);
}

// Paints now, not at the next WM_PAINT: only the parts of the picture that changed. The drawing
// reaches the screen at the next Settle.
void PaintChanges() {
  const win::TScopedGetDC dc(g.Window);
  if (!dc) return;
  DrawGame(*g.Game, g.Input->Press(), g.Next);
  const std::vector<TRect> areas = ChangedAreas(g.Shown, g.Next);
  if (areas.empty()) return;  // nothing looks different
  for (const TRect& area : areas) win::PaintPictureArea(dc.Get(), g.Next, area, g.Bits);
  std::swap(g.Shown, g.Next);
  g.Unsettled = true;
}

// Puts what was painted on the screen and the game's state in its file, before the message being
// handled returns. cost, where given, takes the time (the input's, for --stats).
void Settle(TInputStats* cost) {
  // Part of the window waits for WM_PAINT (it was uncovered, say): the whole is painted now.
  if (GetUpdateRect(g.Window, nullptr, FALSE)) {
    {
      const win::TScopedGetDC dc(g.Window);
      if (dc) Paint(dc.Get());
    }
    ValidateRect(g.Window, nullptr);
    g.Unsettled = true;
  }
  if (g.Unsettled) {
    g.Unsettled = false;
    if (cost) ++cost->Settles;
    const double start = NowUs();
    GdiFlush();
    // Wine keeps a window's drawing in a buffer of the process and hands it to the display when
    // the thread next looks for input; reading a key state does that here, so that a capture
    // taken as soon as this message returns already sees the new board. On Windows it changes
    // nothing.
    GetAsyncKeyState(VK_LBUTTON);
    // Handing it over only queues the pixels for the X server, which may still serve another
    // program's capture first. Reading one pixel of the screen waits for the server to answer,
    // and it answers only after it has drawn what this program sent before.
    const win::TScopedGetDC screen(nullptr);
    if (screen) GetPixel(screen.Get(), 0, 0);
    const double took = NowUs() - start;
    if (cost) cost->DrawnUs += took, cost->HandledUs += took;
  }
  // The time of this write itself reaches the file with the next one.
  const double start = NowUs();
  WriteState();
  const double took = NowUs() - start;
  if (cost) cost->FileUs += took, cost->HandledUs += took;
}

// Draws now and settles: for everything but the mouse buttons.
void Redraw() {
  PaintChanges();
  Settle(nullptr);
}

// True while handling a message that its sender does not wait for (SendNotifyMessageW): a player
// that sends a batch of clicks queues them so and sends only the last one with a wait. The screen
// and the state file are then settled once, when the last one is handled, before its sender's
// wait ends; clicks that nobody waits for are settled at the latest kSettleAfterMs after the
// first of them.
bool NobodyWaits() { return (InSendMessageEx(nullptr) & (ISMEX_NOTIFY | ISMEX_CALLBACK)) != 0; }

// Sizes the window so that its client area is exactly the picture.
void FitWindow() {
  const int w = ClientWidth(g.Game->Width()), h = ClientHeight(g.Game->Height());
  RECT rc = {0, 0, w, h};
  AdjustWindowRectEx(&rc, kStyle, TRUE, 0);
  SetWindowPos(g.Window, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A wrapped menu bar takes more room than AdjustWindowRectEx allows for: correct once.
  RECT client = {};
  GetClientRect(g.Window, &client);
  if (client.right != w || client.bottom != h) {
    RECT outer = {};
    GetWindowRect(g.Window, &outer);
    SetWindowPos(g.Window, nullptr, 0, 0, outer.right - outer.left + w - client.right,
                 outer.bottom - outer.top + h - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void UpdateMenuChecks() {
  // The menu's items are in the order of TLevel: beginner, intermediate, expert, custom.
  const UINT level = IDM_BEGINNER + static_cast<UINT>(LevelOf(g.Game->Width(), g.Game->Height(), g.Game->Mines()));
  for (UINT id = IDM_BEGINNER; id <= IDM_CUSTOM; ++id)
    CheckMenuItem(g.GameMenu, id, MF_BYCOMMAND | (id == level ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(g.GameMenu, IDM_MARKS, MF_BYCOMMAND | (g.Game->Marks() ? MF_CHECKED : MF_UNCHECKED));
}

void StartGame(const TGameConfig& config) {
  TGameConfig c = config;
  c.Marks = g.Game->Marks();
  g.Game.reset(new TGame(c, ++g.NextSeed));
  g.Input.reset(new TGameInput(*g.Game));
  FitWindow();
  UpdateMenuChecks();
  Redraw();
  WriteState();
}

INT_PTR CALLBACK CustomDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemInt(dialog, IDC_HEIGHT, static_cast<UINT>(g.Game->Height()), FALSE);
      SetDlgItemInt(dialog, IDC_WIDTH, static_cast<UINT>(g.Game->Width()), FALSE);
      SetDlgItemInt(dialog, IDC_MINES, static_cast<UINT>(g.Game->Mines()), FALSE);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        BOOL ok = FALSE;
        const int h = static_cast<int>(GetDlgItemInt(dialog, IDC_HEIGHT, &ok, FALSE));
        const int w = static_cast<int>(GetDlgItemInt(dialog, IDC_WIDTH, &ok, FALSE));
        const int m = static_cast<int>(GetDlgItemInt(dialog, IDC_MINES, &ok, FALSE));
        EndDialog(dialog, 1);
        StartGame(TGameConfig::Custom(w, h, m));
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

void OnCommand(UINT id) {
  switch (id) {
    case IDM_NEW:
      g.Game->NewGame();
      g.Input.reset(new TGameInput(*g.Game));
      Redraw();
      WriteState();
      break;
    case IDM_BEGINNER: StartGame(TGameConfig::ForLevel(TLevel::Beginner)); break;
    case IDM_INTERMEDIATE: StartGame(TGameConfig::ForLevel(TLevel::Intermediate)); break;
    case IDM_EXPERT: StartGame(TGameConfig::ForLevel(TLevel::Expert)); break;
    case IDM_CUSTOM:
      DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CUSTOM), g.Window, CustomDialog, 0);
      break;
    case IDM_MARKS:
      g.Game->SetMarks(!g.Game->Marks());
      UpdateMenuChecks();
      break;
    case IDM_EXIT: DestroyWindow(g.Window); break;
    default: break;
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: SetTimer(window, kTimerId, 1000, nullptr); return 0;
    case WM_TIMER:
      if (wParam == kSettleTimerId) {
        KillTimer(window, kSettleTimerId);
        g.SettleTimer = false;
        Settle(&g.Cost);
      } else if (wParam == kTimerId) {
        const int before = g.Game->Seconds();
        g.Game->Tick();
        if (g.Game->Seconds() != before) Redraw();
      }
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      const win::TScopedPaint paint(window);
      Paint(paint.Get());
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const double start = NowUs();
      const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
      if (down) SetCapture(window);
      else if (GetCapture() == window) ReleaseCapture();
      ++g.Cost.Messages;
      g.Cost.Clicks += down;
      if (g.Input->HandleMessage(message, wParam, static_cast<std::uintptr_t>(lParam))) {
        const double drawing = NowUs();
        PaintChanges();
        g.Cost.DrawnUs += NowUs() - drawing;
      }
      const bool later = NobodyWaits();
      g.Cost.HandledUs += NowUs() - start;
      if (!later) {
        Settle(&g.Cost);
      } else if (!g.SettleTimer) {
        g.SettleTimer = SetTimer(window, kSettleTimerId, kSettleAfterMs, nullptr) != 0;
        if (!g.SettleTimer) Settle(&g.Cost);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (g.Input->HandleMessage(message, wParam, static_cast<std::uintptr_t>(lParam))) Redraw();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_F2) OnCommand(IDM_NEW);
      return 0;
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
    case sapper::cSTALL_MESSAGE: Sleep(static_cast<DWORD>(std::min<WPARAM>(wParam, sapper::cSTALL_MAX_MS))); return 0;
    case WM_DESTROY:
      KillTimer(window, kTimerId);
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

HMENU BuildMenu() {
  HMENU bar = CreateMenu();
  g.GameMenu = CreatePopupMenu();
  AppendMenuW(g.GameMenu, MF_STRING, IDM_NEW, L"&New\tF2");
  AppendMenuW(g.GameMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(g.GameMenu, MF_STRING, IDM_BEGINNER, L"&Beginner");
  AppendMenuW(g.GameMenu, MF_STRING, IDM_INTERMEDIATE, L"&Intermediate");
  AppendMenuW(g.GameMenu, MF_STRING, IDM_EXPERT, L"&Expert");
  AppendMenuW(g.GameMenu, MF_STRING, IDM_CUSTOM, L"&Custom...");
  AppendMenuW(g.GameMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(g.GameMenu, MF_STRING, IDM_MARKS, L"&Marks (?)");
  AppendMenuW(g.GameMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(g.GameMenu, MF_STRING, IDM_EXIT, L"E&xit");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(g.GameMenu), L"&Game");
  return bar;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  TSapperOptions options;
  std::string error;
  if (!ParseOptions(win::CommandLineArguments(), options, error)) Fail(error);
  std::vector<std::string> layout;
  if (!options.LayoutPath.empty()) {
    std::string text;
    if (!ReadWholeFile(Widen(options.LayoutPath), text))
      Fail("cannot read the layout file '" + options.LayoutPath + "'");
    if (!ParseLayoutText(text, layout, error)) Fail(options.LayoutPath + ": " + error);
  }
  g.NextSeed = options.HasSeed ? options.Seed : static_cast<std::uint64_t>(GetTickCount());
  if (!MakeGame(options, layout, g.NextSeed, g.Game, error)) Fail(error);
  g.Input.reset(new TGameInput(*g.Game));
  g.StateFile = Widen(options.StateFile);
  g.Stats = options.Stats;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  g.TicksPerUs = static_cast<double>(frequency.QuadPart) / 1e6;
  if (!WriteState()) Fail("cannot write the state file '" + options.StateFile + "'");

  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC;  // the window's own DC: each click's GetDC finds it ready
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) Fail("cannot register the window class");
  HMENU menu = BuildMenu();
  const std::wstring title = options.HasTitle ? Widen(options.Title) : std::wstring(cGAME_TITLE);
  g.Window = CreateWindowExW(0, kClassName, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 200, 300, nullptr,
                             menu, instance, nullptr);
  if (!g.Window) Fail("cannot create the window");
  FitWindow();
  UpdateMenuChecks();
  ShowWindow(g.Window, show);
  UpdateWindow(g.Window);
  Redraw();

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
