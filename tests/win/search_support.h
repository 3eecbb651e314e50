// What the end-to-end tests need to drive the programs as a user would: start sapper.exe,
// tarvinok.exe and tarvinok-cli.exe from the folder of the test program, find their windows,
// click a picture with the real pointer, wait for the game's state file and for the assistant to
// answer again, and read the state file back. Every wait polls with a timeout.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/prj_class.h"
#include "game/game.h"
#include "game/inproc.h"
#include "win32/base/utf16.h"
#include "win32/win_platform.h"

namespace e2e {

const wchar_t kGameTitle[] = L"\u0421\u0430\u043f\u0435\u0440";                         // "Сапер"
const wchar_t kAssistantTitle[] = L"\u0422\u0430\u0440\u0432\u0438\u043d\u043e\u043a";  // "Тарвинок"
const wchar_t kPictureClass[] = L"TarvinokImage";

// Polls pred every pollMs until it holds or timeoutMs have passed; true when it held.
inline bool WaitUntil(const std::function<bool()>& pred, DWORD timeoutMs, DWORD pollMs = 20) {
  const DWORD start = ::GetTickCount();
  while (true) {
    if (pred()) return true;
    if (::GetTickCount() - start >= timeoutMs) return false;
    ::Sleep(pollMs);
  }
}

// The folder of this program, with a trailing backslash: tarvinok.exe, sapper.exe and
// tarvinok-cli.exe are built beside it.
inline std::wstring BinDir() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

// A folder of its own under the temporary folder, removed with what it holds.
class TTempDir {
 public:
  explicit TTempDir(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    FPath = std::wstring(temp) + name + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
    ::CreateDirectoryW(FPath.c_str(), nullptr);
  }
  ~TTempDir() {
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((FPath + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileW((FPath + data.cFileName).c_str());
      } while (::FindNextFileW(find, &data));
      ::FindClose(find);
    }
    ::RemoveDirectoryW(FPath.c_str());
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::wstring& Path() const { return FPath; }
  std::wstring File(const std::wstring& name) const { return FPath + name; }

 private:
  std::wstring FPath;
};

// The whole file, or an empty string when it cannot be read (yet).
inline std::string ReadAll(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  ::CloseHandle(file);
  return text;
}

inline bool WriteAll(const std::wstring& path, const std::string& text) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  const bool ok =
      ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) && done == text.size();
  ::CloseHandle(file);
  return ok;
}

// A program started by the test; killed, if it still runs, when the object goes.
class TChild {
 public:
  TChild() = default;
  ~TChild() { Kill(); }
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  // Starts BinDir() + program with the arguments (already quoted as needed). When output is
  // given, the program's standard output goes to that file.
  bool Start(const std::wstring& program, const std::wstring& arguments, const std::wstring& output = L"") {
    Kill();
    std::wstring line = L"\"" + BinDir() + program + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    HANDLE out = INVALID_HANDLE_VALUE;
    if (!output.empty()) {
      SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
      out = ::CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
      if (out == INVALID_HANDLE_VALUE) return false;
      si.dwFlags = STARTF_USESTDHANDLES;
      si.hStdOutput = out;
      si.hStdError = out;
      si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    }
    const BOOL ok = ::CreateProcessW(nullptr, &line[0], nullptr, nullptr, output.empty() ? FALSE : TRUE, 0, nullptr,
                                     BinDir().c_str(), &si, &FInfo);
    if (out != INVALID_HANDLE_VALUE) ::CloseHandle(out);
    if (!ok) FInfo = PROCESS_INFORMATION{};
    return ok != FALSE;
  }
  DWORD Pid() const { return FInfo.dwProcessId; }
  bool Running() const { return FInfo.hProcess && ::WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT; }
  // Waits for the program to end; its exit code, or -1 on a timeout.
  int Wait(DWORD timeoutMs) {
    if (!FInfo.hProcess || ::WaitForSingleObject(FInfo.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    ::GetExitCodeProcess(FInfo.hProcess, &code);
    return static_cast<int>(code);
  }
  void Kill() {
    if (!FInfo.hProcess) return;
    if (Running()) {
      ::TerminateProcess(FInfo.hProcess, 1);
      ::WaitForSingleObject(FInfo.hProcess, 5000);
    }
    ::CloseHandle(FInfo.hProcess);
    ::CloseHandle(FInfo.hThread);
    FInfo = PROCESS_INFORMATION{};
  }

 private:
  PROCESS_INFORMATION FInfo{};
};

// What a run of tarvinok-cli.exe gave: its exit code (-1 when it did not start or end within a
// minute) and its standard output and error together.
struct TCliRun {
  int Code = -1;
  std::string Out;
};

inline TCliRun RunCli(const TTempDir& dir, const std::wstring& arguments) {
  TChild cli;
  const std::wstring output = dir.File(L"cli-out.txt");
  TCliRun run;
  if (!cli.Start(L"tarvinok-cli.exe", arguments, output)) return run;
  run.Code = cli.Wait(60000);
  run.Out = ReadAll(output);
  return run;
}

// Visible top-level windows; with a title, only those with exactly that title; with a process
// id, only that process's.
struct TWindowQuery {
  const wchar_t* Title;
  DWORD Pid;
  std::vector<HWND> Found;
};

inline BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
  auto& q = *reinterpret_cast<TWindowQuery*>(param);
  if (!::IsWindowVisible(window)) return TRUE;
  if (q.Pid != 0) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != q.Pid) return TRUE;
  }
  if (q.Title) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    if (std::wstring(text) != q.Title) return TRUE;
  }
  q.Found.push_back(window);
  return TRUE;
}

inline std::vector<HWND> TopWindows(const wchar_t* title = nullptr, DWORD pid = 0) {
  TWindowQuery query{title, pid, {}};
  ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&query));
  return query.Found;
}

// The process's visible top-level window with the title, waiting for it up to timeoutMs.
inline HWND WaitForWindow(DWORD pid, const wchar_t* title, DWORD timeoutMs) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        const std::vector<HWND> windows = TopWindows(title, pid);
        found = windows.empty() ? nullptr : windows.front();
        return found != nullptr;
      },
      timeoutMs);
  return found;
}

// The window answers a message within timeoutMs: its thread is taking messages.
inline bool Responds(HWND window, DWORD timeoutMs) {
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs, &result) != 0;
}

// The assistant's picture controls, left to right: the launch picture, then the search picture.
inline std::vector<HWND> Pictures(HWND form) {
  std::vector<HWND> found;
  for (HWND child = ::FindWindowExW(form, nullptr, kPictureClass, nullptr); child;
       child = ::FindWindowExW(form, child, kPictureClass, nullptr))
    found.push_back(child);
  std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
    RECT ra{}, rb{};
    ::GetWindowRect(a, &ra);
    ::GetWindowRect(b, &rb);
    return ra.left < rb.left;
  });
  return found;
}

// The window that holds the mouse capture in the thread that owns window.
inline HWND CaptureOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndCapture;
}

inline void SendButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  ::SendInput(1, &input, sizeof input);
}

// Clicks the picture with the real pointer, as a user would: brings its window to the front,
// moves the pointer to the picture's centre on the screen and presses and releases the left
// button. Returns once the picture has taken both: it holds the mouse capture between the
// press and the release, so the release has been handled (and the click handler has started)
// when the capture has gone again. On a loaded machine a press sent while the window is still
// coming to the front can be lost, so the press waits until the picture is the window under the
// pointer, and a press that the picture has not taken within a few seconds is released and sent
// again: a press the picture never took started nothing, so the picture still gets one click.
inline bool ClickPicture(HWND picture, DWORD timeoutMs = 10000) {
  HWND form = ::GetAncestor(picture, GA_ROOT);
  RECT r{};
  ::GetWindowRect(picture, &r);
  const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  for (int attempt = 0; attempt < 3; ++attempt) {
    ::SetForegroundWindow(form);
    ::SetCursorPos(centre.x, centre.y);
    WaitUntil([&] { return ::WindowFromPoint(centre) == picture; }, 2000);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    const bool pressed = WaitUntil([&] { return CaptureOf(picture) == picture; }, timeoutMs / 2);
    SendButton(MOUSEEVENTF_LEFTUP);
    if (pressed) return WaitUntil([&] { return CaptureOf(picture) != picture; }, timeoutMs);
  }
  return false;
}

// The popup menu that the thread of window shows, or null.
inline HWND OpenMenuOf(HWND window) {
  const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
  for (HWND menu = ::FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
       menu = ::FindWindowExW(nullptr, menu, L"#32768", nullptr))
    if (::IsWindowVisible(menu) && ::GetWindowThreadProcessId(menu, nullptr) == thread) return menu;
  return nullptr;
}

inline void SendKey(WORD key) {
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, input, sizeof input[0]);
}

// A left click with the real pointer at (x, y) on the screen.
inline void ClickAt(int x, int y) {
  ::SetCursorPos(x, y);
  SendButton(MOUSEEVENTF_LEFTDOWN);
  SendButton(MOUSEEVENTF_LEFTUP);
}

// Opens the picture's popup menu as a user does, with a right click of the real pointer on the
// picture or with the keyboard's menu key on its window; the menu's window, or null when none
// opened.
inline HWND OpenPictureMenu(HWND picture, bool byKey, DWORD timeoutMs = 10000) {
  HWND form = ::GetAncestor(picture, GA_ROOT);
  ::SetForegroundWindow(form);
  if (!WaitUntil([&] { return ::GetForegroundWindow() == form; }, timeoutMs)) return nullptr;
  if (byKey) {
    SendKey(VK_APPS);
  } else {
    RECT r{};
    ::GetWindowRect(picture, &r);
    ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendButton(MOUSEEVENTF_RIGHTDOWN);
    SendButton(MOUSEEVENTF_RIGHTUP);
  }
  HWND menu = nullptr;
  if (!WaitUntil([&] { return (menu = OpenMenuOf(form)) != nullptr; }, timeoutMs)) return nullptr;
  // The menu shows before its loop takes the pointer; a click that comes sooner may miss it.
  WaitUntil(
      [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(form, nullptr), &info) &&
               (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0 && info.hwndCapture != nullptr;
      },
      2000);
  return menu;
}

// Waits until the file has kept the same text for quietMs and the window answers again, and
// gives that text; false on a timeout.
inline bool WaitSettled(const std::wstring& stateFile, HWND assistant, DWORD quietMs, DWORD timeoutMs,
                        std::string& text) {
  std::string last = ReadAll(stateFile);
  DWORD since = ::GetTickCount();
  return WaitUntil(
      [&] {
        const std::string now = ReadAll(stateFile);
        if (now != last || now.empty()) {
          last = now;
          since = ::GetTickCount();
          return false;
        }
        if (::GetTickCount() - since < quietMs) return false;
        if (!Responds(assistant, 200)) {
          since = ::GetTickCount();  // still busy: the quiet time starts again once it answers
          return false;
        }
        text = last;
        return true;
      },
      timeoutMs);
}

// The game's state file: status, size, mines, then the truth rows and the view rows.
struct TState {
  std::string Status;
  int Width = 0, Height = 0, Mines = 0;
  std::vector<std::string> Truth, View;
};

inline bool ParseState(const std::string& text, TState& state) {
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word != "status" || !(in >> state.Status)) return false;
  if (!(in >> word) || word != "size" || !(in >> state.Width >> state.Height)) return false;
  if (!(in >> word) || word != "mines" || !(in >> state.Mines)) return false;
  if (!(in >> word) || word != "truth") return false;
  state.Truth.assign(state.Height, "");
  for (auto& row : state.Truth)
    if (!(in >> row) || static_cast<int>(row.size()) != state.Width) return false;
  if (!(in >> word) || word != "view") return false;
  state.View.assign(state.Height, "");
  for (auto& row : state.View)
    if (!(in >> row) || static_cast<int>(row.size()) != state.Width) return false;
  return true;
}

// The lines of text after the line "header", up to the first line that does not begin with
// prefix; each without the prefix and the line end.
inline std::vector<std::string> LinesAfter(const std::string& text, const std::string& header,
                                           const std::string& prefix) {
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> lines;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!inside) {
      inside = line == header;
      continue;
    }
    if (line.compare(0, prefix.size(), prefix) != 0) break;
    lines.push_back(line.substr(prefix.size()));
  }
  return lines;
}

// The board map that a read of this view gives, as read prints it: rows of codes with the
// border ring of 99.
inline std::vector<std::string> MapOfView(const std::vector<std::string>& view) {
  const std::size_t w = view.empty() ? 0 : view[0].size();
  std::string border;
  for (std::size_t c = 0; c < w + 2; ++c) border += "99|";
  std::vector<std::string> rows{border};
  for (const std::string& viewRow : view) {
    std::string row = "99|";
    for (char cell : viewRow) {
      int code = 0;
      switch (cell) {
        case '#': code = 9; break;
        case 'F': code = 11; break;
        case '?': code = 12; break;
        case '*':
        case 'X': code = 10; break;
        default: code = cell - '0'; break;
      }
      row += std::to_string(code) + "|";
    }
    rows.push_back(row + "99|");
  }
  rows.push_back(border);
  return rows;
}

// A layout of '.' and '*' rows, one line each.
inline std::string LayoutText(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) text += row + "\n";
  return text;
}

// A random layout of width x height with about permille/1000 of the cells mined, the same on
// every platform for the same seed.
inline std::vector<std::string> RandomLayout(int width, int height, unsigned permille, std::uint32_t seed) {
  std::vector<std::string> rows(height, std::string(width, '.'));
  std::uint32_t x = seed * 2654435761u + 1;
  for (auto& row : rows)
    for (char& cell : row) {
      x = x * 1664525u + 1013904223u;  // a fixed linear congruential sequence
      if ((x >> 8) % 1000 < permille) cell = '*';
    }
  return rows;
}

// The search that a click would run, played in this process on the same layout with the same
// opened cells: the view it ends in and the messages it sends.
struct TReplay {
  std::vector<std::string> View;
  std::string Status;
  int Messages = 0;
  int Captures = 0;
};

inline TReplay ReplaySearch(const std::vector<std::string>& layout, const std::vector<std::pair<int, int>>& opens) {
  sapper::TGame game = sapper::TGame::FromLayout(layout, true);
  for (const auto& cell : opens) game.Open(cell.first - 1, cell.second - 1);
  sapper::TInProcessGame platform(game);
  THelper helper(platform);
  helper.Run();
  TReplay replay;
  TState state;
  ParseState(game.StateText(), state);
  replay.View = state.View;
  replay.Status = state.Status;
  replay.Messages = platform.MessagesSent();
  replay.Captures = platform.Captures();
  return replay;
}

// A safe cell with no mine around it, as near to the middle as there is one; (0, 0) if none.
inline std::pair<int, int> QuietCell(const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  std::pair<int, int> best{0, 0};
  int bestDistance = 1 << 30;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      bool quiet = true;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          const int rr = r + dr, cc = c + dc;
          if (rr >= 0 && cc >= 0 && rr < h && cc < w && rows[rr][cc] == '*') quiet = false;
        }
      const int distance = (2 * r - h) * (2 * r - h) + (2 * c - w) * (2 * c - w);
      if (quiet && distance < bestDistance) {
        bestDistance = distance;
        best = {c + 1, r + 1};
      }
    }
  return best;
}

// The first seeded layout of width x height whose search, from its quiet cell nearest the
// middle, plays at least minMoves moves; false when none of the seeds tried gives one.
inline bool LayoutWithSearch(int width, int height, unsigned permille, int minMoves, std::vector<std::string>& layout,
                             std::vector<std::pair<int, int>>& opens, TReplay& replay) {
  for (std::uint32_t seed = 1; seed < 300; ++seed) {
    layout = RandomLayout(width, height, permille, seed);
    const auto cell = QuietCell(layout);
    if (cell.first == 0) continue;
    opens = {cell};
    replay = ReplaySearch(layout, opens);
    if (replay.Messages >= 2 * minMoves && replay.Status != "lost") return true;
  }
  return false;
}

// sapper.exe's arguments for a layout file, opened cells and a state file.
inline std::wstring GameArguments(const std::wstring& layout, const std::vector<std::pair<int, int>>& opens,
                                  const std::wstring& stateFile) {
  std::wstring args = L"--layout \"" + layout + L"\" --state-file \"" + stateFile + L"\"";
  for (const auto& cell : opens)
    args += L" --open " + std::to_wstring(cell.first) + L"," + std::to_wstring(cell.second);
  return args;
}

// Places the window with its top-left corner at (x, y) on the screen.
inline void MoveTo(HWND window, int x, int y) {
  ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace e2e

namespace e2e {

// Starts sapper.exe with the arguments at the screen's top-left corner and tarvinok.exe (or another
// build of it, beside this program under another name) beside it, not overlapping, and waits
// until the assistant answers. Empty on success, else what failed.
inline std::string StartSideBySide(TChild& game, const std::wstring& gameArguments, TChild& assistant, HWND& gameWindow,
                                   HWND& assistantWindow, HWND& searchPicture,
                                   const std::wstring& assistantProgram = L"tarvinok.exe") {
  if (!game.Start(L"sapper.exe", gameArguments)) return "sapper.exe does not start";
  gameWindow = WaitForWindow(game.Pid(), kGameTitle, 20000);
  if (!gameWindow) return "sapper.exe shows no window";
  MoveTo(gameWindow, 0, 0);
  if (!assistant.Running() && !assistant.Start(assistantProgram, L""))
    return win::Narrow(assistantProgram) + " does not start";
  assistantWindow = WaitForWindow(assistant.Pid(), kAssistantTitle, 20000);
  if (!assistantWindow) return "tarvinok.exe shows no window";
  RECT r{};
  ::GetWindowRect(gameWindow, &r);
  MoveTo(assistantWindow, r.right + 40, 40);
  const std::vector<HWND> pictures = Pictures(assistantWindow);
  if (pictures.size() != 2) return "the assistant shows " + std::to_string(pictures.size()) + " pictures";
  searchPicture = pictures[1];
  if (!WaitUntil([&] { return Responds(assistantWindow, 200); }, 10000)) return "the assistant does not answer";
  return std::string();
}

// Waits until a read as the search makes it finds the whole board of width x height: just after
// its start and its moves, the game may not have painted yet.
inline bool WaitForBoard(int width, int height, DWORD timeoutMs = 10000) {
  return WaitUntil(
      [&] {
        THelper reader(win::WinGamePlatform());
        reader.ReadBoard();
        return reader.GameMapSize() == TPoint{width, height};
      },
      timeoutMs);
}

}  // namespace e2e
