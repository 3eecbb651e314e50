#include "app/main.h"

#include "core/counting.h"
#include "core/move.h"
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

}  // namespace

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
  HideHint();
  ActiveHelper = new THelper();
  try {
    ActiveHelper->Run();
  } catch (...) {
    delete ActiveHelper;
    ActiveHelper = nullptr;
    throw;
  }
  delete ActiveHelper;
  ActiveHelper = nullptr;
}

void TfrmMain::miProvedMovesClick(app::TObject* /*Sender*/) {
  HideHint();
  solver::PlayWithSolver(GamePlatform(), false);
}

// On a fresh game the first click goes to the bottom-right corner, where the full player's
// figures are measured: under the XP rule a mine under it moves to the top-left corner, far away.
// The player is told where it was, since that rule makes some layouts likelier than others. On a
// game already begun the first click is not known, and every layout that fits counts the same.
void TfrmMain::miPlayToEndClick(app::TObject* /*Sender*/) {
  HideHint();
  IGamePlatform& platform = GamePlatform();
  solver::TFirstClick first;
  {
    THelper helper(platform);
    helper.ReadBoard();
    const TPoint size = helper.GameMapSize();
    if (!helper.GameFullyVisible() || helper.BoardDoubtful() || helper.GameHWND() == 0 || size.X <= 0 || size.Y <= 0)
      return;
    if (helper.Mode() == hmStart && helper.BoardMap()[size.Y][size.X] == cCELL_CLOSED) {
      SendCellMove(platform, helper.GameHWND(), helper.GameMapRect(), TCellMove{size, true});
      first = solver::TFirstClick{size.X, size.Y};
    }
  }
  solver::PlayWithSolver(platform, true, solver::cUNKNOWN_MINES, first);
}

void TfrmMain::miHintClick(app::TObject* /*Sender*/) {
  HideHint();
  const THintRead read = ReadHint(GamePlatform());
  if (read.Hint.End != THintEnd::Shown) return;
  TPicture marks(read.Client.Right - read.Client.Left, read.Client.Bottom - read.Client.Top);
  DrawHint(read.Hint, read.MapRect, marks);
  FHint.Show(win::ToHWND(read.Window), marks);
}
