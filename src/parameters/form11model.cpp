/*
 * Keeps the project, jack and sensor dialog as plain fields on Form2, and moves them between the
 * test's header rows, the last-information table and the parameter dialog. Form_Load fills the
 * boxes from header rows when the dialog loads, and Command2_Click refills them from the
 * last-information table. Command1_Click writes the boxes back to both tables, computes a new
 * test's coefficient, takes the instrument-data snapshot, runs bdcheck and closes the dialog.
 * Text2 box 0 holds row 7's long text, boxes 1-8 rows 8-15, boxes 9-11 the long texts of rows
 * 9-11, box 12 row 6, and boxes 13-21 rows 51-59.
 */
#include "parameters/form11model.h"

#include "parameters/calibration.h"
#include "parameters/orm16model.h"
#include "parameters/persist.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "records/timehelpers.h"

namespace vkt::form11 {

namespace {

// Captions for the five Text1 boxes at load; "上次信息" replaces them with the stored names.
const char* const kCaptions[5] = {"试桩名称", "试桩编号", "测试日期", "桩    径", "桩    长"};
// The jack and sensor boxes that the run state locks.
constexpr int kEquipmentBoxes[] = {5, 7, 8, 9, 10, 11, 12};

// The force-sensor caption depends on whether the user picked the button; a load always passes
// false.
void setSensorLabels(Form11Controls& c, bool oil, bool chosenByUser) {
  c.rangeLabel = oil ? QStringLiteral("传感器量程(MPa)") : QStringLiteral("传感器量程(kN)");
  c.sensitivityLabel = oil                ? QStringLiteral("传感器灵敏度(mv/V)")
                       : chosenByUser ? QStringLiteral("标定系数 ")
                                          : QStringLiteral("测力传感器系数 ");
}

// Box 12 is touched only when withJacks is set. The sensor-type clicks pass false, so they never
// lock or unlock it.
void lockEquipment(Form11Controls& c, bool locked, bool withJacks) {
  for (int k : kEquipmentBoxes)
    if (k != 12 || withJacks) c.Text2Locked[size_t(k)] = locked;
}

// Sets the buttons and then calls their handler directly, because assigning the fields does not
// run it.
void selectSensor(Form2& f, bool oil) {
  f.form11.Option1 = oil;
  f.form11.Option2 = !oil;
  if (oil) Option1_Click(f);
  else Option2_Click(f);
}

}  // namespace

bool giveDefaultTitle(RecordTable<DataRecord>& t) {
  if (!t[13].hdrText.trimmed().isEmpty()) return false;
  t[13].hdrText = kDefaultReportTitle;
  return true;
}

void Form_Load(Form2& f) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  Form11Controls& c = f.form11;
  for (int k = 0; k < 5; ++k) c.Text1[size_t(k)] = QString::fromUtf8(kCaptions[k]);
  c.Text2[12] = t[6].hdrText.str();
  c.Text2[0] = t[7].hdrLongText.str();
  for (int r = 8; r <= 15; ++r) {
    // Row r lands in box r - 7, for example row 8 in box 1 and row 15 in box 8. A stored "0" is
    // cleared in both the box and the row.
    c.Text2[size_t(r - 7)] = t[r].hdrText.trimmed();
    if (c.Text2[size_t(r - 7)] == QStringLiteral("0")) {
      c.Text2[size_t(r - 7)].clear();
      t[r].hdrText = "";
    }
  }
  // Runs after rows 8-15 are cleared, so a row 13 that held "0" gets the default title, and box 6,
  // re-read below, shows it.
  giveDefaultTitle(t);
  for (int r = 9; r <= 11; ++r) {
    c.Text2[size_t(r)] = t[r].hdrLongText.trimmed();
    if (c.Text2[size_t(r)] == QStringLiteral("0")) {
      c.Text2[size_t(r)].clear();
      t[r].hdrLongText = "";
    }
  }
  numericOr(t[12].hdrLongText, "0");
  // After the repair the text parses; any non-zero value selects the oil-pressure sensor, and "0"
  // selects the force sensor.
  const bool oil = toInt32(t[12].hdrLongText.trimmed()).value_or(1) != 0;
  c.Option1 = oil;
  c.Option2 = !oil;
  if (c.Text2[2].isEmpty()) c.Text2[2] = dateText(ws.today());
  c.Text2[6] = t[13].hdrText.trimmed();
  // While a test runs, every equipment box including box 12 is locked and the sensor buttons are
  // disabled.
  lockEquipment(c, ws.testRunning, true);
  c.optionsEnabled = !ws.testRunning;
  setSensorLabels(c, oil, false);
  for (int k = 0; k <= 12; ++k) c.Text2[size_t(k)] = c.Text2[size_t(k)].trimmed();
  // Project items; only the "unset" placeholder "0" itself is cleared.
  for (int k = 1; k <= 9; ++k) {
    c.Text2[size_t(k + 12)] = t[k + 50].hdrText.trimmed();
    if (c.Text2[size_t(k + 12)] == QStringLiteral("0")) {
      c.Text2[size_t(k + 12)].clear();
      t[k + 50].hdrText = "";
    }
  }
  c.Command2Enabled = false;
  // Header row 7 reading "gg" marks instrument data. The equipment boxes are then unlocked and the
  // buttons enabled even during a running test.
  if (t[7].hdrText.trimmed() == QStringLiteral("gg")) {
    c.Command2Enabled = true;
    lockEquipment(c, false, true);
    c.optionsEnabled = true;
  }
  if (ws.newTest) c.Command2Enabled = true;
}

void Command2_Click(Form2& f) {
  auto& info = f.ws.infoTable;
  Form11Controls& c = f.form11;
  // Reads infoTable names 0-4, 8-15, 40 and 21-29 and texts 7 and 20-22, mirroring where
  // Command1_Click stores them.
  for (int k = 0; k < 5; ++k) c.Text1[size_t(k)] = info[size_t(k)].name.trimmed();
  c.Text2[0] = info[7].text.str();
  for (int k = 1; k <= 8; ++k) c.Text2[size_t(k)] = info[size_t(k + 7)].name.str();
  for (int k = 9; k <= 11; ++k) c.Text2[size_t(k)] = info[size_t(k + 11)].text.str();
  c.Text2[12] = info[40].name.str();
  for (int k = 0; k <= 12; ++k) c.Text2[size_t(k)] = c.Text2[size_t(k)].trimmed();
  // A sensor type that is not a number is repaired to "1". Only exactly 1 selects the oil sensor,
  // and the click handler then sets the labels and locks.
  numericOr(info[19].text, "1");
  selectSensor(f, parseNumber(info[19].text.trimmed()).value_or(0) == 1);
  // The date box is always replaced by today here, unlike the load, which fills it only when
  // empty.
  c.Text2[2] = dateText(f.ws.today());
  for (int k = 1; k <= 9; ++k) c.Text2[size_t(k + 12)] = info[size_t(k + 20)].name.trimmed();
}

void Option1_Click(Form2& f) {
  lockEquipment(f.form11, f.ws.controlState != 0, false);
  setSensorLabels(f.form11, true, true);
}

void Option2_Click(Form2& f) {
  lockEquipment(f.form11, f.ws.controlState != 0, false);
  setSensorLabels(f.form11, false, true);
}

namespace {

// The coefficient of a new test: stored, announced and put into the parameter dialog.
void takeCoefficient(Form2& f, float coefficient, const QString& settingText) {
  Workspace& ws = f.ws;
  // The parameter dialog is loaded before the coefficient is stored, so that a load that
  // ends in the factory defaults cannot overwrite it.
  Orm16Controls& p = loadOrm16(f);
  // Rounded to three decimals, and the stored value is parsed back from that text so it equals
  // what is shown; for example, 900.12345 shows and stores 900.123.
  const QString shown = formatFixed(coefficient, 3);
  // settings[0] takes the caller's text, which for an oil sensor is the unrounded number, so it
  // can differ from calibrationCoefficient.
  ws.settings[0] = settingText;
  ws.calibrationCoefficient = toSingle(shown).value_or(coefficient);
  ws.testRecords[0].hdrValue = ws.settings[0];
  f.prompter.message(QStringLiteral("本次测试系数为 ") + shown, kTitleInfo, MsgIcon::Information);
  p.Text1[0] = shown;
  // Box 0 is disabled, so the computed coefficient cannot be edited there.
  p.Text1Enabled[0] = false;
}

}  // namespace

bool Command1_Click(Form2& f) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  auto& info = ws.infoTable;
  Form11Controls& c = f.form11;
  const auto box = [&c](int k) { return c.Text2[size_t(k)].trimmed(); };
  // Fields into their header rows and the last information.
  for (int k = 0; k < 5; ++k) {
    t[k].hdrText = c.Text1[size_t(k)].trimmed();
    info[size_t(k)].name = c.Text1[size_t(k)].trimmed();
  }
  t[6].hdrText = box(12);
  info[40].name = box(12);
  t[7].hdrLongText = c.Text2[0];
  info[7].text = c.Text2[0];
  for (int r = 8; r <= 15; ++r) {
    t[r].hdrText = box(r - 7);
    info[size_t(r)].name = box(r - 7);
  }
  for (int r = 9; r <= 11; ++r) {
    t[r].hdrLongText = box(r);
    info[size_t(r + 11)].text = box(r);
  }
  const QString sensorType = c.Option1 ? QStringLiteral("1") : QStringLiteral("0");
  t[12].hdrLongText = sensorType;
  info[19].text = sensorType;
  for (int k = 1; k <= 9; ++k) {
    t[k + 50].hdrText = box(k + 12);
    info[size_t(k + 20)].name = box(k + 12);
  }
  // The main window's project labels.
  for (int k = 0; k < 5; ++k) {
    const QString name = QStringLiteral("Label1_%1").arg(k);
    // Each label reads "caption：value"; label 3 is blank when its caption box is empty.
    f.labels[name] = (k == 3 && c.Text1[3].isEmpty()) ? QString() : c.Text1[size_t(k)] + QStringLiteral("：") + c.Text2[size_t(k)];
  }
  // The info file is written before the coefficient check, so a failing check still leaves the
  // entries saved.
  writeInfoOrWarn(f);
  // The coefficient of a new test.
  if (ws.newTest && c.Option1) {
    // Boxes passed as sensitivity 11, rated pressure 7, range 10, rated output 8 and jacks 12.
    const auto k = oilPressureCoefficient(box(11), box(7), box(10), box(8), box(12));
    if (!k) {
      f.prompter.message(QStringLiteral("数据输入错误！请重新输入"), kTitleInfo, MsgIcon::Exclamation);
      // Returns with the dialog open; the header rows and info file already hold the entries.
      return false;
    }
    takeCoefficient(f, *k, numberText(*k));
  }
  if (ws.newTest && c.Option2) {
    // An unusable force-sensor entry is skipped without a message.
    if (const auto k = forceSensorCoefficient(box(11), box(12))) takeCoefficient(f, *k, formatFixed(*k, 3));
  }
  // The parameter dialog is shown for every new test, whichever sensor is selected.
  if (ws.newTest) showOrm16(f);
  // Instrument data: the equipment data are written once, into the snapshot.
  if (t[7].hdrText.trimmed() == QStringLiteral("gg")) {
    if (f.ask(QStringLiteral("当前数据为VKT7K2B传入数据，千斤顶及传感器参数只能写入原始数据一次！输入正确吗？"), kTitleInfo,
              MsgIcon::Question, false) != MsgAnswer::Yes)
      return false;
    // Replacing the "gg" marker means a later confirmation or load no longer sees instrument data,
    // so the snapshot is taken once.
    t[7].hdrText = "7K2B";
    t[1].hdrSnapshot = t[9].hdrText;
    t[2].hdrSnapshot = t[8].hdrText;
    t[3].hdrSnapshot = t[12].hdrText;
    t[4].hdrSnapshot = t[15].hdrText;
    t[5].hdrSnapshot = t[14].hdrText;
    t[6].hdrSnapshot = t[9].hdrLongText.str();
    t[7].hdrSnapshot = t[10].hdrLongText.str();
    t[8].hdrSnapshot = t[11].hdrLongText.str();
    numericOr(t[12].hdrLongText, "0");
    // The snapshot's sensor type is reduced to "1" or "0".
    t[9].hdrSnapshot = parseNumber(t[12].hdrLongText.trimmed()).value_or(0) == 1 ? "1" : "0";
    t[10].hdrSnapshot = t[6].hdrText;
    ws.dataModified = true;
  }
  // Runs with boxes 5 and 9 as the jack and sensor numbers, after the rows are stored.
  bdcheck(f);
  f.dialogs.close(DialogId::Form11);
  return true;
}

void bdcheck(Form2& f) { lookUpCalibration(f.ws, f.form11.Text2[5], f.form11.Text2[9]); }

}  // namespace vkt::form11

namespace vkt {

Form11Controls& loadForm11(Form2& f) {
  // Reset and load run only when the dialog is not open, so the edits in an open dialog survive.
  if (!f.dialogs.isOpen(DialogId::Form11)) {
    f.form11.reset();
    form11::Form_Load(f);
    f.dialogs.load(DialogId::Form11);
  }
  return f.form11;
}

void showForm11(Form2& f) {
  loadForm11(f);
  f.dialogs.show(DialogId::Form11, false);
}

}  // namespace vkt
