#pragma once
// A Workspace as it starts, a scripted prompter and the Form2 model over them.
#include "workspace/dialoghost.h"
#include "workspace/form2.h"
#include "mainwindow/hooks.h"
#include "support/scriptedprompter.h"
#include "workspace/workspace.h"

namespace vkt {

struct FormModel {
  Workspace ws;
  ScriptedPrompter prompter;
  DialogHost dialogs;
  Form2 f{ws, prompter, dialogs};

  FormModel() {
    f.Picture1.setRecording(true);  // tests read the drawing calls back
    installMainWindowHooks(f);
  }
};

}  // namespace vkt
