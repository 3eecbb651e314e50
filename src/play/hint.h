// The hint: what the board proves and, where it proves no safe cell, the full player's guess,
// shown to the player over the game without a click. Here is what to show and how the marks
// look, from a board map; the window that shows them over the game is the Windows layer's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/picture.h"
#include "core/platform.h"
#include "core/search_end.h"
#include "core/types.h"
#include "core/visibility.h"

enum class THintMark : std::uint8_t {
  Safe,   // proved safe: a ring
  Mine,   // proved to be a mine and not flagged yet: a cross
  Guess,  // the full player's guess, with its chance of being safe: a square frame and a label
};

struct THintCell {
  TPoint Cell;  // column and row, both from 1
  THintMark Mark = THintMark::Safe;
};

// Why a read shows no mark, or Shown.
enum class THintEnd : std::uint8_t {
  Shown,         // Cells holds at least one mark
  NoWindow,      // no game window, or no board in it
  NotVisible,    // the game window is not entirely visible: its pixels may not be the game's
  NotRunning,    // the game is won or lost: nothing is left to show
  Inconsistent,  // the board as read fits no mine placement
  Doubtful,      // a cell showed colours that are none of the game's: its code may be wrong
};

struct THint {
  THintEnd End = THintEnd::NoWindow;
  bool MineShown = false;        // NotRunning: the game is lost (else won)
  std::vector<THintCell> Cells;  // row by row, each row left to right; a guess after the proved mines
  double GuessSafe = 0.0;        // with a Guess mark: its chance of being safe
};

// What the board map proves: every closed cell proved safe and every plainly closed or
// question-marked cell proved to be a mine (totalMines: the board's mines, or
// solver::cUNKNOWN_MINES). Where no cell is proved safe, the full player's guess is added with
// its chance. On a fresh board (every cell closed) the guess is the bottom-right corner, where
// "Играть до конца" makes its first click, with the chance 1: a first click is never a mine.
THint ChooseHint(const TBoardMap& map, int totalMines);

// The chance as a whole percentage, "83%": rounded, except that a chance above 0 never shows as
// "0%" and one below 1 never as "100%".
std::string ChanceText(double chance);

// A hint read from the game as a search reads it: one board read, nothing sent to the game.
struct THintRead {
  THint Hint;
  TWindowHandle Window = 0;
  TRect MapRect;                 // the board's cells begin at (Left, Top) of the client area
  TRect Client;                  // the client rectangle, (0, 0, width, height)
  TClientVisibility Visibility;  // how the game window showed at the read
};
THintRead ReadHint(IGamePlatform& platform);

// A read that marks nothing, told as a search that played nothing is told, so that the window
// gives the same reason as the players: no window, no board, not in view, a doubtful or an
// inconsistent board, a game already won or lost.
TSearchAccount HintAccount(const THintRead& read);

// The marks as a picture of the client area, for a window laid over it: every pixel that is no
// mark has the colour cHINT_KEY, which that window shows as transparent.
constexpr TColor cHINT_KEY = 0x00FF00FFu;  // magenta, which no mark and no label uses
void DrawHint(const THint& hint, const TRect& mapRect, TPicture& overlay);

// Whether screen, a copy of the client area that the marks lay over, still shows them: a pixel in
// one of the marks' own colours, which the game never draws, where the marks drew it (each
// channel within a few steps, as a screen of 16 bits gives it back). Where the marks window has
// just been hidden, the window system may not yet have taken it off the screen, nor the game
// drawn what lay under it again.
bool MarksShowIn(const TPicture& marks, const TPicture& screen);
