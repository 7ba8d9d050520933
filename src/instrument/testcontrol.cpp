/*
 * Handles the test-control and channel-settings dialogs. Form14 changes the control state and its
 * related fields, then closes itself. Ending or pausing a test closes the dialogs in a fixed order
 * and then runs the main window's quit. Form6 fills its boxes from the main window's read-outs. On
 * confirm it sets channelZero, channelAdd and channelSign, and mirrors them into header records
 * 33+c, 46+c and 59+c. Range adjustment takes two steps: Command3 captures the start read-outs,
 * and the next confirm applies them.
 */
#include "instrument/testcontrol.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

#include "instrument/liveframe.h"
#include "instrument/recording.h"
#include "parameters/orm16model.h"
#include "platform/vbconv.h"
#include "records/quit.h"
#include "records/settingsfile.h"

namespace vkt {

namespace {

// Only an explicit No refuses; any other answer counts as confirmation.
bool confirmed(Form2& f, const QString& question) {
  return f.ask(question, kTitleWarning, MsgIcon::Critical, true) != MsgAnswer::No;
}

// There is data to save when a file path is set, the test is not new, and at least one reading
// exists.
bool dataToSave(const Workspace& ws) { return !ws.dataFilePath.isEmpty() && !ws.newTest && ws.readingCount > 0; }

// The dialogs "结束测试" and "暂停测试" unload before the main window.
constexpr DialogId kTestEndOrder[] = {DialogId::Form1,  DialogId::Form3,      DialogId::Form4,  DialogId::Form5,
                                      DialogId::Form6,  DialogId::frmWYxz,    DialogId::FrmAT24C64, DialogId::Form8,
                                      DialogId::Form9,  DialogId::Form10,     DialogId::Form11, DialogId::Form12,
                                      DialogId::Form13, DialogId::Form14};

}  // namespace

// Example: running in state 3 enables buttons 3 to 6 and 8, and disables 1, 2 and 7. 清零设置 needs a
// stopped test in state 0. 加载下一级 needs states 1 to 5, and 卸载下一级 needs a state above 5.
void Form14::Form_Load(const Workspace& ws) {
  open = true;
  const int s = ws.controlState;
  Command.fill(true);
  Command[1] = !ws.testRunning && s == 0;
  Command[2] = !ws.testRunning;
  Command[3] = Command[4] = Command[5] = s != 0;
  Command[6] = s >= 1 && s <= 5;
  Command[7] = s > 5;
  Command[8] = true;
}

void Form14::Command1_Click(Form2& f) { f.dialogs.show(DialogId::Form6, false); }

// Starting a test clears the new-test and interrupted marks. Because the test is no longer new,
// dataToSave can become true after the first reading.
void Form14::Command2_Click(Form2& f) {
  f.ws.testRunning = true;
  f.ws.newTest = false;
  f.ws.interruptedMark = false;
  f.dialogs.close(DialogId::Form11);
  open = false;
  f.dialogs.close(DialogId::Form14);
}

// The order list includes Form14 itself, so this dialog closes before the main window's quit runs.
void Form14::unloadAllAndQuit(Form2& f) {
  open = false;
  for (DialogId id : kTestEndOrder) f.dialogs.close(id);
  form2::MenuFileQuit_Click(f);  // the main window's unload: save question and end
}

// Ending a test returns to state 0 with target 0. The offsets, adds and signs of all 13 channels
// are reset, and so are their header mirrors. The reading state goes into header records 41 to 47,
// and settings entries 4 and 51 are reset before the settings file is stored.
void Form14::Command3_Click(Form2& f) {
  if (!confirmed(f, kEndTestQuestion)) return;
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  ws.controlState = 0;
  ws.controlTarget = 0;
  ws.controlLoad = 0;
  ws.projectInfoEntered = false;
  for (int c = 0; c <= 12; ++c) {
    ws.channelZero[size_t(c)] = 0;
    ws.channelAdd[size_t(c)] = 0;
    ws.channelSign[size_t(c)] = 1;
    t[33 + c].hdrValue = "0";
    t[46 + c].hdrValue = "0";
    t[59 + c].hdrValue = "1";
  }
  ws.gaugeReset1 = ws.gaugeReset2 = ws.gaugeReset3 = ws.gaugeReset4 = false;
  ws.intervalShortMark = false;
  ws.readingIntervalSeconds = -1;
  ws.readingNumber = 0;
  ws.testRunning = false;
  t[41].hdrText = "0";
  t[42].hdrText = ws.newStepPending ? "1" : "0";
  t[43].hdrText = "0";
  t[44].hdrText = ws.holdingStarted ? "1" : "0";
  t[4].hdrValue = "0";
  ws.settings[4] = QStringLiteral("0");
  t[45].hdrText = QString::number(ws.nextReadingTime);
  t[46].hdrText = QString::number(ws.readingNumber);
  t[47].hdrText = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  // Only a test with a file and at least one reading is marked for saving. The quit that follows
  // then handles the save question.
  if (dataToSave(ws)) ws.savePending = true;
  ws.settings[51].clear();
  storeSettingsFile(f.prompter, ws);
  unloadAllAndQuit(f);
}

void Form14::Command4_Click(Form2& f) {
  if (!confirmed(f, kPauseTestQuestion)) return;
  unloadAllAndQuit(f);
}

void Form14::Command5_Click(Form2& f) {
  // A manual reading needs data to save, so the first reading of a test cannot be taken here.
  if (dataToSave(f.ws)) form2::writeFG2(f);
}

void Form14::Command6_Click(Form2& f) {
  if (!confirmed(f, kNextLoadQuestion)) return;
  f.ws.controlState = 4;
  // Starting the count at 28 makes a running unload alarm reach 29 and stop on the next tick.
  f.ws.unloadAlarmTicks = 28;
  open = false;
  f.dialogs.close(DialogId::Form14);
}

void Form14::Command7_Click(Form2& f) {
  if (!confirmed(f, kNextUnloadQuestion)) return;
  Workspace& ws = f.ws;
  ws.controlState = 5;
  // The target falls by two steps and never goes below 0. For example, 300 with step 100 gives
  // 100, and 150 gives 0.
  const float lower = float(ws.controlLoad) - 2 * ws.stepLoad;
  ws.controlLoad = lower > 0 ? toInt32(double(lower)).value_or(0) : 0;
  ws.unloadAlarmTicks = 28;
  open = false;
  f.dialogs.close(DialogId::Form14);
}

void Form14::Command8_Click(Form2& f) {
  open = false;
  f.dialogs.close(DialogId::Form14);
}

void Form6::Form_Load(Form2& f) {
  open = true;
  const Workspace& ws = f.ws;
  // Box 0 shows the load read-out, Text1(14). Boxes 1 to 8 show the gauge read-outs, and their
  // reverse boxes are ticked wherever the sign is not 1.
  Text1[0] = f.labels[text1(14)];
  for (int i = 1; i <= 8; ++i) {
    Text1[size_t(i)] = f.labels[text1(i)];
    Check2[size_t(i)] = ws.channelSign[size_t(i)] != 1;
  }
  text2LoadEnabled = ws.adminRights;
  zeroBoxesEnabled = !ws.testRunning;
}

void Form6::Check3_Click() {
  for (int i = 0; i <= 8; ++i) Check1[size_t(i)] = Check3;
}

void Form6::Command1_Click(Form2& f) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  const auto oldAdd = ws.channelAdd;
  const auto oldZero = ws.channelZero;
  // Rounds to three decimals through text. If the text does not parse back, the unrounded value is
  // kept.
  const auto rounded3 = [](float v) { return toSingle(formatFixed(v, 3)).value_or(v); };
  auto finish = [&] {
    open = false;
    f.dialogs.close(DialogId::Form6);
  };
  // The load's zero is the raw load truncated toward zero.
  if (Check1[0]) ws.channelZero[0] = std::trunc(float(ws.rawLoadValue));
  // The parameter dialog's gauge choices, read from its model (nothing is loaded).
  const std::array<int, 12> selected = orm16GaugeChecks(f);
  // A gauge is zeroed only when it is ticked here and also chosen in the parameter dialog. That
  // dialog's list starts at gauge 1#, hence i - 1.
  for (int i = 1; i <= 8; ++i)
    if (Check1[size_t(i)] && selected[size_t(i - 1)])
      ws.channelZero[size_t(i)] = rounded3(ws.rawChannelValues[size_t(i - 1)]);
  // Signs are set before any add is computed, because each typed add is multiplied by its
  // channel's sign.
  for (int i = 0; i <= 8; ++i) ws.channelSign[size_t(i)] = Check2[size_t(i)] ? -1 : 1;
  if (isNumeric(Text1[0]) && isNumeric(Text2[0])) {
    const auto value = toInt16(parseNumber(Text2[0]).value_or(0));
    if (!value) return finish();  // does not fit: the confirmation ends here
    // A fitting typed value makes the untruncated raw load the new zero. This replaces the
    // truncated zero set above.
    ws.channelZero[0] = float(ws.rawLoadValue);
    ws.channelAdd[0] = *value;
  }
  for (int i = 1; i <= 8; ++i) {
    if (!isNumeric(Text1[size_t(i)]) || !isNumeric(Text2[size_t(i)])) continue;
    ws.channelZero[size_t(i)] = rounded3(ws.rawChannelValues[size_t(i - 1)]);
    // Example: 2.5 typed for a reversed gauge gives an add of -2.5.
    ws.channelAdd[size_t(i)] = toSingle(Text2[size_t(i)]).value_or(0) * float(ws.channelSign[size_t(i)]);
  }
  // After Command3, a confirm re-zeros each gauge whose start and end read-outs are both numeric.
  // The start read-out times the sign becomes its add. The adds of gauges 1 to 8 are mirrored even
  // when unchanged.
  if (ws.rangeAdjustMode) {
    ws.rangeAdjustMode = false;
    for (int i = 1; i <= 8; ++i) {
      ws.rangeAdjustEndText[size_t(i)] = f.labels[text1(i)];
      if (isNumeric(ws.rangeAdjustEndText[size_t(i)]) && isNumeric(ws.rangeAdjustStartText[size_t(i)])) {
        ws.channelZero[size_t(i)] = rounded3(ws.rawChannelValues[size_t(i - 1)]);
        ws.channelAdd[size_t(i)] =
            toSingle(ws.rangeAdjustStartText[size_t(i)]).value_or(0) * float(ws.channelSign[size_t(i)]);
      }
      t[46 + i].hdrValue = numberText(ws.channelAdd[size_t(i)]);
    }
    if (dataToSave(ws)) ws.savePending = true;
  }
  // Channels 0 to 8 are mirrored into the zero (33+c), add (46+c) and sign (59+c) header records.
  for (int c = 0; c <= 8; ++c) {
    t[33 + c].hdrValue = numberText(ws.channelZero[size_t(c)]);
    t[46 + c].hdrValue = numberText(ws.channelAdd[size_t(c)]);
    t[59 + c].hdrValue = numberText(int(ws.channelSign[size_t(c)]));
  }
  // During a test, gauges 1# to 4# whose zero or add changed get a reset mark. readingRemark turns
  // these into the "表" remark of the next reading.
  if (ws.controlState != 0) {
    bool* marks[4] = {&ws.gaugeReset1, &ws.gaugeReset2, &ws.gaugeReset3, &ws.gaugeReset4};
    for (int g = 1; g <= 4; ++g)
      if (ws.channelZero[size_t(g)] != oldZero[size_t(g)] || ws.channelAdd[size_t(g)] != oldAdd[size_t(g)])
        *marks[g - 1] = true;
    if (dataToSave(ws)) ws.savePending = true;
  }
  finish();
}

void Form6::Command2_Click(Form2& f) {
  // Cancelling drops both range-adjust flags. A later confirm then applies no start read-outs, and
  // the next remark is no longer held back.
  f.ws.rangeAdjustMode = false;
  f.ws.rangeAdjustMark = false;
  open = false;
  f.dialogs.close(DialogId::Form6);
}

void Form6::Command3_Click(Form2& f) {
  // Only an explicit Yes starts range adjustment.
  if (f.ask(kRangeAdjustQuestion, kTitleInfo, MsgIcon::None, false) != MsgAnswer::Yes) return;
  for (int i = 1; i <= 8; ++i) f.ws.rangeAdjustStartText[size_t(i)] = f.labels[text1(i)];
  notice = kRangeAdjustNotice;
  f.prompter.message(kRangeAdjustNotice, kTitleInfo, MsgIcon::Information);
  f.ws.rangeAdjustMode = true;
  f.ws.rangeAdjustMark = true;
}

}  // namespace vkt
