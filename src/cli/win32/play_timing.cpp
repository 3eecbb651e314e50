#include "cli/win32/play_timing.h"

#include <windows.h>

#include <iomanip>
#include <sstream>
#include <string>

namespace cli {

namespace {

std::string Millis(double seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << seconds * 1000.0 << " ms";
  return text.str();
}

}  // namespace

TTimedPlatform::TTimedPlatform(IGamePlatform& inner) : FInner(inner) {
  LARGE_INTEGER f;
  ::QueryPerformanceFrequency(&f);
  FFrequency = static_cast<double>(f.QuadPart);
}

double TTimedPlatform::Now() const {
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / FFrequency;
}

TWindowHandle TTimedPlatform::FindGameWindow(const std::wstring& title) {
  const double start = Now();
  const TWindowHandle found = FInner.FindGameWindow(title);
  ++Lookups;
  LookupSeconds += Now() - start;
  return found;
}

TWindowHandle TTimedPlatform::FindGameWindowOfClass(const std::wstring& className) {
  const double start = Now();
  const TWindowHandle found = FInner.FindGameWindowOfClass(className);
  LookupSeconds += Now() - start;
  return found;
}

TRect TTimedPlatform::GetGameClientRect(TWindowHandle window) {
  const double start = Now();
  const TRect r = FInner.GetGameClientRect(window);
  LookupSeconds += Now() - start;
  return r;
}

void TTimedPlatform::CaptureClientArea(TWindowHandle window, TPicture& picture) {
  const double start = Now();
  FInner.CaptureClientArea(window, picture);
  ++Captures;
  CaptureSeconds += Now() - start;
}

TClientVisibility TTimedPlatform::GetClientVisibility(TWindowHandle window) {
  const double start = Now();
  TClientVisibility view = FInner.GetClientVisibility(window);
  VisibilitySeconds += Now() - start;
  return view;
}

void TTimedPlatform::NoteMove(std::uint32_t message, std::uintptr_t lParam) {
  if (message == cWM_LBUTTONDOWN || message == cWM_RBUTTONDOWN) {
    const auto param = static_cast<std::uint32_t>(lParam);
    Moves.push_back({message == cWM_LBUTTONDOWN, PointParamX(param), PointParamY(param)});
  }
}

TSendResult TTimedPlatform::TimedMessage(TSendResult (IGamePlatform::*deliver)(TWindowHandle, std::uint32_t,
                                                                               std::uintptr_t, std::uintptr_t),
                                         TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                         std::uintptr_t lParam) {
  NoteMove(message, lParam);
  const double start = Now();
  const TSendResult result = (FInner.*deliver)(window, message, wParam, lParam);
  ++Messages;
  MessageSeconds += Now() - start;
  return result;
}

TSendResult TTimedPlatform::SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                            std::uintptr_t lParam) {
  return TimedMessage(&IGamePlatform::SendGameMessage, window, message, wParam, lParam);
}

TSendResult TTimedPlatform::QueueGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                             std::uintptr_t lParam) {
  return TimedMessage(&IGamePlatform::QueueGameMessage, window, message, wParam, lParam);
}

void TTimedPlatform::PostGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                     std::uintptr_t lParam) {
  FInner.PostGameMessage(window, message, wParam, lParam);
}

void PrintTiming(const TTimedPlatform& platform, double total, int moves, std::ostream& out) {
  const double reading =
      total - platform.CaptureSeconds - platform.MessageSeconds - platform.LookupSeconds - platform.VisibilitySeconds;
  out << "time: " << Millis(total) << "\n";
  out << "  capture: " << Millis(platform.CaptureSeconds) << "\n";
  out << "  reading: " << Millis(reading) << "\n";
  out << "  game: " << Millis(platform.MessageSeconds) << "\n";
  out << "  look-up: " << Millis(platform.LookupSeconds) << "\n";
  out << "  visibility: " << Millis(platform.VisibilitySeconds) << "\n";
  if (moves > 0) {
    out << "per move: " << Millis(total / moves) << " (capture " << Millis(platform.CaptureSeconds / moves)
        << ", reading " << Millis(reading / moves) << ", game " << Millis(platform.MessageSeconds / moves) << ")\n";
    out << "moves per second: " << std::fixed << std::setprecision(1) << (total > 0 ? moves / total : 0.0) << "\n";
  }
}

}  // namespace cli
