#include "game/game.h"

#include <algorithm>
#include <stdexcept>

#include "core/board.h"
#include "game/random.h"

namespace sapper {

namespace {

constexpr int cMAX_SECONDS = 999;

// A number in [0, range) from the high 32 bits of one draw.
int Bounded(std::uint64_t& state, int range) {
  const std::uint64_t r = NextRandom(state) >> 32;
  return static_cast<int>((r * static_cast<std::uint64_t>(range)) >> 32);
}

bool IsClosedLike(char view) { return view == cvClosed || view == cvQuestion; }

}  // namespace

TGameConfig TGameConfig::ForLevel(TLevel level) {
  const int at = level == TLevel::Custom ? 0 : static_cast<int>(level);  // Custom: beginner's board
  const TStandardLevel& l = cSTANDARD_LEVELS[at];
  return Custom(l.Columns, l.Rows, l.Mines);
}

bool LevelFromName(const std::string& name, TLevel& level) {
  for (int i = 0; i < 3; ++i) {
    if (name == cSTANDARD_LEVELS[i].Name) {
      level = static_cast<TLevel>(i);
      return true;
    }
  }
  return false;
}

TLevel LevelOf(int width, int height, int mines) {
  for (int i = 0; i < 3; ++i) {
    const TStandardLevel& l = cSTANDARD_LEVELS[i];
    if (l.Columns == width && l.Rows == height && l.Mines == mines) return static_cast<TLevel>(i);
  }
  return TLevel::Custom;
}

TGameConfig TGameConfig::Custom(int width, int height, int mines) {
  TGameConfig config;
  config.Width = std::clamp(width, cMIN_SIDE, cMAX_WIDTH);
  config.Height = std::clamp(height, cMIN_SIDE, cMAX_HEIGHT);
  config.Mines = std::clamp(mines, cMIN_MINES, MaxMines(config.Width, config.Height));
  return config;
}

TGame::TGame(const TGameConfig& config, std::uint64_t seed) {
  const TGameConfig c = TGameConfig::Custom(config.Width, config.Height, config.Mines);
  FWidth = c.Width;
  FHeight = c.Height;
  FMines = c.Mines;
  FMarks = config.Marks;
  FSeed = seed;
  PlaceMines();
}

TGame TGame::FromLayout(const std::vector<std::string>& rows, bool marks) {
  if (rows.empty() || rows.size() > static_cast<std::size_t>(cMAX_HEIGHT))
    throw std::invalid_argument("a layout has 1 to " + std::to_string(cMAX_HEIGHT) + " rows");
  const std::size_t width = rows[0].size();
  if (width == 0 || width > static_cast<std::size_t>(cMAX_WIDTH))
    throw std::invalid_argument("a layout row has 1 to " + std::to_string(cMAX_WIDTH) + " cells");
  TGame game(TGameConfig{}, 0);
  game.FWidth = static_cast<int>(width);
  game.FHeight = static_cast<int>(rows.size());
  game.FMarks = marks;
  game.FFixedLayout = true;
  game.FLayoutMine.assign(width * rows.size(), 0);
  int mines = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() != width) throw std::invalid_argument("the layout's rows differ in length");
    for (std::size_t c = 0; c < width; ++c) {
      const char ch = rows[r][c];
      if (ch == '*') {
        game.FLayoutMine[r * width + c] = 1;
        ++mines;
      } else if (ch != '.') {
        throw std::invalid_argument("a layout holds only '.' and '*'");
      }
    }
  }
  game.FMines = mines;
  game.PlaceMines();
  return game;
}

void TGame::NewGame() {
  if (!FFixedLayout) ++FSeed;
  PlaceMines();
}

void TGame::PlaceMines() {
  const int n = FWidth * FHeight;
  FStatus = TGameStatus::Playing;
  FStarted = false;
  FSeconds = 0;
  FFlags = 0;
  FOpened = 0;
  FView.assign(n, cvClosed);
  if (FFixedLayout) {
    FMine = FLayoutMine;
    return;
  }
  // A partial Fisher-Yates shuffle: the first FMines indices become the mines.
  FMine.assign(n, 0);
  FScratch.resize(n);
  for (int i = 0; i < n; ++i) FScratch[i] = i;
  std::uint64_t state = FSeed;
  for (int i = 0; i < FMines; ++i) {
    const int j = i + Bounded(state, n - i);
    std::swap(FScratch[i], FScratch[j]);
    FMine[FScratch[i]] = 1;
  }
}

int TGame::Width() const { return FWidth; }
int TGame::Height() const { return FHeight; }
int TGame::Mines() const { return FMines; }
bool TGame::Marks() const { return FMarks; }
void TGame::SetMarks(bool marks) { FMarks = marks; }
TGameStatus TGame::Status() const { return FStatus; }
bool TGame::Started() const { return FStarted; }
int TGame::OpenedCells() const { return FOpened; }
int TGame::Flags() const { return FFlags; }
std::uint64_t TGame::Seed() const { return FFixedLayout ? 0 : FSeed; }

bool TGame::IsMine(int col, int row) const { return Inside(col, row) && FMine[Index(col, row)] != 0; }

TCellView TGame::View(int col, int row) const {
  return Inside(col, row) ? static_cast<TCellView>(FView[Index(col, row)]) : cvClosed;
}

int TGame::MineCounter() const { return FMines - FFlags; }
int TGame::Seconds() const { return FSeconds; }

void TGame::Tick() {
  if (FStarted && FStatus == TGameStatus::Playing && FSeconds < cMAX_SECONDS) ++FSeconds;
}

int TGame::MinesAround(int index) const {
  const int col = index % FWidth, row = index / FWidth;
  int count = 0;
  for (const TPoint& d : cNEIGHBOUR_OFFSETS) {
    const int c = col + d.X, r = row + d.Y;
    if (Inside(c, r) && FMine[Index(c, r)]) ++count;
  }
  return count;
}

void TGame::Start(int index) {
  FStarted = true;
  if (!FMine[index]) return;
  // As in the XP game: the mine moves to the first free cell from the top-left, row by row.
  const int n = FWidth * FHeight;
  for (int i = 0; i < n; ++i) {
    if (!FMine[i]) {
      FMine[i] = 1;
      FMine[index] = 0;
      return;
    }
  }
}

bool TGame::OpenCell(int index) {
  if (FMine[index]) return false;
  // The area of a cell with no mine around it opens with an explicit stack: no recursion.
  FScratch.clear();
  FScratch.push_back(index);
  while (!FScratch.empty()) {
    const int i = FScratch.back();
    FScratch.pop_back();
    if (!IsClosedLike(FView[i])) continue;
    const int around = MinesAround(i);
    FView[i] = static_cast<char>('0' + around);
    ++FOpened;
    if (around != 0) continue;
    const int col = i % FWidth, row = i / FWidth;
    for (const TPoint& d : cNEIGHBOUR_OFFSETS) {
      const int c = col + d.X, r = row + d.Y;
      if (Inside(c, r) && IsClosedLike(FView[Index(c, r)])) FScratch.push_back(Index(c, r));
    }
  }
  return true;
}

void TGame::Open(int col, int row) {
  if (FStatus != TGameStatus::Playing || !Inside(col, row)) return;
  const int index = Index(col, row);
  if (!IsClosedLike(FView[index])) return;
  if (!FStarted) Start(index);
  if (!OpenCell(index)) {
    Lose(index);
    return;
  }
  CheckWon();
}

void TGame::CycleMark(int col, int row) {
  if (FStatus != TGameStatus::Playing || !Inside(col, row)) return;
  char& view = FView[Index(col, row)];
  switch (view) {
    case cvClosed:
      view = cvFlag;
      ++FFlags;
      break;
    case cvFlag:
      view = FMarks ? cvQuestion : cvClosed;
      --FFlags;
      break;
    case cvQuestion: view = cvClosed; break;
    default: break;
  }
}

void TGame::Chord(int col, int row) {
  if (FStatus != TGameStatus::Playing || !Inside(col, row)) return;
  const char view = FView[Index(col, row)];
  if (view < '1' || view > '8') return;
  int flags = 0;
  for (const TPoint& d : cNEIGHBOUR_OFFSETS) {
    const int c = col + d.X, r = row + d.Y;
    if (Inside(c, r) && FView[Index(c, r)] == cvFlag) ++flags;
  }
  if (flags != view - '0') return;
  int hit = -1;
  for (const TPoint& d : cNEIGHBOUR_OFFSETS) {
    const int c = col + d.X, r = row + d.Y;
    if (!Inside(c, r)) continue;
    const int i = Index(c, r);
    if (!IsClosedLike(FView[i])) continue;
    if (!OpenCell(i) && hit < 0) hit = i;
  }
  if (hit >= 0) {
    Lose(hit);
    return;
  }
  CheckWon();
}

void TGame::Lose(int hitIndex) {
  FStatus = TGameStatus::Lost;
  const int n = FWidth * FHeight;
  for (int i = 0; i < n; ++i) {
    char& view = FView[i];
    if (FMine[i]) {
      if (i == hitIndex) view = cvHitMine;
      else if (view != cvFlag) view = cvMine;
    } else if (view == cvFlag) {
      view = cvWrongFlag;
    }
  }
}

void TGame::CheckWon() {
  const int n = FWidth * FHeight;
  if (FOpened != n - FMines) return;
  FStatus = TGameStatus::Won;
  for (int i = 0; i < n; ++i)
    if (FMine[i]) FView[i] = cvFlag;
  FFlags = FMines;
}

std::string TGame::StateText() const {
  std::string text;
  text.reserve(static_cast<std::size_t>(2 * (FWidth + 1) * FHeight + 64));
  text += "status ";
  text += FStatus == TGameStatus::Won ? "won" : FStatus == TGameStatus::Lost ? "lost" : "playing";
  text += "\nsize " + std::to_string(FWidth) + " " + std::to_string(FHeight);
  text += "\nmines " + std::to_string(FMines) + "\ntruth\n";
  for (int r = 0; r < FHeight; ++r) {
    for (int c = 0; c < FWidth; ++c) text += FMine[Index(c, r)] ? '*' : '.';
    text += '\n';
  }
  text += "view\n";
  for (int r = 0; r < FHeight; ++r) {
    text.append(FView.begin() + r * FWidth, FView.begin() + (r + 1) * FWidth);
    text += '\n';
  }
  return text;
}

}  // namespace sapper
