#pragma once
// The one object that holds the program's shared state: one part per owning subsystem.
// main() creates exactly one; tests create their own.
#include "workspace/curvestate.h"
#include "workspace/editingstate.h"
#include "workspace/instrumentstate.h"
#include "workspace/loadstepstate.h"
#include "workspace/mainwindowstate.h"
#include "workspace/parameterstate.h"
#include "workspace/printstate.h"
#include "workspace/recordstate.h"

namespace vkt {

struct Workspace : RecordState,
                   MainWindowState,
                   LoadStepState,
                   CurveState,
                   EditingState,
                   ParameterState,
                   InstrumentState,
                   PrintState {
  Workspace() = default;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
};

}  // namespace vkt
