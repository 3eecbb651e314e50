#include "app/main.h"

#include "core/platform.h"
#include "play/hint.h"
#include "play/live_play.h"
#include "win32/base/utf16.h"
#include "win32/win_platform.h"

TfrmMain* frmMain = nullptr;
THelper* ActiveHelper = nullptr;

namespace {

// The menu's items, top to bottom, with their global keys (Ctrl+Alt and the letter).
struct TPlayerItem {
  const char* Caption;
  char Key;
  void (TfrmMain::*Handler)(app::TObject*);
};
const TPlayerItem kPlayerItems[] = {
    {"Считать вокруг чисел", 'S', &TfrmMain::imgStartHelperClick},
    {"Все доказанные ходы", 'D', &TfrmMain::miProvedMovesClick},
    {"Играть до конца", 'F', &TfrmMain::miPlayToEndClick},
    {"Подсказка", 'H', &TfrmMain::miHintClick},
};

std::wstring KeyText(char key) { return L"Ctrl+Alt+" + std::wstring(1, static_cast<wchar_t>(key)); }

// How long the balloon shows: time to read two short lines twice.
constexpr UINT kBalloonMs = 7000;

}  // namespace

// For the length of one search: the hint's marks and the balloon hidden (both are topmost
// windows and may lie over the game, whose read would then be untrusted), what the last search
// said cleared, and the window kept answering between the moves.
class TSearchScope {
 public:
  explicit TSearchScope(TfrmMain& form) {
    form.HideHint();
    form.FBalloon.Hide();
    ::SetWindowTextW(form.imgStartHelper->Handle(), L"");
    SetSearchStopCheck(&PumpDuringSearch);
  }
  ~TSearchScope() { SetSearchStopCheck(nullptr); }
  TSearchScope(const TSearchScope&) = delete;
  TSearchScope& operator=(const TSearchScope&) = delete;
};

bool PumpDuringSearch() {
  // One question first: asked between every two clicks of a batch, it is most often the only one.
  if ((HIWORD(::GetQueueStatus(QS_KEY | QS_HOTKEY | QS_PAINT)) & (QS_KEY | QS_HOTKEY | QS_PAINT)) == 0) return false;
  bool stop = false;
  MSG msg;
  // Every queued key-down is taken (the window does not react to keys while it plays); bounded
  // loops, since a window that never validates its paint would keep WM_PAINT in the queue.
  for (int i = 0; i < 64 && ::PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE); ++i)
    stop = stop || msg.wParam == VK_ESCAPE;
  // A repeat of the key that started this search, still held, stops nothing.
  for (int i = 0; i < 64 && ::PeekMessageW(&msg, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE); ++i)
    stop = stop || frmMain == nullptr || frmMain->HotKeyPressed(static_cast<int>(msg.wParam));
  for (int i = 0; i < 16 && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) ::DispatchMessageW(&msg);
  return stop;
}

TfrmMain::TfrmMain() {
  Publish("imgStartGame", imgStartGame);
  Publish("imgStartHelper", imgStartHelper);
  Publish("imgStartGameClick", [this](app::TObject* Sender) { imgStartGameClick(Sender); });
  Publish("imgStartHelperClick", [this](app::TObject* Sender) { imgStartHelperClick(Sender); });
  LoadLayoutResource(L"TFRMMAIN");
  // Each item with its key after a tab, which the menu writes at its right edge; the search
  // picture's tooltip names them all, and says of a key that another program holds that it is
  // taken. The window says so once more at start-up, in the search picture's text.
  std::wstring hint;
  for (const TPlayerItem& item : kPlayerItems) {
    const auto handler = item.Handler;
    const app::TNotifyEvent run = [this, handler](app::TObject* Sender) { (this->*handler)(Sender); };
    pmPlayers.Add(win::Widen(item.Caption) + L"\t" + KeyText(item.Key), run);
    hint += (hint.empty() ? imgStartHelper->Hint : L"\r\n" + win::Widen(item.Caption)) + L": " + KeyText(item.Key);
    if (!AddHotKey(MOD_CONTROL | MOD_ALT, static_cast<UINT>(item.Key), run)) {
      FRefusedKeys += (FRefusedKeys.empty() ? L"" : L", ") + KeyText(item.Key);
      hint += win::Widen(" (занята другой программой)");
    }
  }
  imgStartHelper->PopupMenu = &pmPlayers;
  SetHint(*imgStartHelper, hint);
  if (!FRefusedKeys.empty()) {
    const std::wstring said = win::Widen("Заняты другой программой: ") + FRefusedKeys +
                              win::Widen(". Эти пункты работают из меню (правый щелчок).");
    ::SetWindowTextW(imgStartHelper->Handle(), said.c_str());
  }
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

void TfrmMain::miHintClick(app::TObject* /*Sender*/) {
  HideHint();
  FBalloon.Hide();
  const THintRead read = ReadHint(GamePlatform());
  if (read.Hint.End != THintEnd::Shown) {  // nothing to mark: the reason, as a player gives it
    ShowSearchEnd(HintAccount(read));
    return;
  }
  TPicture marks(read.Client.Right - read.Client.Left, read.Client.Bottom - read.Client.Top);
  DrawHint(read.Hint, read.MapRect, marks);
  FHint.Show(win::ToHWND(read.Window), marks);
}

void TfrmMain::ShowSearchEnd(const TSearchAccount& account) {
  FLastSearch = account;
  const std::wstring text = win::Widen(SearchEndMessage(account));
  ::SetWindowTextW(imgStartHelper->Handle(), text.c_str());
  FBalloon.Show(imgStartHelper->Handle(), Caption, text, IsFault(account.End), kBalloonMs);
}
