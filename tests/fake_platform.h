// A game platform in memory for unit tests: one window with a fixed picture, and a record of
// every message sent to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/platform.h"

struct TSentMessage {
  TWindowHandle Window;
  std::uint32_t Message;
  std::uintptr_t WParam;
  std::uintptr_t LParam;
  bool Queued = false;  // QueueGameMessage: not waited for
};

class TFakeGamePlatform : public IGamePlatform {
 public:
  std::wstring Title = L"\u0421\u0430\u043f\u0435\u0440";
  TWindowHandle Handle = 0x1234;  // 0: no window
  TPicture Client;                // what the window shows
  TClientVisibility Visibility;   // what the window reports of its place on the screen
  std::vector<TSentMessage> Sent;
  int Finds = 0;
  int Captures = 0;
  int VisibilityChecks = 0;

  TWindowHandle FindGameWindow(const std::wstring& title) override {
    ++Finds;
    return title == Title ? Handle : 0;
  }
  TRect GetGameClientRect(TWindowHandle window) override {
    if (window == 0 || window != Handle) return TRect{};
    return TRect{0, 0, Client.Width(), Client.Height()};
  }
  void CaptureClientArea(TWindowHandle window, TPicture& picture) override {
    ++Captures;
    if (window == 0 || window != Handle) return;
    for (std::int32_t y = 0; y < picture.Height() && y < Client.Height(); ++y)
      for (std::int32_t x = 0; x < picture.Width() && x < Client.Width(); ++x)
        picture.SetPixel(x, y, Client.Pixel(x, y));
  }
  TClientVisibility GetClientVisibility(TWindowHandle window) override {
    ++VisibilityChecks;
    if (window != 0 && window == Handle) return Visibility;
    TClientVisibility gone;
    gone.State = TVisibility::Hidden;
    return gone;
  }
  // Every message sent or queued is recorded; the answers, one per message in order, are taken
  // from Answers while it lasts (then Handled). Posted messages are recorded in Posted.
  std::vector<TSendResult> Answers;
  std::vector<TSentMessage> Posted;
  TSendResult SendGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::uintptr_t lParam) override {
    Sent.push_back({window, message, wParam, lParam});
    if (FAnswered >= Answers.size()) return TSendResult::Handled;
    return Answers[FAnswered++];
  }
  TSendResult QueueGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::uintptr_t lParam) override {
    const TSendResult answer = SendGameMessage(window, message, wParam, lParam);
    Sent.back().Queued = true;
    return answer;
  }
  void PostGameMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::uintptr_t lParam) override {
    Posted.push_back({window, message, wParam, lParam});
  }

 private:
  std::size_t FAnswered = 0;
};
