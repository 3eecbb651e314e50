// The tests' game window: a log of everything asked of it, and the ways a real window lets a
// search down (gone, covered, a stray pixel, a message not taken). The window itself is a still
// picture of its own (the command-line tool's TStillPlatform) or the window of another platform,
// the in-process game for one, to which every look-up, capture and message is passed on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/game_window.h"
#include "core/platform.h"
#include "core/still_platform.h"

struct TSentMessage {
  TWindowHandle Window;
  std::uint32_t Message;
  std::uintptr_t WParam;
  std::uintptr_t LParam;
  bool Queued = false;  // QueueGameMessage: not waited for
};

class TTestPlatform : public IGamePlatform {
 public:
  // The still picture's window.
  static constexpr TWindowHandle Handle = TStillPlatform::cHANDLE;

  // A window that shows this picture, found by Title.
  explicit TTestPlatform(TPicture picture = TPicture()) : FStill(std::move(picture)) {}
  // The window of another platform, which outlives this one.
  explicit TTestPlatform(IGamePlatform& window) : FOther(&window) {}

  // The still picture.
  const TPicture& Picture() const { return FStill.Picture(); }
  void SetPicture(TPicture picture) { FStill.SetPicture(std::move(picture)); }

  // While not Open, no look-up finds the window and its handle is no window.
  bool Open = true;
  std::wstring Title = cGAME_TITLE;  // the still picture's title
  // The answers to the first messages, one each in order; a message answered other than Handled
  // is not delivered. The later ones are delivered: the still picture takes each one, whatever
  // window it names, and changes nothing; another platform's window answers for itself.
  std::vector<TSendResult> Answers;
  // Shown every message as it comes, before it is answered.
  std::function<void(const TSentMessage&)> BeforeSend;
  // After its first VisibleReads captures the window reports ShownLater in place of its own
  // visibility.
  int VisibleReads = std::numeric_limits<int>::max();
  TClientVisibility ShownLater;
  // From the capture after the first CleanReads on, the client pixel Smudge shows a colour none of
  // the game's (a pointer, another program's drawing); (-1, -1): none.
  TPoint Smudge{-1, -1};
  int CleanReads = 0;

  std::vector<TSentMessage> Sent;
  // A message is posted only behind one that the window did not take: it stays in the queue.
  std::vector<TSentMessage> Posted;
  int Finds = 0;  // look-ups by title
  int Captures = 0;
  int VisibilityChecks = 0;

  TWindowHandle FindGameWindow(const std::wstring& title) override {
    ++Finds;
    if (!Open) return 0;
    if (FOther != nullptr) return FOther->FindGameWindow(title);
    return title == Title ? Handle : 0;
  }
  TWindowHandle FindGameWindowOfClass(const std::wstring& className) override {
    return Open ? Window().FindGameWindowOfClass(className) : 0;
  }
  TRect GetGameClientRect(TWindowHandle window) override { return Window().GetGameClientRect(Live(window)); }
  // Nothing is lent: every read of a helper is one capture, a copy as a real window's.
  void CaptureClientArea(TWindowHandle window, TPicture& picture) override {
    ++Captures;
    Window().CaptureClientArea(Live(window), picture);
    if (Smudge.X >= 0 && Captures > CleanReads) picture.SetPixel(Smudge.X, Smudge.Y, 0x00123456u);
  }
  TClientVisibility GetClientVisibility(TWindowHandle window) override {
    ++VisibilityChecks;
    const TClientVisibility own = Window().GetClientVisibility(Live(window));
    return Captures <= VisibleReads ? own : ShownLater;
  }
  TSendResult SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::uintptr_t lParam) override {
    return Deliver(window, message, wParam, lParam, false);
  }
  // Answered as a sent message; recorded as Queued.
  TSendResult QueueGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::uintptr_t lParam) override {
    return Deliver(window, message, wParam, lParam, true);
  }
  void PostGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::uintptr_t lParam) override {
    Posted.push_back({window, message, wParam, lParam});
  }

 private:
  IGamePlatform& Window() { return FOther != nullptr ? *FOther : FStill; }
  TSendResult Deliver(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::uintptr_t lParam,
                      bool queued) {
    Sent.push_back({window, message, wParam, lParam, queued});
    if (BeforeSend) BeforeSend(Sent.back());
    const TSendResult answer = FAnswered < Answers.size() ? Answers[FAnswered++] : TSendResult::Handled;
    if (answer != TSendResult::Handled) return answer;
    if (FOther == nullptr) return Open ? TSendResult::Handled : TSendResult::Gone;
    return queued ? FOther->QueueGameMessage(Live(window), message, wParam, lParam)
                  : FOther->SendGameMessage(Live(window), message, wParam, lParam);
  }
  TWindowHandle Live(TWindowHandle window) const { return Open ? window : 0; }

  TStillPlatform FStill;
  IGamePlatform* FOther = nullptr;
  std::size_t FAnswered = 0;
};
