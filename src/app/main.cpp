#include "app/main.h"

#include "core/platform.h"
#include "play/live_play.h"
#include "win32/base/utf16.h"

TfrmMain* frmMain = nullptr;
THelper* ActiveHelper = nullptr;

namespace {

// How long the balloon shows: time to read two short lines twice.
constexpr UINT kBalloonMs = 7000;

// For the length of one search: the balloon hidden (it is a topmost window and may lie over the
// game, whose read would then be untrusted), what the last search said cleared, and the window
// kept answering between the moves.
class TSearchScope {
 public:
  explicit TSearchScope(TfrmMain& form) {
    form.Balloon().Hide();
    ::SetWindowTextW(form.imgStartHelper->Handle(), L"");
    SetSearchStopCheck(&PumpDuringSearch);
  }
  ~TSearchScope() { SetSearchStopCheck(nullptr); }
  TSearchScope(const TSearchScope&) = delete;
  TSearchScope& operator=(const TSearchScope&) = delete;
};

}  // namespace

bool PumpDuringSearch() {
  bool stop = false;
  MSG msg;
  // Every queued key-down is taken (the window does not react to keys while it plays); bounded
  // loops, since a window that never validates its paint would keep WM_PAINT in the queue.
  for (int i = 0; i < 64 && ::PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE); ++i)
    stop = stop || msg.wParam == VK_ESCAPE;
  for (int i = 0; i < 64 && ::PeekMessageW(&msg, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE); ++i) stop = true;
  for (int i = 0; i < 16 && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) ::DispatchMessageW(&msg);
  return stop;
}

TfrmMain::TfrmMain() {
  Publish("imgStartGame", imgStartGame);
  Publish("imgStartHelper", imgStartHelper);
  Publish("imgStartGameClick", [this](app::TObject* Sender) { imgStartGameClick(Sender); });
  Publish("imgStartHelperClick", [this](app::TObject* Sender) { imgStartHelperClick(Sender); });
  LoadLayoutResource(L"TFRMMAIN");
  pmPlayers.Add(win::Widen("Считать вокруг чисел"), [this](app::TObject* Sender) { imgStartHelperClick(Sender); });
  pmPlayers.Add(win::Widen("Все доказанные ходы"), [this](app::TObject* Sender) { miProvedMovesClick(Sender); });
  pmPlayers.Add(win::Widen("Играть до конца"), [this](app::TObject* Sender) { miPlayToEndClick(Sender); });
  imgStartHelper->PopupMenu = &pmPlayers;
}

void TfrmMain::imgStartGameClick(app::TObject* /*Sender*/) { THelper::StartGame(); }

// One search, to its end; the helper is freed however Run ends, and an exception goes on to the
// application's error box.
void TfrmMain::imgStartHelperClick(app::TObject* /*Sender*/) {
  TSearchAccount account;
  {
    TSearchScope scope(*this);
    ActiveHelper = new THelper();
    try {
      ActiveHelper->Run();
    } catch (...) {
      delete ActiveHelper;
      ActiveHelper = nullptr;
      throw;
    }
    account = ActiveHelper->Account();
    delete ActiveHelper;
    ActiveHelper = nullptr;
  }
  ShowSearchEnd(account);
}

void TfrmMain::miProvedMovesClick(app::TObject* /*Sender*/) {
  TSearchAccount account;
  {
    TSearchScope scope(*this);
    account = solver::PlayWithSolver(GamePlatform(), false).Account;
  }
  ShowSearchEnd(account);
}

void TfrmMain::miPlayToEndClick(app::TObject* /*Sender*/) {
  TSearchAccount account;
  {
    TSearchScope scope(*this);
    account = solver::PlayWholeGame(GamePlatform()).Account;
  }
  ShowSearchEnd(account);
}

void TfrmMain::ShowSearchEnd(const TSearchAccount& account) {
  FLastSearch = account;
  const std::wstring text = win::Widen(SearchEndMessage(account));
  ::SetWindowTextW(imgStartHelper->Handle(), text.c_str());
  FBalloon.Show(imgStartHelper->Handle(), Caption, text, IsFault(account.End), kBalloonMs);
}
