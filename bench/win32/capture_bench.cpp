// Prints how long the capture of a game-sized client area takes: the platform's one BitBlt into a
// DIB section with the conversion of its memory, against reading the same window pixel by pixel
// with GetPixel; and how long the check that the window is in full view takes (see
// TWinGamePlatform::GetClientVisibility).
// With --game, the window is that of another process, as in a search: sapper.exe (beside this
// program) on an Expert game not yet begun (its clock stands still), whose capture is timed whole and step by step (the
// window's DC, the memory DC, the DIB section, the BitBlt, the conversion), next to the ways of capturing it that were
// tried (a memory DC and DIB section kept from one capture to the next; the copy taken from the screen's DC over the
// client rectangle), each checked to give the platform's pixels, and next to the look-up and the visibility check. The
// ways take turns in rounds, so that the machine's load falls on all of them. Usage: capture_bench [captures] [--game]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "win32/base/dib.h"
#include "win32/base/scoped.h"
#include "win32/win_platform.h"

namespace {

constexpr int kWidth = 500, kHeight = 330;  // about the client area of an Expert game

LRESULT CALLBACK BenchWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    const win::TScopedPaint paint(hwnd);
    std::vector<std::uint32_t> bits(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) bits[y * kWidth + x] = ((x * 5) & 0xFF) | (((y * 3) & 0xFF) << 8) | 0x400000;
    BITMAPINFO info = win::TopDownDibInfo(kWidth, kHeight);
    SetDIBitsToDevice(paint.Get(), 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, bits.data(), &info, DIB_RGB_COLORS);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

double Seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The folder of this program, with a trailing backslash.
std::wstring BinDir() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

// The copy of the client area as the pixels of a 32-bit top-down DIB, converted into the picture.
void Convert(const void* bits, int width, int height, TPicture& picture) {
  const auto* source = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = source + static_cast<std::size_t>(y) * width;
    TColor* target = picture.Row(y);
    for (int x = 0; x < width; ++x) target[x] = win::ColorFromDibPixel(row[x]);
  }
}

// A memory DC with a 32-bit DIB section selected into it, made once.
struct TKeptTarget {
  HDC DC = nullptr;
  HBITMAP Dib = nullptr;
  HGDIOBJ Previous = nullptr;
  void* Bits = nullptr;
  TKeptTarget(int width, int height) {
    DC = CreateCompatibleDC(nullptr);
    BITMAPINFO info = win::TopDownDibInfo(width, height);
    Dib = CreateDIBSection(DC, &info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    Previous = SelectObject(DC, Dib);
  }
  ~TKeptTarget() {
    SelectObject(DC, Previous);
    DeleteObject(Dib);
    DeleteDC(DC);
  }
  TKeptTarget(const TKeptTarget&) = delete;
  TKeptTarget& operator=(const TKeptTarget&) = delete;
};

// Time summed over the captures of one way, step by step.
struct TSteps {
  double Total = 0, Origin = 0, WindowDC = 0, MemoryDC = 0, Dib = 0, Blit = 0, Conversion = 0, Release = 0;
};

// The capture with every object made afresh, as the platform made it at every read before it kept
// its memory DC and DIB section, timed step by step.
void CaptureFreshTimed(HWND hwnd, int width, int height, TPicture& picture, TSteps& steps) {
  const double t0 = Seconds();
  HDC windowDC = GetDC(hwnd);
  const double t1 = Seconds();
  HDC memDC = CreateCompatibleDC(windowDC);
  const double t2 = Seconds();
  BITMAPINFO info = win::TopDownDibInfo(width, height);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const double t3 = Seconds();
  HGDIOBJ previous = SelectObject(memDC, dib);
  BitBlt(memDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
  SelectObject(memDC, previous);
  GdiFlush();
  const double t4 = Seconds();
  Convert(bits, width, height, picture);
  const double t5 = Seconds();
  DeleteObject(dib);
  DeleteDC(memDC);
  ReleaseDC(hwnd, windowDC);
  const double t6 = Seconds();
  steps.WindowDC += t1 - t0;
  steps.MemoryDC += t2 - t1;
  steps.Dib += t3 - t2;
  steps.Blit += t4 - t3;
  steps.Conversion += t5 - t4;
  steps.Release += t6 - t5;
  steps.Total += t6 - t0;
}

// The window's DC for each capture, into the kept memory DC and DIB section.
void CaptureKeptTimed(HWND hwnd, int width, int height, TKeptTarget& kept, TPicture& picture, TSteps& steps) {
  const double t0 = Seconds();
  HDC windowDC = GetDC(hwnd);
  const double t1 = Seconds();
  BitBlt(kept.DC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
  GdiFlush();
  const double t2 = Seconds();
  ReleaseDC(hwnd, windowDC);
  const double t3 = Seconds();
  Convert(kept.Bits, width, height, picture);
  const double t4 = Seconds();
  steps.WindowDC += t1 - t0;
  steps.Blit += t2 - t1;
  steps.Release += t3 - t2;
  steps.Conversion += t4 - t3;
  steps.Total += t4 - t0;
}

// The screen's DC over the client rectangle (its origin on the screen asked at each capture), into
// the kept memory DC and DIB section.
void CaptureScreenTimed(HWND hwnd, int width, int height, TKeptTarget& kept, TPicture& picture, TSteps& steps) {
  const double t0 = Seconds();
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  const double t1 = Seconds();
  HDC screenDC = GetDC(nullptr);
  const double t2 = Seconds();
  BitBlt(kept.DC, 0, 0, width, height, screenDC, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const double t3 = Seconds();
  ReleaseDC(nullptr, screenDC);
  const double t4 = Seconds();
  Convert(kept.Bits, width, height, picture);
  const double t5 = Seconds();
  steps.Origin += t1 - t0;
  steps.WindowDC += t2 - t1;
  steps.Blit += t3 - t2;
  steps.Release += t4 - t3;
  steps.Conversion += t5 - t4;
  steps.Total += t5 - t0;
}

// One DC of the window kept for every capture (a window's DC is meant to be given back soon; this
// shows what the GetDC costs), into the kept memory DC and DIB section.
void CaptureKeptDCTimed(HDC windowDC, int width, int height, TKeptTarget& kept, TPicture& picture, TSteps& steps) {
  const double t0 = Seconds();
  BitBlt(kept.DC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY);
  GdiFlush();
  const double t1 = Seconds();
  Convert(kept.Bits, width, height, picture);
  const double t2 = Seconds();
  steps.Blit += t1 - t0;
  steps.Conversion += t2 - t1;
  steps.Total += t2 - t0;
}

void PrintSteps(const char* name, const TSteps& s, int captures) {
  const double k = 1e3 / captures;
  std::printf(
      "%-30s %.3f ms per capture: origin %.3f, DC %.3f, memory DC %.3f, DIB %.3f, BitBlt %.3f, conversion %.3f, "
      "release %.3f\n",
      name, s.Total * k, s.Origin * k, s.WindowDC * k, s.MemoryDC * k, s.Dib * k, s.Blit * k, s.Conversion * k,
      s.Release * k);
}

// The capture of sapper.exe's window, another process's, as a search makes it; 0 when every way
// gave the platform's pixels.
int MeasureGameWindow(int captures) {
  const wchar_t title[] = L"\u0421\u0430\u043f\u0435\u0440";  // the game's title
  std::wstring line = L"\"" + BinDir() + L"sapper.exe\" --level expert --seed 281";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION game{};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, BinDir().c_str(), &si, &game)) {
    std::fprintf(stderr, "capture_bench: sapper.exe does not start\n");
    return 2;
  }
  HWND hwnd = nullptr;
  for (int i = 0; i < 1000 && !hwnd; ++i) {
    for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, title); w && !hwnd;
         w = FindWindowExW(nullptr, w, nullptr, title)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      if (pid == game.dwProcessId && IsWindowVisible(w)) hwnd = w;
    }
    if (!hwnd) Sleep(20);
  }
  int status = 0;
  if (!hwnd) {
    std::fprintf(stderr, "capture_bench: sapper.exe shows no window\n");
    status = 2;
  } else {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
    Sleep(1000);  // painted
    win::TWinGamePlatform platform;
    const TWindowHandle handle = win::FromHWND(hwnd);
    const TRect client = platform.GetGameClientRect(handle);
    const int width = client.Right - client.Left, height = client.Bottom - client.Top;
    TPicture reference(width, height), fresh(width, height), kept(width, height), screen(width, height),
        keptDC(width, height);
    TKeptTarget target(width, height);
    platform.CaptureClientArea(handle, reference);  // warm-up, and the pixels every way must give
    double platformSeconds = 0, lookup = 0, recheck = 0, clientRect = 0, visibility = 0, single[5] = {};
    TSteps freshSteps, keptSteps, screenSteps, keptDCSteps;
    HDC windowDC = GetDC(hwnd);
    bool visible = true, same = true;
    const int rounds = 10, perRound = std::max(1, captures / rounds);
    for (int r = 0; r < rounds; ++r) {
      TPicture picture(width, height);
      // The ways in another order each round: the first after the other questions below may pay
      // for them.
      for (int w = 0; w < 5; ++w) {
        switch ((w + r) % 5) {
          case 0: {
            const double start = Seconds();
            for (int i = 0; i < perRound; ++i) platform.CaptureClientArea(handle, picture);
            platformSeconds += Seconds() - start;
            break;
          }
          case 1:
            for (int i = 0; i < perRound; ++i) CaptureFreshTimed(hwnd, width, height, fresh, freshSteps);
            break;
          case 2:
            for (int i = 0; i < perRound; ++i) CaptureKeptTimed(hwnd, width, height, target, kept, keptSteps);
            break;
          case 3:
            for (int i = 0; i < perRound; ++i) CaptureScreenTimed(hwnd, width, height, target, screen, screenSteps);
            break;
          default:
            for (int i = 0; i < perRound; ++i) CaptureKeptDCTimed(windowDC, width, height, target, keptDC, keptDCSteps);
        }
      }
      same = same && picture == reference && fresh == reference && kept == reference;
      double start = Seconds();
      for (int i = 0; i < perRound; ++i) visible = platform.FindGameWindow(title) == handle && visible;
      lookup += Seconds() - start;
      start = Seconds();
      for (int i = 0; i < perRound; ++i) {
        wchar_t text[64] = {};
        visible = GetWindowTextW(hwnd, text, 64) > 0 && std::wcscmp(text, title) == 0 &&
                  (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0 && visible;
      }
      recheck += Seconds() - start;
      start = Seconds();
      for (int i = 0; i < perRound; ++i) visible = platform.GetGameClientRect(handle) == client && visible;
      clientRect += Seconds() - start;
      start = Seconds();
      for (int i = 0; i < perRound; ++i)
        visible = platform.GetClientVisibility(handle).State == TVisibility::Visible && visible;
      visibility += Seconds() - start;
      // Single questions about the window, each asked perRound times.
      start = Seconds();
      for (int i = 0; i < perRound; ++i) visible = IsWindow(hwnd) && visible;
      single[0] += Seconds() - start;
      start = Seconds();
      for (int i = 0; i < perRound; ++i) {
        RECT r{};
        visible = GetClientRect(hwnd, &r) && visible;
      }
      single[1] += Seconds() - start;
      start = Seconds();
      for (int i = 0; i < perRound; ++i) visible = GetWindowLongW(hwnd, GWL_STYLE) != 0 && visible;
      single[2] += Seconds() - start;
      start = Seconds();
      for (int i = 0; i < perRound; ++i) {
        POINT p{0, 0};
        visible = ClientToScreen(hwnd, &p) && visible;
      }
      single[3] += Seconds() - start;
      start = Seconds();
      for (int i = 0; i < perRound; ++i) ReleaseDC(hwnd, GetDC(hwnd));
      single[4] += Seconds() - start;
    }
    ReleaseDC(hwnd, windowDC);
    const int n = rounds * perRound;
    std::printf("sapper.exe's client area %d x %d, another process's window, %d captures each way in %d rounds\n",
                width, height, n, rounds);
    std::printf("%-30s %.3f ms per capture\n", "the platform's capture:", platformSeconds * 1e3 / n);
    PrintSteps("everything made afresh:", freshSteps, n);
    PrintSteps("memory DC and DIB kept:", keptSteps, n);
    PrintSteps("kept, from the screen's DC:", screenSteps, n);
    PrintSteps("kept, and the window's DC too:", keptDCSteps, n);
    std::printf("%-30s %.3f ms\n", "look-up by title (FindWindowW):", lookup * 1e3 / n);
    std::printf("%-30s %.3f ms\n", "the found window's title and style again:", recheck * 1e3 / n);
    std::printf("%-30s %.3f ms\n", "client rectangle:", clientRect * 1e3 / n);
    std::printf("%-30s %.3f ms (%s)\n", "visibility check:", visibility * 1e3 / n,
                visible ? "found, in full view" : "NOT found or NOT in full view");
    std::printf(
        "single questions: IsWindow %.3f ms, GetClientRect %.3f, GetWindowLongW %.3f, ClientToScreen %.3f, "
        "GetDC and ReleaseDC %.3f\n",
        single[0] * 1e3 / n, single[1] * 1e3 / n, single[2] * 1e3 / n, single[3] * 1e3 / n, single[4] * 1e3 / n);
    int above = 0;
    for (HWND w = GetWindow(hwnd, GW_HWNDPREV); w && above < 10000; w = GetWindow(w, GW_HWNDPREV)) ++above;
    std::printf("windows above the game's in the z-order: %d\n", above);
    std::printf("same pixels: the platform's, afresh, kept %s; from the screen %s; window's DC kept %s\n",
                same ? "yes" : "NO", screen == reference ? "yes" : "NO", keptDC == reference ? "yes" : "NO");
    status = same && visible ? 0 : 1;
  }
  TerminateProcess(game.hProcess, 0);
  WaitForSingleObject(game.hProcess, 5000);
  CloseHandle(game.hProcess);
  CloseHandle(game.hThread);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  int captures = 500;
  bool game = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--game")) game = true;
    else captures = std::atoi(argv[i]);
  }
  if (game) return MeasureGameWindow(captures);
  WNDCLASSW wc{};
  wc.lpfnWndProc = BenchWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"CaptureBenchWindow";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"capture bench", WS_POPUP | WS_VISIBLE, 50, 50, kWidth, kHeight,
                              nullptr, nullptr, wc.hInstance, nullptr);
  UpdateWindow(hwnd);
  MSG msg;
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }

  win::TWinGamePlatform platform;
  TPicture picture(kWidth, kHeight);
  const TWindowHandle handle = win::FromHWND(hwnd);
  platform.CaptureClientArea(handle, picture);  // warm-up
  double start = Seconds();
  for (int i = 0; i < captures; ++i) platform.CaptureClientArea(handle, picture);
  const double blit = (Seconds() - start) / captures;

  // The question asked after every capture: is the client area in full view?
  bool visible = true;
  start = Seconds();
  for (int i = 0; i < captures; ++i)
    visible = platform.GetClientVisibility(handle).State == TVisibility::Visible && visible;
  const double check = (Seconds() - start) / captures;

  // The same copy read pixel by pixel from the window's DC.
  const int rounds = 3;
  TPicture slow(kWidth, kHeight);
  start = Seconds();
  for (int r = 0; r < rounds; ++r) {
    const win::TScopedGetDC dc(hwnd);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) slow.SetPixel(x, y, GetPixel(dc.Get(), x, y));
  }
  const double perPixel = (Seconds() - start) / rounds;

  std::printf("client area %d x %d\n", kWidth, kHeight);
  std::printf("BitBlt into a DIB + conversion: %.3f ms per capture (%d captures)\n", blit * 1e3, captures);
  std::printf("visibility check:               %.3f ms per check (%d checks, %s)\n", check * 1e3, captures,
              visible ? "in full view" : "NOT in full view");
  std::printf("GetPixel per pixel:             %.1f ms per capture (%d captures)\n", perPixel * 1e3, rounds);
  std::printf("same pixels: %s\n", slow == picture ? "yes" : "NO");
  DestroyWindow(hwnd);
  return slow == picture ? 0 : 1;
}
