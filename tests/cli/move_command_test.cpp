// tarvinok-cli move: the move printed for screenshots of boards, and the errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/picture.h"
#include "core/search_fixture.h"

namespace {

// Writes the picture as a 24-bit bottom-up BMP file.
void WriteBmp(const std::string& path, const TPicture& p) {
  // Each row takes three bytes per pixel, rounded up to a multiple of 4 as BMP requires: a width
  // of 5 gives (15 + 3) & ~3 = 16, so one byte of padding.
  const std::uint32_t stride = (static_cast<std::uint32_t>(p.Width()) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(p.Height());
  std::vector<unsigned char> file;
  // Pushing single bytes, low one first, gives the little-endian order BMP wants whatever the
  // host's own order; put32 builds on this with the low half first.
  auto put16 = [&](std::uint32_t v) {
    file.push_back(v & 0xFF);
    file.push_back((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  file.push_back('B');
  file.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header; with no palette between, it is
  // also the offset of the pixels written below.
  put32(54 + imageSize);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(p.Width()));
  // A positive height declares the rows bottom-up, so the pixel loop has to start from the last
  // row.
  put32(static_cast<std::uint32_t>(p.Height()));
  put16(1);
  put16(24);
  put32(0);
  put32(imageSize);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  for (std::int32_t y = p.Height() - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (std::int32_t x = 0; x < p.Width(); ++x, written += 3) {
      const TColor c = p.Pixel(x, y);
      file.push_back((c >> 16) & 0xFF);  // blue
      file.push_back((c >> 8) & 0xFF);   // green
      file.push_back(c & 0xFF);          // red
    }
    for (; written < stride; ++written) file.push_back(0);
  }
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // command opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
}

struct TResult {
  int code;
  std::string out, err;
};

// Runs the command inside the test process with string streams for both outputs, so exit code,
// stdout and stderr can be checked separately.
TResult RunMove(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::vector<std::string> argv{"move"};
  argv.insert(argv.end(), args.begin(), args.end());
  const int code = cli::RunCli(argv, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace

TEST(MoveCommand, PrintsTheMoveTheSearchWouldSend) {
  struct TCase {
    std::vector<std::string> board;
    const char* expected;
  };
  // In the first board the 1 at column 2, row 1 touches a single closed cell, column 3, row 1,
  // which must be the mine. The point 52 63 fits 16-pixel cells from a corner at 12 55: 12 + 2 *
  // 16 + 8 and 55 + 8.
  const TCase cases[] = {
      {{"01#", "011", "00#"}, "flag 3 1 at 52 63\n"},
      {{"01F", "011", "00#"}, "open 3 3 at 52 95\n"},
      {{"0000", "0122", "01##"}, "flag 3 3 at 52 95\n"},  // the 1 in row 2 comes first
      {{"1#", "#0"}, "none\n"},
      {{"###", "###"}, "none\n"},
  };
  const std::string path = testing::TempDir() + "tarvinok_move_board.bmp";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.expected);
    WriteBmp(path, search_fixture::Paint(c.board));
    const TResult r = RunMove({path});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, c.expected);
    EXPECT_EQ(r.err, "");
  }
  // A picture without a board has no move either.
  WriteBmp(path, TPicture(40, 30, 0x00C0C0C0));
  EXPECT_EQ(RunMove({path}).out, "none\n");
  std::remove(path.c_str());
}

// A board with a cell of colours none of the game's gets no move; the cell is named on stderr.
// The same board with that cell intact proves a flag.
TEST(MoveCommand, ADoubtfulBoardGetsNoMove) {
  const std::string path = testing::TempDir() + "tarvinok_move_doubtful.bmp";
  TPicture board = search_fixture::Paint({"01#", "011", "00#"});
  WriteBmp(path, board);
  ASSERT_EQ(RunMove({path}).out, "flag 3 1 at 52 63\n");
  // This cell does not touch the 1 that proves the flag, so the expected "none" shows that one
  // doubtful cell holds back the whole board.
  board.SetPixel(search_fixture::kLeft + 16 + 8, search_fixture::kTop + 2 * 16 + 4, 0x00123456u);  // column 2, row 3
  WriteBmp(path, board);
  const TResult r = RunMove({path});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "none\n");
  EXPECT_EQ(r.err,
            "tarvinok-cli move: 1 cell(s) showed colours that are none of the game's, no move is played on this "
            "board (column row): 2 3\n");
  std::remove(path.c_str());
}

TEST(MoveCommand, FilesThatCannotBeReadGiveOneLineNamingTheFile) {
  const std::string missing = testing::TempDir() + "tarvinok_no_such_screenshot.bmp";
  const std::string garbage = testing::TempDir() + "tarvinok_not_a_picture.bmp";
  std::ofstream(garbage, std::ios::binary) << "this is no picture";
  for (const std::string& path : {missing, garbage}) {
    SCOPED_TRACE(path);
    const TResult r = RunMove({path});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // reason after the path is left open.
    EXPECT_EQ(r.err.rfind("tarvinok-cli move: " + path + ": ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
  }
  std::remove(garbage.c_str());
}

TEST(MoveCommand, WantsExactlyOneFile) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"a.bmp", "b.bmp"}}) {
    const TResult r = RunMove(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage: tarvinok-cli move FILE"), std::string::npos);
  }
}
