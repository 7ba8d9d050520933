#pragma once
// The one object that holds the program's shared state: one part per owning subsystem.
// main() creates exactly one; tests create their own.
#include "curves/curvestate.h"
#include "editing/editingstate.h"
#include "instrument/instrumentstate.h"
#include "loadsteps/loadstepstate.h"
#include "mainwindow/mainwindowstate.h"
#include "parameters/parameterstate.h"
#include "print/printstate.h"
#include "records/recordstate.h"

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
