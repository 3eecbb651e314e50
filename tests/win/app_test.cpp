// The window toolkit in this process: the stored layout's reader, how pictures are drawn, the main
// window built from the program's own resources, and the error box for a failing click.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/form.h"
#include "app/layout.h"
#include "app/main.h"
#include "app/picture_draw.h"
#include "app/window_base.h"
#include "core/platform.h"

namespace {

// --- the layout reader ---

TEST(Layout, ReadsObjectsPropertiesAndValues) {
  const app::TLayoutObject root = app::ParseLayout(
      "\xEF\xBB\xBF# a comment\n"
      "object frmTest: TfrmTest\n"
      "  Caption = 'It''s \xD0\xA2\xD0\xB0'\n"
      "  ClientWidth = 128\n"
      "  Font.Height = -11\n"
      "  BorderIcons = [biSystemMenu, biMinimize]\n"
      "  Font.Style = []\n"
      "  Position = poScreenCenter\n"
      "  object imgOne: TImage\n"
      "    Hint = '\"quoted\"'\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(root.Name, "frmTest");
  EXPECT_EQ(root.ClassName, "TfrmTest");
  ASSERT_EQ(root.Properties.size(), 6u);
  EXPECT_EQ(root.Properties[0].Value.Kind, app::TLayoutValue::vkString);
  EXPECT_EQ(root.Properties[0].Value.Text, "It's \xD0\xA2\xD0\xB0");
  EXPECT_EQ(root.Properties[1].Value.Integer, 128);
  EXPECT_EQ(root.Properties[2].Name, "Font.Height");
  EXPECT_EQ(root.Properties[2].Value.Integer, -11);
  EXPECT_EQ(root.Properties[3].Value.Set, (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
  EXPECT_TRUE(root.Properties[4].Value.Set.empty());
  EXPECT_EQ(root.Properties[4].Value.Kind, app::TLayoutValue::vkSet);
  EXPECT_EQ(root.Properties[5].Value.Kind, app::TLayoutValue::vkIdent);
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Name, "imgOne");
  EXPECT_EQ(root.Children[0].Properties[0].Value.Text, "\"quoted\"");
}

TEST(Layout, RejectsMalformedText) {
  const char* const bad[] = {
      "",                                       // no object
      "object a: T\n",                          // no end
      "end\n",                                  // end without object
      "object a: T\nend\nobject b: T\nend\n",   // two top-level objects
      "object a\nend\n",                        // no class
      "object a: T\n  X = 'open\nend\n",        // unterminated string
      "object a: T\n  X = 'a' b\nend\n",        // text after a string
      "object a: T\n  X = [a, \nend\n",         // unterminated set
      "object a: T\n  X = 12x\nend\n",          // bad number
      "object a: T\n  X = 99999999999\nend\n",  // out of range
      "object a: T\n  X = -\nend\n",            // lone minus
      "object a: T\n  X =\nend\n",              // no value
      "object a: T\n  just words\nend\n",       // no '='
      "X = 1\nobject a: T\nend\n",              // property outside an object
      "object a: T\n  1X = 1\nend\n",           // bad name
  };
  for (const char* text : bad) EXPECT_THROW(app::ParseLayout(text), app::ELayoutError) << text;
}

// --- drawing a picture ---

constexpr TColor kFace = 0x00C8D0D4u;

TEST(DrawPicture, UnscaledKeepsPixelsAndShowsTheBackgroundThroughTheKeyColour) {
  TPicture source(3, 2);
  const TColor key = 0x00010203u;
  // row 0: A key B; row 1: key (the lower-left pixel) C key
  const TColor a = 0x00112233u, b = 0x00445566u, c = 0x00778899u;
  source.SetPixel(0, 0, a), source.SetPixel(1, 0, key), source.SetPixel(2, 0, b);
  source.SetPixel(0, 1, key), source.SetPixel(1, 1, c), source.SetPixel(2, 1, key);
  app::TDrawOptions options;
  options.Background = kFace;
  options.Transparent = true;
  const TPicture shown = app::DrawPicture(source, 4, 3, options);
  const TColor want[3][4] = {{a, kFace, b, kFace}, {kFace, c, kFace, kFace}, {kFace, kFace, kFace, kFace}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(shown.Pixel(x, y), want[y][x]) << x << "," << y;

  options.Transparent = false;
  const TPicture opaque = app::DrawPicture(source, 2, 2, options);
  EXPECT_EQ(opaque.Pixel(1, 0), key);
  EXPECT_EQ(opaque.Pixel(0, 1), key);
}

TEST(DrawPicture, ScaledAveragesTheCoveredSourcePixels) {
  // 4 x 2 source into 2 x 1: each target pixel averages a 2 x 2 block; key pixels count as the
  // background.
  TPicture source(4, 2, 0x00000000u);
  source.SetPixel(0, 1, 0x00101010u);  // the key colour
  source.SetPixel(0, 0, 0x00402000u);
  source.SetPixel(1, 0, 0x00000000u);
  source.SetPixel(1, 1, 0x00000080u);
  source.FillRect(2, 0, 3, 1, 0x00FFFFFFu);
  app::TDrawOptions options;
  options.Stretch = true;
  options.Transparent = true;
  options.Background = 0x00804000u;
  const TPicture shown = app::DrawPicture(source, 2, 1, options);
  // Left block: 0x402000, 0x000000, background 0x804000, 0x000080 -> per channel rounded means.
  const unsigned r = (0x00 + 0x00 + 0x00 + 0x80 + 2) / 4, g = (0x20 + 0x00 + 0x40 + 0x00 + 2) / 4,
                 b = (0x40 + 0x00 + 0x80 + 0x00 + 2) / 4;
  EXPECT_EQ(shown.Pixel(0, 0), r | (g << 8) | (b << 16));
  EXPECT_EQ(shown.Pixel(1, 0), 0x00FFFFFFu);
}

TEST(DrawPicture, ScaledFromAHundredToFortyEightKeepsFlatColoursExact) {
  app::TDrawOptions options;
  options.Stretch = true;
  options.Transparent = true;
  options.Background = kFace;
  TPicture allKey(100, 100, 0x00404040u);
  EXPECT_EQ(app::DrawPicture(allKey, 48, 48, options), TPicture(48, 48, kFace));
  TPicture flat(100, 100, 0x00336699u);
  flat.SetPixel(0, 99, 0x00404040u);  // only the key pixel differs: it lands in the corner
  const TPicture shown = app::DrawPicture(flat, 48, 48, options);
  EXPECT_EQ(shown.Pixel(47, 0), 0x00336699u);
  EXPECT_EQ(shown.Pixel(20, 30), 0x00336699u);
  EXPECT_NE(shown.Pixel(0, 47), 0x00336699u);
}

// --- the main window in this process, from tarvinok.exe's own resources ---

class ThrowingPlatform : public IGamePlatform {
 public:
  std::atomic<int> Calls{0};
  bool HelperWasActive = false;
  TWindowHandle FindGameWindow(const std::wstring&) override {
    ++Calls;
    HelperWasActive = ActiveHelper != nullptr;
    throw std::runtime_error("\xD0\xA1\xD0\xB1\xD0\xBE\xD0\xB9 (search failed)");  // "Сбой"
  }
  TRect GetGameClientRect(TWindowHandle) override { return TRect{}; }
  void CaptureClientArea(TWindowHandle, TPicture&) override {}
  TClientVisibility GetClientVisibility(TWindowHandle) override { return TClientVisibility{}; }
  TSendResult SendGameMessage(TWindowHandle, std::uint32_t, std::uintptr_t, std::uintptr_t) override {
    return TSendResult::Gone;
  }
};

class MainFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = LoadLibraryExW(L"tarvinok.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    app::SetResourceModule(module_);
    app::Application.Initialize();
  }
  static void TearDownTestSuite() {
    app::SetResourceModule(nullptr);
    if (module_) FreeLibrary(module_);
  }
  void SetUp() override { ASSERT_NE(module_, nullptr); }
  void TearDown() override { SetGamePlatform(nullptr); }
  static HMODULE module_;
};
HMODULE MainFormTest::module_ = nullptr;

TEST_F(MainFormTest, LayoutBindsThePicturesAndHandlersByName) {
  TfrmMain form;
  ASSERT_NE(form.imgStartGame, nullptr);
  ASSERT_NE(form.imgStartHelper, nullptr);
  EXPECT_EQ(form.Name(), "frmMain");
  EXPECT_EQ(form.imgStartGame->Name(), "imgStartGame");
  EXPECT_EQ(form.imgStartHelper->Name(), "imgStartHelper");
  EXPECT_EQ(form.Caption, L"\u0422\u0430\u0440\u0432\u0438\u043d\u043e\u043a");
  EXPECT_TRUE(form.imgStartGame->AutoSize());
  EXPECT_FALSE(form.imgStartGame->Stretch);
  EXPECT_TRUE(form.imgStartHelper->Stretch);
  EXPECT_EQ(form.imgStartGame->Picture().Width(), 48);
  EXPECT_EQ(form.imgStartHelper->Picture().Width(), 100);
  EXPECT_TRUE(form.imgStartGame->OnClick);
  EXPECT_TRUE(form.imgStartHelper->OnClick);
  EXPECT_EQ(GetParent(form.imgStartGame->Handle()), form.Handle());
}

TEST_F(MainFormTest, SearchHandlerFreesItsHelperWhenRunFailsAndPassesTheErrorOn) {
  ThrowingPlatform platform;
  SetGamePlatform(&platform);
  TfrmMain form;
  EXPECT_THROW(form.imgStartHelperClick(nullptr), std::runtime_error);
  EXPECT_EQ(platform.Calls, 1);
  EXPECT_TRUE(platform.HelperWasActive);
  EXPECT_EQ(ActiveHelper, nullptr);
}

// Waits for the error box of this process, notes its caption and text, and presses OK.
struct TErrorBoxWatcher {
  std::wstring Caption, Text;
  HANDLE Thread = nullptr;
  void Start() { Thread = CreateThread(nullptr, 0, &TErrorBoxWatcher::Watch, this, 0, nullptr); }
  void Join() {
    if (Thread) WaitForSingleObject(Thread, INFINITE), CloseHandle(Thread), Thread = nullptr;
  }
  static DWORD WINAPI Watch(void* param) {
    static_cast<TErrorBoxWatcher*>(param)->Find();
    return 0;
  }
  void Find() {
    for (int i = 0; i < 400; ++i) {
      HWND box = nullptr;
      while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(box, &pid);
        if (pid != GetCurrentProcessId()) continue;
        wchar_t caption[128] = {}, text[256] = {};
        GetWindowTextW(box, caption, 128);
        GetDlgItemTextW(box, 0xFFFF, text, 256);
        Caption = caption;
        Text = text;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(25);
    }
  }
};

void Click(HWND control) {
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
}

TEST_F(MainFormTest, AFailingClickShowsAnErrorBoxAndTheWindowStaysUsable) {
  EXPECT_EQ(app::Application.Title, L"win_app_test");
  ThrowingPlatform platform;
  SetGamePlatform(&platform);
  TfrmMain form;
  form.Show();
  TErrorBoxWatcher watcher;
  watcher.Start();
  Click(form.imgStartHelper->Handle());  // returns once the box is closed
  watcher.Join();
  EXPECT_EQ(platform.Calls, 1);
  EXPECT_EQ(ActiveHelper, nullptr);
  EXPECT_EQ(watcher.Caption, L"win_app_test");
  EXPECT_EQ(watcher.Text, L"\u0421\u0431\u043e\u0439 (search failed)");

  // Still there and still answering clicks; no game: the search ends quietly.
  ASSERT_TRUE(IsWindow(form.Handle()));
  SetGamePlatform(nullptr);
  Click(form.imgStartHelper->Handle());
  EXPECT_EQ(platform.Calls, 1);
  EXPECT_EQ(ActiveHelper, nullptr);
}

// Closes the popup menu that this thread shows, noting that there was one.
bool MenuSeen = false;
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
  if (FindWindowW(L"#32768", nullptr) && IsWindowVisible(FindWindowW(L"#32768", nullptr))) MenuSeen = true;
  EndMenu();
}

TEST_F(MainFormTest, OnlyAPressAndReleaseOverThePictureClicks) {
  ThrowingPlatform platform;  // a search would reach it, and throw
  SetGamePlatform(&platform);
  TfrmMain form;
  form.Show();
  HWND search = form.imgStartHelper->Handle();
  SendMessageW(search, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));             // release without a press
  SendMessageW(search, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));  // press, release outside
  SendMessageW(search, WM_LBUTTONUP, 0, MAKELPARAM(60, 10));
  SendMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(62, 30));  // between the pictures
  SendMessageW(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(62, 30));
  // The right button opens the search picture's menu; closed without a choice, it runs nothing.
  MenuSeen = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, &CloseMenu);
  SendMessageW(search, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
  SendMessageW(search, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
  KillTimer(nullptr, timer);
  EXPECT_TRUE(MenuSeen) << "the right button opened no menu";
  EXPECT_EQ(platform.Calls, 0);
}

TEST(Forms, LayoutErrorsStopTheFormBeingBuilt) {
  struct TProbeForm : app::TForm {
    explicit TProbeForm(const std::string& text) { LoadLayout(text); }
  };
  const char* const bad[] = {
      "object f: T\n  Colour = clBtnFace\nend\n",                                  // unknown property
      "object f: T\n  BorderStyle = bsRound\nend\n",                               // unknown value
      "object f: T\n  ClientWidth = 'wide'\nend\n",                                // wrong kind
      "object f: T\n  object b: TButton\n  end\nend\n",                            // unknown control
      "object f: T\n  object i: TImage\n    OnClick = nothingHere\n  end\nend\n",  // unpublished handler
      "object f: T\n  object i: TImage\n    Picture = 'NO_SUCH_BITMAP'\n  end\nend\n",
  };
  for (const char* text : bad) EXPECT_ANY_THROW(TProbeForm form(text)) << text;
}

}  // namespace
