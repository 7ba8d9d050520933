#pragma once
// The project, jack and sensor dialog Form11 ("工程信息") as logic: its load from the
// header rows, "上次信息", the sensor-type buttons, the confirmation (header rows, last
// information, info file, the coefficient of a new test, the instrument-data snapshot)
// and the calibration lookup bdcheck. The controls live in Form2::form11.
#include "workspace/form2.h"

namespace vkt {

inline const QString kForm11Caption = QStringLiteral("工程信息");
// The report title of a test that has none of its own.
inline const QString kDefaultReportTitle = QStringLiteral("自平衡试验");

namespace form11 {

// Puts the default report title into header row 13 when that row is blank; a stored
// title (a top-loaded or plate test's own) is kept. True when the row was filled.
bool giveDefaultTitle(RecordTable<DataRecord>& t);

void Form_Load(Form2& f);
void Command2_Click(Form2& f);  // 上次信息
void Option1_Click(Form2& f);   // oil-pressure sensor selected
void Option2_Click(Form2& f);   // force sensor selected
// 确  定. True when the dialog closed (the confirmation ran to its end).
bool Command1_Click(Form2& f);
// The calibration lookup for the dialog's jack and sensor numbers.
void bdcheck(Form2& f);

}  // namespace form11

// Loads the dialog unseen when it is not loaded (its load handler runs).
Form11Controls& loadForm11(Form2& f);
// Loads it when needed and shows it, modeless.
void showForm11(Form2& f);

}  // namespace vkt
