#include "mainwindow/startup.h"

#include "curves/curvecommands.h"
#include "mainwindow/commandstates.h"
#include "mainwindow/layout.h"
#include "parameters/form11model.h"
#include "parameters/jackfile.h"
#include "platform/localsettings.h"
#include "platform/numericrepair.h"
#include "platform/scratchfolder.h"
#include "platform/vbconv.h"
#include "workspace/infofile.h"
#include "records/quit.h"
#include "records/newtest.h"
#include "records/recordfile.h"
#include "records/settingsfile.h"

namespace vkt {

namespace {

QString label1Name(int k) { return QStringLiteral("Label1_%1").arg(k); }

}  // namespace

void loadProjectDialogHidden(Form2& f) { loadForm11(f); }

void setInfoLabelCaptions(Form2& f, bool pileTest) {
  const char* pile[5] = {" 试桩名称：", " 试桩编号：", " 检测日期：", " 桩    径：", " 桩    长："};
  const char* plate[5] = {" 试桩名称：", " 试桩编号：", " 检测日期：", " 设计荷载：", " 压板面积："};
  for (int k = 0; k < 5; ++k) f.labels[label1Name(k)] = QString::fromUtf8(pileTest ? pile[k] : plate[k]);
}

int gridColumnWidthFor(int px) {
  if (px == 800) return 950;
  if (px == 1024) return 1150;
  if (px == 1280) return 1300;
  if (px >= 1440) return 1400;
  return -1;
}

void writeGridHeader(Grid& g, int screenWidthPixels) {
  g.setMergeCells(true);  // the display setting switched on before every table build
  g.setCols(10);
  g.setRows(27);
  g.setFixedRows(2);
  g.setFixedCols(1);
  const int width = gridColumnWidthFor(screenWidthPixels);
  for (int c = 0; c < 10; ++c) {
    if (width > 0) g.setColWidth(c, width);
    g.setColAlignment(c, Grid::kAlignCenterCenter);
    g.setMergeCol(c, true);
  }
  g.setMergeRow(0, true);
  const char* row0[10] = {"编号", "荷载值(kN)", "记录时间(min)", "间隔(min)", "各表读数(mm)",
                          "各表读数(mm)", "各表读数(mm)", "各表读数(mm)", "位移(mm)", "位移(mm)"};
  const char* row1[10] = {"编号", "荷载值(kN)", "记录时间(min)", "间隔(min)", "位移1",
                          "位移2", "位移3", "位移4", "向下", "向上"};
  for (int c = 0; c < 10; ++c) {
    g.setText(0, c, QString::fromUtf8(row0[c]));
    g.setText(1, c, QString::fromUtf8(row1[c]));
  }
  for (int r = 2; r <= 26; ++r) g.setText(r, 0, QString::number(r - 1));
  g.autoSize(0);
  // The current cell is the first cell below and right of the fixed ones, never a
  // header cell.
  g.setCurrentCell(g.fixedRows(), g.fixedCols());
}

namespace form2 {

void Form_Load(Form2& f) {
  Workspace& ws = f.ws;
  setInfoLabelCaptions(f, ws.pileTest);
  numericOr(ws.testRecords[68].hdrLongText, "0");
  for (int k = 1; k <= 4; ++k) ws.pictureFlags[size_t(k)] = 1;
  ws.interruptedMark = true;
}

void Timer3_Timer(Form2& f) {
  if (!f.timer3Enabled) return;
  runStartUp(f);
  f.timer3Enabled = false;
}

void runStartUp(Form2& f) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  // Curve display flags.
  ws.qsCurveShown = true;
  ws.slgCurveShown = false;
  ws.hScroll2Moved = false;
  ws.hScroll1Moved = false;
  // Jack calibration and info files (a missing file leaves its table as it is).
  readJackFile(ws, &f.prompter);
  readInfoFile(ws, &f.prompter);
  // Page setup working values and the repair of the print settings.
  repairInfoTable(ws);
  copyPageSetupValues(ws);
  // The jacks-in-parallel count (header row 6), the file dialog's filter, the alarm counter.
  numericOr(t[6].hdrText, "1");
  f.commonDialogFilterIndex = 2;
  ws.alarmCounter = 0;
  // Commands of the state without a data file.
  updateCommandStates(f);
  f.setEnabled(QStringLiteral("proCtr"), false);
  f.setEnabled(QStringLiteral("Canle"), false);
  // All eight gauges in use, the Q-s curve kind and the maximised window.
  for (int k = 0; k < 8; ++k) ws.gaugeSelected[size_t(k)] = 1;
  ws.curveKind = 0;
  f.maximizeWindow();
  // Live-test values and the load-control buttons.
  ws.currentJack = 0;
  ws.timer2Mark = 0;
  ws.controlState = 0;
  ws.pumpStopCode = 0;
  f.command(QStringLiteral("Command2")).enabled = false;
  f.labels[QStringLiteral("Command2.BackColor")] = QStringLiteral("#ff0000");
  f.labels[QStringLiteral("Command3")] = QStringLiteral("油泵允许");
  f.labels[QStringLiteral("Command3.Picture")] = QStringLiteral("pumpAllowed");
  // Report-header captions of a pile test; touching Form11's boxes loads it.
  t[0].hdrText = QStringLiteral("试桩名称");
  t[1].hdrText = QStringLiteral("试桩编号");
  t[2].hdrText = QStringLiteral("测试日期");
  ws.pileTest = true;
  ws.shownPileTest = ws.pileTest;
  ws.gridView = 3;
  t[3].hdrText = QStringLiteral("桩    径");
  t[4].hdrText = QStringLiteral("桩    长");
  Form11Controls& project = loadForm11(f);
  project.Text1[3] = QStringLiteral("桩    径");
  project.Text1[4] = QStringLiteral("桩    长");
  // Layout.
  layoutMainWindow(f);
  layoutLivePanels(f);
  // The grid's header rows.
  writeGridHeader(f.fg2, ws.screenWidthPixels);
  // Standard, schedules, counts and the empty record table.
  ws.standardCode = 0;
  ws.loadIntervals = {5, 5, 5, 15, 15, 15, 30};
  ws.unloadIntervals = {5, 5, 5, 15, 15, 15, 30};
  ws.readingCount = 0;
  ws.rawReadingCount = 0;
  ws.loadSettlementRowCount = 0;
  resetRecordTable(ws.testRecords, 3200);
  // The window shown; no control target; the channel corrections reset.
  f.showWindow();
  ws.controlTarget = 0;
  ws.zeroTargetTicks = 0;
  resetChannelCorrections(ws);
  // Settings file and test mode.
  readSettingsFile(ws, &f.prompter);
  checkLocalSettingsFile(f.prompter);
  // Scratch folders that a killed program left behind.
  removeStaleScratchFolders();
  numericOr(t[36].hdrText, "1");
  ws.pileTest = true;
  // The empty Q-s frame.
  MenuQScurve_Click(f);
  ws.readingIntervalSeconds = -1;
}

void fg2_MouseMove(Form2& f) {
  const Form11Controls& project = loadForm11(f);
  for (int k : {0, 1, 2, 4})
    f.labels[label1Name(k)] = project.Text1[size_t(k)] + QStringLiteral("：") + project.Text2[size_t(k)];
  const QString c3 = project.Text1[3];
  f.labels[label1Name(3)] = c3.isEmpty() ? QString() : c3 + QStringLiteral("：") + project.Text2[3];
}

bool Form_Unload(Form2& f) { return MenuFileQuit_Click(f); }

}  // namespace form2
}  // namespace vkt
