// The assistant's main window: two pictures that act as buttons, one to start the game and one
// to run a search on its board. The search picture's popup menu chooses the player of one
// search: the counting search (as the left click), every proved move, or the whole game; its
// fourth item shows the hint over the game. Each of the four also has a global key, which works
// whichever window has the focus (the game's, as a rule): Ctrl+Alt+S, D, F and H. Every search
// ends with a balloon at the search picture that says how it ended.
#pragma once

#include <string>

#include "app/balloon.h"
#include "app/form.h"
#include "app/hint_overlay.h"
#include "app/image.h"
#include "app/menu.h"
#include "app/object.h"
#include "core/prj_class.h"
#include "core/search_end.h"

class TfrmMain : public app::TForm {
 public:
  // Built from the stored layout TFRMMAIN.
  TfrmMain();

  app::TImage* imgStartGame = nullptr;
  app::TImage* imgStartHelper = nullptr;
  void imgStartGameClick(app::TObject* Sender);
  void imgStartHelperClick(app::TObject* Sender);

  app::TPopupMenu pmPlayers;
  // The menu's players. Each reads the board before every move, as the search does, and plays
  // nothing on a game window that is not entirely visible.
  void miProvedMovesClick(app::TObject* Sender);  // the logic solver: every move the board proves
  void miPlayToEndClick(app::TObject* Sender);    // the full player, from the first click on a fresh game
  // The hint: one read of the board, nothing sent to the game, the proved cells (or the full
  // player's guess and its chance) marked over the game window.
  void miHintClick(app::TObject* Sender);
  app::THintOverlay& HintOverlay() { return FHint; }
  // The global keys that the system refused at start-up (another program holds them), as the
  // menu writes them ("Ctrl+Alt+D"), comma-separated; empty when all four work.
  const std::wstring& RefusedKeys() const { return FRefusedKeys; }

  // How the last search ended; the words the window showed for it are also the search picture's
  // window text until the next search starts.
  const TSearchAccount& LastSearch() const { return FLastSearch; }
  // Shows how a search ended: a balloon at the search picture for a few seconds.
  void ShowSearchEnd(const TSearchAccount& account);

 private:
  friend class TSearchScope;
  // Removes the hint's marks before a search reads the board (they would cover it).
  void HideHint() { FHint.Hide(true); }

  app::THintOverlay FHint;
  std::wstring FRefusedKeys;
  TSearchAccount FLastSearch;
  app::TBalloon FBalloon;
};

// The main window, filled in by Application.CreateForm at start-up.
extern TfrmMain* frmMain;
// The helper of the running search; null between searches.
extern THelper* ActiveHelper;

// While a search runs the window takes no input, but it keeps answering the system: between two
// moves this paints what needs painting and takes the keys pressed meanwhile out of the queue;
// true when one of them was Escape or one of the program's global keys (WM_HOTKEY), which stop
// the search.
bool PumpDuringSearch();
