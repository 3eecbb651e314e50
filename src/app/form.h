// The toolkit's top-level window: a form built from a stored layout.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/image.h"
#include "app/layout.h"
#include "app/object.h"
#include "core/picture.h"
#include "win32/base/scoped.h"

namespace app {

struct TWindowDispatch;

// The frames, icons and places a stored layout can ask for: those the main window uses.
enum TBorderStyle { bsSizeable, bsDialog };
enum TBorderIcon { biSystemMenu = 1 };
enum TPosition { poDesigned, poScreenCenter };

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
  int BorderIcons = biSystemMenu;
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

  // A global key (RegisterHotKey: it works whichever window has the focus) whose press runs
  // handler, like a click; modifiers MOD_ALT, MOD_CONTROL, MOD_SHIFT. False when the system
  // refuses it (another program holds the same combination); the form's other keys still work.
  // A key held down runs it once where the system can say so (MOD_NOREPEAT, Windows 7 and later).
  // The keys are given back when the window goes.
  bool AddHotKey(UINT modifiers, UINT key, TNotifyEvent handler);
  // Gives the picture another hint and its tooltip the new text (lines apart with "\r\n").
  void SetHint(TImage& image, std::wstring text);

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
  // WM_CONTEXTMENU: from the pointer on a picture with a popup menu, the menu opens at the
  // pointer; from the keyboard (at = -1), the first picture's that has one opens at its centre.
  bool ContextPopup(HWND target, LPARAM at);

  std::string FName;
  HWND FHandle = nullptr;
  HWND FTooltip = nullptr;
  win::TScopedFont FFont;
  std::vector<std::unique_ptr<TImage>> FImages;
  std::map<std::string, TImage**> FFields;
  std::map<std::string, TNotifyEvent> FHandlers;
  std::map<int, TNotifyEvent> FHotKeys;  // by the id given to RegisterHotKey
};

}  // namespace app
