// Writes the fuzz target's seed corpus into the folder given: boards of the stand-in game, drawn
// by its own drawing code, as BMP (16, 24 and 32 bits, both row orders) and as PNG (RGB stored,
// palette packed), plus a picture without a board. Usage: make_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/draw.h"
#include "game/game.h"
#include "image_writer.h"

namespace {

TPicture Draw(const sapper::TGame& game) {
  TPicture picture;
  sapper::DrawGame(game, sapper::TPressState{}, picture);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  auto write = [&](const std::string& name, const imgw::TBytes& bytes) { imgw::WriteFile(folder / name, bytes); };

  // A fresh Beginner board; one opened with numbers and flags; a lost one showing its mines.
  sapper::TGame fresh(sapper::TGameConfig::ForLevel(sapper::TLevel::Beginner), 1);
  sapper::TGame running(sapper::TGameConfig::ForLevel(sapper::TLevel::Beginner), 7);
  running.Open(4, 4);
  running.CycleMark(0, 0);
  running.CycleMark(8, 8);
  running.CycleMark(8, 8);
  sapper::TGame lost = sapper::TGame::FromLayout({"*........", ".........", ".........", ".........", "....*....",
                                                  ".........", ".........", ".........", "........*"},
                                                 true);
  lost.Open(8, 0);
  lost.Open(0, 0);

  const TPicture pictures[] = {Draw(fresh), Draw(running), Draw(lost)};
  const char* const names[] = {"fresh", "running", "lost"};
  for (int i = 0; i < 3; ++i) {
    const std::string stem = names[i];
    write(stem + "-4bit.png", imgw::PalettePng(pictures[i], 4));
    write(stem + "-8bit.png", imgw::PalettePng(pictures[i], 8));
  }
  write("running-rgb.png", imgw::Png(pictures[1]));
  write("running-24.bmp", imgw::Bmp(pictures[1], 24, false));
  write("running-32-bitfields.bmp", imgw::Bmp(pictures[1], 32, true, true));
  write("running-16-565.bmp", imgw::Bmp16(pictures[1], true, true));
  write("running-16-555.bmp", imgw::Bmp16(pictures[1], false, false));
  write("blank-1bit.png", imgw::PalettePng(TPicture(40, 30, 0x00C0C0C0u), 1));
  return 0;
}
