// The endgame stage. when few layouts of the whole board are left (at most cENDGAME_LAYOUTS), the
// guess is chosen by an exact search of the best play over them. Every layout is equally likely,
// or weighed 1 + k for a first click that moved a mine (TFirstClick). Opening a cell splits the
// layouts by what the cell would show (a mine, or its number); the value of a set of layouts is
// the weight of those that the best sequence of openings wins, the area that a 0 opens by itself
// being left out (so the value is a lower bound). In a set where some cell is safe in every
// layout and tells them apart, that cell is opened and nothing else is searched (opening it can
// only help). The search gives up after cENDGAME_STATES sets of layouts, and the guess is then
// chosen as when more layouts are left. The value of each set searched is kept under 96 bits of
// hash of the set, not the set itself.
#pragma once

#include "solver/constraints.h"
#include "solver/solver.h"

namespace solver {

constexpr int cENDGAME_LAYOUTS = 4096;              // layouts of the whole board the search takes at most
constexpr int cENDGAME_CLOSED = 64;                 // closed cells it takes at most
constexpr std::uint64_t cENDGAME_STATES = 1000000;  // sets of layouts it values before it gives up

// The closed cell (map index) whose opening wins the most weight, of equal ones the one the
// analysis a finds safest; -1 when the board has too many layouts or closed cells, or the search
// runs out of states.
int EndgameBestCell(const TBoardConstraints& board, int totalMines, TFirstClick first, const TAnalysis& a);

// The best cell (map index) of a region of closed undecided cells (row order) that no number
// links to a cell outside it, its layouts weighed by weightByMines[their mines] (whole numbers;
// their sum below 2^24): the region played on its own. -1 as EndgameBestCell.
int RegionBestCell(const TBoardConstraints& board, const std::vector<int>& region, const std::vector<int>& weightByMines,
                   const TAnalysis& a);

// The share of the weight won by opening the closed cell (map index) now and playing on at best;
// -1 when the board has too many layouts or closed cells, the cell is not closed, or the search
// runs out of states.
double EndgameWinShare(const TBoardConstraints& board, int totalMines, TFirstClick first, int cell);

}  // namespace solver
