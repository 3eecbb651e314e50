// A small window toolkit for the assistant's window: forms built from a stored layout, picture
// controls that act as buttons, tooltips, and the application object that runs them.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/layout.h"
#include "core/picture.h"
#include "win32/gdi_scope.h"

namespace app {

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TForm;
struct TWindowDispatch;

// The module whose resources the layouts and pictures come from: the program itself unless set
// (a test may point it at the program file loaded as data).
HMODULE ResourceModule();
void SetResourceModule(HMODULE module);

// UTF-8 to UTF-16 and back (invalid input gives replacement characters, never a failure).
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// A picture control: shows a bitmap, optionally scaled (Stretch) and with its lower-left pixel's
// colour transparent; sizes itself to the bitmap (AutoSize); fires OnClick when the left button
// is pressed and released over it. Owned by its form.
class TImage : public TObject {
 public:
  explicit TImage(TForm& owner, std::string name);
  ~TImage() override;
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  const std::string& Name() const { return FName; }
  TForm& Owner() const { return FOwner; }
  HWND Handle() const { return FHandle; }

  int Left = 0, Top = 0, Width = 105, Height = 105;
  std::wstring Hint;
  bool ShowHint = false;
  bool ParentShowHint = true;
  bool Stretch = false;
  bool Transparent = false;
  TNotifyEvent OnClick;

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  const TPicture& Picture() const { return FPicture; }
  void SetPicture(TPicture picture);
  // Loads a bitmap resource of the running module into the picture; throws when it is missing.
  void LoadPicture(const std::wstring& resourceName);

  // What the control shows, in 0x00BBGGRR (the same pixels that it paints).
  TPicture Rendered() const;
  // The hint that the tooltip shows: ShowHint, or the form's when ParentShowHint.
  bool EffectiveShowHint() const;
  void Click();

 private:
  friend class TForm;
  friend struct TWindowDispatch;
  void CreateHandle(HWND parent);
  void ApplyAutoSize();
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  TForm& FOwner;
  std::string FName;
  HWND FHandle = nullptr;
  bool FAutoSize = false;
  bool FPressed = false;
  TPicture FPicture;
};

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum TPosition { poDesigned, poDefault, poScreenCenter };

// A top-level window built from a stored layout. A derived form publishes its fields and event
// handlers by name, then loads its layout, which creates the window and its controls and binds
// them to what was published.
class TForm : public TObject {
 public:
  TForm();
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  HWND Handle() const { return FHandle; }
  HWND TooltipHandle() const { return FTooltip; }
  const std::string& Name() const { return FName; }
  const std::vector<std::unique_ptr<TImage>>& Images() const { return FImages; }

  // Layout properties (pixels at 96 DPI).
  std::wstring Caption;
  TBorderStyle BorderStyle = bsSizeable;
  int BorderIcons = biSystemMenu | biMinimize | biMaximize;
  int Left = 0, Top = 0, ClientWidth = 0, ClientHeight = 0;
  TPosition Position = poDesigned;
  int ColorIndex = COLOR_BTNFACE;  // a system colour
  std::wstring FontName = L"Tahoma";
  int FontHeight = -11;
  int FontCharset = DEFAULT_CHARSET;
  bool ShowHint = false;
  int PixelsPerInch = 96, TextHeight = 13;

  TColor Color() const;  // the window colour, 0x00BBGGRR
  void Show();

 protected:
  void Publish(const std::string& name, TImage*& field);
  void Publish(const std::string& name, TNotifyEvent handler);
  // Reads the layout from a resource (RCDATA) of the running module; throws when it is missing.
  void LoadLayoutResource(const wchar_t* resourceName);
  void LoadLayout(const std::string& text);

 private:
  friend class TImage;
  friend struct TWindowDispatch;
  void ApplyFormProperty(const TLayoutProperty& property);
  void ApplyImageProperty(TImage& image, const TLayoutProperty& property);
  TNotifyEvent Handler(const std::string& name, int line) const;
  void CreateHandle();
  void CreateTooltip();
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  std::string FName;
  HWND FHandle = nullptr;
  HWND FTooltip = nullptr;
  win::TScopedFont FFont;
  std::vector<std::unique_ptr<TImage>> FImages;
  std::map<std::string, TImage**> FFields;
  std::map<std::string, TNotifyEvent> FHandlers;
};

// The application object: start-up, the message loop, and the error box for exceptions that
// escape an event handler.
class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Common controls, the application icon and, unless the main form owns the taskbar button,
  // the hidden window that owns the forms.
  void Initialize();
  // Set before any form exists: the main form then owns the taskbar button itself.
  bool MainFormOnTaskBar = false;
  // The executable's name without its extension.
  std::wstring Title;

  // Creates a form; the first one becomes the main form. The application owns it.
  template <typename T>
  void CreateForm(T*& reference) {
    FCreatingMainForm = FMainForm == nullptr;
    std::unique_ptr<T> form;
    try {
      form = std::make_unique<T>();
    } catch (...) {
      FCreatingMainForm = false;
      throw;
    }
    FCreatingMainForm = false;
    reference = form.get();
    if (!FMainForm) FMainForm = form.get();
    FForms.push_back(std::move(form));
  }

  // Shows the main form and runs the message loop until it is closed.
  void Run();
  // Shows the exception's message in an error box captioned with Title; the loop goes on.
  void HandleException(const std::exception* error);

  TForm* MainForm() const { return FMainForm; }
  bool CreatingMainForm() const { return FCreatingMainForm; }
  HWND Handle() const { return FHandle; }
  // The hidden window that owns the forms when the main form has no taskbar button of its own;
  // made on first use.
  HWND OwnerWindow();
  HICON Icon() const { return FIcon; }
  HICON SmallIcon() const { return FSmallIcon; }

 private:
  bool FInitialized = false;
  bool FCreatingMainForm = false;
  TForm* FMainForm = nullptr;
  std::vector<std::unique_ptr<TForm>> FForms;
  HWND FHandle = nullptr;
  HICON FIcon = nullptr;
  HICON FSmallIcon = nullptr;
};

extern TApplication Application;

}  // namespace app
