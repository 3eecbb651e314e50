// The game launcher: the path it builds from the system folder, and when it asks the shell to
// start the game.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/prj_class.h"
#include "test_platform.h"

namespace {

// A launcher platform in memory: a system folder (or none), a set of existing files, and a record
// of every question and every start.
class TFakeLauncherPlatform : public ILauncherPlatform {
 public:
  bool HasFolder = true;
  std::wstring Folder = L"C:\\WINDOWS\\system32";
  std::set<std::wstring> Files;
  int FolderQueries = 0;
  std::vector<std::wstring> Tested;
  std::vector<std::wstring> Opened;

  bool GetSystemFolder(std::wstring& folder) override {
    ++FolderQueries;
    if (HasFolder) folder = Folder;
    return HasFolder;
  }
  bool FileExists(const std::wstring& path) override {
    Tested.push_back(path);
    return Files.count(path) != 0;
  }
  void ShellOpen(const std::wstring& file) override { Opened.push_back(file); }
};

// Installs the fake launcher platform, and a game platform that records whether anything of a
// search was touched, for the length of a test.
class LauncherTest : public testing::Test {
 protected:
  void SetUp() override {
    SetLauncherPlatform(&launcher);
    SetGamePlatform(&game);
  }
  void TearDown() override {
    SetLauncherPlatform(nullptr);
    SetGamePlatform(nullptr);
    EXPECT_EQ(game.Finds + game.Captures, 0) << "launching looks for no game window";
    EXPECT_TRUE(game.Sent.empty());
  }
  TFakeLauncherPlatform launcher;
  TTestPlatform game;
};

}  // namespace

TEST_F(LauncherTest, GameFileNameIsTheSystemFolderOneBackslashAndTheExecutable) {
  const struct {
    std::wstring folder, expected;
  } cases[] = {
      {L"C:\\WINDOWS\\system32", L"C:\\WINDOWS\\system32\\winmine.exe"},
      {L"D:\\\u0421\u0438\u0441\u0442\u0435\u043c\u0430",
       L"D:\\\u0421\u0438\u0441\u0442\u0435\u043c\u0430\\winmine.exe"},
      // The separator is appended as it stands, whatever the folder ends with.
      {L"C:\\", L"C:\\\\winmine.exe"},
  };
  for (const auto& c : cases) {
    launcher.Folder = c.folder;
    EXPECT_EQ(THelper::GetGameFileName(), c.expected);
  }
  launcher.HasFolder = false;
  EXPECT_EQ(THelper::GetGameFileName(), L"");
}

TEST_F(LauncherTest, IsGameExistsIsTheFileTest) {
  launcher.Files = {L"C:\\x\\winmine.exe"};
  EXPECT_TRUE(THelper::IsGameExists(L"C:\\x\\winmine.exe"));
  EXPECT_FALSE(THelper::IsGameExists(L"C:\\y\\winmine.exe"));
  EXPECT_EQ(launcher.Tested, (std::vector<std::wstring>{L"C:\\x\\winmine.exe", L"C:\\y\\winmine.exe"}));
  EXPECT_EQ(launcher.FolderQueries, 0);
}

TEST_F(LauncherTest, StartsTheGameOncePerCallWhenTheFileExists) {
  const std::wstring path = L"C:\\WINDOWS\\system32\\winmine.exe";
  launcher.Files = {path};
  THelper::StartGame();
  EXPECT_EQ(launcher.FolderQueries, 1);
  EXPECT_EQ(launcher.Tested, (std::vector<std::wstring>{path}));
  EXPECT_EQ(launcher.Opened, (std::vector<std::wstring>{path}));
  // A second call starts a second game: nothing remembers the first.
  THelper::StartGame();
  EXPECT_EQ(launcher.FolderQueries, 2);
  EXPECT_EQ(launcher.Opened, (std::vector<std::wstring>{path, path}));
}

TEST_F(LauncherTest, StartsNothingWithoutTheFileOrTheFolder) {
  // The file is elsewhere: tested once, not opened.
  launcher.Files = {L"C:\\WINDOWS\\winmine.exe"};
  THelper::StartGame();
  EXPECT_EQ(launcher.Tested, (std::vector<std::wstring>{L"C:\\WINDOWS\\system32\\winmine.exe"}));
  EXPECT_TRUE(launcher.Opened.empty());

  // No system folder: the empty name is tested and fails; nothing is opened, not even a
  // "\winmine.exe" relative to the current drive.
  launcher.Files = {L"\\winmine.exe", L"winmine.exe"};
  launcher.HasFolder = false;
  launcher.Tested.clear();
  THelper::StartGame();
  EXPECT_EQ(launcher.Tested, (std::vector<std::wstring>{L""}));
  EXPECT_TRUE(launcher.Opened.empty());
}
