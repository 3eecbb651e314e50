// Plays many games of the stand-in game in process with one of the solvers, and sums up how they
// went. The board map comes either straight from the game's view or, with Pixels, from the
// drawn picture through the board reader, exactly as the assistant sees the game window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "solver/solver.h"

namespace sim {

enum class TRules : std::uint8_t {
  Xp,    // the first click is never a mine (a mine under it moves away, as in the stand-in game)
  Zero,  // the first click opens an area: no mine on it or around it (the "opening" first click)
  Safe,  // only the first click is kept free: the mines are uniform over every other cell
};

enum class TSolverKind : std::uint8_t { Counting, Logic, Full };

struct TSimConfig {
  int Width = 30;
  int Height = 16;
  int Mines = 99;
  int KnownMines = 99;  // the total the solvers may use, or solver::cUNKNOWN_MINES
  int Games = 1000;
  std::uint64_t Seed = 1;
  TMapCell FirstClick{1, 1};  // the first click's cell, counted from 1
  TRules Rules = TRules::Xp;
  TSolverKind Solver = TSolverKind::Full;
  bool Pixels = false;
  int Threads = 1;  // used where the platform has threads
};

// The guesses one step of the full solver took: how many, how many of them hit a mine, and what
// the solver's own chances foresaw: the sum over the guesses of each one's chance of being a
// mine, and the sum of p (1 - p), the variance of the number lost if the chances are right.
struct TGuessTally {
  int Guesses = 0;
  int Lost = 0;
  float Foreseen = 0.0f;
  float Variance = 0.0f;
};

// One tally for each step (solver::TGuessKind, None unused).
constexpr int cGUESS_KINDS = static_cast<int>(solver::TGuessKind::Region) + 1;

// One game's result.
struct TGameResult {
  bool Won = false;
  bool Lost = false;
  bool Inconsistent = false;  // a solver found no placement that fits the board it read
  int SafeOpened = 0;         // safe cells open at the end
  int SafeTotal = 0;
  int Moves = 0;               // clicks that opened or flagged a cell, the first click included
  int Guesses = 0;             // opens that were not proved safe (the first click is not one)
  int Reads = 0;               // board reads through the picture (Pixels only)
  int MisreadCells = 0;        // cells the reader read differently from the game's view
  int DoubtfulReads = 0;       // board reads with a cell of colours none of the game's
  double ReadSeconds = 0.0;    // spent in those reads, drawing included
  int InexactBoards = 0;       // boards with a group too big to enumerate within the budget
  std::uint64_t MaxNodes = 0;  // the largest enumeration of one board read
  double Seconds = 0.0;        // the whole game, on the thread that played it
  // The game's last guess (the one that lost a lost game): the step that chose it, its chance of
  // being safe, and the numbers shown on the board then. Kind None: no guess was made.
  solver::TGuessKind LastGuessKind = solver::TGuessKind::None;
  double LastGuessSafe = 0.0;
  int LastGuessShown = 0;
  // The game's guesses by the step that chose them; LostOnProved: the game was lost on a move
  // the solver called proved (never, when the analysis is right).
  std::array<TGuessTally, cGUESS_KINDS> Tally{};
  bool LostOnProved = false;
};

// A run's guesses of one step, summed over its games.
struct TGuessSum {
  long long Guesses = 0;
  long long Lost = 0;
  double Foreseen = 0.0;
  double Variance = 0.0;
  // How far the losses are from what the chances foresaw, in standard deviations; 0 without
  // guesses.
  double Deviation() const;
};

struct TSimSummary {
  int Games = 0;
  int Won = 0;
  int Lost = 0;
  int Stopped = 0;  // neither won nor lost: the solver found no move
  int Inconsistent = 0;
  double WinRate = 0.0;
  double WinLow = 0.0, WinHigh = 0.0;   // 95% Wilson interval
  double SafeShare = 0.0;               // mean share of safe cells opened
  double Moves = 0.0, Guesses = 0.0;    // means per game
  double MeanMs = 0.0, MedianMs = 0.0;  // per game, one thread
  double MaxMs = 0.0;                   // the slowest game, one thread
  double TotalSeconds = 0.0;            // wall clock of the run
  int Threads = 1;
  long long Reads = 0;
  long long MisreadCells = 0;
  int MisreadGames = 0;
  long long DoubtfulReads = 0;
  int DoubtfulGames = 0;
  double MicrosPerRead = 0.0;
  long long InexactBoards = 0;
  std::uint64_t MaxNodes = 0;
  std::array<TGuessSum, cGUESS_KINDS> Steps{};  // by solver::TGuessKind
  int LostOnProved = 0;
};

// The seed of game index of a run with seed: the same pair gives the same board to every solver.
std::uint64_t GameSeed(std::uint64_t seed, std::uint64_t index);

// The mine layout of one game under the safe or the zero rules: rows of '.' and '*', the mines
// drawn uniformly over the cells that the rules leave open to them (safe: all but the first click;
// zero: all but the first click and its neighbours).
std::vector<std::string> RulesLayout(const TSimConfig& config, std::uint64_t seed);

// What the full solver is told of the first click: where it was under the XP rules, whose moved
// mine makes some layouts likelier than others; nothing under the safe and the zero rules, whose
// layouts are all equally likely once the first click shows its number (the cells the rules keep
// free are open then).
solver::TFirstClick SolverFirstClick(const TSimConfig& config);

TGameResult PlayGame(const TSimConfig& config, int index);

// done: games finished so far (called from one of the playing threads, now and then).
// perGame, when given, receives every game's result in game order.
TSimSummary RunSimulation(const TSimConfig& config, const std::function<void(int done, int won)>& progress = {},
                          std::vector<TGameResult>* perGame = nullptr);

// Summary of results that are already there (the run's own summing, also for tests).
TSimSummary Summarise(const std::vector<TGameResult>& results);

// The 95% Wilson score interval of wins out of games.
void WilsonInterval(int wins, int games, double& low, double& high);

int ThreadsAvailable();

}  // namespace sim
