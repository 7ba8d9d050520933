#include "mainwindow/settingscheck.h"

#include <QFileInfo>

#include <QLocale>

#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "commands/filecommands.h"
#include "mainwindow/startup.h"
#include "parameters/form11model.h"
#include "parameters/orm16model.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "records/opendatafile.h"
#include "records/timehelpers.h"

namespace vkt {

namespace {

template <int N>
std::optional<double> numberIn(const FixedText<N>& field) {
  return parseNumber(field.trimmed());
}

// Assignments that leave the target as it was when the conversion fails.
void assign(float& target, const QString& text) {
  if (auto v = toSingle(text)) target = *v;
}
void assign(int16_t& target, const QString& text) {
  if (auto v = toInt16(text)) target = *v;
}
void assign(int32_t& target, const QString& text) {
  if (auto v = toInt32(text)) target = *v;
}

// True when the text reads as the number 1; nullopt when it is not a number.
std::optional<bool> isOne(const QString& text) {
  const auto v = parseNumber(text);
  if (!v) return std::nullopt;
  return *v == 1;
}

// Defaults of settings entries 0 to 28 when they are not numeric.
constexpr const char* kEntryDefaults[29] = {
    "1",  "1",  "1",   "1",  "0",  "10", "100", "1000", "40", "10", "120", "45", "10", "90", "60",
    "2",  "0.1", "5",  "10", "15", "15", "15",  "30",   "15", "15", "30",  "120", "120", "120"};

}  // namespace

QString savedDateText(const QDate& date) { return QLocale::system().toString(date, QLocale::ShortFormat); }

void inicheck(Workspace& ws) {
  auto& s = ws.settings;
  auto& t = ws.testRecords;
  // Test kind, from the current data file when there is one.
  if (!ws.dataFilePath.isEmpty()) s[44] = t[36].hdrText.str();
  numericOr(s[44], "1");
  if (auto one = isOne(s[44])) ws.pileTest = *one;
  // Defaults of the parameter entries.
  for (int e = 0; e <= 28; ++e) numericOr(s[size_t(e)], kEntryDefaults[e]);
  // The print flag of the full-size s-lgt curve page.
  numericOr(ws.infoTable[54].value, "0");
  // Reading intervals. Entry 6 of the loading schedule takes entry 49 as it reads;
  // a text that is not a number leaves it (the interval users expect numbers).
  for (int i = 0; i <= 5; ++i) {
    if (auto v = toInt16(s[size_t(17 + i)])) ws.loadIntervals[size_t(i)] = *v;
    assign(ws.unloadIntervals[size_t(i)], s[size_t(23 + i)]);
  }
  assign(ws.loadIntervals[6], s[49]);
  assign(ws.unloadIntervals[6], s[50]);
  // Gauges 1# to 8# default to in use, 9# to 12# to not in use.
  for (int e = 29; e <= 36; ++e) numericOr(s[size_t(e)], "1");
  for (int e = 37; e <= 40; ++e) numericOr(s[size_t(e)], "0");
  // Flags and options.
  for (int e : {41, 42, 44, 45}) numericOr(s[size_t(e)], "1");
  numericOr(s[46], "0");
  for (int e : {49, 50})
    if (!isNumeric(s[size_t(e)])) s[size_t(e)].clear();
  for (int e : {52, 53}) numericOr(s[size_t(e)], "0");
  // Load control flags: set by a 1, otherwise kept.
  if (isOne(s[42]).value_or(false)) ws.autoLoadControl = true;
  if (isOne(s[41]).value_or(false)) ws.loadChannel = true;
  // An empty stored password grants no right: rights come from the login only.
  // Working copies of the parameter entries and the conversion parameters (entries 71
  // to 75); the step load is read as a whole number.
  using Target = std::variant<float*, int16_t*, int32_t*>;
  const std::pair<int, Target> copies[] = {
      {0, &ws.calibrationCoefficient}, {1, &ws.loadJog},           {2, &ws.unloadJog},
      {3, &ws.plateArea},              {4, &ws.controlLoad},       {5, &ws.reloadLowerLimit},
      {7, &ws.loadLimit},              {8, &ws.maxSettlement},     {9, &ws.maxUnevenSettlement},
      {10, &ws.loadingProtectionTime}, {11, &ws.gaugeRangeAlarm},  {13, &ws.holdingTime},
      {14, &ws.stabilityInterval},     {15, &ws.stabilityCount},   {71, &ws.pileLength},
      {72, &ws.pileModulus},           {73, &ws.pileSectionArea},  {74, &ws.upperPileWeight},
      {75, &ws.sideResistanceFactor}};
  for (const auto& [entry, target] : copies)
    std::visit([&, e = entry](auto* t) { assign(*t, s[size_t(e)]); }, target);
  if (auto v = toInt32(s[6])) ws.stepLoad = float(*v);
  // Stable settlement ("收敛" is not a number).
  numericOr(s[16], "0.1");
  assign(ws.stableSettlement, s[16]);
}

namespace form2 {

namespace {

// After the reload of the resumed test: channel corrections, run-state repairs and the
// parameters that the data file carries back into the settings.
void takeBackFromHeaderRows(Workspace& ws) {
  auto& t = ws.testRecords;
  auto& s = ws.settings;
  for (int c = 0; c <= 12; ++c) {
    numericOr(t[33 + c].hdrValue, "0");
    numericOr(t[46 + c].hdrValue, "0");
    numericOr(t[59 + c].hdrValue, "1");
    assign(ws.channelZero[size_t(c)], t[33 + c].hdrValue.trimmed());
    assign(ws.channelAdd[size_t(c)], t[46 + c].hdrValue.trimmed());
    assign(ws.channelSign[size_t(c)], t[59 + c].hdrValue.trimmed());
  }
  numericOr(t[6].hdrText, "1");
  for (int r : {41, 42, 43}) numericOr(t[r].hdrText, "0");
  numericOr(t[44].hdrText, "1");
  for (int r : {45, 46}) numericOr(t[r].hdrText, "0");
  for (int r = 16; r <= 27; ++r) {
    numericOr(t[r].hdrText, "15");
    s[size_t(r + 1)] = t[r].hdrText.str();
  }
  for (int r = 31; r <= 34; ++r) {
    numericOr(t[r].hdrText, "1");
    s[size_t(r - 2)] = t[r].hdrText.str();
  }
  s[44] = t[36].hdrText.str();
  for (int e = 0; e <= 16; ++e) s[size_t(e)] = t[e].hdrValue.str();
  for (int e = 33; e <= 42; ++e) s[size_t(e)] = t[e - 12].hdrValue.str();
  s[45] = t[32].hdrValue.str();
}

// The run state of the resumed test.
void resumeRunState(Form2& f, const ResumeServices& services) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  ws.pileTest = true;
  ws.doubleCircuitJack = true;
  ws.loadChannel = false;
  numericOr(t[36].hdrText, "1");
  numericOr(t[3].hdrValue, "1");
  numericOr(t[32].hdrValue, "0");
  numericOr(t[29].hdrValue, "1");
  if (isOne(t[36].hdrText.trimmed()) == false) ws.pileTest = false;
  if (isOne(t[32].hdrValue.trimmed()) == false) ws.doubleCircuitJack = false;
  if (auto v = numberIn(t[29].hdrValue); v && std::floor(*v) == 1) ws.loadChannel = true;
  assign(ws.plateArea, t[3].hdrValue.trimmed());

  numericOr(t[70].hdrLongText, "0");
  ws.calibrationValid = 0;

  numericOr(t[41].hdrText, "0");
  if (auto v = toInt16(t[41].hdrText.trimmed()); v && *v >= 0 && *v <= 255) ws.controlState = uint8_t(*v);
  if (ws.controlState != 0) ws.testRunning = true;
  if (auto one = isOne(t[42].hdrText.trimmed())) ws.newStepPending = *one;
  if (auto one = isOne(t[44].hdrText.trimmed())) ws.holdingStarted = *one;
  assign(ws.controlTarget, t[43].hdrText.trimmed());

  numericOr(ws.settings[4], "0");
  assign(ws.controlLoad, ws.settings[4]);

  assign(ws.nextReadingTime, t[45].hdrText.trimmed());
  assign(ws.readingNumber, t[46].hdrText.trimmed());
  if (ws.nextReadingTime > 86400) ws.nextReadingTime -= 86400;
  const QString savedDate = t[47].hdrText.trimmed();

  const uint8_t state = ws.controlState;
  if (state == 2 || state == 3 || state > 5) {
    if (state == 2 || state == 3) {
      const int direction = toInt16(t[68].hdrLongText.trimmed()).value_or(0);
      const auto& judge = direction == 1   ? services.judgeStabilityUpward
                          : direction == 2 ? services.judgeStabilityBothGroups
                          : direction == 0 ? services.judgeStabilityDownward
                                           : std::function<void(Form2&)>{};
      if (judge) judge(f);
    }
    const double timeOfDay = f.secondsSinceMidnight();
    if (timeOfDay > ws.nextReadingTime) ws.fillMissedReadings = true;
    if (savedDate != savedDateText(services.today()) && timeOfDay < ws.nextReadingTime) {
      if (auto v = toInt32(timeOfDay + 30)) ws.nextReadingTime = *v;
    }
    ws.secondOfDay = ws.nextReadingTime;
    ttt(ws);
    f.labels["Label40"] = ws.hourText + ":" + ws.minuteText + ":" + ws.secondText;
  }
  if (state == 0 || state == 4 || state == 5) ws.fillMissedReadings = false;

  if (isOne(t[70].hdrLongText.trimmed()).value_or(false)) {
    ws.calibrationValid = 1;
    loadForm11(f);  // the lookup belongs to the project dialog
    if (services.bdcheck) services.bdcheck(f);
  }
  f.dialogs.close(DialogId::Form11);
}

// The unit captions of a pile test (kN) or a plate test (kPa).
void setUnitCaptions(Form2& f) {
  Workspace& ws = f.ws;
  const bool pile = ws.pileTest;
  const QString unit = pile ? QStringLiteral("kN") : QStringLiteral("kPa");
  f.labels["Label17"] = QStringLiteral("实际荷载") + unit;
  f.labels["Label52"] = QStringLiteral("要求控载") + unit;
  Orm16Controls& c = loadOrm16(f);  // setting a caption loads the dialog, hidden
  c.Label4 = QStringLiteral("当前控载值(%1)").arg(unit);
  c.Label3 = QStringLiteral("补载下限(%1)").arg(unit);
  c.Label5 = QStringLiteral("单级加荷值(%1)").arg(unit);
  c.Label8 = QStringLiteral("最大加荷值(%1)").arg(unit);
  const QString number = pile ? QStringLiteral("试桩编号") : QStringLiteral("试点编号");
  const QString length = pile ? QStringLiteral("桩    长") : QStringLiteral("压板面积");
  const QString diameter = pile ? QStringLiteral("桩    径") : QStringLiteral("设计荷载");
  Form11Controls& project = loadForm11(f);
  project.Text1[1] = number;
  project.Text1[4] = length;
  project.Text1[3] = diameter;
  ws.testRecords[1].hdrText = number;
  ws.testRecords[3].hdrText = diameter;
  ws.testRecords[4].hdrText = length;
}

}  // namespace

void cshini(Form2& f, const ResumeServices& services) {
  Workspace& ws = f.ws;
  auto& s = ws.settings;
  // Plate area and standard.
  if (!isNumeric(s[3]) || parseNumber(s[3]).value_or(0) == 0) s[3] = QStringLiteral("1");
  assign(ws.plateArea, s[3]);
  numericOr(s[65], "0");
  assign(ws.standardCode, s[65]);
  // Captions of the information panel.
  setInfoLabelCaptions(f, true);
  // No test to resume, or the test named in entry 51: only an existing regular data file is
  // reopened; any other name is reported and left alone (the entry itself is kept).
  const bool resumable = !s[51].isEmpty() && QFileInfo(s[51]).isFile() && QFileInfo(s[51]).size() > 0;
  if (!s[51].isEmpty() && !resumable) {
    f.prompter.message(QStringLiteral("上次测试的数据文件无法打开，不能继续测试：\n") + s[51],
                       QStringLiteral("系统提示！"), MsgIcon::Information);
  }
  if (!resumable) {
    ws.controlLoad = 0;
    s[4] = QStringLiteral("0");
  } else {
    ws.resumeFromSettings = true;
    ws.dataFilePath = s[51];
    reloadCurrentFile(f);
    takeBackFromHeaderRows(ws);
  }
  // The settings check.
  inicheck(ws);
  // The run state of a resumed test, else the unit captions.
  if (ws.resumeFromSettings)
    resumeRunState(f, services);
  else
    setUnitCaptions(f);
}

}  // namespace form2
}  // namespace vkt
