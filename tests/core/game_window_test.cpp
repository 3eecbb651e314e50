// Which window a helper takes: the one titled "Сапер" first, else one of the game's window class
// (the game in another language); the stand-in game in memory found either way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prj_class.h"
#include "test_platform.h"
#include "game/draw.h"
#include "game/game.h"
#include "game/inproc.h"

namespace {

// A platform with one window of the game's title and one of a class, either of which may be
// missing; it records the look-ups in the order they come.
class TTwoWindows : public TTestPlatform {
 public:
  TWindowHandle TitledHandle = 0;
  TWindowHandle ClassHandle = 0;
  std::vector<std::wstring> Asked;

  TWindowHandle FindGameWindow(const std::wstring& title) override {
    Asked.push_back(L"title " + title);
    return title == Title ? TitledHandle : 0;
  }
  TWindowHandle FindGameWindowOfClass(const std::wstring& className) override {
    Asked.push_back(L"class " + className);
    return className == L"Minesweeper" ? ClassHandle : 0;
  }
};

}  // namespace

TEST(GameWindow, TheTitleComesFirstThenTheClass) {
  const struct {
    const char* What;
    TWindowHandle Titled, OfClass, Taken;
    std::size_t LookUps;
  } cases[] = {
      {"both: the titled one", 0x11, 0x22, 0x11, 1},
      {"only the titled one", 0x11, 0, 0x11, 1},
      {"only one of the class", 0, 0x22, 0x22, 2},
      {"neither", 0, 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TTwoWindows platform;
    platform.TitledHandle = c.Titled;
    platform.ClassHandle = c.OfClass;
    THelper helper(platform);
    helper.ReadBoard();
    EXPECT_EQ(helper.GameHWND(), c.Taken);
    ASSERT_EQ(platform.Asked.size(), c.LookUps);
    EXPECT_EQ(platform.Asked[0], std::wstring(L"title \u0421\u0430\u043f\u0435\u0440"));
    if (c.LookUps > 1) {
      EXPECT_EQ(platform.Asked[1], L"class Minesweeper");
    }
  }
}

TEST(GameWindow, TheStandInUnderAnotherTitleIsFoundByItsClassReadAndPlayed) {
  for (const std::wstring title : {L"Minesweeper", L"D\u00e9mineur", L""}) {
    // Two mines with a safe cell between them, which the area opened from the far corner leaves
    // closed: counting flags both mines and opens it.
    sapper::TGame game = sapper::TGame::FromLayout({"*.*......", ".........", ".........", ".........", ".........",
                                                    ".........", ".........", ".........", "........."},
                                                   false);
    game.Open(8, 8);
    ASSERT_EQ(game.View(1, 0), sapper::cvClosed);
    sapper::TInProcessGame window(game);
    window.SetTitle(title);
    EXPECT_EQ(window.FindGameWindow(cGAME_TITLE), 0u);
    THelper helper(window);
    helper.ReadBoard();
    EXPECT_EQ(helper.GameHWND(), sapper::TInProcessGame::cHANDLE);
    EXPECT_EQ(helper.GameMapSize(), (TPoint{9, 9}));
    EXPECT_EQ(helper.BoardMap()[1][1], cCELL_CLOSED);
    helper.Run();
    EXPECT_EQ(game.View(1, 0), '2') << "the counting search opened the cell between the mines";
    EXPECT_EQ(game.Status(), sapper::TGameStatus::Won);
    window.SetOpen(false);
    helper.ReadBoard();
    EXPECT_EQ(helper.GameHWND(), 0u) << "a closed window is found by neither";
  }
}
