// THelper: the object of one search. It binds to the game's window (by its title, else by its
// window class: game_window.h), copies the
// window's client area, finds the board in the copy, reads every cell into the board map and
// plays the moves that counting around one number proves safe. The three static methods start
// the game and need no helper.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board.h"
#include "game_window.h"
#include "picture.h"
#include "platform.h"
#include "search_end.h"
#include "types.h"

// The game state, derived from the board map at every read of THelper::Mode.
enum THelperMode : std::uint8_t { hmStart = 0, hmRun = 1, hmWinner = 2, hmGameOver = 3 };

class THelper;

// What one pass of a search plays on the board just read.
enum class TPass : std::uint8_t {
  Moved,   // the game handled the moves played
  NoMove,  // nothing to play on this board: the search ends, judged by the board
  Ended,   // the search ends for the reason the player wrote into the account
};

// A player of the search loop (THelper::Search): the counting move of THelper::Run, or a solver.
class ISearchPlayer {
 public:
  virtual ~ISearchPlayer() = default;
  // Plays on the board that the helper has just read: a window in full view with a board in it.
  // Adds each move the game handled to account.Moves; a move the game did not handle ends the
  // pass as Ended, with account.End set (SendEnd).
  virtual TPass PlayOn(THelper& helper, TSearchAccount& account) = 0;
  // A board read that looks exactly like the one the last moves were chosen on: true plays on it
  // again (the counting search sends the same move, which the game may not have drawn yet);
  // false reads again without a move.
  virtual bool RepeatOnUnchanged() const = 0;
};

// The game's executable name.
extern const std::wstring GameExeName;

class THelper {
 public:
  // Create: a helper on the process's game platform, or on the one given.
  THelper();
  explicit THelper(IGamePlatform& platform);
  // Destroy: frees the picture and the map.
  ~THelper();
  THelper(const THelper&) = delete;
  THelper& operator=(const THelper&) = delete;

  // Properties, in their declared order.
  TRect GameClientRect() const { return QueryClientRect(); }
  TRect GameMapRect() const { return FGameMapRect; }
  TPoint GameMapSize() const { return FGameMapSize; }
  TWindowHandle GameHWND() const { return FGameHWND; }
  void SetGameHWND(TWindowHandle value) { BindGameWindow(value); }
  std::int32_t Height() const { return CalcHeight(); }
  std::int32_t Width() const { return CalcWidth(); }
  const TPicture& BMP() const { return Captured(); }
  THelperMode Mode() const { return DetectMode(); }
  // Stores the value in FMode and nothing else: nothing in the program writes Mode or reads FMode
  // (Mode is always derived from the map). Kept because the helper's interface names the
  // property as read and write; the tests hold it to that.
  void SetMode(THelperMode value) { StoreMode(value); }
  std::string Map() const { return MapToString(); }
  // The platform that the helper reads and sends through.
  IGamePlatform& Platform() const { return FPlatform; }

  // The launcher: static, uses the process's launcher platform.
  static bool IsGameExists(const std::wstring& FileName);
  static std::wstring GetGameFileName();
  static void StartGame();

  // One search: reads and moves until no counting move is left or the game has ended, or until a
  // read finds the game window not entirely visible on the screen, or a move is not handled. How
  // it ended is kept in Account.
  void Run();
  const TSearchAccount& Account() const { return FAccount; }
  // The run loop of every search, with the player given in place of the counting move: one
  // whole-board read before every pass (the first pass plays on the search's first read), a pass
  // only on a read of a window in full view, a stop asked for (SearchStopRequested) between two
  // passes, and the end after cUNCHANGED_BOARD_PASSES reads in a row of the board that the last
  // moves were chosen on. boardRead: the board was read just now (ReadBoard) and nothing has been
  // sent to the game since; the first pass plays on that read, which the account counts.
  TSearchAccount Search(ISearchPlayer& player, bool boardRead = false);
  std::string MapToString() const;
  std::string ModeToString() const;

  // For the tools: one board read as a search makes before every move, and the board map as
  // the last read left it, [row][column] with its border ring.
  void ReadBoard() { Refresh(); }
  const TBoardMap& BoardMap() const { return FMap; }
  // How the game window showed on the screen at the last read. Where it was not entirely visible
  // the copied pixels may be another window's or none at all: the board map then need not be
  // the game's, and no move may be played on it. Visible when the read found no window.
  const TClientVisibility& GameVisibility() const { return FVisibility; }
  bool GameFullyVisible() const { return FVisibility.State == TVisibility::Visible; }
  // The cells of the last read whose sampled column showed a colour that is none of the game's
  // (a pointer in a screenshot, a half-drawn cell, another program's picture), as (column, row)
  // from 1, columns outer. Their codes are the reader's guess: a board with any of them is
  // doubtful, and no move may be played on it.
  const std::vector<TPoint>& DoubtfulCells() const { return FDoubtful; }
  bool BoardDoubtful() const { return !FDoubtful.empty(); }

 private:
  friend struct THelperProbe;  // the unit tests' window onto the private steps

  // Binding and capture.
  void BindGameWindow(TWindowHandle value);
  TRect QueryClientRect() const;
  std::int32_t CalcWidth() const;
  std::int32_t CalcHeight() const;
  void CaptureClientArea();
  // The last capture: the helper's own copy, or the platform's picture lent in its place.
  const TPicture& Captured() const { return FLent != nullptr ? *FLent : *FBMP; }

  // Board frame location. LocateMapRect runs the four edge scans on the picture itself (in
  // board_reader.h, shared with the tools); these named steps are the helper's own view of them,
  // kept as its interface names them and reached only by the tests, which check each edge alone.
  std::int32_t ScanTop() const;
  std::int32_t ScanLeft(std::int32_t row) const;
  std::int32_t ScanRight(std::int32_t row) const;
  std::int32_t ScanBottom(TPoint corner) const;
  TRect LocateMapRect() const;
  TPoint CalcMapSize() const;

  // Board map and game state.
  void ResetMap();
  THelperMode DetectMode() const;
  void StoreMode(THelperMode value);

  // Cell recognition and refresh.
  void ReadCells();
  void Refresh();

  // Move selection and mouse input. SurveyNeighbours is the named step of the counting move,
  // returning the survey as the rectangle its interface gives (SurveyRect of counting.h);
  // MakeMove goes to SurveyCellNeighbours directly, so only the tests reach this one.
  TRect SurveyNeighbours(TPoint cell) const;
  bool MakeMove();

  // Why a search ends on the last read, or otherwise when the read itself says nothing against it.
  TSearchEnd JudgeRead(TSearchEnd otherwise) const;
  friend class TCountingPlayer;

  IGamePlatform& FPlatform;

  TRect cEMPTY_RECT;
  TPoint aOffsetRange[8];
  TWindowHandle FGameHWND = 0;
  TRect FGameMapRect;
  TPoint FGameMapSize;
  THelperMode FMode = hmStart;
  TClientVisibility FVisibility;
  TBoardMap FMap;
  std::vector<TPoint> FDoubtful;
  std::unique_ptr<TPicture> FBMP;
  const TPicture* FLent = nullptr;               // the platform's picture, read in place of FBMP
  TSendResult FLastSend = TSendResult::Handled;  // how MakeMove's last move went
  TSearchAccount FAccount;
};
