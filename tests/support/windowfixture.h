#pragma once
// The main window over a fresh Workspace and scripted prompter, shown offscreen with its
// start-up timer started.
#include "mainwindow/ui/form2window.h"
#include "support/formfixture.h"

namespace vkt {

struct WindowFixture : FormOnHeap {
  Form2Window w{f};

  bool applicationExited = false;

  WindowFixture() {
    w.exitApplication = [this] { applicationExited = true; };
    w.resize(1200, 800);
    w.show();
    w.startTimer3();
  }
};

}  // namespace vkt
