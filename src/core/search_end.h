// How a search ended: one account for every player (the counting search, the menu's players,
// the command-line tool), made by the search loop and shown by whoever started the search. The
// words for the user are made here too, so that the window and the tool say the same thing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform.h"
#include "visibility.h"

enum class TSearchEnd : std::uint8_t {
  // The game's own ends: the search played what it could.
  NoMove,  // no move is left that the player can prove (none at all when Moves is 0)
  Won,     // no closed cell left (already so at the first read when Moves is 0)
  Lost,    // a mine shows (already so at the first read when Moves is 0)
  Fresh,   // a fresh game: no cell is open yet, and counting needs an open number
  // Faults: the search could not go on.
  NoWindow,      // no window titled like the game, or it closed during the search
  NoBoard,       // the window shows no board that the reader recognises
  NotVisible,    // part of the game's client area was not on the screen (see Visibility)
  Doubtful,      // some cell showed colours that are none of the game's
  Inconsistent,  // the board as read fits no mine placement
  Unchanged,     // the moves changed nothing on the board: the window ignores the clicks
  NoAnswer,      // the game did not handle a move within the bound
  Refused,       // the system refused to deliver a move (a game with higher rights)
  // The user's end.
  Stopped,  // stopped between two moves (Escape)
};

struct TSearchAccount {
  TSearchEnd End = TSearchEnd::NoWindow;
  int Moves = 0;                 // moves that the game handled
  int Reads = 0;                 // whole-board reads
  TClientVisibility Visibility;  // how the game window showed at the last read
  std::vector<TPoint> Doubtful;  // Doubtful: the cells of the last read that could not be read
};

// The end of a search whose move the game did not handle: NoAnswer, Refused, or NoWindow for a
// window that is gone. Handled is no end of its own: it gives NoMove.
TSearchEnd SendEnd(TSendResult result);

// The ends at which something is wrong with the game's window or with its board, not with the
// game: the tool exits non-zero on them.
bool IsFault(TSearchEnd end);

// What the user reads: one short paragraph in Russian (UTF-8), what happened and what to do
// about it, e.g. "Сделано ходов: 12. Игра не отвечает: подождите и повторите поиск."
std::string SearchEndMessage(const TSearchAccount& account);

// The same in one line of English (UTF-8) for the command-line tool, e.g. "played 12 moves, then
// the game did not answer within 2 seconds: wait until it does and search again".
std::string SearchEndLine(const TSearchAccount& account);

// Asked between two moves of every search (the counting search and the menu's players): true
// stops the search there, with the end Stopped. The window that starts searches installs one
// that also lets it answer the system while the search runs; none (the default) never stops.
using TStopCheck = std::function<bool()>;
void SetSearchStopCheck(TStopCheck check);
bool SearchStopRequested();
