#include "app/main.h"

#include "core/counting.h"
#include "core/move.h"
#include "core/platform.h"
#include "play/live_play.h"
#include "win32/base/utf16.h"

TfrmMain* frmMain = nullptr;
THelper* ActiveHelper = nullptr;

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

void TfrmMain::miProvedMovesClick(app::TObject* /*Sender*/) { solver::PlayWithSolver(GamePlatform(), false); }

// On a fresh game the first click goes to the bottom-right corner, where the full player's
// figures are measured: under the XP rule a mine under it moves to the top-left corner, far away.
// The player is told where it was, since that rule makes some layouts likelier than others. On a
// game already begun the first click is not known, and every layout that fits counts the same.
void TfrmMain::miPlayToEndClick(app::TObject* /*Sender*/) {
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
