// The timing report of tarvinok-cli play: a game platform that passes every call on to the real
// one, counting and timing the calls, and the report printed from it after the search.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/platform.h"

namespace cli {

// One move as the search sent it: the button and the client point of its button-down message.
struct TSentMove {
  bool Open;
  std::int32_t X, Y;
};

// Passes every call on to the inner platform, counting the calls and timing them: the look-up
// (window by title, client rectangle), the capture, the check that the window is in full view
// and the delivery of the messages, which returns when the game has handled them (or the bound
// has passed; a queued message returns at once, and the game's time for it falls in the wait of
// the message sent after it). What the search spends outside these calls is its own work on the captured
// picture: locating the board, reading the cells and choosing the move.
class TTimedPlatform final : public IGamePlatform {
 public:
  explicit TTimedPlatform(IGamePlatform& inner);

  int Lookups = 0;
  int Captures = 0;
  int Messages = 0;
  double LookupSeconds = 0, CaptureSeconds = 0, VisibilitySeconds = 0, MessageSeconds = 0;
  std::vector<TSentMove> Moves;

  TWindowHandle FindGameWindow(const std::wstring& title) override;
  TWindowHandle FindGameWindowOfClass(const std::wstring& className) override;
  TRect GetGameClientRect(TWindowHandle window) override;
  void CaptureClientArea(TWindowHandle window, TPicture& picture) override;
  TClientVisibility GetClientVisibility(TWindowHandle window) override;
  TSendResult SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::uintptr_t lParam) override;
  TSendResult QueueGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::uintptr_t lParam) override;
  void PostGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::uintptr_t lParam) override;

  // Seconds on a monotonic clock (the performance counter).
  double Now() const;

 private:
  void NoteMove(std::uint32_t message, std::uintptr_t lParam);
  // One message handed on through deliver (sent or queued), counted and timed.
  TSendResult TimedMessage(TSendResult (IGamePlatform::*deliver)(TWindowHandle, std::uint32_t, std::uintptr_t,
                                                                 std::uintptr_t),
                           TWindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam);

  IGamePlatform& FInner;
  double FFrequency = 1;
};

// Where the search's time went, given its whole time in seconds and the moves it played.
void PrintTiming(const TTimedPlatform& platform, double totalSeconds, int moves, std::ostream& out);

}  // namespace cli
