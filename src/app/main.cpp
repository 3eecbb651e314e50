#include "app/main.h"

TfrmMain* frmMain = nullptr;
THelper* ActiveHelper = nullptr;

TfrmMain::TfrmMain() {
  Publish("imgStartGame", imgStartGame);
  Publish("imgStartHelper", imgStartHelper);
  Publish("imgStartGameClick", [this](app::TObject* Sender) { imgStartGameClick(Sender); });
  Publish("imgStartHelperClick", [this](app::TObject* Sender) { imgStartHelperClick(Sender); });
  LoadLayoutResource(L"TFRMMAIN");
}

void TfrmMain::imgStartGameClick(app::TObject* /*Sender*/) { THelper::StartGame(); }

// One search, to its end; the helper is freed however Run ends, and an exception goes on to the
// application's error box.
void TfrmMain::imgStartHelperClick(app::TObject* /*Sender*/) {
  ActiveHelper = new THelper();
  try {
    ActiveHelper->Run();
  } catch (...) {
    delete ActiveHelper;
    ActiveHelper = nullptr;
    throw;
  }
  delete ActiveHelper;
  ActiveHelper = nullptr;
}
