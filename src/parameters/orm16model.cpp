#include "parameters/orm16model.h"

#include <optional>

#include "loadsteps/tableviews.h"
#include "parameters/form11model.h"
#include "parameters/persist.h"
#include "parameters/presets.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"

namespace vkt {

Orm16Env Orm16Env::from(const Workspace& ws) {
  Orm16Env e;
  e.settings = ws.settings;
  e.soilField = ws.testRecords[67].hdrLongText;
  e.directionField = ws.testRecords[68].hdrLongText;
  e.pileTestField = ws.testRecords[36].hdrText;
  e.dataFileCurrent = !ws.dataFilePath.isEmpty();
  e.testRunning = ws.testRunning;
  e.standardCode = ws.standardCode;
  e.pileTest = ws.pileTest;
  e.shownPileTest = ws.shownPileTest;
  e.autoLoadControl = ws.autoLoadControl;
  e.loadChannel = ws.loadChannel;
  return e;
}

void Orm16Env::applyTo(Workspace& ws) const {
  ws.settings = settings;
  ws.testRecords[67].hdrLongText = soilField;
  ws.testRecords[68].hdrLongText = directionField;
  ws.testRecords[36].hdrText = pileTestField;
  ws.standardCode = standardCode;
  ws.pileTest = pileTest;
  ws.shownPileTest = shownPileTest;
  ws.autoLoadControl = autoLoadControl;
  ws.loadChannel = loadChannel;
}

namespace orm16 {

namespace {

// A choice kept in a header field and in a settings entry: both repaired to "0" when not a
// number (the entry only without a current data file), then read from the header field of
// a current data file, else from the entry.
template <int N>
double headerOrSetting(const Orm16Env& e, FixedText<N>& field, QString& setting) {
  numericOr(field, "0");
  if (e.dataFileCurrent) return parseNumber(field.trimmed()).value_or(0);
  numericOr(setting, "0");
  return parseNumber(setting).value_or(0);
}

// The option groups of the dialog: test kind, jack, stability direction, soil.
const std::array<std::array<int, 3>, 4> kGroups = {{{1, 2, 0}, {3, 4, 0}, {5, 6, 7}, {8, 9, 0}}};

// A check box value from the integer value of a text: nullopt when the text is not a
// number or not a valid state (0, 1, 2), where the dialog's load fails.
std::optional<int> checkValue(const QString& text) {
  const auto v = toInt16(text);
  if (!v || *v < 0 || *v > 2) return std::nullopt;
  return *v;
}

// A stored number in a fixed format; a text that is not a number is shown as it is.
QString formatted(const QString& text, int decimals) {
  const auto v = parseNumber(text);
  return v ? formatFixed(*v, decimals) : text;
}

void setLoadCaptions(Orm16Controls& c, bool pile) {
  const QString unit = pile ? QStringLiteral("kN") : QStringLiteral("kPa");
  c.Label4 = QStringLiteral("当前控载值(%1)").arg(unit);
  c.Label3 = QStringLiteral("补载下限(%1)").arg(unit);
  c.Label5 = QStringLiteral("单级加荷值(%1)").arg(unit);
  c.Label8 = QStringLiteral("最大加荷值(%1)").arg(unit);
}

Soil soilOf(const Orm16Controls& c) { return c.Option[8] ? Soil::Coarse : c.Option[9] ? Soil::Fine : Soil::None; }

// Writes the preset of a list position into Text1(13..30) and locks them.
void writePreset(Orm16Controls& c, int position) {
  const auto preset = standardPreset(position, soilOf(c));
  for (int i = 0; i < 18; ++i) {
    if (!(position == 0 && i == 1 && preset[1].isEmpty())) c.Text1[size_t(13 + i)] = preset[size_t(i)];
    c.Text1Enabled[size_t(13 + i)] = false;
  }
}

// Steps 6 to 17 of the load; false at the first failure.
bool loadRest(Orm16Controls& c, Orm16Env& e) {
  auto& s = e.settings;
  if (auto p = standardPosition(e.standardCode)) setCombo1(c, e, *p);
  for (int k = 0; k <= 28; ++k) c.Text1[size_t(k)] = s[size_t(k)].trimmed();
  c.Text1[29] = s[49];
  c.Text1[30] = s[50];
  if (c.Combo1ListIndex >= 0) writePreset(c, c.Combo1ListIndex);
  selectOption(c, e, 7);
  c.Text1[0] = formatted(s[0], 3);
  c.Text1[3] = formatted(s[3], 2);
  for (int k = 29; k <= 40; ++k) {
    const auto v = checkValue(s[size_t(k)]);
    if (!v) return false;
    c.Check1[size_t(k - 29)] = *v;
  }
  numericOr(s[41], "1");
  const auto c2 = checkValue(s[41]);
  if (!c2) return false;
  c.Check2 = *c2;
  numericOr(s[42], "1");
  const auto c4 = checkValue(s[42]);
  if (!c4) return false;
  c.Check4 = *c4;
  numericOr(e.pileTestField, "1");
  if (e.dataFileCurrent) {
    const auto v = toInt16(e.pileTestField.trimmed());
    if (!v) return false;
    e.pileTest = *v == 1;
  }
  selectOption(c, e, e.pileTest ? 1 : 2);
  numericOr(s[45], "1");
  selectOption(c, e, parseNumber(s[45]).value_or(0) != 0 ? 3 : 4);
  c.plateAreaVisible = !c.Option[1];
  setLoadCaptions(c, e.pileTest);
  c.Option1Enabled = c.Option2Enabled = true;
  for (int k = 0; k <= 12; ++k) c.Text1Enabled[size_t(k)] = true;
  if (e.testRunning) {
    c.Text1Enabled[0] = c.Text1Enabled[3] = false;
    c.Option1Enabled = c.Option2Enabled = false;
  }
  return true;
}

}  // namespace

void writeFactoryDefaults(std::array<QString, kSettingsCount>& s) {
  const char* values[] = {"1",  "1",  "1",   "1",  "0",  "10", "100", "1000", "40", "10", "120", "45", "10",
                          "90", "60", "2",   "0.1", "5", "10", "15",  "15",   "15", "30", "15",  "15", "30",
                          "30", "30", "30"};
  for (int e = 0; e <= 28; ++e) s[size_t(e)] = QString::fromUtf8(values[e]);
  for (int e = 29; e <= 40; ++e) s[size_t(e)] = QStringLiteral("1");
  for (int e : {41, 42, 44, 45}) s[size_t(e)] = QStringLiteral("1");
  s[49] = s[50] = QStringLiteral("30");
}

bool Form_Load(Orm16Controls& c, Orm16Env& e) {
  auto& s = e.settings;
  // Serial-port list, always disabled: it shows the port of the stored index, and stays
  // empty for an index the list does not hold.
  numericOr(s[46], "0");
  const auto port = toInt16(s[46]);
  if (port && *port >= 0 && *port < kSerialPortItems.size()) {
    c.Combo2ListIndex = *port;
    c.Combo2Text = kSerialPortItems[*port];
  } else {
    c.Combo2ListIndex = -1;
    c.Combo2Text.clear();
  }
  // Soil type at the pile end.
  const double soil = headerOrSetting(e, e.soilField, s[52]);
  if (soil == 0) selectOption(c, e, 8);
  else if (soil == 1) selectOption(c, e, 9);
  // Stability direction (replaced by "both" further on).
  const double direction = headerOrSetting(e, e.directionField, s[53]);
  if (direction == 0 || direction == 1 || direction == 2) selectOption(c, e, 5 + int(direction));
  // Test kind shown and the standard.
  e.shownPileTest = e.pileTest;
  numericOr(s[65], "0");
  e.standardCode = e.dataFileCurrent ? toInt16(s[65]).value_or(e.standardCode) : 0;
  if (loadRest(c, e)) return true;
  // Factory defaults; the controls keep what the completed steps put into them.
  writeFactoryDefaults(s);
  if (parseNumber(s[42]).value_or(0) == 1) e.autoLoadControl = true;
  if (parseNumber(s[41]).value_or(0) == 1) e.loadChannel = true;
  return false;
}

void Combo1_Click(Orm16Controls& c, Orm16Env& e) {
  const int p = c.Combo1ListIndex;
  if (p >= 0 && p < kStandardCount) {
    writePreset(c, p);
    e.standardCode = standardCodeAt(p);
  }
  const GaugeGrid g{c.Check1Left[0], c.Check1Left[1], c.Check1Top[0], c.Label21Top, c.Label22Top};
  const auto places = gaugeArrangement(e.standardCode, g);
  for (int i = 0; i < 6; ++i) {
    c.Check1Left[size_t(2 + i)] = places[size_t(i)].left;
    if (places[size_t(i)].top) c.Check1Top[size_t(2 + i)] = *places[size_t(i)].top;
  }
}

void Option1_Click(Orm16Controls& c) {
  const bool plate = !c.Option[1];
  c.plateAreaVisible = plate;
  setLoadCaptions(c, !plate);
}

void Option2_Click(Orm16Controls& c) {
  const bool plate = c.Option[2];
  c.plateAreaVisible = plate;
  setLoadCaptions(c, !plate);
}

void Option8_Click(Orm16Controls& c, Orm16Env& e) {
  if (e.standardCode != 15 && e.standardCode != 0) return;
  c.Text1[14] = QStringLiteral("30");
  e.soilField = "0";
  e.settings[52] = QStringLiteral("0");
}

void Option9_Click(Orm16Controls& c, Orm16Env& e) {
  if (e.standardCode != 15 && e.standardCode != 0) return;
  c.Text1[14] = QStringLiteral("60");
  e.soilField = "1";
  e.settings[52] = QStringLiteral("1");
}

void setCombo1(Orm16Controls& c, Orm16Env& e, int position) {
  c.Combo1ListIndex = position >= 0 && position < kStandardCount ? position : -1;
  Combo1_Click(c, e);
}

void selectOption(Orm16Controls& c, Orm16Env& e, int k) {
  for (const auto& group : kGroups)
    if (group[0] == k || group[1] == k || group[2] == k)
      for (int m : group)
        if (m) c.Option[size_t(m)] = m == k;
  switch (k) {
    case 1: Option1_Click(c); break;
    case 2: Option2_Click(c); break;
    case 8: Option8_Click(c, e); break;
    case 9: Option9_Click(c, e); break;
    default: break;
  }
}

void selectStandard(Form2& f, int position) {
  Orm16Env e = Orm16Env::from(f.ws);
  setCombo1(f.orm16, e, position);
  e.applyTo(f.ws);
}

void selectOptionButton(Form2& f, int k) {
  Orm16Env e = Orm16Env::from(f.ws);
  selectOption(f.orm16, e, k);
  e.applyTo(f.ws);
}

namespace {

// A box that does not hold a number becomes "1" in the dialog.
QString numberBox(Orm16Controls& c, int k) {
  if (!isNumeric(c.Text1[size_t(k)])) c.Text1[size_t(k)] = QStringLiteral("1");
  return c.Text1[size_t(k)].trimmed();
}

template <typename T>
void assignIf(T& target, std::optional<T> v) {
  if (v) target = *v;
}

QString checkText(int v) { return QString::number(v); }

}  // namespace

void Command1_Click(Form2& f) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  auto& s = ws.settings;
  Orm16Controls& c = f.orm16;
  // Standard, soil type and stability direction.
  ws.shownPileTest = ws.pileTest;
  t[69].hdrLongText = QString::number(ws.standardCode);
  const QString soil = c.Option[8] ? QStringLiteral("0") : QStringLiteral("1");
  t[67].hdrLongText = soil;
  s[52] = soil;
  for (int k = 5; k <= 7; ++k)
    if (c.Option[size_t(k)]) {
      t[68].hdrLongText = QString::number(k - 5);
      s[53] = QString::number(k - 5);
    }
  s[65] = QString::number(ws.standardCode);
  // Reading times into header rows 16 to 29 and the schedules.
  for (int r = 16; r <= 29; ++r) t[r].hdrText = numberBox(c, r + 1);
  for (int i = 0; i <= 5; ++i) {
    assignIf(ws.loadIntervals[size_t(i)], toSingle(c.Text1[size_t(17 + i)].trimmed()));
    assignIf(ws.unloadIntervals[size_t(i)], toInt16(c.Text1[size_t(23 + i)].trimmed()));
  }
  assignIf(ws.loadIntervals[6], toSingle(c.Text1[29].trimmed()));
  assignIf(ws.unloadIntervals[6], toInt16(c.Text1[30].trimmed()));
  t[49].hdrText = c.Text1[29].trimmed();
  t[50].hdrText = QString::number(ws.unloadIntervals[6]);
  // Gauges in use.
  for (int k = 0; k <= 3; ++k) t[31 + k].hdrText = checkText(c.Check1[size_t(k)]);
  for (int k = 4; k <= 7; ++k) t[17 + k].hdrValue = checkText(c.Check1[size_t(k)]);
  for (int k = 0; k <= 7; ++k) {
    auto& cell = k <= 3 ? t[31 + k].hdrText : t[17 + k].hdrValue;
    numericOr(cell, "1");
    assignIf(ws.gaugeSelected[size_t(k)], std::optional<int>(toInt16(cell.trimmed())));
  }
  if (ws.gaugeSelected[4] == 0 && ws.gaugeSelected[5] == 0 && ws.gaugeSelected[6] == 0 && ws.gaugeSelected[7] == 0)
    ws.infoTable[53].text = "0";
  // Always a pile test; the self-balanced title where the test has no title of its own.
  t[36].hdrText = "1";
  ws.pileTest = true;
  Form11Controls& project = loadForm11(f);
  if (form11::giveDefaultTitle(t)) project.Text2[6] = kDefaultReportTitle;
  // Parameter boxes into header rows 0 to 16.
  for (int k = 0; k <= 16; ++k) t[k].hdrValue = numberBox(c, k);
  t[29].hdrValue = c.Check2 == 1 ? "1" : "0";
  ws.loadChannel = c.Check2 == 1;
  t[30].hdrValue = c.Check4 == 1 ? "1" : "0";
  ws.autoLoadControl = c.Check4 == 1;
  t[32].hdrValue = c.Option[3] ? "1" : "0";
  ws.doubleCircuitJack = c.Option[3];
  // Settings entries.
  for (int k = 0; k <= 28; ++k) s[size_t(k)] = c.Text1[size_t(k)];
  s[49] = c.Text1[29];
  s[50] = c.Text1[30];
  for (int k = 0; k <= 8; ++k) s[size_t(29 + k)] = checkText(c.Check1[size_t(k)]);
  s[41] = checkText(c.Check2);
  s[42] = checkText(c.Check4);
  s[44] = c.Option[1] ? "1" : "0";
  s[45] = c.Option[3] ? "1" : "0";
  s[47] = c.Option[8] ? "1" : "0";
  s[51] = ws.controlState != 0 ? ws.dataFilePath : QString();
  // Captions back to a pile test when the system was in plate-test mode.
  if (ws.shownPileTest != ws.pileTest) {
    setLoadCaptions(c, true);
    Form11Controls& p = loadForm11(f);
    p.Text1[1] = QStringLiteral("试桩编号");
    p.Text1[4] = QStringLiteral("桩    长");
    p.Text1[3] = QStringLiteral("桩    径");
    t[1].hdrText = QStringLiteral("试桩编号");
    t[3].hdrText = QStringLiteral("桩    径");
    t[4].hdrText = QStringLiteral("桩    长");
  }
  // Working variables.
  const auto box = [&c](int k) { return c.Text1[size_t(k)].trimmed(); };
  assignIf(ws.calibrationCoefficient, toSingle(box(0)));
  assignIf(ws.loadJog, toInt16(box(1)));
  assignIf(ws.unloadJog, toInt16(box(2)));
  assignIf(ws.plateArea, toSingle(box(3)));
  assignIf(ws.controlLoad, toInt32(box(4)));
  assignIf(ws.reloadLowerLimit, toInt32(box(5)));
  if (auto v = toInt32(box(6))) ws.stepLoad = float(*v);
  assignIf(ws.loadLimit, toInt32(box(7)));
  assignIf(ws.maxSettlement, toInt16(box(8)));
  assignIf(ws.maxUnevenSettlement, toInt16(box(9)));
  assignIf(ws.loadingProtectionTime, toInt16(box(10)));
  assignIf(ws.gaugeRangeAlarm, toInt16(box(11)));
  assignIf(ws.holdingTime, toInt16(box(13)));
  assignIf(ws.stabilityInterval, toInt16(box(14)));
  assignIf(ws.stabilityCount, toInt16(box(15)));
  if (ws.standardCode == 4) ws.stableSettlement = 0.01f;
  else if (ws.standardCode == 7 || ws.standardCode == 8) ws.stableSettlement = 111.0f;
  else assignIf(ws.stableSettlement, toSingle(box(16)));
  // Empty-table mode: the planned table is built (which closes the dialog).
  if (ws.emptyTableMode) {
    t[7].hdrText = "";
    assignIf(ws.emptyTableStepCount, toInt16(box(5)));
    f.buildPlannedTable();
    f.dialogs.close(DialogId::orm16);
  }
  // The reading times once more as whole numbers, from the dialog as it now shows them
  // (loaded again from settings when the empty table closed it).
  Orm16Controls& now = loadOrm16(f);
  for (int i = 0; i <= 5; ++i) {
    if (auto v = toInt32(now.Text1[size_t(17 + i)].trimmed())) ws.loadIntervals[size_t(i)] = float(*v);
    if (auto v = toInt32(now.Text1[size_t(23 + i)].trimmed()); v && *v >= INT16_MIN && *v <= INT16_MAX)
      ws.unloadIntervals[size_t(i)] = int16_t(*v);
  }
  s[51] = ws.controlState != 0 ? ws.dataFilePath : QString();
  writeSettingsOrWarn(f);
  ws.resumeFromSettings = false;
  s[46] = QString::number(now.Combo2ListIndex);
  f.labels["Label17"] = QStringLiteral("实际荷载kN");
  f.labels["Label52"] = QStringLiteral("要求控载kN");
  if (ws.controlLoad > 0 && ws.newTest) f.dialogs.show(DialogId::Form14, false);
  if (ws.gridView == 3) form2::souDat_Click(f);
  if (!ws.dataFilePath.isEmpty() && !ws.newTest && ws.readingCount > 0) ws.savePending = true;
  f.dialogs.close(DialogId::orm16);
}

void Command2_Click(Form2& f) { f.dialogs.close(DialogId::orm16); }

}  // namespace orm16

namespace {

// The load; after the factory-default path the fill runs once more, so the dialog shows
// the defaults it has just written.
void loadControls(Orm16Controls& c, Orm16Env& e) {
  c.reset();
  if (!orm16::Form_Load(c, e)) {
    c.reset();
    orm16::Form_Load(c, e);
  }
}

}  // namespace

Orm16Controls& loadOrm16(Form2& f) {
  if (!f.dialogs.isOpen(DialogId::orm16)) {
    Orm16Env e = Orm16Env::from(f.ws);
    loadControls(f.orm16, e);
    e.applyTo(f.ws);
    f.dialogs.load(DialogId::orm16);
  }
  return f.orm16;
}

void showOrm16(Form2& f) {
  loadOrm16(f);
  f.dialogs.show(DialogId::orm16, false);
}

Orm16Controls orm16Preview(const Form2& f) {
  if (f.dialogs.isOpen(DialogId::orm16)) return f.orm16;
  Orm16Controls c;
  Orm16Env e = Orm16Env::from(f.ws);
  loadControls(c, e);
  return c;
}

std::array<int, 12> orm16GaugeChecks(const Form2& f) { return orm16Preview(f).Check1; }

}  // namespace vkt
