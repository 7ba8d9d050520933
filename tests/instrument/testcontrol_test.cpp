/*
 * Exercises the test-control dialogs Form14 and Form6 as plain models, then as the Qt widgets
 * Form14Dialog and Form6Dialog built over them. Form14's Form_Load derives which of Command1 to
 * Command8 are enabled from testRunning and controlState. Its Command*_Click handlers start the
 * test, move the load target, take a manual reading or end the test, asking questions through the
 * fixture's scripted prompter. Form6 edits each channel's sign, added value and zero: Form_Load
 * fills its boxes from the workspace, and Command1_Click writes them back into the channel arrays
 * and into header rows of testRecords.
 */
#include <gtest/gtest.h>

#include "instrument/livetestfixture.h"
#include "instrument/testcontrol.h"
#include "instrument/ui/testcontroldialogs.h"
#include "parameters/orm16model.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace vkt {
namespace {

TEST(Form14Enabling, ByRunStateAndControlState) {
  struct Case {
    bool running;
    uint8_t state;
    const char* enabled;  // Command1..8
  };
  // Read from Command1: an idle test enables 1, 2 and 8, and a running test in state 0 enables
  // only 8. States 2 and 5 enable 6, and state 6 enables 7 in its place; all three also enable 3
  // to 5 and 8.
  const Case cases[] = {{false, 0, "11000001"}, {true, 0, "00000001"}, {true, 2, "00111101"},
                        {true, 6, "00111011"}, {true, 5, "00111101"}};
  for (const Case& c : cases) {
    Workspace ws;
    ws.testRunning = c.running;
    ws.controlState = c.state;
    Form14 d;
    d.Form_Load(ws);
    QString got;
    // Command is indexed from 1, so slot 0 is left out of the string.
    for (int i = 1; i <= 8; ++i) got += d.Command[size_t(i)] ? '1' : '0';
    EXPECT_EQ(got, c.enabled) << c.running << " " << int(c.state);
  }
}

TEST(Form14Actions, StartNextStepsAndQuestions) {
  LiveTestFixture fx;
  fx.ws.testRunning = false;
  fx.ws.newTest = true;
  fx.ws.interruptedMark = true;
  Form14 d;
  // Command2 starts a new test: testRunning goes on, newTest and interruptedMark go off, and no
  // question is asked.
  d.Command2_Click(fx.f);
  EXPECT_TRUE(fx.ws.testRunning);
  EXPECT_FALSE(fx.ws.newTest);
  EXPECT_FALSE(fx.ws.interruptedMark);
  EXPECT_TRUE(fx.prompter.texts().isEmpty());
  // 卸载下一级: two steps lower, not below 0; No changes nothing.
  fx.ws.controlLoad = 300;
  // No answer is queued, so the warning, which defaults to No, is declined and the load stays at
  // 300.
  d.Command7_Click(fx.f);
  EXPECT_EQ(fx.ws.controlLoad, 300);
  EXPECT_EQ(fx.prompter.log.back().title, kTitleWarning);
  EXPECT_TRUE(fx.prompter.log.back().defaultNo);
  fx.prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
  // Answered Yes, 300 drops by 200 to 100, controlState becomes 5 and unloadAlarmTicks 28.
  d.Command7_Click(fx.f);
  EXPECT_EQ(fx.ws.controlLoad, 100);
  EXPECT_EQ(fx.ws.controlState, 5);
  EXPECT_EQ(fx.ws.unloadAlarmTicks, 28);
  fx.ws.controlLoad = 150;
  // 150 less 200 stops at 0 instead of going negative.
  d.Command7_Click(fx.f);
  EXPECT_EQ(fx.ws.controlLoad, 0);
  d.Command6_Click(fx.f);
  EXPECT_EQ(fx.ws.controlState, 4);
}

TEST(Form14Actions, ManualRecordNeedsAFileAndReadings) {
  LiveTestFixture fx;
  fx.ws.controlState = 4;
  Form14 d;
  fx.ws.newTest = true;
  fx.startedStep(100);
  // While newTest is set, Command5 adds nothing to the two rows startedStep left; once it is
  // cleared, Command5 adds one.
  d.Command5_Click(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 2);
  fx.ws.newTest = false;
  d.Command5_Click(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 3);
}

TEST(Form14Actions, EndTestResetsPersistsAndQuits) {
  LiveTestFixture fx;
  bool ended = false;
  fx.f.endProcess = [&] { ended = true; };
  fx.ws.controlState = 2;
  fx.ws.channelZero[3] = 1.5f;
  fx.ws.settings[51] = fx.ws.dataFilePath;
  Form14 d;
  // Without a Yes queued, the end question is declined and nothing changes.
  d.Command3_Click(fx.f);
  EXPECT_FALSE(ended);
  EXPECT_EQ(fx.ws.controlState, 2);
  fx.prompter.answers = {MsgAnswer::Yes};
  d.Command3_Click(fx.f);
  EXPECT_TRUE(ended);
  EXPECT_EQ(fx.ws.controlState, 0);
  EXPECT_FALSE(fx.ws.testRunning);
  // For channels 0 to 12, rows 33+c are reset to "0" and rows 59+c, where Form6 writes the signs,
  // to "1".
  for (int c = 0; c <= 12; ++c) {
    EXPECT_EQ(fx.ws.testRecords[33 + c].hdrValue.trimmed(), "0");
    EXPECT_EQ(fx.ws.testRecords[59 + c].hdrValue.trimmed(), "1");
  }
  EXPECT_EQ(fx.ws.channelZero[3], 0);
  EXPECT_TRUE(fx.ws.settings[51].isEmpty());
  EXPECT_EQ(fx.prompter.texts().first(), kEndTestQuestion);
}

struct Form6Fixture : LiveTestFixture {
  Form6 d;
  Form6Fixture() {
    // The zero boxes take these raw values: channel c takes rawChannelValues[c - 1] and channel 0
    // takes rawLoadValue.
    ws.rawChannelValues = {1.2345f, 2.5f, 3.25f, 4, 5, 6, 7, 8};
    ws.rawLoadValue = 1234;
    for (int i = 1; i <= 8; ++i) f.labels[QStringLiteral("Text1_%1").arg(i)] = "1.00";
    f.labels["Text1_14"] = "500";
    d.Form_Load(f);
  }
};

TEST(Form6Settings, NothingTypedRewritesSignsAndRows) {
  Form6Fixture fx;
  fx.ws.channelSign[2] = -1;
  fx.d.Form_Load(fx.f);
  // Form_Load ticks Check2 for a channel whose sign is -1.
  EXPECT_TRUE(fx.d.Check2[2]);
  fx.d.Command1_Click(fx.f);
  EXPECT_EQ(fx.ws.channelSign[2], -1);
  EXPECT_EQ(fx.ws.testRecords[61].hdrValue.trimmed(), "-1");
  EXPECT_EQ(fx.ws.testRecords[33].hdrValue.trimmed(), "0");
  EXPECT_EQ(fx.ws.channelZero[1], 0);
}

TEST(Form6Settings, ReverseWithATypedValueAndZeroBoxes) {
  Form6Fixture fx;
  fx.d.Check2[3] = true;
  fx.d.Text2[3] = "10";
  fx.d.Check1[1] = true;
  fx.d.Check1[0] = true;
  fx.ws.channelAdd[5] = 1.5f;
  fx.d.Check1[5] = true;
  // Channel 3, reversed with 10 typed, gets sign -1 and added value -10, and its zero becomes
  // rawChannelValues[2], 3.25; channel 1 takes 1.2345 and channel 0 takes the raw load 1234.
  fx.d.Command1_Click(fx.f);
  EXPECT_EQ(fx.ws.channelSign[3], -1);
  EXPECT_EQ(fx.ws.channelAdd[3], -10);
  EXPECT_EQ(fx.ws.channelZero[3], 3.25f);
  EXPECT_FLOAT_EQ(fx.ws.channelZero[1], 1.235f);  // rounded to 3 decimals
  EXPECT_EQ(fx.ws.channelZero[0], 1234);
  EXPECT_EQ(fx.ws.channelZero[5], 5);
  EXPECT_EQ(fx.ws.channelAdd[5], 1.5f);  // the added value stays
  EXPECT_EQ(fx.ws.testRecords[49].hdrValue.trimmed(), "-10");
}

TEST(Form6Settings, UnselectedGaugeKeepsItsZero) {
  Form6Fixture fx;
  fx.d.Check1[2] = true;
  fx.d.Command1_Click(fx.f);
  EXPECT_FALSE(fx.f.dialogs.isOpen(DialogId::orm16));  // read from the model, not loaded
  Form6Fixture chosen;
  // orm16's Check1[1] governs channel 2, which keeps its zero of 0 even with its box ticked here.
  loadOrm16(chosen.f).Check1[1] = 0;  // gauge 2# not chosen in the parameter dialog
  chosen.d.Check1[2] = true;
  chosen.d.Command1_Click(chosen.f);
  EXPECT_EQ(chosen.ws.channelZero[2], 0);
}

TEST(Form6Settings, RangeAdjustmentContinuesFromTheShownValue) {
  Form6Fixture fx;
  fx.f.labels["Text1_1"] = "12.34";
  fx.prompter.answers = {MsgAnswer::Yes};
  fx.d.Command3_Click(fx.f);
  EXPECT_TRUE(fx.ws.rangeAdjustMode);
  EXPECT_TRUE(fx.ws.rangeAdjustMark);
  fx.ws.rawChannelValues[0] = 0.8f;
  fx.f.labels["Text1_1"] = "0.80";
  // The adjustment keeps the shown 12.34 as the added value and the new raw 0.8 as the zero; the
  // mode ends, while the mark stays set for the next remark.
  fx.d.Command1_Click(fx.f);
  EXPECT_FLOAT_EQ(fx.ws.channelZero[1], 0.8f);
  EXPECT_FLOAT_EQ(fx.ws.channelAdd[1], 12.34f);
  EXPECT_FALSE(fx.ws.rangeAdjustMode);
  EXPECT_TRUE(fx.ws.rangeAdjustMark);
}

TEST(Form6Settings, RunningTestDisablesZeroBoxesAndMarksResets) {
  Form6Fixture fx;
  fx.ws.testRunning = true;
  fx.ws.controlState = 2;
  fx.d.Form_Load(fx.f);
  EXPECT_FALSE(fx.d.zeroBoxesEnabled);
  fx.d.Text2[2] = "5";
  // With the zero boxes disabled, a value typed for channel 2 still sets gaugeReset2 and no other
  // gauge reset.
  fx.d.Command1_Click(fx.f);
  EXPECT_TRUE(fx.ws.gaugeReset2);
  EXPECT_FALSE(fx.ws.gaugeReset1);
}

TEST(TestControlDialogs, ButtonsFollowTheModel) {
  LiveTestFixture fx;
  fx.ws.testRunning = false;
  Form14Dialog d14(fx.f);
  EXPECT_TRUE(d14.command(1)->isEnabled());
  EXPECT_TRUE(d14.command(2)->isEnabled());
  EXPECT_FALSE(d14.command(3)->isEnabled());
  EXPECT_EQ(d14.command(8)->text(), "退  出");
  fx.ws.testRunning = true;
  Form6Dialog d6(fx.f);
  // In a running test the dialog disables the zero box and Check3 but leaves the value box
  // enabled.
  EXPECT_FALSE(d6.check1(1)->isEnabled());
  EXPECT_FALSE(d6.check3()->isEnabled());
  EXPECT_TRUE(d6.text2(1)->isEnabled());
}

}  // namespace
}  // namespace vkt
