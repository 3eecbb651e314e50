/*
 * Turns a stored layout into a live window with picture controls and then serves its messages. A
 * derived form first publishes its fields and handlers; loading parses the text, applies the
 * properties to members, and after that creates the form's window, the pictures' windows and the
 * tooltip, in that order. From then on HandleMessage paints the background, opens popup menus and
 * runs hot-key handlers. FHandle ties the two halves together: it is set while the window is being
 * created and cleared by the window's last message.
 */
#include "app/form.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "app/application.h"
#include "app/menu.h"
#include "app/window_base.h"
#include "win32/base/utf16.h"

namespace app {

namespace {

const wchar_t kFormClass[] = L"TarvinokForm";

}  // namespace

TForm::TForm() = default;

TForm::~TForm() {
  // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, so the hot keys are given
  // back while the members still exist. The pictures' windows go with their parent.
  if (FHandle) ::DestroyWindow(FHandle);
}

TColor TForm::Color() const { return static_cast<TColor>(::GetSysColor(ColorIndex)) & 0x00FFFFFFu; }

void TForm::Show() {
  if (!FHandle) return;
  ::ShowWindow(FHandle, SW_SHOWNORMAL);
  ::UpdateWindow(FHandle);
}

// The id is the number of keys held plus one, so with two keys the third gets 3. Keys leave the
// map all together, in WM_DESTROY, so an id in use is not given out twice. A refused key is not
// stored, and its id serves the next call.
bool TForm::AddHotKey(UINT modifiers, UINT key, TNotifyEvent handler) {
  // Ids 1 and up: an application's hot-key ids lie in 0x0000-0xBFFF.
  const int id = static_cast<int>(FHotKeys.size()) + 1;
  // MOD_NOREPEAT (Windows 7 and later): a key held down past the keyboard's repeat delay gives one
  // WM_HOTKEY, not one more per repeat, each of which would stop the player that the first one
  // started or start another on the board it left. A system that does not know the flag refuses
  // it; the key is then registered without it.
  constexpr UINT kNoRepeat = 0x4000;
  if (!FHandle ||
      (!::RegisterHotKey(FHandle, id, modifiers | kNoRepeat, key) && !::RegisterHotKey(FHandle, id, modifiers, key)))
    return false;
  FHotKeys[id] = std::move(handler);
  return true;
}

// The text goes into the picture first because the message below points at that string's buffer.
// Before the tooltip exists the new hint is just kept, and CreateTooltip reads it later.
void TForm::SetHint(TImage& image, std::wstring text) {
  image.Hint = std::move(text);
  if (!FTooltip) return;
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = FHandle;
  tool.uId = reinterpret_cast<UINT_PTR>(image.Handle());
  tool.lpszText = &image.Hint[0];
  ::SendMessageW(FTooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Keeps the address of the caller's pointer, not its value, so that LoadLayout can fill it in. The
// field must still exist then, and publishing after the load binds nothing.
void TForm::Publish(const std::string& name, TImage*& field) { FFields[name] = &field; }

void TForm::Publish(const std::string& name, TNotifyEvent handler) { FHandlers[name] = std::move(handler); }

void TForm::LoadLayoutResource(const wchar_t* resourceName) {
  const HMODULE module = ResourceModule();
  HRSRC found = ::FindResourceW(module, resourceName, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  if (!data) throw std::runtime_error("missing layout resource " + win::Narrow(resourceName));
  // Resource data need not end in a zero, so its length comes from SizeofResource.
  LoadLayout(std::string(static_cast<const char*>(data), ::SizeofResource(module, found)));
}

TNotifyEvent TForm::Handler(const std::string& name, int line) const {
  const auto it = FHandlers.find(name);
  if (it == FHandlers.end()) ThrowLayoutError(line, "no event handler " + name);
  return it->second;
}

void TForm::ApplyFormProperty(const TLayoutProperty& p) {
  // The names the stored layouts use; any other value is a layout error.
  static const std::pair<const char*, TBorderStyle> kBorderStyles[] = {{"bsDialog", bsDialog}};
  static const std::pair<const char*, int> kBorderIcons[] = {{"biSystemMenu", biSystemMenu}};
  static const std::pair<const char*, TPosition> kPositions[] = {{"poDesigned", poDesigned},
                                                                 {"poScreenCenter", poScreenCenter}};
  static const std::pair<const char*, int> kColors[] = {{"clBtnFace", COLOR_BTNFACE}};
  static const std::pair<const char*, int> kCharsets[] = {{"DEFAULT_CHARSET", DEFAULT_CHARSET}};
  static const std::pair<const char*, int> kFontColors[] = {{"clWindowText", COLOR_WINDOWTEXT}};

  const std::string& n = p.Name;
  if (n == "Caption") Caption = win::Widen(StringValue(p));
  else if (n == "BorderStyle") BorderStyle = IdentValue(p, kBorderStyles);
  else if (n == "BorderIcons") BorderIcons = SetValue(p, kBorderIcons);
  else if (n == "Left") Left = IntValue(p);
  else if (n == "Top") Top = IntValue(p);
  else if (n == "ClientWidth") ClientWidth = IntValue(p);
  else if (n == "ClientHeight") ClientHeight = IntValue(p);
  else if (n == "Position") Position = IdentValue(p, kPositions);
  else if (n == "Color") ColorIndex = IdentValue(p, kColors);
  else if (n == "Font.Name") FontName = win::Widen(StringValue(p));
  else if (n == "Font.Height") FontHeight = IntValue(p);
  else if (n == "Font.Charset") FontCharset = IdentValue(p, kCharsets);
  else if (n == "Font.Color") IdentValue(p, kFontColors);  // the only text colour there is
  else if (n == "Font.Style") {
    if (p.Value.Kind != TLayoutValue::vkSet || !p.Value.Set.empty()) ThrowLayoutError(p.Line, "no font styles");
  } else if (n == "ShowHint") ShowHint = BoolValue(p);
  else if (n == "PixelsPerInch") PixelsPerInch = IntValue(p);
  else if (n == "TextHeight") TextHeight = IntValue(p);
  else UnknownProperty(p);
}

// Properties take effect in layout order. With AutoSize on, a picture sets Width and Height, so a
// Width line after both AutoSize and Picture overrides the picture's own width.
void TForm::ApplyImageProperty(TImage& image, const TLayoutProperty& p) {
  const std::string& n = p.Name;
  if (n == "Left") image.Left = IntValue(p);
  else if (n == "Top") image.Top = IntValue(p);
  else if (n == "Width") image.Width = IntValue(p);
  else if (n == "Height") image.Height = IntValue(p);
  else if (n == "Hint") image.Hint = win::Widen(StringValue(p));
  else if (n == "ShowHint") image.ShowHint = BoolValue(p);
  else if (n == "ParentShowHint") image.ParentShowHint = BoolValue(p);
  else if (n == "AutoSize") image.SetAutoSize(BoolValue(p));
  else if (n == "Stretch") image.Stretch = BoolValue(p);
  else if (n == "Transparent") image.Transparent = BoolValue(p);
  else if (n == "Picture") image.LoadPicture(win::Widen(StringValue(p)));
  else if (n == "OnClick") {
    if (p.Value.Kind != TLayoutValue::vkIdent) ThrowLayoutError(p.Line, "OnClick takes a handler name");
    image.OnClick = Handler(p.Value.Text, p.Line);
  } else UnknownProperty(p);
}

// The pictures are made and filled before their windows exist, so their sizes are known when
// CreateHandle uses them. The tooltip comes last because its tools are identified by the pictures'
// window handles.
void TForm::LoadLayout(const std::string& text) {
  const TLayoutObject root = ParseLayout(text);
  FName = root.Name;
  for (const TLayoutProperty& p : root.Properties) ApplyFormProperty(p);
  for (const TLayoutObject& child : root.Children) {
    if (child.ClassName != "TImage") ThrowLayoutError(child.Line, "unknown control class " + child.ClassName);
    if (!child.Children.empty()) ThrowLayoutError(child.Line, "a picture holds no controls");
    FImages.push_back(std::make_unique<TImage>(*this, child.Name));
    TImage& image = *FImages.back();
    for (const TLayoutProperty& p : child.Properties) ApplyImageProperty(image, p);
    const auto field = FFields.find(child.Name);
    if (field != FFields.end()) *field->second = &image;
  }
  CreateHandle();
  for (auto& image : FImages) image->CreateHandle(FHandle);
  CreateTooltip();
}

void TForm::CreateHandle() {
  RegisterClassOnce(kFormClass, &TForm::WindowProc, nullptr, Application.Icon(), Application.SmallIcon());
  DWORD style = WS_CLIPCHILDREN, exStyle = 0;
  if (BorderStyle == bsDialog) {
    style |= WS_POPUP | WS_CAPTION;
    exStyle |= WS_EX_DLGMODALFRAME;
  } else {
    style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
  }
  if (BorderIcons & biSystemMenu) style |= WS_SYSMENU;
  // CreatingMainForm is true while CreateForm constructs the first form, and that form gets no
  // owner. Forms made later are owned by the main form: they stay above it and are destroyed with
  // it.
  HWND owner = nullptr;
  if (Application.MainFormOnTaskBar && Application.CreatingMainForm())
    exStyle |= WS_EX_APPWINDOW;  // the main form owns the taskbar button itself
  else if (Application.MainForm()) owner = Application.MainForm()->Handle();

  // The system wants the outer size, so the frame is added around the client area. A client of 400
  // by 300 whose rectangle becomes -3, -25, 403, 303 gives a window of 406 by 328.
  RECT frame{0, 0, ClientWidth, ClientHeight};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int x = Left, y = Top;
  if (Position == poScreenCenter) {
    x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }
  ::CreateWindowExW(exStyle, kFormClass, Caption.c_str(), style, x, y, width, height, owner, nullptr, Instance(), this);
  // The handle arrives through WM_NCCREATE, which stores it in FHandle, so the result of
  // CreateWindowExW is not needed; null here means that the creation failed.
  if (!FHandle) throw std::runtime_error("cannot create the window " + FName);

  // Some frames differ from what AdjustWindowRectEx says (themes, menus); make the client exact.
  RECT client{};
  ::GetClientRect(FHandle, &client);
  // The difference is added to the outer size: if 400 was asked for and the client came out 396
  // wide, dw is 4 and a width of 406 becomes 410. A centred form is then centred again for its new
  // size.
  const int dw = ClientWidth - (client.right - client.left), dh = ClientHeight - (client.bottom - client.top);
  if (dw != 0 || dh != 0) {
    width += dw;
    height += dh;
    if (Position == poScreenCenter) {
      x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
      y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    ::SetWindowPos(FHandle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // A negative height asks for the character height in pixels and not the cell height. FFont keeps
  // the font, as WM_SETFONT does not hand it over to the window.
  FFont.Reset(::CreateFontW(FontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<BYTE>(FontCharset),
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            FontName.c_str()));
  if (FFont) ::SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.Get()), FALSE);
}

void TForm::CreateTooltip() {
  const bool any = std::any_of(FImages.begin(), FImages.end(), [](const std::unique_ptr<TImage>& i) {
    return i->EffectiveShowHint() && !i->Hint.empty();
  });
  if (!any) return;
  FTooltip =
      ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr, Instance(), nullptr);
  if (!FTooltip) throw std::runtime_error("cannot create the tooltips");
  // A width makes the tooltip break its text at line ends ("\r\n") and wrap longer lines.
  ::SendMessageW(FTooltip, TTM_SETMAXTIPWIDTH, 0, 400);
  for (auto& image : FImages) {
    if (!image->EffectiveShowHint() || image->Hint.empty()) continue;
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // a size that every comctl32 since XP takes
    // The id is the picture's window, from which the tooltip takes the tool's area. TTF_SUBCLASS
    // makes it watch the picture's mouse messages, so nothing here has to relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = FHandle;
    tool.uId = reinterpret_cast<UINT_PTR>(image->Handle());
    tool.lpszText = &image->Hint[0];
    if (!::SendMessageW(FTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
      throw std::runtime_error("cannot add the tooltip of " + image->Name());
  }
}

bool TForm::ContextPopup(HWND target, LPARAM at) {
  const bool keyboard = at == -1;
  for (auto& image : FImages) {
    if (!image->PopupMenu || (!keyboard && image->Handle() != target)) continue;
    // Each half is a signed 16-bit number, for a monitor left of or above the main one has
    // negative coordinates: 0xFFF6 means -10.
    POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (keyboard) {
      RECT r{};
      ::GetWindowRect(image->Handle(), &r);
      p = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    image->PopupMenu->Popup(FHandle, p.x, p.y);
    return true;
  }
  return false;
}

LRESULT CALLBACK TForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return TWindowDispatch::Run<TForm>(hwnd, message, wParam, lParam);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client{};
      ::GetClientRect(FHandle, &client);
      ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(ColorIndex));
      return 1;
    }
    case WM_CONTEXTMENU:
      if (ContextPopup(reinterpret_cast<HWND>(wParam), lParam)) return 0;
      break;
    case WM_HOTKEY: {
      const auto key = FHotKeys.find(static_cast<int>(wParam));
      if (key != FHotKeys.end() && key->second) key->second(this);
      return 0;
    }
    case WM_DESTROY:
      // The keys were registered for this window, so they are given back while its handle is still
      // valid.
      for (const auto& key : FHotKeys) ::UnregisterHotKey(FHandle, key.first);
      FHotKeys.clear();
      if (Application.MainForm() == this) ::PostQuitMessage(0);
      break;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
      // With the handle cleared, the destructor does not destroy the window a second time, Show
      // does nothing and AddHotKey returns false.
      FHandle = nullptr;
      FTooltip = nullptr;  // owned, so destroyed with the form
      return 0;
  }
  return ::DefWindowProcW(FHandle, message, wParam, lParam);
}

}  // namespace app
