// tarvinok-cli read: screenshots in, board text out; every broken file refused with exit code 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/image_file.h"
#include "core/cells_fixture.h"
#include "image_writer.h"

namespace fs = std::filesystem;

namespace {

struct TResult {
  int Code;
  std::string Out;
  std::string Err;
};

TResult RunRead(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  cli::TArgs argv = {"read"};
  argv.insert(argv.end(), args.begin(), args.end());
  const int code = cli::RunCli(argv, out, err);
  return {code, out.str(), err.str()};
}

class ReadCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Dir = fs::temp_directory_path() / (std::string("tarvinok-read-") + info->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  std::string Write(const std::string& name, const imgw::TBytes& bytes) {
    const fs::path path = Dir / fs::u8path(name);
    imgw::WriteFile(path, bytes);
    return path.u8string();
  }
  // Writes the file (an ASCII name) and reads it: exit code 2, nothing on stdout, and on stderr
  // one line of printable ASCII that names the file and says why.
  void ExpectRefused(const std::string& name, const imgw::TBytes& bytes, const std::string& says) {
    SCOPED_TRACE(name);
    const std::string path = Write(name, bytes);
    const TResult r = RunRead({path});
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err.rfind("tarvinok-cli read: " + path + ": ", 0), 0u) << r.Err;
    EXPECT_NE(r.Err.find(says), std::string::npos) << r.Err;
    ASSERT_FALSE(r.Err.empty());
    EXPECT_EQ(r.Err.back(), '\n');
    for (std::size_t i = 0; i + 1 < r.Err.size(); ++i) {
      ASSERT_TRUE(r.Err[i] >= 0x20 && r.Err[i] <= 0x7E) << "byte " << i << " of " << r.Err;
    }
  }
  fs::path Dir;
};

// A board with every kind of cell the reader knows, in the game's geometry.
const std::vector<std::vector<int>> kCodes = {{9, 1, 2, 3, 4}, {5, 6, 7, 8, 0}, {9, 11, 12, 9, 9}};
const char* const kExpected =
    "rect: 12 55 91 102\n"
    "size: 5 3\n"
    "mode: hmRun\n"
    "map:\n"
    "99|99|99|99|99|99|99|\r\n"
    "99|9|1|2|3|4|99|\r\n"
    "99|5|6|7|8|0|99|\r\n"
    "99|9|11|12|9|9|99|\r\n"
    "99|99|99|99|99|99|99|\r\n";

}  // namespace

TEST_F(ReadCommand, ReadsTheBoardFromEveryKindOfScreenshot) {
  const TPicture board = fixture::PaintBoard(kCodes);
  const struct {
    const char* Name;
    imgw::TBytes Bytes;
  } files[] = {
      {"bottom-up-24.bmp", imgw::Bmp(board, 24, false)},
      {"top-down-24.bmp", imgw::Bmp(board, 24, true)},
      {"bottom-up-32.bmp", imgw::Bmp(board, 32, false)},
      {"top-down-32-bitfields.bmp", imgw::Bmp(board, 32, true, true)},
      {"board.png", imgw::Png(board)},
      {"\xD0\xA1\xD0\xB0\xD0\xBF\xD0\xB5\xD1\x80.png", imgw::Png(board)},  // "Сапер.png"
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.Name);
    const std::string path = Write(f.Name, f.Bytes);
    TPicture loaded;
    std::string error;
    ASSERT_TRUE(cli::LoadScreenshot(path, loaded, error)) << error;
    EXPECT_EQ(loaded, board) << "every pixel comes back as it was written";
    const TResult r = RunRead({path});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out, kExpected);
    EXPECT_EQ(r.Err, "");
  }
}

// Screenshots of a 16- or 15-bit screen, saved in true colour or as 16-bit BMP files, read as the
// true-colour one.
TEST_F(ReadCommand, ReadsScreenshotsOfReducedColourScreens) {
  const TPicture board = fixture::PaintBoard(kCodes);
  std::vector<std::pair<std::string, imgw::TBytes>> files;
  for (const fixture::TScreenForm& form : fixture::kScreenForms)
    files.emplace_back(std::string(form.Name) + ", PNG", imgw::Png(fixture::Reduced(board, form)));
  files.emplace_back("16-bit BMP, 5-6-5 bit fields", imgw::Bmp16(board, true, true));
  files.emplace_back("16-bit BMP, 5-5-5 bit fields", imgw::Bmp16(board, false, true));
  files.emplace_back("16-bit BMP, plain 5-5-5", imgw::Bmp16(board, false, false));
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const std::string path = Write("reduced.img", bytes);
    const TResult r = RunRead({path});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out, kExpected);
    EXPECT_EQ(r.Err, "");
  }
  // A 16-bit file's pixels come back widened by repeating their top bits: silver (198,195,198).
  TPicture loaded;
  std::string error;
  ASSERT_TRUE(cli::LoadScreenshot(Write("565.bmp", imgw::Bmp16(board, true, true)), loaded, error)) << error;
  EXPECT_EQ(loaded.Pixel(0, 10), 0x00C6C3C6u);
  EXPECT_EQ(loaded.Pixel(0, 1), 0x00FFFFFFu);
}

// Cells of colours none of the game's are named on stderr, in the order read (columns outer);
// stdout keeps its form, with the codes the reader gave them.
TEST_F(ReadCommand, NamesTheDoubtfulCellsOnStderr) {
  TPicture board = fixture::PaintBoard(kCodes);
  board.SetPixel(12 + 16 * 3 + 8, 55 + 16 * 2 + 1, fixture::kOther);  // column 4, row 3: a closed cell
  board.SetPixel(12 + 8, 55 + 16 + 14, fixture::kOther);              // column 1, row 2: the 5, below its colour
  board.SetPixel(12 + 16 + 8, 55 + 1, fixture::kOther);               // column 2, row 1: the 1, above its colour
  const std::string path = Write("doubtful.bmp", imgw::Bmp(board, 24, false));
  const TResult r = RunRead({path});
  EXPECT_EQ(r.Code, 0);
  std::string expected = kExpected;
  expected.replace(expected.find("99|9|11|12|9|9|99|"), 18, "99|9|11|12|0|9|99|");  // the closed cell lost a white
  EXPECT_EQ(r.Out, expected);
  EXPECT_EQ(r.Err,
            "tarvinok-cli read: 2 cell(s) showed colours that are none of the game's, no move is played on this "
            "board (column row): 2 1, 4 3\n");
}

TEST_F(ReadCommand, NoBoardIsNoError) {
  const std::string path = Write("blank.bmp", imgw::Bmp(TPicture(40, 30, fixture::kSilver), 24, false));
  const TResult r = RunRead({path});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Out, "rect: 0 0 0 0\nsize: 0 0\nmode: hmWinner\nmap:\n");
  EXPECT_EQ(r.Err, "");
}

TEST_F(ReadCommand, WrongArgumentsPrintTheUsage) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"a.bmp", "b.bmp"}}) {
    const TResult r = RunRead(args);
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("usage: tarvinok-cli read FILE"), std::string::npos) << r.Err;
  }
}

TEST_F(ReadCommand, BrokenFilesGiveOneLineNamingTheFileAndExitCode2) {
  const TPicture small = fixture::PaintBoard({{9}});
  const imgw::TBytes bmp = imgw::Bmp(small, 24, false);
  const imgw::TBytes png = imgw::Png(small);
  auto patched = [](imgw::TBytes b, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = (value >> (8 * i)) & 0xFF;
    return b;
  };
  auto cut = [](imgw::TBytes b, std::size_t size) {
    b.resize(size);
    return b;
  };
  const struct {
    const char* Name;
    imgw::TBytes Bytes;
    const char* Says;
  } cases[] = {
      {"empty.bmp", {}, "empty file"},
      {"text.bmp", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a BMP or PNG"},
      {"bm-only.bmp", {'B', 'M'}, "truncated BMP header"},
      {"short-info.bmp", cut(bmp, 30), "truncated BMP header"},
      {"truncated-pixels.bmp", cut(bmp, bmp.size() - 3), "truncated or lying BMP"},  // 2 bytes of padding
      {"lying-height.bmp", patched(bmp, 22, small.Height() + 1), "truncated or lying BMP"},
      {"lying-width.bmp", patched(bmp, 18, small.Width() * 2), "truncated or lying BMP"},
      {"offset-beyond-end.bmp", patched(bmp, 10, 0xFFFFFFF0u), "truncated or lying BMP"},
      {"offset-inside-header.bmp", patched(bmp, 10, 20), "truncated or lying BMP"},
      {"absurd-width.bmp", patched(bmp, 18, 100000), "too large"},
      {"absurd-height.bmp", patched(bmp, 22, 0x80000000u), "too large"},
      {"zero-width.bmp", patched(bmp, 18, 0), "bad image dimensions"},
      {"negative-width.bmp", patched(bmp, 18, 0xFFFFFFFFu), "bad image dimensions"},
      {"huge-info-size.bmp", patched(bmp, 14, 0xFFFFFFF0u), "unsupported BMP header"},
      {"core-header.bmp", patched(bmp, 14, 12), "unsupported BMP header"},
      {"8-bit.bmp",
       [&] {
         imgw::TBytes b = bmp;
         b[28] = 8;
         return b;
       }(),
       "8 bits per pixel"},
      {"rle.bmp", patched(bmp, 30, 1), "compressed"},
      {"16-bit-4-4-4.bmp",
       [&] {
         const std::uint32_t masks[3] = {0x0F00u, 0x00F0u, 0x000Fu};
         return imgw::Bmp16(small, false, true, masks);
       }(),
       "16-bit colour masks other than 5-6-5 and 5-5-5"},
      {"png-signature-only.png", cut(png, 8), "truncated PNG: no IEND chunk"},
      {"truncated.png", cut(png, png.size() / 2), "truncated or lying PNG: chunk IDAT"},
      {"lying-size.png", imgw::Png(small, small.Width(), small.Height() + 5), "bad PNG"},
      {"absurd-size.png", imgw::Png(small, 20000, 20000), "too large"},
      {"huge-size-little-data.png", imgw::Png(small, 4000, 4000), "lying PNG header"},
  };
  for (const auto& c : cases) ExpectRefused(c.Name, c.Bytes, c.Says);
  const TResult missing = RunRead({(Dir / "missing.bmp").u8string()});
  EXPECT_EQ(missing.Code, 2);
  EXPECT_NE(missing.Err.find("missing.bmp: no such file"), std::string::npos) << missing.Err;
  const TResult directory = RunRead({Dir.u8string()});
  EXPECT_EQ(directory.Code, 2);
  EXPECT_NE(directory.Err.find("is a directory"), std::string::npos) << directory.Err;
}

// Every truncation and a spread of corrupted header bytes: the decoder refuses or gives a picture
// whose size the header promised, and never reads outside the bytes it was given (run under the
// address sanitizer to see the latter).
TEST(ScreenshotDecoder, SurvivesCorruptedHeadersAndEveryTruncation) {
  const TPicture small = fixture::PaintBoard({{9, 1}});
  // Each file with the number of bytes that may go missing from its end: the padding of the
  // last row of a BMP is not needed.
  const struct {
    imgw::TBytes File;
    std::size_t Optional;
  } files[] = {{imgw::Bmp(small, 24, false), 2}, {imgw::Bmp(small, 32, true, true), 0}, {imgw::Png(small), 0}};
  for (const auto& [file, optional] : files) {
    for (std::size_t size = 0; size < file.size(); ++size) {
      // Each truncated copy in a buffer of its own size, so a read beyond it is a read outside.
      const std::vector<unsigned char> bytes(file.begin(), file.begin() + size);
      TPicture out;
      std::string error;
      const bool ok = cli::DecodeScreenshot(bytes.data(), bytes.size(), out, error);
      if (file[0] == 'B' && size < file.size() - optional) {
        EXPECT_FALSE(ok) << "a BMP cut to " << size << " bytes";
      }
      if (ok) {
        EXPECT_EQ(out, small) << "cut to " << size << " bytes";
      } else {
        EXPECT_FALSE(error.empty());
      }
    }
    const std::uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    for (std::size_t at = 0; at < 70 && at < file.size(); ++at) {
      for (const std::uint8_t v : values) {
        std::vector<unsigned char> bytes = file;
        bytes[at] = v;
        TPicture out;
        std::string error;
        if (cli::DecodeScreenshot(bytes.data(), bytes.size(), out, error)) {
          EXPECT_GT(out.Width(), 0);
          EXPECT_LE(out.Width(), cli::cMAX_IMAGE_SIDE);
          EXPECT_GT(out.Height(), 0);
          EXPECT_LE(out.Height(), cli::cMAX_IMAGE_SIDE);
        } else {
          EXPECT_FALSE(error.empty()) << "byte " << at << " = " << int(v);
        }
      }
    }
  }
}

namespace {

// The offset of the first chunk of this type in a PNG made by imgw.
std::size_t ChunkAt(const imgw::TBytes& png, const char* type) {
  const auto at = std::search(png.begin() + 8, png.end(), type, type + 4);
  return static_cast<std::size_t>(at - png.begin()) - 4;
}

imgw::TBytes WithChunkLength(imgw::TBytes png, const char* type, std::uint32_t length) {
  const std::size_t at = ChunkAt(png, type);
  for (int i = 0; i < 4; ++i) png[at + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
  return png;
}

// A PNG whose header is all there is to it but a token of data.
imgw::TBytes HeaderOnlyPng(std::uint32_t width, std::uint32_t height, unsigned depth, unsigned colourType) {
  return imgw::PngOf(
      {{"IHDR", imgw::Ihdr(width, height, depth, colourType)}, {"IDAT", imgw::ZlibStored({0, 0, 0, 0})}, {"IEND", {}}});
}

// A small board with one chunk of the given type (four bytes, any values) before its data.
imgw::TBytes PngWithChunk(const TPicture& p, const std::string& type) {
  return imgw::PngOf({{"IHDR", imgw::Ihdr(p.Width(), p.Height())},
                      {type.c_str(), {1, 2, 3}},
                      {"IDAT", imgw::ZlibStored(imgw::RgbRows(p))},
                      {"IEND", {}}});
}

}  // namespace

// Hostile files, among them the reproducers of faults once found in the PNG path (a crash on an
// IDAT length of 0x80000000, a decoder's reason carrying raw bytes, pictures far larger than any
// screen, a 2 GiB allocation from a 215-byte file): each is refused with one line of printable
// text naming the file, nothing on stdout, exit code 2, before the decoder allocates much.
TEST_F(ReadCommand, HostileFilesGiveOneCleanLine) {
  const TPicture small = fixture::PaintBoard({{9}});
  const imgw::TBytes packed = imgw::PalettePng(small, 4);  // a few hundred bytes
  imgw::TBytes bmp10000 = imgw::Bmp(small, 24, false);
  for (const std::size_t at : {18, 22}) {  // width and height
    for (int i = 0; i < 4; ++i) bmp10000[at + i] = static_cast<unsigned char>(10000 >> (8 * i));
  }
  const struct {
    const char* Name;
    imgw::TBytes Bytes;
    const char* Says;
  } cases[] = {
      {"idat-claims-2-gib.png", WithChunkLength(packed, "IDAT", 0x80000000u), "truncated or lying PNG: chunk IDAT"},
      {"idat-claims-7fff0000.png", WithChunkLength(packed, "IDAT", 0x7FFF0000u), "truncated or lying PNG: chunk IDAT"},
      {"plte-claims-too-much.png", WithChunkLength(packed, "PLTE", 0xFFFFFFF0u), "truncated or lying PNG: chunk PLTE"},
      {"rgba16-16384-square.png", HeaderOnlyPng(16384, 16384, 16, 6), "image too large: 16384 x 16384"},
      {"grey1-16384-square.png", HeaderOnlyPng(16384, 16384, 1, 0), "image too large: 16384 x 16384"},
      {"rgb-10000-square.png", HeaderOnlyPng(10000, 10000, 8, 2), "image too large: 10000 x 10000"},
      {"rgb-10000-square.bmp", bmp10000, "image too large: 10000 x 10000"},
      {"one-row-over-the-limit.png", HeaderOnlyPng(4096, 4097, 8, 2), "image too large: 4096 x 4097"},
      {"rgba16-over-the-sample-limit.png", HeaderOnlyPng(2897, 2897, 16, 6), "bytes of samples"},
      {"side-over-the-limit.png", HeaderOnlyPng(16385, 1, 8, 2), "image too large: 16385 x 1"},
      {"chunk-type-newline.png", PngWithChunk(small, "\nbcd"), "has a type that is not four letters"},
      {"chunk-type-escape.png", PngWithChunk(small, "\x1b[2J"), "has a type that is not four letters"},
      {"chunk-type-nul.png", PngWithChunk(small, std::string("\0bcd", 4)), "has a type that is not four letters"},
      {"unknown-critical-chunk.png", PngWithChunk(small, "ABCD"), "bad PNG: the decoder refused it (ABCD PNG chunk"},
      {"depth-3.png", HeaderOnlyPng(16, 16, 3, 0), "colour type 0 with 3 bits"},
      {"data-before-header.png", imgw::PngOf({{"IDAT", {}}, {"IEND", {}}}), "first chunk is not a header"},
      {"no-end.png", std::vector<unsigned char>(packed.begin(), packed.end() - 12), "no IEND chunk"},
      {"header-only.png", imgw::PngOf({{"IHDR", imgw::Ihdr(16, 16)}, {"IEND", {}}}), "no image data"},
      // 64 x 64 pixels whose data unpacks to 4 MiB: refused when it outgrows the picture.
      {"unpacks-beyond-its-header.png",
       imgw::PngOf({{"IHDR", imgw::Ihdr(64, 64)}, {"IDAT", imgw::ZlibRuns(imgw::TBytes(4 << 20, 0))}, {"IEND", {}}}),
       "bad PNG: the decoder refused it (outofmem)"},
  };
  for (const auto& c : cases) ExpectRefused(c.Name, c.Bytes, c.Says);
}

TEST_F(ReadCommand, ControlBytesOfThePathDoNotBreakTheLine) {
  const TResult r = RunRead({(Dir / "two\nlines\x1b.png").u8string()});
  EXPECT_EQ(r.Code, 2);
  EXPECT_NE(r.Err.find("two?lines?.png: no such file\n"), std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << r.Err;
}

// Legal files that are unusual: data chunks of length 0 (one first), and a picture at the pixel
// limit with the board far from the corner.
TEST_F(ReadCommand, ReadsUnusualButLegalPngs) {
  const TPicture board = fixture::PaintBoard(kCodes);
  const imgw::TBytes rows = imgw::RgbRows(board);
  const std::size_t half = rows.size() / 2;
  // The zlib stream split between two IDAT chunks, with empty ones before and between.
  const imgw::TBytes z = imgw::ZlibStored(rows);
  const std::size_t split = 2 + 5 + half;
  const std::string emptyChunks =
      Write("empty-first-idat.png",
            imgw::PngOf({{"IHDR", imgw::Ihdr(board.Width(), board.Height())},
                         {"IDAT", {}},
                         {"IDAT", imgw::TBytes(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(split))},
                         {"IDAT", {}},
                         {"IDAT", imgw::TBytes(z.begin() + static_cast<std::ptrdiff_t>(split), z.end())},
                         {"IEND", {}}}));
  TResult r = RunRead({emptyChunks});
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(r.Out, kExpected);

  constexpr std::int32_t kSide = 4096;
  static_assert(std::int64_t{kSide} * kSide == cli::cMAX_IMAGE_PIXELS, "the picture is at the limit");
  TPicture large(kSide, kSide, fixture::kOther);
  const std::int32_t left = kSide / 2 - board.Width() / 2, top = 2000;
  for (std::int32_t y = 0; y < board.Height(); ++y) {
    std::copy_n(board.Row(y), board.Width(), large.Row(top + y) + left);
  }
  r = RunRead({Write("at-the-limit.png", imgw::PalettePng(large, 4))});
  EXPECT_EQ(r.Code, 0) << r.Err;
  const std::string expected = kExpected;
  EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), "rect: " + std::to_string(12 + left) + " " + std::to_string(55 + top) +
                                                   " " + std::to_string(91 + left) + " " + std::to_string(102 + top));
  EXPECT_EQ(r.Out.substr(r.Out.find('\n')), expected.substr(expected.find('\n')));
}
