// The window toolkit in this process: the main window built from the program's own resources, and
// the error box for a failing click. The layout reader and the picture drawing are platform-free
// and tested in tests/app.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/form.h"
#include "app/main.h"
#include "app/window_base.h"
#include "core/platform.h"

namespace {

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
