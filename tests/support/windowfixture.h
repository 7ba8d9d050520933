#pragma once
// The main window over a fresh Workspace and scripted prompter, shown offscreen with its
// start-up timer started; WindowWithDialogs with the program's real dialogs.
#include "mainwindow/ui/form2window.h"
#include "mainwindow/ui/qtdialoghost.h"
#include "support/formfixture.h"

namespace vkt {

template <typename Host>
struct WindowFixtureWith : FormOnHeapWith<Host> {
  Form2Window w{this->f};

  bool applicationExited = false;

  WindowFixtureWith() {
    w.exitApplication = [this] { applicationExited = true; };
    w.resize(1200, 800);
    w.show();
    w.startTimer3();
  }
};
using WindowFixture = WindowFixtureWith<DialogHost>;

// The main window with the program's real dialogs, as main() sets it up.
struct WindowWithDialogs : WindowFixtureWith<QtDialogHost> {
  WindowWithDialogs() {
    dialogs.setForm(f);
    registerDialogs(dialogs);
    dialogs.setParent(&w);
  }
};

}  // namespace vkt
