/*
 * Picks what to advise on one read of the board and draws the advice as coloured marks. ReadHint
 * takes the board from THelper and passes it to ChooseHint, whose result holds the marked cells or
 * the reason why there are none; HintAccount restates that result as a search account. DrawHint
 * paints the marks on an overlay, and MarksShowIn looks for the same colours in a picture of the
 * screen.
 */
#include "play/hint.h"

#include <algorithm>
#include <cmath>

#include "core/prj_class.h"
#include "solver/solver.h"

// Proved facts come before chances: a guess is sought only when no closed cell is proved safe. The
// cells are therefore safe and mine marks together, or mine marks followed by at most one guess.
THint ChooseHint(const TBoardMap& map, int totalMines) {
  THint hint;
  // The map has a border one cell wide on every side: a 9 by 9 board comes as 11 by 11, and its
  // cells run from 1 to 9.
  const int rows = static_cast<int>(map.size()) - 2;
  const int cols = rows > 0 ? static_cast<int>(map[0].size()) - 2 : 0;
  if (rows <= 0 || cols <= 0) return hint;
  bool closed = false, allClosed = true, mineShown = false;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      closed = closed || IsClosedCode(map[r][c]);
      allClosed = allClosed && IsClosedCode(map[r][c]);
      mineShown = mineShown || map[r][c] == cCELL_MINE;
    }
  // A finished game has a mine showing or no closed cell left; MineShown lets HintAccount tell a
  // loss from a win.
  if (mineShown || !closed) {
    hint.End = THintEnd::NotRunning;
    hint.MineShown = mineShown;
    return hint;
  }
  hint.End = THintEnd::Shown;
  // With no cell open there is no number to reason from, so the solver is not asked. The bottom
  // right cell is offered, and its chance of exactly 1.0 is labelled 100%.
  if (allClosed) {
    hint.Cells.push_back({TPoint{cols, rows}, THintMark::Guess});
    hint.GuessSafe = 1.0;
    return hint;
  }
  const solver::TAnalysis a = solver::Analyse(map, totalMines);
  if (!a.Consistent) {
    hint.End = THintEnd::Inconsistent;
    return hint;
  }
  bool safe = false;
  // The board as the full player sees it once it has flagged the proved mines.
  TBoardMap flagged = map;
  // The map is indexed row first, while Fact and TPoint take the column first.
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      if (!IsClosedCode(map[r][c])) continue;
      const solver::TCellFact fact = a.Fact(c, r);
      if (fact == solver::TCellFact::Safe) hint.Cells.push_back({TPoint{c, r}, THintMark::Safe});
      if (fact == solver::TCellFact::Mine) {
        hint.Cells.push_back({TPoint{c, r}, THintMark::Mine});
        flagged[r][c] = cCELL_FLAG;
      }
      safe = safe || fact == solver::TCellFact::Safe;
    }
  // From here on no cell is proved safe, so the full solver is asked for its best guess on the
  // copy with the proved mines flagged.
  if (safe) return hint;
  const solver::TDecision d = solver::SolveFull(flagged, totalMines);
  if (d.Outcome == solver::TOutcome::Guess && !d.Moves.empty()) {
    hint.Cells.push_back({d.Moves[0].Cell, THintMark::Guess});
    hint.GuessSafe = d.SafeChance;
  } else if (d.Outcome == solver::TOutcome::Inconsistent) {
    hint.End = THintEnd::Inconsistent;
    // The mine marks collected above rest on a board that the solver now finds contradictory, so
    // they are dropped too.
    hint.Cells.clear();
  }
  return hint;
}

// Rounds to a whole percent, but keeps 0% and 100% for certainty: 0.004 rounds to 0 and becomes
// 1%, 0.996 rounds to 100 and becomes 99%. A chance outside 0 to 1 is clamped first.
std::string ChanceText(double chance) {
  int percent = static_cast<int>(std::lround(std::min(1.0, std::max(0.0, chance)) * 100.0));
  if (chance > 0.0 && percent == 0) percent = 1;
  if (chance < 1.0 && percent == 100) percent = 99;
  return std::to_string(percent) + "%";
}

// The window's details are copied before the checks, so that a read without advice still carries
// them. Visibility and doubt are checked before the board is used.
THintRead ReadHint(IGamePlatform& platform) {
  THintRead read;
  THelper helper(platform);
  helper.ReadBoard();
  read.Visibility = helper.GameVisibility();
  read.Window = helper.GameHWND();
  read.MapRect = helper.GameMapRect();
  read.Client = helper.GameClientRect();
  const TPoint size = helper.GameMapSize();
  if (!helper.GameFullyVisible()) {
    read.Hint.End = THintEnd::NotVisible;
    return read;
  }
  if (helper.BoardDoubtful()) {
    read.Hint.End = THintEnd::Doubtful;
    return read;
  }
  if (read.Window == 0 || size.X <= 0 || size.Y <= 0) return read;
  // The mine count is derived from the board's size alone, not read from the window.
  read.Hint = ChooseHint(helper.BoardMap(), solver::StandardMineCount(size.X, size.Y));
  return read;
}

TSearchAccount HintAccount(const THintRead& read) {
  TSearchAccount account;
  account.Reads = 1;
  account.Visibility = read.Visibility;
  switch (read.Hint.End) {
    // This end also covers a window in which no board was found; the window handle tells the two
    // apart.
    case THintEnd::NoWindow: account.End = read.Window != 0 ? TSearchEnd::NoBoard : TSearchEnd::NoWindow; break;
    case THintEnd::NotVisible: account.End = TSearchEnd::NotVisible; break;
    case THintEnd::NotRunning: account.End = read.Hint.MineShown ? TSearchEnd::Lost : TSearchEnd::Won; break;
    case THintEnd::Inconsistent: account.End = TSearchEnd::Inconsistent; break;
    case THintEnd::Doubtful: account.End = TSearchEnd::Doubtful; break;
    // A hint makes no click, so even a successful one is accounted as no move.
    case THintEnd::Shown: account.End = TSearchEnd::NoMove; break;
  }
  return account;
}

namespace {

// Colours hold red in the lowest byte, then green, then blue. MarksShowIn recognises marks by the
// safe, mine and guess colours, so each mark must contain its own.
constexpr TColor cSAFE_COLOR = 0x0000A000u;   // green
constexpr TColor cMINE_COLOR = 0x000000E0u;   // red
constexpr TColor cGUESS_COLOR = 0x00E06000u;  // blue
constexpr TColor cLABEL_TEXT = 0x00FFFFFFu;   // white
constexpr TColor cOUTLINE = 0x00000000u;      // black

// Digits and the percent sign, 3 x 5 pixels, one row a string; drawn twice as large.
const char* const kGlyphs[11][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"}, {"#.#", "..#", ".#.", "#..", "#.#"}};
constexpr int cGLYPH_SCALE = 2;
constexpr int cGLYPH_WIDTH = 3 * cGLYPH_SCALE, cGLYPH_HEIGHT = 5 * cGLYPH_SCALE, cGLYPH_GAP = 2;

void DrawGlyph(TPicture& picture, int x, int y, int glyph, TColor color) {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c)
      if (kGlyphs[glyph][r][c] == '#')
        picture.FillRect(x + c * cGLYPH_SCALE, y + r * cGLYPH_SCALE, x + c * cGLYPH_SCALE + cGLYPH_SCALE - 1,
                         y + r * cGLYPH_SCALE + cGLYPH_SCALE - 1, color);
}

// A ring of radius 6 around the cell's centre, 2 pixels wide, with a black edge inside and out.
void DrawRing(TPicture& picture, int left, int top) {
  // The half pixel puts the centre between pixels 7 and 8, the middle of a span from 0 to 15.
  const double cx = left + 7.5, cy = top + 7.5;
  for (int y = top; y < top + cCELL_SIZE; ++y)
    for (int x = left; x < left + cCELL_SIZE; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d >= 4.0 && d <= 7.5) picture.SetPixel(x, y, d >= 5.0 && d <= 6.5 ? cSAFE_COLOR : cOUTLINE);
    }
}

// A cross from corner to corner, 2 pixels wide, with a black edge.
void DrawCross(TPicture& picture, int left, int top) {
  for (int y = 0; y < cCELL_SIZE; ++y)
    for (int x = 0; x < cCELL_SIZE; ++x) {
      // The distance along the row to the nearer diagonal: 0 and 1 are coloured, 2 is the black
      // edge.
      const int d = std::min(std::abs(x - y), std::abs(x + y - (cCELL_SIZE - 1)));
      if (x >= 1 && y >= 1 && x <= cCELL_SIZE - 2 && y <= cCELL_SIZE - 2 && d <= 2)
        picture.SetPixel(left + x, top + y, d <= 1 ? cMINE_COLOR : cOUTLINE);
    }
}

// A square frame on the cell's edge, 2 pixels wide, and the chance on a label above the cell
// (below it where there is no room above).
void DrawGuess(TPicture& picture, int left, int top, double chance) {
  // Each smaller square overwrites the middle of the one before, which leaves nested frames; the
  // last restores the overlay's background colour inside them.
  picture.FillRect(left, top, left + cCELL_SIZE - 1, top + cCELL_SIZE - 1, cOUTLINE);
  picture.FillRect(left + 1, top + 1, left + cCELL_SIZE - 2, top + cCELL_SIZE - 2, cGUESS_COLOR);
  picture.FillRect(left + 3, top + 3, left + cCELL_SIZE - 4, top + cCELL_SIZE - 4, cOUTLINE);
  picture.FillRect(left + 4, top + 4, left + cCELL_SIZE - 5, top + cCELL_SIZE - 5, cHINT_KEY);
  const std::string text = ChanceText(chance);
  // Each character takes 6 pixels and a gap of 2, less the gap after the last, plus 3 of padding
  // on either side: "57%" gives 3 * 8 - 2 + 6 = 28.
  const int width = static_cast<int>(text.size()) * (cGLYPH_WIDTH + cGLYPH_GAP) - cGLYPH_GAP + 6;
  const int height = cGLYPH_HEIGHT + 6;
  // Centred on the cell, then pushed back inside the picture; a label wider than the picture
  // starts at 0.
  int x = std::min(std::max(0, left + cCELL_SIZE / 2 - width / 2), std::max(0, picture.Width() - width));
  int y = top - height - 1;
  if (y < 0) y = top + cCELL_SIZE + 1;
  picture.FillRect(x, y, x + width - 1, y + height - 1, cOUTLINE);
  picture.FillRect(x + 1, y + 1, x + width - 2, y + height - 2, cGUESS_COLOR);
  int gx = x + 3;
  for (char ch : text) {
    DrawGlyph(picture, gx, y + 3, ch == '%' ? 10 : ch - '0', cLABEL_TEXT);
    gx += cGLYPH_WIDTH + cGLYPH_GAP;
  }
}

}  // namespace

// One matching pixel is enough. Outline and label text colours are not looked for, and only the
// area common to both pictures is compared.
bool MarksShowIn(const TPicture& marks, const TPicture& screen) {
  auto near = [](TColor a, TColor b) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      // Each channel may differ by up to 8: 160 matches 168 but not 169.
      if (d > 8 || d < -8) return false;
    }
    return true;
  };
  const int width = std::min(marks.Width(), screen.Width()), height = std::min(marks.Height(), screen.Height());
  for (int y = 0; y < height; ++y) {
    const TColor* mark = marks.Row(y);
    const TColor* shown = screen.Row(y);
    for (int x = 0; x < width; ++x)
      if ((mark[x] == cSAFE_COLOR || mark[x] == cMINE_COLOR || mark[x] == cGUESS_COLOR) && near(mark[x], shown[x]))
        return true;
  }
  return false;
}

void DrawHint(const THint& hint, const TRect& mapRect, TPicture& overlay) {
  // Clears the marks of an earlier hint; whatever keeps this colour afterwards is unmarked.
  overlay.FillRect(0, 0, overlay.Width() - 1, overlay.Height() - 1, cHINT_KEY);
  // Later cells paint over earlier ones. ChooseHint adds the guess last, so its label stays
  // readable over neighbouring mine crosses.
  for (const THintCell& c : hint.Cells) {
    const TPoint centre = CellCentre(mapRect, c.Cell);
    const int left = centre.X - cCELL_CENTRE, top = centre.Y - cCELL_CENTRE;
    switch (c.Mark) {
      case THintMark::Safe: DrawRing(overlay, left, top); break;
      case THintMark::Mine: DrawCross(overlay, left, top); break;
      case THintMark::Guess: DrawGuess(overlay, left, top, hint.GuessSafe); break;
    }
  }
}
