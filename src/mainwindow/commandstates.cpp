#include "mainwindow/commandstates.h"

namespace vkt::form2 {

void updateCommandStates(Form2& f) {
  // File commands are offered while no live test runs.
  const bool idle = f.ws.controlState == 0;
  for (const char* name : {"MenuNewproject", "openFile", "tb1", "tb2", "creT"})
    f.setEnabled(QString::fromLatin1(name), idle);
}

}  // namespace vkt::form2
