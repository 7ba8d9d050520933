#pragma once
// The settings check (non-numeric entries get defaults, the entries give their working
// copies and modes) and the resume from settings (a test being recorded when the program
// stopped is loaded again with its run state). Nothing in the program runs either yet;
// they are complete and tested for the day a caller needs them.
#include <QDate>
#include <QString>

#include <functional>

#include "parameters/form11model.h"
#include "workspace/form2.h"

namespace vkt {

// What the resume calls in the instrument and project subsystems, and its calendar.
// An empty service is skipped.
struct ResumeServices {
  std::function<void(Form2&)> judgeStabilityDownward;
  std::function<void(Form2&)> judgeStabilityUpward;
  std::function<void(Form2&)> judgeStabilityBothGroups;
  std::function<void(Form2&)> bdcheck = form11::bdcheck;  // the project dialog's calibration lookup
  std::function<QDate()> today = [] { return QDate::currentDate(); };
};

// The text of a date as the run-state save stores it in header row 47.
QString savedDateText(const QDate& date);

// The settings check: repairs settings entries 0 to 53 that must be numbers, fills the
// reading intervals and the working copies, the test kind and the user rights. A
// conversion that fails (not a number, out of the target's range) leaves its target.
void inicheck(Workspace& ws);

namespace form2 {

// The resume from settings: plate area and standard from the settings, the information
// captions, the reload of the file named in entry 51 with its channel corrections and
// run state, the settings check and the unit captions.
void cshini(Form2& f, const ResumeServices& services = {});

}  // namespace form2
}  // namespace vkt
