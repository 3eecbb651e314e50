// The toolkit's application object.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/form.h"
#include "win32/base/scoped.h"

namespace app {

// The application object: start-up, the message loop, and the error box for exceptions that
// escape an event handler.
class TApplication {
 public:
  TApplication();
  ~TApplication();

  // Common controls and the application icon.
  void Initialize();
  // Set before any form exists: the main form then owns the taskbar button itself; the other
  // forms are owned by the main form.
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
  HICON Icon() const { return FIcon.Get(); }
  HICON SmallIcon() const { return FSmallIcon.Get(); }

 private:
  bool FInitialized = false;
  bool FCreatingMainForm = false;
  TForm* FMainForm = nullptr;
  // Declared before the forms, whose window class shows them, so as to outlive them; the large
  // icon goes first.
  win::TScopedIcon FSmallIcon;
  win::TScopedIcon FIcon;
  std::vector<std::unique_ptr<TForm>> FForms;
};

extern TApplication Application;

}  // namespace app
