// The stand-in game's rules: a Minesweeper that plays by the Windows XP rules. Platform-free.
// Cells are addressed by column and row counted from 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"

namespace sapper {

// The standard levels in the order of cSTANDARD_LEVELS (core/board.h), then any other board.
enum class TLevel { Beginner, Intermediate, Expert, Custom };

// The boards the game takes: 9 to 30 columns, 9 to 24 rows, 10 to MaxMines mines.
constexpr int cMIN_SIDE = 9;
constexpr int cMAX_WIDTH = 30;
constexpr int cMAX_HEIGHT = 24;
constexpr int cMIN_MINES = 10;
constexpr int MaxMines(int width, int height) { return (width - 1) * (height - 1); }

struct TGameConfig {
  int Width = 9;      // columns, cMIN_SIDE..cMAX_WIDTH
  int Height = 9;     // rows, cMIN_SIDE..cMAX_HEIGHT
  int Mines = 10;     // cMIN_MINES..MaxMines(Width, Height)
  bool Marks = true;  // right button cycles through the question mark too

  static TGameConfig ForLevel(TLevel level);
  // Custom size, each value clamped into its range as the XP game does.
  static TGameConfig Custom(int width, int height, int mines);
};

// The game counts columns and rows from 0; the board map, every move and the command lines count
// them from 1 (TMapCell of core/board.h). The one conversion between the two:
struct TGameCell {
  int Col = 0;
  int Row = 0;
};
inline TMapCell MapCellOf(TGameCell cell) { return TMapCell{cell.Col + 1, cell.Row + 1}; }
inline TGameCell GameCellOf(TMapCell cell) { return TGameCell{cell.X - 1, cell.Y - 1}; }

// The standard level of that name (cSTANDARD_LEVELS' names); false for any other text.
bool LevelFromName(const std::string& name, TLevel& level);
// The standard level of that size and mine count, or Custom.
TLevel LevelOf(int width, int height, int mines);

enum class TGameStatus { Playing, Won, Lost };  // Playing also before the first click

// What a cell shows; the characters are those of the state file, the board's text form
// (core/board_text.h).
enum TCellView : char {
  cvClosed = '#',
  cvFlag = 'F',
  cvQuestion = '?',
  cvOpen0 = '0',  // '0'..'8': open with that many mines around
  cvHitMine = 'X',
  cvMine = '*',       // a mine shown at the end
  cvWrongFlag = 'W',  // a flag on a safe cell, shown at the end of a lost game
};

class TGame {
 public:
  // Random mines from seed, placed when the game starts (same seed, same mines).
  TGame(const TGameConfig& config, std::uint64_t seed);
  // Mines from rows of '.' and '*' (all rows of one length); marks on or off.
  static TGame FromLayout(const std::vector<std::string>& rows, bool marks);

  // A new game of the same size and mine count: a fixed layout comes back as it was, random
  // mines are drawn anew from the next seed.
  void NewGame();

  int Width() const;
  int Height() const;
  int Mines() const;
  bool Marks() const;
  void SetMarks(bool marks);
  TGameStatus Status() const;
  bool Started() const;  // a cell has been opened
  bool IsMine(int col, int row) const;
  TCellView View(int col, int row) const;
  int MineCounter() const;  // mines minus flags, may be negative
  int Seconds() const;      // 0..999
  void Tick();              // one second of the timer; counts only while a started game runs

  // Player actions; each is ignored on a won or lost game and outside the board.
  void Open(int col, int row);       // left button released on a closed cell
  void CycleMark(int col, int row);  // right button pressed
  void Chord(int col, int row);      // both or middle button on a satisfied number

  // The state file text: status, size, mines, truth rows, view rows (each line ends with '\n').
  std::string StateText() const;

  // Counts for the simulator and the tests.
  int OpenedCells() const;  // open safe cells
  int Flags() const;        // flags on the board (including those of a won game)
  // The seed the current random mines came from (0 for a fixed layout).
  std::uint64_t Seed() const;

 private:
  int Index(int col, int row) const { return row * FWidth + col; }
  bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col < FWidth && row < FHeight; }
  int MinesAround(int index) const;
  void PlaceMines();
  void Start(int index);     // the first opened cell: move a mine away, start the timer
  bool OpenCell(int index);  // false when it was a mine
  void Lose(int hitIndex);
  void CheckWon();

  int FWidth = 9;
  int FHeight = 9;
  int FMines = 10;
  bool FMarks = true;
  bool FFixedLayout = false;
  std::uint64_t FSeed = 0;
  TGameStatus FStatus = TGameStatus::Playing;
  bool FStarted = false;
  int FSeconds = 0;
  int FFlags = 0;
  int FOpened = 0;
  std::vector<std::uint8_t> FMine;        // 1: a mine
  std::vector<std::uint8_t> FLayoutMine;  // the fixed layout, restored by NewGame
  std::vector<char> FView;                // TCellView of every cell
  std::vector<int> FScratch;              // stack of the area opening, indices of the mine draw
};

}  // namespace sapper
