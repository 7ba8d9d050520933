// The parameter dialog's presets, load, preview and confirmation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "commands/filecommands.h"
#include "parameters/form11model.h"
#include "parameters/orm16model.h"
#include "parameters/presets.h"
#include "platform/systemfolder.h"
#include "records/opendatafile.h"
#include "records/settingsfile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// For each position, the code and the name must map both ways, and setCombo1 must fill boxes 13 to
// 30 with the preset row and lock them.
TEST(StandardPresets, TableOfCases) {
  struct Case {
    int position;
    int16_t code;
    const char* name;
    const char* row;  // boxes 13 .. 30 joined by blanks
  } cases[] = {
      {0, 15, "JT/T 738-2009", "60 30 1 0.10 5 5 5 15 15 15 5 5 5 15 15 15 30 30"},
      {1, 45, "福建自平衡 DBJ/T13-183-2014", "120 60 2 0.1 5 10 15 15 15 30 5 10 15 30 30 30 30 30"},
      {2, 50, "广东自平衡快速", "60 15 1 收敛 5 10 15 15 15 15 5 10 15 30 30 30 15 30"},
      {3, 51, "广东自平衡慢速", "90 60 2 0.10 5 10 15 15 15 30 5 10 15 30 30 30 30 30"},
      {4, 52, "广东自平衡抗拔", "90 60 2 0.10 5 10 15 15 15 30 5 10 15 30 30 30 30 30"},
      {5, 31, "河北自平衡 DB13(J)/T136-2012", "120 60 2 0.10 5 5 5 15 15 15 15 15 30 30 30 30 30 30"},
      {6, 61, "广西自平衡 DB45/T564-2009", "120 60 2 0.10 5 10 15 15 15 30 15 15 30 30 30 30 30 30"},
      {7, 82, "广西自平衡 DBJ/T 45-031-2016慢速", "120 60 2 0.10 5 10 15 15 15 30 15 15 30 30 30 30 30 30"},
      {8, 83, "广西自平衡 DBJ/T 45-031-2016快速", "60 60 1 收敛 5 10 15 15 15 15 5 10 15 30 30 30 15 30"},
      {9, 80, "JGJT 403-2017 ", "120 60 2 0.10 5 10 15 15 15 30 15 15 30 30 30 30 30 30"},
      {10, 84, "安徽省自平衡 DB34/T648-2006", "120 60 2 0.10 5 10 15 15 15 30 15 15 30 30 30 30 30 30"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(standardCodeAt(c.position), c.code);
    // Names are compared exactly, so the trailing blank in position 9's name is part of that name.
    EXPECT_EQ(standardName(c.position), QString::fromUtf8(c.name));
    EXPECT_EQ(standardPosition(c.code), c.position);
    // Through the dialog: the boxes get the preset and are locked, the code is set.
    Orm16Controls ctl;
    Orm16Env env;
    // Every box is filled with other text first, so a box that the preset skipped would still show
    // "typed" and fail the row check.
    for (auto& t : ctl.Text1) t = "typed";
    orm16::setCombo1(ctl, env, c.position);
    QStringList shown;
    for (int k = 13; k <= 30; ++k) {
      shown << ctl.Text1[size_t(k)];
      EXPECT_FALSE(ctl.Text1Enabled[size_t(k)]);
    }
    EXPECT_EQ(shown.join(' '), QString::fromUtf8(c.row)) << c.position;
    // setCombo1 also writes the position's code into the environment.
    EXPECT_EQ(env.standardCode, c.code);
  }
  // Code 0 maps to position 0, whose code is 15; a code outside the table, such as 3, gives no
  // position.
  EXPECT_EQ(standardPosition(0), 0);
  EXPECT_FALSE(standardPosition(3));
}

// Under the first standard the soil choice decides box 14: with Option 9 set, the preset's 30 is
// replaced by 60, and with neither option set the box keeps what was typed.
TEST(StandardPresets, SoilRuleOfTheFirstStandard) {
  Orm16Controls c;
  Orm16Env e;
  c.Option[8] = false;
  c.Option[9] = true;
  orm16::setCombo1(c, e, 0);
  EXPECT_EQ(c.Text1[14], "60");
  c.Option[9] = false;
  c.Text1[14] = "keep";
  orm16::setCombo1(c, e, 0);
  EXPECT_EQ(c.Text1[14], "keep");
  // The soil buttons act at once under the first standard only.
  orm16::selectOption(c, e, 8);
  // Option 8 writes 30 into box 14 and "0" into settings entry 52 and into the soil field; Option
  // 9 writes 60 and "1".
  EXPECT_EQ(c.Text1[14], "30");
  EXPECT_EQ(e.settings[52], "0");
  EXPECT_EQ(e.soilField.trimmed(), "0");
  orm16::selectOption(c, e, 9);
  EXPECT_EQ(c.Text1[14], "60");
  EXPECT_EQ(e.settings[52], "1");
  // Under position 3 the preset already puts 60 in box 14, and Option 8 then changes neither the
  // box nor entry 52.
  orm16::setCombo1(c, e, 3);
  orm16::selectOption(c, e, 8);
  EXPECT_EQ(c.Text1[14], "60");
  EXPECT_EQ(e.settings[52], "1");
}

TEST(StandardPresets, GaugeArrangement) {
  Orm16Controls c;
  Orm16Env e;
  // Finds the row a gauge box sits on by matching its top edge against the three row tops; a box
  // that matches none gives -1.
  const auto rowOf = [&](int box) {
    for (int r = 0; r < 3; ++r)
      if (c.Check1Top[size_t(box)] == Orm16Design::kRowTop[r]) return r;
    return -1;
  };
  orm16::setCombo1(c, e, 6);  // code 61: 1# 2# 3# / 4# 5# 6# / 7# 8#
  const int rows61[8] = {0, 0, 0, 1, 1, 1, 2, 2};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(rowOf(k), rows61[k]) << k;
  EXPECT_EQ(c.Check1Left[2], Orm16Design::kColumnLeft[2]);
  EXPECT_EQ(c.Check1Left[6], Orm16Design::kColumnLeft[0]);
  // Calling setCombo1 again with the same position must leave the columns where they were, not
  // shift them a second time.
  const auto again = c.Check1Left;
  orm16::setCombo1(c, e, 6);
  EXPECT_EQ(c.Check1Left, again);
  orm16::setCombo1(c, e, 0);  // back to the design: 1# 2# / 3# 4# / 5# to 8#
  const int rows[8] = {0, 0, 1, 1, 2, 2, 2, 2};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(rowOf(k), rows[k]) << k;
  EXPECT_EQ(c.Check1Left[7], Orm16Design::kColumnLeft[3]);
  // No position: no preset, the code stays, the boxes are still arranged.
  e.standardCode = 61;
  c.Text1[13] = "x";
  // Position -1 writes no preset and keeps code 61. Box 2 stays in the first row, which is the
  // layout of code 61 and not that of the design, so the layout follows the stored code.
  orm16::setCombo1(c, e, -1);
  EXPECT_EQ(c.Text1[13], "x");
  EXPECT_EQ(e.standardCode, 61);
  EXPECT_EQ(rowOf(2), 0);
}

class ParameterDialog : public ::testing::Test {
 protected:
  // Removing the settings file before and after each test makes every test start from fresh
  // settings and leaves no file behind.
  void SetUp() override { QFile::remove(systemFile(kSettingsFileName)); }
  void TearDown() override { QFile::remove(systemFile(kSettingsFileName)); }
  FormFixture x;
  Workspace& ws = x.ws;
  Form2& f = x.f;
};

TEST_F(ParameterDialog, PreviewOnFreshSettingsChangesNothing) {
  const auto before = ws.settings;
  ws.standardCode = 45;
  // orm16Preview builds the controls without writing settings, changing the code, opening the
  // dialog or granting rights.
  const Orm16Controls shown = orm16Preview(f);
  EXPECT_EQ(ws.settings, before);
  EXPECT_EQ(ws.standardCode, 45);
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::orm16));
  EXPECT_FALSE(ws.adminRights);
  // The dialog would show the factory values.
  EXPECT_EQ(orm16GaugeChecks(f), (std::array<int, 12>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(shown.Text1[0], "1.000");
}

TEST_F(ParameterDialog, FreshSettingsTakeTheFactoryPathAndShowIt) {
  // On fresh settings, loadOrm16 writes the factory defaults into ws.settings, opens the dialog
  // and returns its controls.
  Orm16Controls& c = loadOrm16(f);
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::orm16));
  for (int e : {46, 52, 53, 65}) EXPECT_EQ(ws.settings[size_t(e)], "0") << e;
  EXPECT_EQ(ws.settings[5], "10");
  EXPECT_EQ(ws.settings[29], "1");
  // Entry 65 is "0", and code 0 maps to position 0, so that position's code, 15, becomes the
  // standard code.
  EXPECT_EQ(ws.standardCode, 15);
  EXPECT_FALSE(ws.adminRights);  // no right as a side effect
  EXPECT_FALSE(ws.operatorRights);
  EXPECT_TRUE(ws.autoLoadControl);
  // The defaults just written are shown.
  EXPECT_EQ(c.Text1[0], "1.000");
  EXPECT_EQ(c.Text1[7], "1000");
  EXPECT_EQ(c.Check1[0], 1);
  EXPECT_EQ(c.Combo1ListIndex, 0);
  EXPECT_EQ(c.Text1[14], "30");
  EXPECT_FALSE(c.Text1Enabled[13]);
  EXPECT_TRUE(c.Option[7]);
  EXPECT_TRUE(c.Option[1]);
  EXPECT_EQ(c.Label4, QStringLiteral("当前控载值(kN)"));
  EXPECT_EQ(c.Combo2Text, QStringLiteral("2#串口"));  // the port of the repaired index 0
}

// The disabled serial-port box shows the port its stored index names, or nothing; the
// stored index stays as it was.
TEST_F(ParameterDialog, SerialPortBoxShowsTheStoredPort) {
  const struct {
    const char* stored;
    const char* after;  // settings entry 46 after the load
    int index;
    const char* shown;
  } cases[] = {
      {"0", "0", 0, "2#串口"}, {"x", "0", 0, "2#串口"}, {"", "0", 0, "2#串口"},
      {"2", "2", -1, ""},      {"-1", "-1", -1, ""},
  };
  for (const auto& c : cases) {
    // Each case resets the factory defaults and closes the dialog, so the load runs again from the
    // stored index.
    orm16::writeFactoryDefaults(ws.settings);
    ws.settings[46] = QString::fromLatin1(c.stored);
    x.dialogs.close(DialogId::orm16);
    const Orm16Controls& ctl = loadOrm16(f);
    // A stored "x" or an empty index is repaired to "0". "2" and "-1" are kept but select nothing
    // and show empty text.
    EXPECT_EQ(ws.settings[46], QString::fromLatin1(c.after)) << c.stored;
    EXPECT_EQ(ctl.Combo2ListIndex, c.index) << c.stored;
    EXPECT_EQ(ctl.Combo2Text, QString::fromUtf8(c.shown)) << c.stored;
    // The preview shows the same port text as the loaded dialog.
    EXPECT_EQ(orm16Preview(f).Combo2Text, QString::fromUtf8(c.shown)) << c.stored;
  }
}

TEST_F(ParameterDialog, CodeOutsideTheListKeepsStoredBoxesEditable) {
  orm16::writeFactoryDefaults(ws.settings);
  ws.settings[65] = "3";
  ws.settings[13] = "77";
  ws.settings[3] = "1.5";
  ws.settings[0] = "abc";
  ws.dataFilePath = x.path("a.zph");
  ws.testRecords[36].hdrText = "0";
  const Orm16Controls& c = loadOrm16(f);
  // Code 3 is not in the list, so nothing is selected and the stored code stays; box 13 shows the
  // stored 77 and stays editable.
  EXPECT_EQ(c.Combo1ListIndex, -1);
  EXPECT_EQ(ws.standardCode, 3);
  EXPECT_EQ(c.Text1[13], "77");
  EXPECT_TRUE(c.Text1Enabled[13]);
  // A numeric entry 3 is shown with two decimals, so 1.5 becomes "1.50", while the non-number in
  // entry 0 is shown as stored.
  EXPECT_EQ(c.Text1[3], "1.50");
  EXPECT_EQ(c.Text1[0], "abc");
  // With a data file open and header 36 holding "0", the dialog treats the test as a plate test:
  // option 2 is chosen, the area shows and the step caption reads kPa.
  EXPECT_FALSE(ws.pileTest);
  EXPECT_TRUE(c.Option[2]);
  EXPECT_TRUE(c.plateAreaVisible);
  EXPECT_EQ(c.Label5, QStringLiteral("单级加荷值(kPa)"));
}

TEST_F(ParameterDialog, RunningTestLocksKindAreaAndCoefficient) {
  orm16::writeFactoryDefaults(ws.settings);
  ws.testRunning = true;
  const Orm16Controls& c = loadOrm16(f);
  // A running test locks boxes 0 and 3 and Option1, while box 4 stays editable.
  EXPECT_FALSE(c.Text1Enabled[0]);
  EXPECT_FALSE(c.Text1Enabled[3]);
  EXPECT_FALSE(c.Option1Enabled);
  EXPECT_TRUE(c.Text1Enabled[4]);
}

TEST_F(ParameterDialog, ConfirmOnFreshSettingsWritesTheFile) {
  loadOrm16(f);
  // Confirming closes the dialog and writes ws.settings to the settings file, which
  // readSettingsFile then reads back.
  orm16::Command1_Click(f);
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::orm16));
  RecordState back;
  ASSERT_TRUE(readSettingsFile(back));
  EXPECT_EQ(back.settings[0], "1.000");
  EXPECT_EQ(back.settings[7], "1000");
  EXPECT_EQ(back.settings[13], "60");  // the preset of the first standard
  EXPECT_EQ(back.settings[16], "0.10");
  EXPECT_EQ(back.settings[65], "15");
  EXPECT_EQ(back.settings[44], "1");
  EXPECT_EQ(back.settings[47], "1");
  EXPECT_EQ(back.settings[52], "0");
  EXPECT_EQ(back.settings[53], "2");
  EXPECT_EQ(back.settings[46], "0");   // the list index reaches the file only at the next write
  EXPECT_EQ(ws.settings[46], "0");     // the box showed the stored port, index 0
  // The same confirmation sets the workspace's working values and header rows from the boxes, for
  // example a holding time of 60 and the self-balanced title.
  EXPECT_FLOAT_EQ(ws.calibrationCoefficient, 1);
  EXPECT_EQ(ws.holdingTime, 60);
  EXPECT_EQ(ws.testRecords[13].hdrText.trimmed(), QStringLiteral("自平衡试验"));
  EXPECT_EQ(ws.testRecords[69].hdrLongText.trimmed(), "15");
  EXPECT_EQ(ws.testRecords[16].hdrText.trimmed(), "5");
  EXPECT_EQ(ws.loadIntervals[6], 30);
  // The empty log shows that the confirmation asked the user nothing.
  EXPECT_TRUE(x.prompter.log.empty());
}

// The confirmation gives the self-balanced title only to a test without one; a stored
// title stays, in the header row and in the project dialog's title box.
TEST_F(ParameterDialog, ConfirmKeepsAStoredTitle) {
  ws.testRecords[13].hdrText = QStringLiteral("单桩竖向抗压静载试验");
  loadOrm16(f);
  orm16::Command1_Click(f);
  EXPECT_EQ(ws.testRecords[13].hdrText.trimmed(), QStringLiteral("单桩竖向抗压静载试验"));
  // loadForm11 shows the same title in its box 6.
  EXPECT_EQ(loadForm11(f).Text2[6], QStringLiteral("单桩竖向抗压静载试验"));
}

TEST_F(ParameterDialog, FastMethodThresholdIsStoredAsOne) {
  orm16::writeFactoryDefaults(ws.settings);
  loadOrm16(f);
  // selectStandard moves the dialog to position 2, code 50, whose threshold box holds text rather
  // than a number.
  orm16::selectStandard(f, 2);
  EXPECT_EQ(ws.standardCode, 50);
  EXPECT_EQ(f.orm16.Text1[16], QStringLiteral("收敛"));
  orm16::Command1_Click(f);
  // The text threshold is stored as 1 in entry 16, in header 16 and in the stable settlement.
  EXPECT_EQ(ws.settings[16], "1");
  EXPECT_EQ(ws.testRecords[16].hdrValue.trimmed(), "1");
  EXPECT_FLOAT_EQ(ws.stableSettlement, 1);
  EXPECT_EQ(ws.settings[49], "15");
}

TEST_F(ParameterDialog, PlateChoiceStillConfirmsAPileTest) {
  orm16::writeFactoryDefaults(ws.settings);
  ws.pileTest = false;
  loadOrm16(f);
  // Picking the plate button stores 0 in entry 44, yet the confirmation still sets up a pile test:
  // header 36 becomes 1, and header 1 and the project dialog get pile captions.
  orm16::selectOptionButton(f, 2);
  // Gauges 4# to 7# and 10# are cleared before confirming.
  f.orm16.Check1[4] = f.orm16.Check1[5] = f.orm16.Check1[6] = f.orm16.Check1[7] = 0;
  f.orm16.Check1[10] = 0;
  orm16::Command1_Click(f);
  EXPECT_EQ(ws.settings[44], "0");
  EXPECT_EQ(ws.testRecords[36].hdrText.trimmed(), "1");
  EXPECT_TRUE(ws.pileTest);
  EXPECT_EQ(ws.testRecords[1].hdrText.trimmed(), QStringLiteral("试桩编号"));
  EXPECT_EQ(f.form11.Text1[4], QStringLiteral("桩    长"));
  EXPECT_EQ(ws.infoTable[53].text.trimmed(), "0");
  EXPECT_EQ(ws.settings[39], "1");  // gauges 10# to 12# are not stored
}

TEST_F(ParameterDialog, ExitKeepsTheNewStandardCode) {
  orm16::writeFactoryDefaults(ws.settings);
  showOrm16(f);
  orm16::selectStandard(f, 6);
  // Command2 closes the dialog without writing: the chosen code stays in the workspace, but entry
  // 65 keeps the factory "0".
  orm16::Command2_Click(f);
  EXPECT_EQ(ws.standardCode, 61);
  EXPECT_EQ(ws.settings[65], "0");
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::orm16));
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

// The settings file's record of entry e: a 2-byte little-endian length and the text.
QByteArray settingsRecord(const QByteArray& file, int entry) {
  // Records have a fixed size, so entry e starts at e times that size; the first two bytes give
  // the text length, so "800" is stored as 03 00 followed by its three characters.
  const QByteArray r = file.mid(entry * kSettingsRecordSize, kSettingsRecordSize);
  const int n = uchar(r[0]) | (uchar(r[1]) << 8);
  return r.mid(2, n);
}

TEST_F(ParameterDialog, ConfirmOnAnOpenedExampleWritesItsValues) {
  orm16::writeFactoryDefaults(ws.settings);
  ws.settings[65] = "51";
  const QString path = x.path("self-balanced-SZ1.zph");
  // The example is copied into the fixture's folder, so the open works on the copy.
  ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath("self-balanced-SZ1.zph"), path));
  // The scripted prompter answers the open-file prompt with the copy's path.
  x.prompter.fileNames.push_back(path);
  form2::openFile_Click(f);
  ASSERT_GT(ws.readingCount, 0);
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::orm16));  // the open leaves it loaded, hidden
  // The soil value is read from the opened file's header 67 before confirming, so entry 52 can be
  // checked against it below.
  const QString soil = ws.testRecords[67].hdrLongText.trimmed();
  showOrm16(f);
  f.orm16.Text1[4] = "800";
  orm16::Command1_Click(f);
  const QByteArray file = FormFixture::readAll(systemFile(kSettingsFileName));
  // The settings file holds 89 fixed-size records.
  ASSERT_EQ(file.size(), 89 * kSettingsRecordSize);
  EXPECT_EQ(settingsRecord(file, 4), QByteArray("800"));
  EXPECT_EQ(settingsRecord(file, 65), QByteArray::number(ws.standardCode));
  EXPECT_EQ(settingsRecord(file, 51), QByteArray());  // idle: no file path
  // Entry 52 is "1" only when the file's soil header is "1"; otherwise it is "0".
  EXPECT_EQ(settingsRecord(file, 52), soil == "1" ? QByteArray("1") : QByteArray("0"));
  EXPECT_EQ(ws.testRecords[4].hdrValue.trimmed(), "800");
  // The typed 800 reaches entry 4, header 4 and the control load.
  EXPECT_EQ(ws.controlLoad, 800);
  EXPECT_TRUE(ws.savePending);  // an opened file with readings is saved later
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::Form14));
}

TEST_F(ParameterDialog, EmptyTableModeBuildsThePlannedTable) {
  orm16::writeFactoryDefaults(ws.settings);
  // In empty-table mode the confirmation builds a planned table up to the last step in box 5, then
  // leaves the mode.
  ws.emptyTableMode = true;
  ws.dataFilePath = x.path("new.zph");
  showOrm16(f);
  f.orm16.Text1[5] = "4";  // the last planned step
  orm16::Command1_Click(f);
  EXPECT_FALSE(ws.emptyTableMode);
  EXPECT_EQ(ws.emptyTableStepCount, 4);
  // More readings are created than the four planned steps.
  EXPECT_GT(ws.readingCount, 4);
  // The control load and entry 4 are both 0 here.
  EXPECT_EQ(ws.controlLoad, 0);
  EXPECT_EQ(ws.settings[4], "0");
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::orm16));
  EXPECT_EQ(ws.unloadIntervals[0], 5);  // from the dialog loaded again from settings
}

TEST_F(ParameterDialog, NewTestWithATargetOpensTheTestControl) {
  orm16::writeFactoryDefaults(ws.settings);
  // For a new test, a nonzero target in box 4 opens Form14 after confirming, and nothing is marked
  // for saving.
  ws.newTest = true;
  showOrm16(f);
  f.orm16.Text1[4] = "500";
  orm16::Command1_Click(f);
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form14));
  EXPECT_FALSE(ws.savePending);
}

}  // namespace
}  // namespace vkt
