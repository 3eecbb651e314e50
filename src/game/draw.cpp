#include "game/draw.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "core/board.h"

namespace sapper {

namespace {

constexpr TColor cSILVER = 0xC0C0C0;
constexpr TColor cWHITE = 0xFFFFFF;
constexpr TColor cGREY = 0x808080;
constexpr TColor cBLACK = 0x000000;
constexpr TColor cRED = 0x0000FF;
constexpr TColor cYELLOW = 0x00FFFF;
constexpr TColor cBLUE = 0xFF0000;
constexpr TColor cGREEN = 0x008000;
constexpr TColor cNAVY = 0x800000;
constexpr TColor cMAROON = 0x000080;
constexpr TColor cTEAL = 0x808000;
constexpr TColor cDIM_RED = 0x000060;  // an unlit segment of the counters

// The cell and the board's sunken frame as the assistant reads them.
constexpr int cCELL = cCELL_SIZE;
constexpr int cBEVEL = cBEVEL_WIDTH;

using TTile = std::array<TColor, cCELL * cCELL>;

enum TTileKind {
  tkClosed,
  tkOpen0,  // tkOpen0 + n: open with the number n
  tkFlag = tkOpen0 + 9,
  tkQuestion,
  tkMine,
  tkHitMine,
  tkWrongFlag,
  tkCount
};

TColor GlyphColor(char ch) {
  switch (ch) {
    case 'K': return cBLACK;
    case 'W': return cWHITE;
    case 'g': return cGREY;
    case 'R': return cRED;
    case 'B': return cBLUE;
    case 'G': return cGREEN;
    case 'N': return cNAVY;
    case 'M': return cMAROON;
    case 'T': return cTEAL;
    default: return cSILVER;
  }
}

// The glyphs, 16 x 16; '.' leaves the cell's own background. The middle column (index 8) is what
// the assistant samples, so each glyph is drawn to give it a clear mark there.
using TGlyph = std::array<const char*, cCELL>;

const TGlyph cEMPTY_GLYPH = {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};

const TGlyph cDIGITS[9] = {
    cEMPTY_GLYPH,
    {"", "", "", ".......BB", "......BBB", ".....BBBB", "....BB.BB", ".......BB", ".......BB", ".......BB", ".......BB",
     ".....BBBBBB", ".....BBBBBB", "", "", ""},
    {"", "", "", "....GGGGGGGG", "....GGGGGGGG", "..........GG", "..........GG", "....GGGGGGGG", "....GGGGGGGG",
     "....GG", "....GG", "....GGGGGGGG", "....GGGGGGGG", "", "", ""},
    {"", "", "", ".....RRRRRRR", ".....RRRRRRR", "..........RR", "..........RR", ".......RRRRR", ".......RRRRR",
     "..........RR", "..........RR", ".....RRRRRRR", ".....RRRRRRR", "", "", ""},
    {"", "", "", "....NN....NN", "....NN....NN", "....NN....NN", "....NN....NN", "....NNNNNNNN", "....NNNNNNNN",
     "..........NN", "..........NN", "..........NN", "..........NN", "", "", ""},
    {"", "", "", "....MMMMMMMM", "....MMMMMMMM", "....MM", "....MM", "....MMMMMMMM", "....MMMMMMMM", "..........MM",
     "..........MM", "....MMMMMMMM", "....MMMMMMMM", "", "", ""},
    {"", "", "", "....TTTTTTTT", "....TTTTTTTT", "....TT", "....TT", "....TTTTTTTT", "....TTTTTTTT", "....TT....TT",
     "....TT....TT", "....TTTTTTTT", "....TTTTTTTT", "", "", ""},
    {"", "", "....KKKKKKKK", "....KKKKKKKK", "..........KK", "..........KK", ".........KK", ".........KK", "........KK",
     "........KK", ".......KK", ".......KK", "......KK", "......KK", "", ""},
    {"", "", "", "....gggggggg", "....gggggggg", "....gg....gg", "....gg....gg", "....gggggggg", "....gggggggg",
     "....gg....gg", "....gg....gg", "....gggggggg", "....gggggggg", "", "", ""},
};

const TGlyph cMINE_GLYPH = {"",
                            "",
                            "........K",
                            "........K",
                            "....K.KKKKK.K",
                            ".....KKKKKKK",
                            "....KKWWKKKKK",
                            "....KKWWKKKKK",
                            "..KKKKKKKKKKKKK",
                            "....KKKKKKKKK",
                            "....KKKKKKKKK",
                            ".....KKKKKKK",
                            "....K.KKKKK.K",
                            "........K",
                            "",
                            ""};

const TGlyph cFLAG_GLYPH = {
    "",          "",          "",          "......RRR",   "....RRRRR",     "...RRRRRR", "....RRRRR", "......RRR",
    "........K", "........K", "........K", "......KKKKK", "....KKKKKKKKK", "",          "",          ""};

const TGlyph cQUESTION_GLYPH = {
    "",           "",          "",          "......KKKK", ".....KK..KK", ".....KK..KK", ".........KK",
    "........KK", ".......KK", ".......KK", "",           ".......KK",   ".......KK",   "",
    "",           ""};

void Fill(TTile& tile, TColor color) { tile.fill(color); }

void Put(TTile& tile, int x, int y, TColor color) {
  if (x >= 0 && y >= 0 && x < cCELL && y < cCELL) tile[y * cCELL + x] = color;
}

void Overlay(TTile& tile, const TGlyph& glyph) {
  for (int y = 0; y < cCELL; ++y)
    for (int x = 0; x < cCELL && glyph[y][x] != '\0'; ++x)
      if (glyph[y][x] != '.') Put(tile, x, y, GlyphColor(glyph[y][x]));
}

// An open cell: the grid line along its top and left, silver inside.
void OpenBase(TTile& tile, TColor inside) {
  Fill(tile, inside);
  for (int i = 0; i < cCELL; ++i) {
    Put(tile, i, 0, cGREY);
    Put(tile, 0, i, cGREY);
  }
}

// A closed cell: raised, two pixels of white above and left, grey below and right.
void ClosedBase(TTile& tile) {
  Fill(tile, cSILVER);
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < cCELL - i; ++k) {
      Put(tile, k, i, cWHITE);
      Put(tile, i, k, cWHITE);
    }
    for (int k = i; k < cCELL; ++k) {
      Put(tile, k, cCELL - 1 - i, cGREY);
      Put(tile, cCELL - 1 - i, k, cGREY);
    }
  }
}

const std::array<TTile, tkCount>& Tiles() {
  static const std::array<TTile, tkCount> tiles = [] {
    std::array<TTile, tkCount> t{};
    ClosedBase(t[tkClosed]);
    for (int n = 0; n <= 8; ++n) {
      OpenBase(t[tkOpen0 + n], cSILVER);
      Overlay(t[tkOpen0 + n], cDIGITS[n]);
    }
    ClosedBase(t[tkFlag]);
    Overlay(t[tkFlag], cFLAG_GLYPH);
    ClosedBase(t[tkQuestion]);
    Overlay(t[tkQuestion], cQUESTION_GLYPH);
    OpenBase(t[tkMine], cSILVER);
    Overlay(t[tkMine], cMINE_GLYPH);
    OpenBase(t[tkHitMine], cRED);
    Overlay(t[tkHitMine], cMINE_GLYPH);
    // The wrong flag, as the real game shows it: the mine crossed out by two red strokes, two
    // pixels wide, that meet in the middle column on rows 8 and 9. That column reads, top to
    // bottom: grey, silver, six black, two red, five black, silver.
    OpenBase(t[tkWrongFlag], cSILVER);
    Overlay(t[tkWrongFlag], cMINE_GLYPH);
    Put(t[tkWrongFlag], 8, 14, cBLACK);  // the mine's lower spike one row longer
    for (int y = 2; y <= 14; ++y) {
      Put(t[tkWrongFlag], y - 1, y, cRED);
      Put(t[tkWrongFlag], y, y, cRED);
      Put(t[tkWrongFlag], 16 - y, y, cRED);
      Put(t[tkWrongFlag], 17 - y, y, cRED);
    }
    return t;
  }();
  return tiles;
}

int TileFor(TCellView view, bool pressed) {
  switch (view) {
    case cvClosed: return pressed ? tkOpen0 : tkClosed;
    case cvQuestion: return pressed ? tkOpen0 : tkQuestion;
    case cvFlag: return tkFlag;
    case cvHitMine: return tkHitMine;
    case cvMine: return tkMine;
    case cvWrongFlag: return tkWrongFlag;
    default:
      if (view >= '0' && view <= '8') return tkOpen0 + (view - '0');
      return tkClosed;
  }
}

void Blit(TPicture& picture, int x0, int y0, const TTile& tile) {
  for (int y = 0; y < cCELL; ++y) {
    if (!picture.Contains(x0, y0 + y) || !picture.Contains(x0 + cCELL - 1, y0 + y)) continue;
    std::memcpy(picture.Row(y0 + y) + x0, tile.data() + y * cCELL, cCELL * sizeof(TColor));
  }
}

// A sunken frame of the given width around the inclusive rectangle [x0, x1] x [y0, y1] (the
// frame lies outside it): grey above and left, white below and right; the grey sides stop one
// pixel short of the outer right column and the outer bottom row.
void SunkenFrame(TPicture& p, int x0, int y0, int x1, int y1, int width) {
  for (int i = 0; i < width; ++i) {
    const int left = x0 - width + i, top = y0 - width + i;
    const int right = x1 + width - i, bottom = y1 + width - i;
    p.FillRect(left, bottom, right, bottom, cWHITE);
    p.FillRect(right, top, right, bottom, cWHITE);
    p.FillRect(left, top, right - 1, top, cGREY);
    p.FillRect(left, top, left, bottom - 1, cGREY);
  }
}

// Seven-segment digits, 13 x 23 each: segments a (top), b, c, d, e, f, g (middle).
const unsigned char cSEGMENTS[11] = {
    0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F,
    0x40,  // the minus sign
};

void DrawDigit(TPicture& p, int x0, int y0, int code) {
  const unsigned bits = code < 0 ? 0u : cSEGMENTS[code];
  auto seg = [&](int bit, int xa, int ya, int xb, int yb) {
    p.FillRect(x0 + xa, y0 + ya, x0 + xb, y0 + yb, (bits >> bit) & 1u ? cRED : cDIM_RED);
  };
  seg(0, 3, 1, 9, 2);      // a
  seg(1, 10, 3, 11, 10);   // b
  seg(2, 10, 12, 11, 19);  // c
  seg(3, 3, 20, 9, 21);    // d
  seg(4, 1, 12, 2, 19);    // e
  seg(5, 1, 3, 2, 10);     // f
  seg(6, 3, 11, 9, 11);    // g
}

// A three-digit counter, black, with a one-pixel sunken frame; the value runs from -99 to 999.
void DrawCounter(TPicture& p, int x0, int y0, int value) {
  value = std::clamp(value, -99, 999);
  SunkenFrame(p, x0, y0, x0 + 38, y0 + 22, 1);
  p.FillRect(x0, y0, x0 + 38, y0 + 22, cBLACK);
  int digits[3];
  if (value < 0) {
    digits[0] = 10;
    digits[1] = (-value) / 10;
    digits[2] = (-value) % 10;
  } else {
    digits[0] = value / 100;
    digits[1] = value / 10 % 10;
    digits[2] = value % 10;
  }
  for (int i = 0; i < 3; ++i) DrawDigit(p, x0 + 13 * i, y0, digits[i]);
}

enum class TFace { Normal, Surprised, Won, Lost };

void DrawFace(TPicture& p, int columns, TFace face, bool pressed) {
  const TRect button = FaceButtonRect(columns);
  const int c = ClientWidth(columns) / 2;
  p.FillRect(button.Left, button.Top, button.Right, button.Bottom, cSILVER);
  if (pressed) {
    // Pushed in: a grey line above and left, the face one pixel lower and further right.
    p.FillRect(button.Left, button.Top, button.Right, button.Top, cGREY);
    p.FillRect(button.Left, button.Top, button.Left, button.Bottom, cGREY);
  } else {
    // Lit from the left, its shadow below and right.
    p.FillRect(button.Left, button.Top, button.Left + 1, button.Bottom - 2, cWHITE);
    p.FillRect(button.Left + 2, button.Bottom - 3, button.Right, button.Bottom, cGREY);
    p.FillRect(button.Right - 1, button.Top, button.Right, button.Bottom, cGREY);
  }
  const int cx = c + (pressed ? 1 : 0);
  const int top = 16 + (pressed ? 1 : 0);  // the face's outline; 16 rows tall
  const double cy = top + 7.5;
  for (int y = top; y < top + 16; ++y) {
    for (int x = cx - 8; x <= cx + 8; ++x) {
      const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d < 64.0) p.SetPixel(x, y, d >= 49.0 ? cBLACK : cYELLOW);
    }
  }
  auto k = [&](int dx, int dy) { p.SetPixel(cx + dx, top + dy, cBLACK); };
  auto span = [&](int dx0, int dx1, int dy) {
    for (int dx = dx0; dx <= dx1; ++dx) k(dx, dy);
  };
  switch (face) {
    case TFace::Normal:
      span(-3, -2, 5), span(-3, -2, 6), span(2, 3, 5), span(2, 3, 6);  // eyes
      k(0, 6);                                                         // nose
      span(-3, 3, 11), k(-4, 10), k(4, 10);                            // smile
      break;
    case TFace::Surprised:
      span(-3, -2, 5), span(-3, -2, 6), span(2, 3, 5), span(2, 3, 6);
      k(0, 6);
      span(-1, 1, 9), span(-1, 1, 12), k(-2, 10), k(-2, 11), k(2, 10), k(2, 11);  // an "o"
      break;
    case TFace::Won:
      span(-5, 5, 5), span(-4, -1, 6), span(1, 4, 6), k(-3, 7), k(-2, 7), k(2, 7), k(3, 7);  // dark glasses
      k(0, 6);
      span(-3, 3, 11), k(-4, 10), k(4, 10);
      break;
    case TFace::Lost:
      for (int i = 0; i < 3; ++i) {  // crossed-out eyes
        k(-4 + i, 4 + i), k(-2 - i, 4 + i), k(2 + i, 4 + i), k(4 - i, 4 + i);
      }
      k(0, 6);
      span(-3, 3, 11), k(-4, 12), k(4, 12);  // a frown
      break;
  }
}

}  // namespace

int ClientWidth(int columns) { return 16 * columns + 26; }
int ClientHeight(int rows) { return 16 * rows + 68; }

TRect FaceButtonRect(int columns) {
  const int c = ClientWidth(columns) / 2;
  return TRect{c - 12, 12, c + 11, 35};
}

void DrawCell(TPicture& picture, int x0, int y0, TCellView view, bool pressed) {
  Blit(picture, x0, y0, Tiles()[TileFor(view, pressed)]);
}

void DrawGame(const TGame& game, const TPressState& press, TPicture& picture) {
  const int columns = game.Width(), rows = game.Height();
  const int w = ClientWidth(columns), h = ClientHeight(rows);
  picture.SetSize(w, h, cSILVER);

  // The panel: a white band along the top and a white highlight under the counters; neither
  // reaches column 9, where the board's bevel begins.
  picture.FillRect(10, 0, w - 11, 2, cWHITE);
  picture.FillRect(10, 38, w - 11, 39, cWHITE);
  DrawCounter(picture, 17, 14, game.MineCounter());
  DrawCounter(picture, w - 56, 14, game.Seconds());

  TFace face = TFace::Normal;
  if (game.Status() == TGameStatus::Won) face = TFace::Won;
  else if (game.Status() == TGameStatus::Lost) face = TFace::Lost;
  else if (press.BoardHeld) face = TFace::Surprised;
  DrawFace(picture, columns, face, press.FacePressed);

  // The board and its bevel.
  const int right = cBOARD_LEFT + cCELL * columns - 1, bottom = cBOARD_TOP + cCELL * rows - 1;
  SunkenFrame(picture, cBOARD_LEFT, cBOARD_TOP, right, bottom, cBEVEL);

  const bool playing = game.Status() == TGameStatus::Playing;
  const auto& tiles = Tiles();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      bool pressed = false;
      if (playing && press.BoardHeld && press.Col >= 0) {
        if (press.Chording) pressed = std::abs(c - press.Col) <= 1 && std::abs(r - press.Row) <= 1;
        else pressed = c == press.Col && r == press.Row;
      }
      Blit(picture, cBOARD_LEFT + cCELL * c, cBOARD_TOP + cCELL * r, tiles[TileFor(game.View(c, r), pressed)]);
    }
  }
}

std::vector<TRect> ChangedAreas(const TPicture& before, const TPicture& after) {
  std::vector<TRect> areas;
  const int w = after.Width(), h = after.Height();
  if (w <= 0 || h <= 0) return areas;
  if (before.Width() != w || before.Height() != h) {
    areas.push_back(TRect{0, 0, w - 1, h - 1});
    return areas;
  }
  int top = 0;
  while (top < h) {
    const int end = top < cBOARD_TOP ? std::min(cBOARD_TOP, h) : std::min(top + cCELL, h);
    int left = w, right = -1;
    for (int y = top; y < end; ++y) {
      const TColor* a = before.Row(y);
      const TColor* b = after.Row(y);
      if (std::memcmp(a, b, static_cast<std::size_t>(w) * sizeof(TColor)) == 0) continue;
      int x0 = 0, x1 = w - 1;
      while (a[x0] == b[x0]) ++x0;
      while (a[x1] == b[x1]) --x1;
      left = std::min(left, x0);
      right = std::max(right, x1);
    }
    if (right >= 0) areas.push_back(TRect{left, top, right, end - 1});
    top = end;
  }
  return areas;
}

}  // namespace sapper
