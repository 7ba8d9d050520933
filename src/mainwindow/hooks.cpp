/*
 * Fills Form2's four hooks with lambdas that call the main window routines; each lambda captures f
 * by reference, so f must outlive them.
 */
#include "mainwindow/hooks.h"

#include "commands/filecommands.h"
#include "curves/curvecommands.h"
#include "mainwindow/commandstates.h"
#include "mainwindow/startup.h"

namespace vkt {

void installMainWindowHooks(Form2& f) {
  f.updateCommandStates = [&f] { form2::updateCommandStates(f); };
  f.refreshInfoLabels = [&f] { form2::fg2_MouseMove(f); };
  f.redrawCurves = [&f] { form2::reDrawxy(f); };
  f.buildPlannedTable = [&f] { form2::Newfilectr(f); };
}

}  // namespace vkt
