// The board read on Windows, two ways, in one run on the same game window:
//   dib       the assistant's read: one BitBlt of the client area into a 32-bit DIB section,
//             whose memory is converted into the picture, then the scans and the cell reading
//             on the picture's memory (THelper::ReadBoard on the Windows platform);
//   getpixel  one BitBlt of the client area into a bitmap on a memory device context, then the
//             same scans and cell reading with one GetPixel call for every pixel that they look
//             at.
// Both include the window look-up and the capture. Prints the time of one board read each way,
// the split of the GetPixel read into capture and pixel reads, the pixels read, and the ratio.
// Checks that both ways read the same board.
//
// Usage: reader_getpixel [SECONDS]   (default 2 seconds of reads for each way, in ten turns)
// Uses a running window titled "Сапер"; without one it starts sapper.exe from its own folder on
// an Expert game part played (seed 281, cell 15,8 opened, then the counting moves played) and
// closes it at the end.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/board_reader.h"
#include "core/prj_class.h"
#include "win32/base/scoped.h"
#include "win32/win_platform.h"

namespace {

double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

// A pixel source on a memory device context: every pixel is one GetPixel call, which gives the
// colour as 0x00BBGGRR and CLR_INVALID (0xFFFFFFFF) outside the bitmap, as the reader expects.
struct TGetPixelSource {
  HDC DC;
  std::int32_t W, H;
  mutable std::uint64_t Calls = 0;
  std::int32_t Width() const { return W; }
  std::int32_t Height() const { return H; }
  TColor Pixel(std::int32_t x, std::int32_t y) const {
    ++Calls;
    return static_cast<TColor>(::GetPixel(DC, x, y));
  }
};

// The Windows platform with its captures timed.
class TTimedPlatform final : public IGamePlatform {
 public:
  double CaptureSeconds = 0;
  TWindowHandle FindGameWindow(const std::wstring& title) override { return FInner.FindGameWindow(title); }
  TWindowHandle FindGameWindowOfClass(const std::wstring& className) override {
    return FInner.FindGameWindowOfClass(className);
  }
  TRect GetGameClientRect(TWindowHandle window) override { return FInner.GetGameClientRect(window); }
  void CaptureClientArea(TWindowHandle window, TPicture& picture) override {
    const double start = Now();
    FInner.CaptureClientArea(window, picture);
    CaptureSeconds += Now() - start;
  }
  TClientVisibility GetClientVisibility(TWindowHandle window) override { return FInner.GetClientVisibility(window); }
  TSendResult SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::uintptr_t lParam) override {
    return FInner.SendGameMessage(window, message, wParam, lParam);
  }

 private:
  IGamePlatform& FInner = win::WinGamePlatform();
};

struct TGetPixelRead {
  TBoardMap Map;
  TPoint Size;
  double CaptureSeconds = 0, ReadSeconds = 0;
  std::uint64_t Pixels = 0;
};

// One board read with GetPixel: look-up, capture into a compatible bitmap, scans and cells.
bool ReadWithGetPixel(TGetPixelRead& result) {
  const double start = Now();
  HWND window = ::FindWindowW(nullptr, cGAME_TITLE);
  RECT client{};
  if (!window || !::GetClientRect(window, &client)) return false;
  const int w = client.right, h = client.bottom;
  win::TScopedGetDC windowDC(window);
  const win::TScopedMemDC memDC(windowDC.Get());
  const win::TScopedBitmap bitmap(::CreateCompatibleBitmap(windowDC.Get(), w, h));
  const win::TScopedSelect select(memDC.Get(), bitmap.Get());
  ::BitBlt(memDC.Get(), 0, 0, w, h, windowDC.Get(), 0, 0, SRCCOPY);
  windowDC.Release();
  const double captured = Now();

  TGetPixelSource source{memDC.Get(), w, h};
  const TRect rect = board_reader::LocateMapRectOn(source);
  result.Size = board_reader::MapSizeOf(rect);
  result.Map.assign(result.Size.Y + 2, std::vector<std::uint8_t>(result.Size.X + 2, cCELL_BORDER));
  board_reader::ReadCellsOn(source, rect, result.Size, result.Map);
  const double read = Now();
  result.CaptureSeconds += captured - start;
  result.ReadSeconds += read - captured;
  result.Pixels += source.Calls;
  return true;
}

// Starts sapper.exe from this program's folder and plays the counting moves on it, so that the
// board shows numbers, flags, open and closed cells. The process, or none.
win::TScopedHandle StartGame() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  dir = dir.substr(0, dir.find_last_of(L"\\/") + 1);
  std::wstring line = L"\"" + dir + L"sapper.exe\" --level expert --seed 281 --open 15,8";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi)) return {};
  win::TScopedHandle process(pi.hProcess);
  const win::TScopedHandle thread(pi.hThread);
  ::WaitForInputIdle(pi.hProcess, 10000);
  for (int i = 0; i < 500 && !::FindWindowW(nullptr, cGAME_TITLE); ++i) ::Sleep(20);
  THelper helper(win::WinGamePlatform());
  helper.Run();
  return process;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  win::TScopedHandle started;
  if (!::FindWindowW(nullptr, cGAME_TITLE)) started = StartGame();
  if (!::FindWindowW(nullptr, cGAME_TITLE)) {
    std::fprintf(stderr, "reader_getpixel: no game window\n");
    return 1;
  }

  // The assistant's read.
  TTimedPlatform timed;
  THelper helper(timed);
  helper.ReadBoard();
  timed.CaptureSeconds = 0;
  // The two ways take turns, a tenth of the time each, so that a change in the machine's load
  // during the run falls on both alike.
  int dibReads = 0, getPixelReads = 0;
  double dibSeconds = 0, getPixelSeconds = 0;
  TGetPixelRead getPixel;
  bool getPixelOk = true;
  for (int round = 0; round < 10 && getPixelOk; ++round) {
    double start = Now();
    do {
      helper.ReadBoard();
      ++dibReads;
    } while (Now() - start < seconds / 10);
    dibSeconds += Now() - start;

    start = Now();
    do {
      getPixelOk = ReadWithGetPixel(getPixel);
      if (!getPixelOk) break;
      ++getPixelReads;
    } while (Now() - start < seconds / 10);
    getPixelSeconds += Now() - start;
  }

  const bool same = getPixelReads > 0 && getPixel.Size == helper.GameMapSize() && getPixel.Map == helper.BoardMap();
  const double dibMs = 1000.0 * dibSeconds / dibReads;
  const double getPixelMs = getPixelReads > 0 ? 1000.0 * getPixelSeconds / getPixelReads : 0.0;
  std::printf("board: %d x %d cells, client area %d x %d, state %s\n", helper.GameMapSize().X, helper.GameMapSize().Y,
              helper.Width(), helper.Height(), helper.ModeToString().c_str());
  std::printf("dib read:      %9.3f ms per board read (%d reads)\n", dibMs, dibReads);
  std::printf("  capture:     %9.3f ms\n", 1000.0 * timed.CaptureSeconds / dibReads);
  if (getPixelReads > 0) {
    std::printf("getpixel read: %9.3f ms per board read (%d reads)\n", getPixelMs, getPixelReads);
    std::printf("  capture:     %9.3f ms\n", 1000.0 * getPixel.CaptureSeconds / getPixelReads);
    std::printf("  GetPixel:    %9.3f ms for %llu pixels (%.3f us per pixel)\n",
                1000.0 * getPixel.ReadSeconds / getPixelReads,
                static_cast<unsigned long long>(getPixel.Pixels / getPixelReads),
                getPixel.Pixels ? 1e6 * getPixel.ReadSeconds / static_cast<double>(getPixel.Pixels) : 0.0);
    std::printf("ratio: the GetPixel read takes %.1f times as long\n", getPixelMs / dibMs);
  }
  std::printf("same board both ways: %s\n", same ? "yes" : "NO");

  if (started) {
    ::PostMessageW(::FindWindowW(nullptr, cGAME_TITLE), WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(started.Get(), 5000) != WAIT_OBJECT_0) ::TerminateProcess(started.Get(), 0);
  }
  return same ? 0 : 1;
}
