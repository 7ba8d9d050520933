#include "commands/filecommands.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "curves/curvecommands.h"
#include "loadsteps/recompute.h"
#include "parameters/form11model.h"
#include "parameters/orm16model.h"
#include "platform/filefilter.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "records/appendfile.h"
#include "records/newtest.h"
#include "records/opendatafile.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"
#include "records/timehelpers.h"

namespace vkt::form2 {

namespace {

const QString kOpenFilter = QStringLiteral(
    "All files(*.*)|*.*|vkt , wrm , zph|*.vkt;*.wrm; *.zph|zph|*.zph|wrm|*.wrm|vkt|*.vkt");

void setLoadCaptionsInKn(Form2& f) {
  f.labels["Label17"] = QStringLiteral("实际荷载kN");
  f.labels["Label52"] = QStringLiteral("要求控载kN");
  // Setting the parameter dialog's captions loads it, hidden.
  Orm16Controls& c = loadOrm16(f);
  c.Label4 = QStringLiteral("当前控载值(kN)");
  c.Label3 = QStringLiteral("补载下限(kN)");
  c.Label5 = QStringLiteral("单级加荷值(kN)");
  c.Label8 = QStringLiteral("最大加荷值(kN)");
}

void recompute(Form2& f) {
  rebuildListAndPoints(f.ws);
  genXY(f.ws);
  MenuQScurve_Click(f);
}

const QString kNewFileFilter = QStringLiteral("All files(*.*)|*.*|pxn| *.pxn|*.|*.");

// The window caption names the current data file.
void showFileInCaption(Form2& f) {
  f.caption = f.ws.dataFilePath.isEmpty() ? kProgramCaption
                                          : kProgramCaption + QStringLiteral("  -  ") + f.ws.dataFilePath;
}

// The file step: the chosen name, or empty when the command is to end. A name typed
// without an extension gets the chosen filter's (".pxn" under "pxn").
QString fileStep(Form2& f, const QString& title) {
  const Prompter::SaveChoice chosen = f.prompter.saveFileChoice(title, kNewFileFilter, 2, QString());
  const QString name = withFilterExtension(chosen.name, kNewFileFilter, chosen.filterIndex);
  if (name.isEmpty()) return {};
  QFile file(name);
  if (!file.open(QIODevice::ReadWrite)) {  // creates a file that did not exist
    f.prompter.message(saveFailedText(name, file.errorString()), kTitleWarning, MsgIcon::Critical);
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

// Open.

void openFile_Click(Form2& f) {
  Workspace& ws = f.ws;
  ws.recordTableFormat() = "0";
  // A Yes that did not save keeps the test in memory; the open keeps no answer. Swapped
  // gauges stay guarded until other data replace them: the question's save refuses
  // to write them over their file, as 保存 does.
  if (askToSaveFirst(f, false) == SaveQuestionResult::SaveFailed) return;
  ws.compareFlag1 = ws.compareFlag2 = false;
  f.command("curys").checked = false;

  const QString path = f.prompter.openFileName(QStringLiteral("打开文件"), kOpenFilter, 2, QString());
  if (path.isEmpty()) return;

  const InspectedDataFile file = inspectDataFile(path);
  if (!file.readable()) {
    f.prompter.message(QStringLiteral("当前文件为空！"), kTitleInfo, MsgIcon::None);
    return;
  }
  const qint64 length = file.length;
  const FormatDecision& d = file.decision;

  ws.qsCurveShown = true;
  ws.resetDownwardPoints();
  const int n = readDataFile(ws, path, length, d);
  ws.gaugesSwapped = 0;  // the test in memory is the file's now
  ws.listFingerprintValid = false;  // a new test: the lists are built afresh
  // A file of more records than the table's rows was cut at the table's end.
  if (n > kTableRows) f.prompter.message(QStringLiteral("文件超长！"), kTitleInfo, MsgIcon::None);
  ws.dataFilePath = path;
  restoreFromHeaderRows(ws);

  ws.newTest = false;
  f.setEnabled("proCtr", false);
  f.setEnabled("Canle", false);
  f.dialogs.close(DialogId::orm16);
  setLoadCaptionsInKn(f);
  loadForm11(f);
  ws.testRecords[1].hdrText = QStringLiteral("试桩编号");
  ws.testRecords[3].hdrText = QStringLiteral("桩    径");
  ws.testRecords[4].hdrText = QStringLiteral("桩    长");
  ws.gridView = 3;
  ws.qsCurveShown = true;
  recompute(f);
  f.dialogs.close(DialogId::Form11);
  // The information labels show the opened test at once: the project dialog they read is
  // loaded afresh from the test and closed again, as the open leaves it.
  f.refreshInfoLabels();
  f.dialogs.close(DialogId::Form11);
  ws.dataModified = false;
  f.updateCommandStates();
  souDat_Click(f);
  showFileInCaption(f);
}

void reloadCurrentFile(Form2& f) {
  Workspace& ws = f.ws;
  ws.resumeReload = true;
  ws.readingIntervalSeconds = -1;
  ws.qsCurveShown = true;
  if (auto code = toInt16(ws.settings[65])) ws.standardCode = *code;
  ws.resetDownwardPoints();
  if (readCurrentFormatFile(ws, ws.dataFilePath, false) < 0) return;
  auto& t = ws.testRecords;
  restoreTestType(ws);
  restoreCoefficient(ws);
  f.setEnabled("proCtr", true);
  f.setEnabled("Canle", true);
  ws.gridView = 3;
  const QStringList pile = {" 试桩名称：", " 试桩编号：", " 检测日期：", " 桩    径：", " 桩    长："};
  const QStringList plate = {" 试桩名称：", " 试桩编号：", " 检测日期：", " 设计荷载：", " 压板面积："};
  const QStringList& names = ws.pileTest ? pile : plate;
  f.labels["Label1_0"] = names[0] + t[7].hdrLongText.str();
  for (int k = 1; k <= 4; ++k) f.labels[QStringLiteral("Label1_%1").arg(k)] = names[k] + t[7 + k].hdrText.str();
  souDat_Click(f);
  MenuQScurve_Click(f);
  f.caption = kProgramCaption + QStringLiteral("     ") + ws.dataFilePath;
}

// New test, empty table and the planned table.

void MenuNewproject_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (askToSaveFirst(f, true) == SaveQuestionResult::SaveFailed) return;
  ws.dataFilePath.clear();
  showFileInCaption(f);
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
  showFileInCaption(f);
  showForm11(f);
}

void creT_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (askToSaveFirst(f, true) == SaveQuestionResult::SaveFailed) return;
  ws.emptyTableMode = true;
  const QString name = fileStep(f, QStringLiteral("新文件保存为"));
  if (name.isEmpty()) {
    ws.emptyTableMode = false;  // no parameter dialog was opened for the empty table
    return;  // the test in memory stays, and so does a swap's guard
  }
  ws.gaugesSwapped = 0;  // the new empty file becomes the current one
  // Enabling the project dialog's "上次信息" button loads that dialog, hidden.
  loadForm11(f).Command2Enabled = true;
  ws.dataFilePath = name;
  showFileInCaption(f);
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

// Append.

void APPFILE_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (f.fg2.rows() <= 2) return;
  const QString name = f.prompter.openFileName(QStringLiteral("打开文件"),
                                               QStringLiteral("All files(*.*)|*.*|pxn| *.pxn"), 2, QString());
  if (name.isEmpty()) return;
  // The second file passes the open's format decision: a legacy file is converted,
  // a file of neither format (or no regular file) is refused.
  const InspectedDataFile file = inspectDataFile(name);
  if (!file.readable()) {
    f.prompter.message(QStringLiteral("当前文件为空！"), kTitleInfo, MsgIcon::None);
    return;
  }
  const qint64 length = file.length;
  const FormatDecision& d = file.decision;
  const int size = d.readLegacy ? LegacyDataRecord::kFileSize : DataRecord::kFileSize;
  const int m = std::min(recordCountOf(length, size), kLastRow);
  const int read = d.readLegacy ? readRecords(ws, name, size, m) : readDataRecords(ws.bufferRecords, name, m);
  if (read < 0) {
    f.prompter.message(QStringLiteral("当前文件为空！"), kTitleInfo, MsgIcon::None);
    return;
  }
  if (d.readLegacy)
    for (int i = 0; i < read; ++i) legacyToData(ws.legacyRecords[i], ws.bufferRecords[i]);
  ws.bufferRecords[m].readTime = kListEnd;
  ws.bufferRecords[m].rawTime = kListEnd;
  if (!appendBufferLists(ws, m)) f.prompter.message(QStringLiteral("文件超长！"), kTitleInfo, MsgIcon::None);
  ws.dataModified = true;
  rebuildListAndPoints(ws);
  genXY(ws);
  if (ws.gridView == 2) MenuAssemble_Click(f);
  else if (ws.gridView == 3) souDat_Click(f);
  reDrawxy(f);
}

// Record range save.

void spLitys_Click(Form2& f) {
  if (f.ws.testRecords[0].readTime.is(kListEnd)) {
    f.prompter.message(QStringLiteral("无数据记录表！"), kTitleWarning, MsgIcon::None);
    return;
  }
  souDat_Click(f);
  f.dialogs.show(DialogId::Form10, false);
}

}  // namespace vkt::form2
