#include "records/newtest.h"

#include <QFile>

#include <algorithm>
#include <cmath>

#include "curves/curvecommands.h"
#include "loadsteps/recompute.h"
#include "parameters/form11model.h"
#include "parameters/orm16model.h"
#include "platform/vbconv.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"
#include "records/timehelpers.h"

namespace vkt {

PlannedReadings plannedReadingsFor(int16_t code) {
  switch (code) {
    case 0: return {6, 3, 4};
    case 1: return {6, 3, 7};
    case 2: case 5: case 8: return {7, 3, 7};
    case 3: case 9: return {6, 3, 6};
    case 4: case 7: return {5, 2, 6};
    case 6: return {2, 1, 6};
    default: return {0, 0, 0};
  }
}

namespace {

int firstLoadingStep(const Workspace& ws) { return ws.pileTest ? 2 : 1; }

// Steps of the planned table in order: {step number k (0 = final), readings, unloading}.
template <typename Visit>
void forEachPlannedStep(const Workspace& ws, Visit visit) {
  const PlannedReadings pr = plannedReadingsFor(ws.standardCode);
  for (int k = firstLoadingStep(ws); k <= ws.emptyTableStepCount; ++k) visit(k, pr.loading, false, true);
  for (int k = ws.emptyTableStepCount - 2; k >= 2; k -= 2) visit(k, pr.unloading, true, true);
  visit(0, pr.final, true, false);
}

}  // namespace

int plannedRowCount(const Workspace& ws) {
  int rows = 0;
  forEachPlannedStep(ws, [&](int, int readings, bool, bool) { rows += 2 + readings; });
  return rows;
}

void resetChannelCorrections(Workspace& ws) {
  for (int c = 0; c <= 12; ++c) {
    ws.channelZero[size_t(c)] = 0;
    ws.channelAdd[size_t(c)] = 0;
    ws.channelSign[size_t(c)] = 1;
    ws.testRecords[33 + c].hdrValue = "0";
    ws.testRecords[46 + c].hdrValue = "0";
    ws.testRecords[59 + c].hdrValue = "1";
  }
}

namespace form2 {

namespace {

// The file step: the chosen name, or empty when the command is to end.
QString fileStep(Form2& f, const QString& title) {
  const QString name = f.prompter.saveFileName(title, QStringLiteral("All files(*.*)|*.*|pxn| *.pxn|*.|*."), 2,
                                               QString());
  if (name.isEmpty()) return {};
  QFile file(name);
  if (!file.open(QIODevice::ReadWrite)) {  // creates a file that did not exist
    f.prompter.message(kSaveFailedText, kTitleWarning, MsgIcon::Critical);
    return {};
  }
  const bool exists = file.size() > 0;
  file.close();
  if (exists && f.ask(QStringLiteral("该文件已经存在！覆盖它？"), kTitleWarning, MsgIcon::Critical, true) !=
                    MsgAnswer::Yes)
    return {};
  return name;
}

void clearControlState(Workspace& ws) {
  ws.controlState = 0;
  ws.controlTarget = 0;
  ws.controlLoad = 0;
  ws.settings[4] = QStringLiteral("0");
}

}  // namespace

void MenuNewproject_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (askToSaveFirst(f, true) == SaveQuestionResult::SaveFailed) return;
  ws.dataFilePath.clear();
  f.setEnabled("proCtr", true);
  f.setEnabled("Canle", true);
  ws.newTest = true;
  resetChannelCorrections(ws);
  ws.gaugeReset1 = ws.gaugeReset2 = ws.gaugeReset3 = ws.gaugeReset4 = false;
  ws.intervalShortMark = false;
  ws.readingIntervalSeconds = -1;
  ws.readingNumber = 0;
  ws.testRecords[7].hdrText = "";
  ws.readingCount = ws.rawReadingCount = ws.loadSettlementRowCount = 0;
  ws.testRunning = false;
  clearControlState(ws);
  loadOrm16(f).Text1[4] = QStringLiteral("0");
  resetRecordTable(ws.testRecords);
  f.dialogs.close(DialogId::Form11);
  f.clearPicture1();
  ws.resetDownwardPoints();
  MenuQScurve_Click(f);
  souDat_Click(f);
  ws.gaugesSwapped = 0;
  const QString name = fileStep(f, QStringLiteral("新文件保存为"));
  if (name.isEmpty()) return;
  ws.dataFilePath = name;
  showForm11(f);
}

void creT_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (askToSaveFirst(f, true) == SaveQuestionResult::SaveFailed) return;
  ws.emptyTableMode = true;
  ws.gaugesSwapped = 0;
  const QString name = fileStep(f, QStringLiteral("新文件保存为"));
  if (name.isEmpty()) {
    ws.emptyTableMode = false;  // no parameter dialog was opened for the empty table
    return;
  }
  // Enabling the project dialog's "上次信息" button loads that dialog, hidden.
  loadForm11(f).Command2Enabled = true;
  ws.dataFilePath = name;
  f.dialogs.close(DialogId::orm16);
  showOrm16(f);
  f.updateCommandStates();
}

void Newfilectr(Form2& f) {
  Workspace& ws = f.ws;
  if (plannedRowCount(ws) > kLastRow) {  // the end marker must keep a row of its own
    f.prompter.message(QStringLiteral("文件超长！"), kTitleInfo, MsgIcon::None);
    ws.emptyTableMode = false;
    return;
  }
  resetChannelCorrections(ws);
  resetRecordTable(ws.testRecords);
  f.fg2.setRows(1);
  ws.readingCount = ws.rawReadingCount = ws.loadSettlementRowCount = 0;
  clearControlState(ws);
  f.clearPicture1();
  ws.resetDownwardPoints();
  ws.gridView = 3;
  ws.nextReadingTime = toInt32(f.secondsSinceMidnight()).value_or(0);

  int row = 0;
  auto writeRow = [&](float load, bool header) {
    DataRecord& r = ws.testRecords[row++];
    if (header) {
      r.readTime = kStepHeader;
    } else {
      // Schedules longer than a day wrap into the day like every other moved time.
      ws.secondOfDay = ((ws.nextReadingTime % 86400) + 86400) % 86400;
      ttt(ws);
      r.readTime = ws.hourText + ":" + ws.minuteText;
    }
    r.load = load;
    for (int g = 0; g < 4; ++g) r.gauge[size_t(g)] = 0;
  };
  forEachPlannedStep(ws, [&](int k, int readings, bool unloading, bool gapAfter) {
    const float load = float(k) * ws.stepLoad;
    writeRow(load, true);
    writeRow(load, false);
    for (int j = 1; j <= readings; ++j) {
      const int idx = std::min(j - 1, 5);
      const double minutes = unloading ? double(ws.unloadIntervals[size_t(idx)]) : double(ws.loadIntervals[size_t(idx)]);
      ws.nextReadingTime = toInt32(double(ws.nextReadingTime) + 60.0 * minutes).value_or(ws.nextReadingTime);
      writeRow(load, false);
    }
    if (gapAfter) ws.nextReadingTime += int32_t(std::floor(f.uniformRandom() * 121.0 + 30.0));
  });
  ws.readingCount = row;

  rebuildListAndPoints(ws);
  genXY(ws);
  MenuQScurve_Click(f);
  if (ws.slgCurveShown) MenulgQcurve_Click(f);
  souDat_Click(f);
  ws.emptyTableMode = false;
  f.dialogs.close(DialogId::orm16);
}

}  // namespace form2
}  // namespace vkt
