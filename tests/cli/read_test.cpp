// tarvinok-cli read: screenshots in, board text out; every broken file refused with exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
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
      {"8-bit.bmp", [&] { imgw::TBytes b = bmp; b[28] = 8; return b; }(), "8 bits per pixel"},
      {"rle.bmp", patched(bmp, 30, 1), "compressed"},
      {"png-signature-only.png", cut(png, 8), "bad PNG"},
      {"truncated.png", cut(png, png.size() / 2), "bad PNG"},
      {"lying-size.png", imgw::Png(small, small.Width(), small.Height() + 5), "bad PNG"},
      {"absurd-size.png", imgw::Png(small, 20000, 20000), "bad PNG"},
      {"huge-size-little-data.png", imgw::Png(small, 16000, 16000), "lying PNG header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = Write(c.Name, c.Bytes);
    const TResult r = RunRead({path});
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err.rfind("tarvinok-cli read: " + path + ": ", 0), 0u) << r.Err;
    EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << "exactly one line: " << r.Err;
  }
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
