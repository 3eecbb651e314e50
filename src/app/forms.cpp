/*
 * Holds a small window toolkit: an application object, forms built from stored layouts, and the
 * pictures on them. Loading a layout fills in members, makes the windows and binds the published
 * fields and handlers; Run then pumps messages until the main form goes. The window procedures of
 * forms and pictures pass through TWindowDispatch, which finds the object behind a window and
 * sends escaping exceptions to HandleException. Forms read the shared Application object for
 * icons, owner and main form. Initialize has to come before the first form, because the window
 * class takes its icons when it is registered.
 */
#include "app/forms.h"

#include <commctrl.h>

#include <algorithm>

#include "app/picture_draw.h"
#include "win32/gdi_scope.h"
#include "win32/win_platform.h"

namespace app {

TApplication Application;

namespace {

const wchar_t kFormClass[] = L"TarvinokForm";
const wchar_t kImageClass[] = L"TarvinokImage";
const wchar_t kApplicationClass[] = L"TarvinokApplication";

HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }
// Null means that layouts and bitmaps come from the running executable. Another module has to be
// set before a form loads its layout, as resources are looked up during the load.
HMODULE gResourceModule = nullptr;

}  // namespace

// Runs a window's message handler; an exception that escapes it goes to the application's
// error box instead of unwinding through the system's window code.
struct TWindowDispatch {
  template <typename T>
  static LRESULT Run(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// T needs an FHandle member and a HandleMessage method. The pointer given to CreateWindowExW must
// be a T*, because it comes back here as a void pointer and is cast without a check.
template <typename T>
LRESULT TWindowDispatch::Run(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_NCCREATE has stored the object, and again after WM_NCDESTROY; messages outside
  // that span take the default handling below.
  auto* self = reinterpret_cast<T*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // Set before the handler runs, so code called during CreateWindowExW can already use the
    // handle.
    self->FHandle = hwnd;
  }
  if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (const std::exception& error) {
    Application.HandleException(&error);
  } catch (...) {
    Application.HandleException(nullptr);
  }
  return 0;
}

namespace {

// If the name is registered already, the other arguments are ignored, so the icons and procedure
// of the first registration serve all later windows of the class.
void RegisterClassOnce(const wchar_t* name, WNDPROC proc, HBRUSH background, HICON icon, HICON smallIcon) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (::GetClassInfoExW(Instance(), name, &existing)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hInstance = Instance();
  wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.hIconSm = smallIcon;
  wc.lpszClassName = name;
  if (!::RegisterClassExW(&wc)) throw std::runtime_error("cannot register a window class");
}

// Compares the exact text, so true in small letters is an error, and so is a string value that
// reads True.
bool BoolValue(const TLayoutProperty& p) {
  if (p.Value.Kind == TLayoutValue::vkIdent && p.Value.Text == "True") return true;
  if (p.Value.Kind == TLayoutValue::vkIdent && p.Value.Text == "False") return false;
  throw ELayoutError("layout line " + std::to_string(p.Line) + ": " + p.Name + " takes True or False");
}

int IntValue(const TLayoutProperty& p) {
  if (p.Value.Kind != TLayoutValue::vkInteger)
    throw ELayoutError("layout line " + std::to_string(p.Line) + ": " + p.Name + " takes a number");
  return p.Value.Integer;
}

const std::string& StringValue(const TLayoutProperty& p) {
  if (p.Value.Kind != TLayoutValue::vkString)
    throw ELayoutError("layout line " + std::to_string(p.Line) + ": " + p.Name + " takes a string");
  return p.Value.Text;
}

// An identifier from a table of allowed ones.
template <typename T, std::size_t N>
T IdentValue(const TLayoutProperty& p, const std::pair<const char*, T> (&table)[N]) {
  if (p.Value.Kind == TLayoutValue::vkIdent)
    for (const auto& entry : table)
      if (p.Value.Text == entry.first) return entry.second;
  throw ELayoutError("layout line " + std::to_string(p.Line) + ": bad value for " + p.Name);
}

// Combines the members' bits with a bitwise or, so a repeated member changes nothing and an empty
// set gives 0. One unknown member rejects the whole set.
template <typename T, std::size_t N>
int SetValue(const TLayoutProperty& p, const std::pair<const char*, T> (&table)[N]) {
  if (p.Value.Kind != TLayoutValue::vkSet)
    throw ELayoutError("layout line " + std::to_string(p.Line) + ": " + p.Name + " takes a set");
  int bits = 0;
  for (const std::string& member : p.Value.Set) {
    bool known = false;
    for (const auto& entry : table)
      if (member == entry.first) {
        bits |= entry.second;
        known = true;
      }
    if (!known) throw ELayoutError("layout line " + std::to_string(p.Line) + ": bad member " + member);
  }
  return bits;
}

[[noreturn]] void UnknownProperty(const TLayoutProperty& p) {
  throw ELayoutError("layout line " + std::to_string(p.Line) + ": unknown property " + p.Name);
}

}  // namespace

HMODULE ResourceModule() { return gResourceModule ? gResourceModule : Instance(); }
void SetResourceModule(HMODULE module) { gResourceModule = module; }

// Measures first, then converts into a string of that size. The length is passed explicitly, so no
// closing zero is counted. Empty text returns early because the system call treats a length of 0
// as an error. The two UTF-8 bytes C3 A9 become one UTF-16 unit.
std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], n);
  return result;
}

// Takes the same two steps the other way, with n counting bytes: U+00E9 gives 2. The last two
// arguments have to be null for UTF-8.
std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
  std::string result(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], n, nullptr, nullptr);
  return result;
}

// ---------------------------------------------------------------------------------------------
// TImage

TImage::TImage(TForm& owner, std::string name) : FOwner(owner), FName(std::move(name)) {}

// When the form's window goes first, WM_NCDESTROY has already cleared FHandle and there is nothing
// left to destroy.
TImage::~TImage() {
  if (FHandle) ::DestroyWindow(FHandle);
}

void TImage::SetAutoSize(bool value) {
  FAutoSize = value;
  ApplyAutoSize();
}

// The new size is applied before the repaint is asked for, so the whole resized area is marked for
// painting. FALSE skips the erasing, which would do nothing here.
void TImage::SetPicture(TPicture picture) {
  FPicture = std::move(picture);
  ApplyAutoSize();
  if (FHandle) ::InvalidateRect(FHandle, nullptr, FALSE);
}

// An empty picture leaves the layout's size alone. Before the window exists just the members
// change, and CreateHandle uses them later. SetAutoSize and SetPicture both call this, so either
// may come first.
void TImage::ApplyAutoSize() {
  if (!FAutoSize || FPicture.Width() == 0 || FPicture.Height() == 0) return;
  Width = FPicture.Width();
  Height = FPicture.Height();
  if (FHandle) ::SetWindowPos(FHandle, nullptr, 0, 0, Width, Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TImage::LoadPicture(const std::wstring& resourceName) {
  win::TScopedBitmap bitmap(static_cast<HBITMAP>(
      ::LoadImageW(ResourceModule(), resourceName.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap) throw std::runtime_error("missing bitmap resource " + Narrow(resourceName));
  BITMAP info{};
  ::GetObjectW(bitmap.Get(), sizeof(info), &info);
  const int width = info.bmWidth, height = std::abs(info.bmHeight);
  BITMAPINFO request = win::TopDownDibInfo(width, height);
  // Rows lie top first without padding, one 32-bit value a pixel: in a bitmap 10 wide, the pixel
  // at x 3, y 2 is bits[23]. Widening to size_t before the multiplication keeps the product out of
  // int's range limits.
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(width) * height);
  {
    win::TScopedGetDC screen(nullptr);
    // GetDIBits returns the number of rows copied, so a result below the full height counts as a
    // failure too. The throw comes before SetPicture, which leaves the current picture unchanged.
    if (::GetDIBits(screen.Get(), bitmap.Get(), 0, height, bits.data(), &request, DIB_RGB_COLORS) != height)
      throw std::runtime_error("cannot read bitmap resource " + Narrow(resourceName));
  }
  TPicture picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, win::ColorFromDibPixel(bits[static_cast<std::size_t>(y) * width + x]));
  SetPicture(std::move(picture));
}

// The form's colour goes in as the background because the form, created with WS_CLIPCHILDREN, does
// not paint beneath its pictures.
TPicture TImage::Rendered() const {
  TDrawOptions options;
  options.Stretch = Stretch;
  options.Transparent = Transparent;
  options.Background = FOwner.Color();
  return DrawPicture(FPicture, Width, Height, options);
}

// The picture's own ShowHint counts when ParentShowHint is off. With ParentShowHint on and the
// form's ShowHint off, a picture set to show hints shows none.
bool TImage::EffectiveShowHint() const { return ParentShowHint ? FOwner.ShowHint : ShowHint; }

void TImage::Click() {
  if (OnClick) OnClick(this);
}

void TImage::CreateHandle(HWND parent) {
  RegisterClassOnce(kImageClass, &TImage::WindowProc, nullptr, nullptr, nullptr);
  ::CreateWindowExW(0, kImageClass, L"", WS_CHILD | WS_VISIBLE, Left, Top, Width, Height, parent, nullptr,
                    Instance(), this);
  if (!FHandle) throw std::runtime_error("cannot create the picture " + FName);
}

LRESULT CALLBACK TImage::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return TWindowDispatch::Run<TImage>(hwnd, message, wParam, lParam);
}

LRESULT TImage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      // The capture brings the button's release here even when the pointer has left the picture by
      // then.
      FPressed = true;
      ::SetCapture(FHandle);
      return 0;
    case WM_LBUTTONUP: {
      // ReleaseCapture sends WM_CAPTURECHANGED at once, which clears FPressed, so the flag is read
      // beforehand.
      const bool wasPressed = FPressed;
      FPressed = false;
      if (::GetCapture() == FHandle) ::ReleaseCapture();
      RECT client{};
      ::GetClientRect(FHandle, &client);
      // The coordinates are signed: a release 5 pixels left of the picture arrives as 65531 and
      // means -5. PtInRect leaves out the right and bottom edges, so a picture 50 wide takes x
      // from 0 to 49.
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // A press that began elsewhere or slid off the picture is no click. The handler runs last,
      // when capture and press state are settled, so it may open a dialog.
      if (wasPressed && ::PtInRect(&client, at)) Click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      FPressed = false;
      return 0;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
      FHandle = nullptr;
      return 0;
  }
  return ::DefWindowProcW(FHandle, message, wParam, lParam);
}

void TImage::Paint() {
  PAINTSTRUCT ps;
  // BeginPaint runs even for an empty picture, since it marks the area as painted; without it the
  // system would go on sending WM_PAINT.
  HDC dc = ::BeginPaint(FHandle, &ps);
  const TPicture shown = Rendered();
  if (shown.Width() > 0 && shown.Height() > 0) {
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(shown.Width()) * shown.Height());
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = win::ColorFromDibPixel(shown.Data()[i]);  // a swap
    BITMAPINFO info = win::TopDownDibInfo(shown.Width(), shown.Height());
    ::SetDIBitsToDevice(dc, 0, 0, shown.Width(), shown.Height(), 0, 0, 0, shown.Height(), bits.data(), &info,
                        DIB_RGB_COLORS);
  }
  ::EndPaint(FHandle, &ps);
}

// ---------------------------------------------------------------------------------------------
// TForm

TForm::TForm() = default;

// The window's last messages still reach this object during the call, so it has to happen before
// the members are destroyed. The child windows go too, which leaves the pictures no windows to
// destroy.
TForm::~TForm() {
  if (FHandle) ::DestroyWindow(FHandle);
}

TColor TForm::Color() const { return static_cast<TColor>(::GetSysColor(ColorIndex)) & 0x00FFFFFFu; }

void TForm::Show() {
  if (!FHandle) return;
  ::ShowWindow(FHandle, SW_SHOWNORMAL);
  ::UpdateWindow(FHandle);
}

// Stores where the derived form's pointer lives; LoadLayout writes the picture's address there
// when a control of that name turns up. A name without a control leaves the field as it was.
void TForm::Publish(const std::string& name, TImage*& field) { FFields[name] = &field; }

void TForm::Publish(const std::string& name, TNotifyEvent handler) { FHandlers[name] = std::move(handler); }

void TForm::LoadLayoutResource(const wchar_t* resourceName) {
  const HMODULE module = ResourceModule();
  HRSRC found = ::FindResourceW(module, resourceName, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  if (!data) throw std::runtime_error("missing layout resource " + Narrow(resourceName));
  LoadLayout(std::string(static_cast<const char*>(data), ::SizeofResource(module, found)));
}

TNotifyEvent TForm::Handler(const std::string& name, int line) const {
  const auto it = FHandlers.find(name);
  if (it == FHandlers.end())
    throw ELayoutError("layout line " + std::to_string(line) + ": no event handler " + name);
  return it->second;
}

void TForm::ApplyFormProperty(const TLayoutProperty& p) {
  static const std::pair<const char*, TBorderStyle> kBorderStyles[] = {
      {"bsNone", bsNone},         {"bsSingle", bsSingle},         {"bsSizeable", bsSizeable},
      {"bsDialog", bsDialog},     {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
  static const std::pair<const char*, int> kBorderIcons[] = {
      {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}};
  static const std::pair<const char*, TPosition> kPositions[] = {
      {"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poScreenCenter", poScreenCenter}};
  static const std::pair<const char*, int> kColors[] = {{"clBtnFace", COLOR_BTNFACE}, {"clWindow", COLOR_WINDOW}};
  static const std::pair<const char*, int> kCharsets[] = {
      {"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"ANSI_CHARSET", ANSI_CHARSET}, {"RUSSIAN_CHARSET", RUSSIAN_CHARSET}};
  static const std::pair<const char*, int> kFontColors[] = {{"clWindowText", COLOR_WINDOWTEXT}};
  static const std::pair<const char*, int> kFontStyles[] = {{"fsBold", 1}};

  const std::string& n = p.Name;
  if (n == "Caption") Caption = Widen(StringValue(p));
  else if (n == "BorderStyle") BorderStyle = IdentValue(p, kBorderStyles);
  else if (n == "BorderIcons") BorderIcons = SetValue(p, kBorderIcons);
  else if (n == "Left") Left = IntValue(p);
  else if (n == "Top") Top = IntValue(p);
  else if (n == "ClientWidth") ClientWidth = IntValue(p);
  else if (n == "ClientHeight") ClientHeight = IntValue(p);
  else if (n == "Position") Position = IdentValue(p, kPositions);
  else if (n == "Color") ColorIndex = IdentValue(p, kColors);
  else if (n == "Font.Name") FontName = Widen(StringValue(p));
  else if (n == "Font.Height") FontHeight = IntValue(p);
  else if (n == "Font.Charset") FontCharset = IdentValue(p, kCharsets);
  else if (n == "Font.Color") IdentValue(p, kFontColors);  // the only text colour there is
  else if (n == "Font.Style") {
    // An empty set passes. The set [fsBold] gives 1 and fails here, while an unknown style fails
    // earlier, in SetValue.
    if (SetValue(p, kFontStyles) != 0) throw ELayoutError("layout line " + std::to_string(p.Line) + ": no font styles");
  } else if (n == "ShowHint") ShowHint = BoolValue(p);
  else if (n == "PixelsPerInch") PixelsPerInch = IntValue(p);
  else if (n == "TextHeight") TextHeight = IntValue(p);
  else UnknownProperty(p);
}

void TForm::ApplyImageProperty(TImage& image, const TLayoutProperty& p) {
  const std::string& n = p.Name;
  if (n == "Left") image.Left = IntValue(p);
  else if (n == "Top") image.Top = IntValue(p);
  else if (n == "Width") image.Width = IntValue(p);
  else if (n == "Height") image.Height = IntValue(p);
  else if (n == "Hint") image.Hint = Widen(StringValue(p));
  else if (n == "ShowHint") image.ShowHint = BoolValue(p);
  else if (n == "ParentShowHint") image.ParentShowHint = BoolValue(p);
  else if (n == "AutoSize") image.SetAutoSize(BoolValue(p));
  else if (n == "Stretch") image.Stretch = BoolValue(p);
  else if (n == "Transparent") image.Transparent = BoolValue(p);
  else if (n == "Picture") image.LoadPicture(Widen(StringValue(p)));
  else if (n == "OnClick") {
    if (p.Value.Kind != TLayoutValue::vkIdent)
      throw ELayoutError("layout line " + std::to_string(p.Line) + ": OnClick takes a handler name");
    image.OnClick = Handler(p.Value.Text, p.Line);
  } else UnknownProperty(p);
}

// Members are filled first. Then come the windows: the form's, the pictures', which need it as
// their parent, and the tooltip, which needs the pictures' handles. A control whose name was not
// published is still created.
void TForm::LoadLayout(const std::string& text) {
  const TLayoutObject root = ParseLayout(text);
  FName = root.Name;
  for (const TLayoutProperty& p : root.Properties) ApplyFormProperty(p);
  for (const TLayoutObject& child : root.Children) {
    if (child.ClassName != "TImage")
      throw ELayoutError("layout line " + std::to_string(child.Line) + ": unknown control class " + child.ClassName);
    if (!child.Children.empty())
      throw ELayoutError("layout line " + std::to_string(child.Line) + ": a picture holds no controls");
    FImages.push_back(std::make_unique<TImage>(*this, child.Name));
    TImage& image = *FImages.back();
    for (const TLayoutProperty& p : child.Properties) ApplyImageProperty(image, p);
    const auto field = FFields.find(child.Name);
    // The picture lives on the heap, so its address stays good while FImages grows. The form owns
    // it; the published field just points to it.
    if (field != FFields.end()) *field->second = &image;
  }
  CreateHandle();
  for (auto& image : FImages) image->CreateHandle(FHandle);
  CreateTooltip();
}

void TForm::CreateHandle() {
  RegisterClassOnce(kFormClass, &TForm::WindowProc, nullptr, Application.Icon(), Application.SmallIcon());
  DWORD style = WS_CLIPCHILDREN, exStyle = 0;
  switch (BorderStyle) {
    case bsNone: style |= WS_POPUP; break;
    case bsSingle: style |= WS_OVERLAPPED | WS_CAPTION; break;
    case bsSizeable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog: style |= WS_POPUP | WS_CAPTION; exStyle |= WS_EX_DLGMODALFRAME; break;
    case bsToolWindow: style |= WS_POPUP | WS_CAPTION; exStyle |= WS_EX_TOOLWINDOW; break;
    case bsSizeToolWin: style |= WS_POPUP | WS_CAPTION | WS_THICKFRAME; exStyle |= WS_EX_TOOLWINDOW; break;
  }
  // Minimise and maximise boxes need WS_SYSMENU, so without biSystemMenu they are dropped too. The
  // dialog and tool frames get neither.
  if (BorderStyle != bsNone && (BorderIcons & biSystemMenu)) {
    style |= WS_SYSMENU;
    if (BorderStyle == bsSingle || BorderStyle == bsSizeable) {
      if (BorderIcons & biMinimize) style |= WS_MINIMIZEBOX;
      if (BorderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
    }
  }
  // The main form has no owner when it holds the taskbar button itself. Without MainFormOnTaskBar,
  // forms are owned by the application's hidden window; otherwise later forms are owned by the
  // main form. Owned windows normally get no taskbar button.
  HWND owner = nullptr;
  if (Application.MainFormOnTaskBar && Application.CreatingMainForm())
    exStyle |= WS_EX_APPWINDOW;  // the main form owns the taskbar button itself
  else if (!Application.MainFormOnTaskBar)
    owner = Application.OwnerWindow();
  else if (Application.MainForm())
    owner = Application.MainForm()->Handle();

  // The rectangle grows outwards, so left and top turn negative and the size is a difference: 0,
  // 0, 200, 100 becoming -8, -31, 208, 108 makes a window of 216 by 139.
  RECT frame{0, 0, ClientWidth, ClientHeight};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int x = Left, y = Top;
  if (Position == poDefault) x = y = CW_USEDEFAULT;
  if (Position == poScreenCenter) {
    x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }
  ::CreateWindowExW(exStyle, kFormClass, Caption.c_str(), style, x, y, width, height, owner, nullptr, Instance(),
                    this);
  if (!FHandle) throw std::runtime_error("cannot create the window " + FName);

  // Some frames differ from what AdjustWindowRectEx says (themes, menus); make the client exact.
  RECT client{};
  ::GetClientRect(FHandle, &client);
  // A positive value means that the client came out too small: 100 asked for and 96 received gives
  // a dh of 4, and the outer height grows by 4.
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

  FFont.Reset(::CreateFontW(FontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<BYTE>(FontCharset),
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            FontName.c_str()));
  if (FFont) ::SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.Get()), FALSE);
}

void TForm::CreateTooltip() {
  const bool any = std::any_of(FImages.begin(), FImages.end(),
                               [](const std::unique_ptr<TImage>& i) { return i->EffectiveShowHint() && !i->Hint.empty(); });
  if (!any) return;
  FTooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr,
                               Instance(), nullptr);
  if (!FTooltip) throw std::runtime_error("cannot create the tooltips");
  for (auto& image : FImages) {
    if (!image->EffectiveShowHint() || image->Hint.empty()) continue;
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // a size that every comctl32 since XP takes
    // With TTF_IDISHWND the id is the picture's window, so this has to run after the pictures have
    // handles. TTF_SUBCLASS lets the tooltip see the mouse over the picture by itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = FHandle;
    tool.uId = reinterpret_cast<UINT_PTR>(image->Handle());
    tool.lpszText = &image->Hint[0];
    if (!::SendMessageW(FTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
      throw std::runtime_error("cannot add the tooltip of " + image->Name());
  }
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
    case WM_DESTROY:
      // WM_QUIT makes GetMessageW return 0 in Run, which ends the loop; closing another form
      // leaves it running.
      if (Application.MainForm() == this) ::PostQuitMessage(0);
      break;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
      // Clearing the handle tells the destructor that the window is gone. The stored object
      // pointer is cleared as well, so a later message cannot reach a destroyed object.
      FHandle = nullptr;
      FTooltip = nullptr;  // owned, so destroyed with the form
      return 0;
  }
  return ::DefWindowProcW(FHandle, message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// TApplication

TApplication::TApplication() {
  wchar_t path[MAX_PATH + 1] = {};
  // A failed call returns 0 and leaves Title empty. The name is cut at the last separator and the
  // last dot: C:\Tools\my.app.exe gives my.app.
  const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, std::min<DWORD>(n, MAX_PATH));
  const std::size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  Title = name;
}

TApplication::~TApplication() {
  // The forms go first, while the owner window and the icons that their windows use still exist.
  FForms.clear();
  if (FHandle) ::DestroyWindow(FHandle);
  if (FIcon) ::DestroyIcon(FIcon);
  if (FSmallIcon) ::DestroyIcon(FSmallIcon);
}

void TApplication::Initialize() {
  if (FInitialized) return;
  FInitialized = true;
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES;
  ::InitCommonControlsEx(&controls);
  // Without LR_SHARED the icon belongs to the caller, which is why the destructor destroys it. A
  // missing resource leaves the handle null and start-up goes on.
  FIcon = static_cast<HICON>(::LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                          ::GetSystemMetrics(SM_CYICON), 0));
  FSmallIcon = static_cast<HICON>(::LoadImageW(Instance(), L"MAINICON", IMAGE_ICON,
                                               ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
}

void TApplication::Run() {
  if (!FMainForm) return;
  FMainForm->Show();
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error. The comparison ends the loop for both,
  // where a plain truth test would go on at -1.
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// Made on first request with no size and without WS_VISIBLE, so it does not appear on the screen.
// Its procedure is the system's default one, and no object stands behind it.
HWND TApplication::OwnerWindow() {
  if (!FHandle) {
    RegisterClassOnce(kApplicationClass, ::DefWindowProcW, nullptr, FIcon, FSmallIcon);
    FHandle = ::CreateWindowExW(0, kApplicationClass, Title.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                Instance(), nullptr);
  }
  return FHandle;
}

// A null error stands for an exception not derived from std::exception. The text is read as UTF-8.
// The box is modal to the main form while that window exists; during the main form's own
// construction FMainForm is still null, and the box has no owner.
void TApplication::HandleException(const std::exception* error) {
  const std::wstring text = error ? Widen(error->what()) : std::wstring(L"Unknown exception");
  HWND owner = FMainForm && ::IsWindow(FMainForm->Handle()) ? FMainForm->Handle() : nullptr;
  ::MessageBoxW(owner, text.c_str(), Title.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace app
