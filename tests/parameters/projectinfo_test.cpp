// The project dialog: load, "上次信息", confirmation with the coefficient, the instrument
// data snapshot and the lookup.
#include <gtest/gtest.h>

#include <QFile>

#include "parameters/form11model.h"
#include "parameters/orm16model.h"
#include "platform/systemfolder.h"
#include "workspace/infofile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

class ProjectDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile::remove(systemFile(kInfoFileName));
    ws.today = [] { return QDate(2026, 5, 12); };
  }
  void TearDown() override { QFile::remove(systemFile(kInfoFileName)); }
  FormFixture x;
  Workspace& ws = x.ws;
  Form2& f = x.f;

  // A new test with an oil-pressure sensor: 2 mV/V, 60 MPa, range 60, 3000 kN, 2 jacks.
  Form11Controls& newOilTest() {
    ws.newTest = true;
    Form11Controls& c = loadForm11(f);
    c.Option1 = true;
    c.Option2 = false;
    c.Text2[11] = "2";
    c.Text2[7] = "60";
    c.Text2[10] = "60";
    c.Text2[8] = "3000";
    c.Text2[12] = "2";
    return c;
  }
};

TEST_F(ProjectDialog, LoadClearsOnlyTheUnsetPlaceholder) {
  auto& t = ws.testRecords;
  t[8].hdrText = "0";
  t[55].hdrText = "0.50";  // a pile-top elevation
  t[56].hdrText = "05-12";
  t[57].hdrText = " 0 ";
  t[10].hdrLongText = "0";
  t[12].hdrLongText = "x";
  t[1].hdrText = QStringLiteral("试点编号");
  const Form11Controls& c = loadForm11(f);
  EXPECT_TRUE(c.Text2[1].isEmpty());
  EXPECT_TRUE(t[8].hdrText.trimmed().isEmpty());
  EXPECT_EQ(c.Text2[17], "0.50");
  EXPECT_EQ(c.Text2[18], "05-12");
  EXPECT_TRUE(c.Text2[19].isEmpty());
  EXPECT_TRUE(c.Text2[10].isEmpty());
  EXPECT_EQ(t[12].hdrLongText.trimmed(), "0");
  EXPECT_TRUE(c.Option2);
  EXPECT_EQ(c.sensitivityLabel, QStringLiteral("测力传感器系数 "));
  EXPECT_EQ(c.Text1[1], QStringLiteral("试桩编号"));  // pile captions whatever the rows hold
  EXPECT_EQ(c.Text2[6], QStringLiteral("自平衡试验"));
  EXPECT_EQ(c.Text2[2], QStringLiteral("2026-05-12"));  // today's date
  EXPECT_FALSE(c.Command2Enabled);
}

// The load gives the self-balanced title only to a test without one: a stored title (a
// top-loaded or plate test's own) stays in header row 13, shows in the title box and is
// stored again by the confirmation. The placeholder "0" counts as no title.
TEST_F(ProjectDialog, LoadKeepsAStoredTitle) {
  struct Case {
    const char* stored;
    const char* title;
  };
  for (const Case& k : {Case{"单桩竖向抗压静载试验", "单桩竖向抗压静载试验"}, Case{"浅层平板载荷试验", "浅层平板载荷试验"},
                        Case{"自平衡试验", "自平衡试验"}, Case{"", "自平衡试验"}, Case{"   ", "自平衡试验"},
                        Case{"0", "自平衡试验"}}) {
    FormFixture y;  // a dialog not yet loaded for each case
    auto& t = y.ws.testRecords;
    t[13].hdrText = QString::fromUtf8(k.stored);
    const QString title = QString::fromUtf8(k.title);
    Form11Controls& c = loadForm11(y.f);
    EXPECT_EQ(t[13].hdrText.trimmed(), title) << k.stored;
    EXPECT_EQ(c.Text2[6], title) << k.stored;
    form11::Command1_Click(y.f);
    EXPECT_EQ(t[13].hdrText.trimmed(), title) << k.stored;
  }
}

TEST_F(ProjectDialog, OilPressureCoefficientOfANewTest) {
  newOilTest();
  x.prompter.answers.clear();
  ASSERT_TRUE(form11::Command1_Click(f));
  EXPECT_EQ(ws.settings[0], "0.4");
  EXPECT_FLOAT_EQ(ws.calibrationCoefficient, 0.4f);
  EXPECT_EQ(ws.testRecords[0].hdrValue.trimmed(), "0.4");
  ASSERT_FALSE(x.prompter.log.empty());
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("本次测试系数为 0.400"));
  // The parameter dialog opens with the coefficient locked.
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::orm16));
  EXPECT_EQ(f.orm16.Text1[0], "0.400");
  EXPECT_FALSE(f.orm16.Text1Enabled[0]);
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::Form11));
  // The info file holds the last information.
  PrintState back;
  ASSERT_TRUE(readInfoFile(back));
  EXPECT_EQ(back.infoTable[14].name.trimmed(), "60");
  EXPECT_EQ(back.infoTable[19].text.trimmed(), "1");
}

TEST_F(ProjectDialog, BadOilPressureEntriesKeepTheWindowOpen) {
  for (const char* bad : {"0", "abc", ""}) {
    Form11Controls& c = newOilTest();
    c.Text2[10] = bad;
    x.prompter.log.clear();
    EXPECT_FALSE(form11::Command1_Click(f)) << bad;
    ASSERT_EQ(x.prompter.log.size(), 1u);
    EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("数据输入错误！请重新输入"));
    EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form11));
    EXPECT_EQ(ws.testRecords[10].hdrLongText.trimmed(), QString::fromUtf8(bad));  // already stored
  }
}

TEST_F(ProjectDialog, ForceSensorCoefficient) {
  ws.newTest = true;
  Form11Controls& c = loadForm11(f);
  c.Option1 = false;
  c.Option2 = true;
  c.Text2[11] = "1.5";
  c.Text2[12] = "2";
  ASSERT_TRUE(form11::Command1_Click(f));
  EXPECT_EQ(ws.settings[0], "0.750");
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("本次测试系数为 0.750"));
  // Not a number: no coefficient, no message, the confirmation goes on.
  ws.settings[0] = "keep";
  Form11Controls& d = loadForm11(f);
  d.Option1 = false;
  d.Option2 = true;
  d.Text2[11] = "x";
  x.prompter.log.clear();
  EXPECT_TRUE(form11::Command1_Click(f));
  EXPECT_EQ(ws.settings[0], "keep");
  EXPECT_TRUE(x.prompter.log.empty());
}

TEST_F(ProjectDialog, InstrumentDataSnapshotOnce) {
  auto& t = ws.testRecords;
  t[7].hdrText = "gg";
  Form11Controls& c = loadForm11(f);
  EXPECT_TRUE(c.Command2Enabled);
  c.Text2[5] = "J1";
  c.Text2[1] = "P7";
  c.Text2[9] = QStringLiteral("传感器编号很长的一段文字超过二十个字符的说明");
  c.Option1 = true;
  c.Option2 = false;
  x.prompter.answers = {MsgAnswer::No};
  EXPECT_FALSE(form11::Command1_Click(f));
  EXPECT_EQ(t[7].hdrText.trimmed(), "gg");
  x.prompter.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(form11::Command1_Click(f));
  EXPECT_EQ(t[7].hdrText.trimmed(), "7K2B");
  EXPECT_EQ(t[3].hdrSnapshot.trimmed(), "J1");
  EXPECT_EQ(t[2].hdrSnapshot.trimmed(), "P7");
  EXPECT_EQ(t[9].hdrSnapshot.trimmed(), "1");
  EXPECT_EQ(t[6].hdrSnapshot.str(), c.Text2[9].left(20));
  EXPECT_TRUE(ws.dataModified);
}

TEST_F(ProjectDialog, LastInformationAndLabels) {
  ws.newTest = true;
  ws.infoTable[1].name = QStringLiteral("试桩编号");
  ws.infoTable[3].name = "";
  ws.infoTable[7].text = "  pile A";
  ws.infoTable[8].name = "P-1";
  ws.infoTable[19].text = "x";
  ws.infoTable[25].name = "0.50";
  Form11Controls& c = loadForm11(f);
  form11::Command2_Click(f);
  EXPECT_EQ(c.Text2[0], "pile A");
  EXPECT_EQ(c.Text2[1], "P-1");
  EXPECT_EQ(ws.infoTable[19].text.trimmed(), "1");
  EXPECT_TRUE(c.Option1);
  EXPECT_EQ(c.rangeLabel, QStringLiteral("传感器量程(MPa)"));
  EXPECT_EQ(c.Text2[17], "0.50");
  c.Option1 = false;
  c.Option2 = true;  // force sensor: no numbers given, no coefficient
  ws.newTest = false;
  ASSERT_TRUE(form11::Command1_Click(f));
  EXPECT_TRUE(f.labels["Label1_3"].isEmpty());
  EXPECT_EQ(f.labels["Label1_1"], QStringLiteral("试桩编号：P-1"));
}

TEST_F(ProjectDialog, ConfirmRunsTheLookup) {
  JackCalibration& g = ws.jackTable[2];
  g.jackNumber = "J1";
  g.sensorNumber = "S1";
  g.sensorSensitivity = 2;
  g.standardForce = {0, 100, 200, 300, 400, 500};
  g.measuredValue = {0, 1, 2, 3, 4, 5};
  Form11Controls& c = loadForm11(f);
  c.Text2[5] = " J1";
  c.Text2[9] = "S1 ";
  ASSERT_TRUE(form11::Command1_Click(f));
  EXPECT_EQ(ws.calibrationValid, 1);
  EXPECT_EQ(ws.currentJack, 2);
}

}  // namespace
}  // namespace vkt
