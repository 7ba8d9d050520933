/*
 * Tests the conversion of box-load steps into equivalent top loads and settlements, the converted
 * table built from them, and the parameter dialog Form1. Each case builds a test with TestBuilder,
 * keeps the five parameters as text in header records 61 to 65, and then runs either
 * convertToTopLoad or convertStepPoint, or the table and dialog handlers through a FormModel. It
 * checks the points, the grid cells, the prompter's messages, the saved data file and the
 * settings. The worked numbers follow Q + (Q - W) / gamma for the load and s + (2Q + d) L / 2EA *
 * 1000 for the settlement.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "commands/conversioncommand.h"
#include "curves/convertedcurve.h"
#include "loadsteps/conversion.h"
#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "platform/vbconv.h"
#include "platform/systemfolder.h"
#include "records/settingsfile.h"
#include "support/formmodel.h"
#include "support/systemwords.h"

namespace vkt {
namespace {

using testing::TestBuilder;

// Writes the five texts, in argument order, into the header records 61 to 65, where the dialog and
// the conversion read them back.
void storeParameters(Workspace& ws, const char* l, const char* e, const char* a, const char* w, const char* g) {
  const char* texts[] = {l, e, a, w, g};
  for (int i = 0; i < 5; ++i) ws.testRecords[61 + i].hdrText = QString::fromLatin1(texts[i]);
}

// Steps of 1000 kN (5.00 mm), 0 kN at a middle step, and a last step of 0 kN (4.00 mm).
void buildConversionTest(Workspace& ws, float lastLoad = 0) {
  // Only the first gauge is selected, so each reading below gives one settlement value.
  ws.gaugeSelected = {1, 0, 0, 0, 0, 0, 0, 0};
  TestBuilder(ws)
      .step(1000).reading("08:00", {5.0f})
      .step(0).reading("09:00", {4.5f})
      .step(lastLoad).reading("10:00", {4.0f})
      .finish();
  rebuildListAndPoints(ws);
  // With Q = 1000, W = 100 and gamma = 0.8, d = (1000 - 100) / 0.8 = 1125, so the equivalent load
  // is 2125. The settlement is 5 + 3125 * 20 / 3e7 * 1000 = 7.08.
  storeParameters(ws, "20", "3E+07", "0.5", "100", "0.8");
}

TEST(Conversion, FormulaOnTheWorkedExample) {
  Workspace ws;
  buildConversionTest(ws);
  convertToTopLoad(ws);
  ASSERT_EQ(ws.convertedPoints.size(), 3u);
  const ConvertedPoint& p = ws.convertedPoints[0];
  EXPECT_EQ(*p.boxLoad, 1000);
  EXPECT_EQ(*p.equivalentLoad, 2125);
  EXPECT_EQ(format00(*p.equivalentSettlement), QStringLiteral("7.08"));
  // A load of 0 on a middle step is converted without W as well: no equivalent load.
  EXPECT_EQ(*ws.convertedPoints[1].equivalentLoad, 0);
  EXPECT_EQ(format00(*ws.convertedPoints[1].equivalentSettlement), QStringLiteral("4.50"));
  // The last step at load 0 is converted without W, and W itself stays.
  EXPECT_EQ(*ws.convertedPoints[2].equivalentLoad, 0);
  EXPECT_EQ(format00(*ws.convertedPoints[2].equivalentSettlement), QStringLiteral("4.00"));
  EXPECT_EQ(ws.upperPileWeight, 100);
  // The converted curve's load unit follows the new points.
  EXPECT_EQ(ws.maxConvertedLoad, 2125);
  // 425 is a fifth of the new maximum load, 2125.
  EXPECT_EQ(ws.convertedLoadScale, 425.f);
  // Switching conversionKind to 1 and converting again leaves the first point's equivalent load
  // unchanged.
  ws.conversionKind = 1;
  convertToTopLoad(ws);
  EXPECT_EQ(*ws.convertedPoints[0].equivalentLoad, 2125);
}

// A test that starts and ends at load 0 (two zero-load box steps): neither zero step
// becomes a negative equivalent load, in the conversion run nor in the converted table,
// whichever step the zero load lies at.
TEST(Conversion, EveryZeroLoadStepConvertsWithoutTheWeight) {
  FormModel x;
  Workspace& ws = x.ws;
  ws.gaugeSelected = {1, 0, 0, 0, 0, 0, 0, 0};
  TestBuilder(ws)
      .step(0).reading("08:00", {0.0f})
      .step(1000).reading("09:00", {5.0f})
      .step(2000).reading("10:00", {9.0f})
      .step(0).reading("11:00", {4.0f})
      .finish();
  rebuildListAndPoints(ws);
  // W = 994 and gamma = 1 give d = 6 at 1000 kN, so the load is 1006 and the settlement is 5 +
  // 2006 * 20 / 3e7 * 1000 = 6.34. At a zero load, the same formula would give d = -994.
  storeParameters(ws, "20", "3E+07", "0.5", "994", "1");
  convertToTopLoad(ws);
  ASSERT_EQ(ws.convertedPoints.size(), 4u);
  struct Expected {
    int step;
    float load;
    const char* settlement;
  };
  for (const Expected& e : {Expected{0, 0, "0.00"}, Expected{1, 1006, "6.34"}, Expected{3, 0, "4.00"}}) {
    const ConvertedPoint& p = ws.convertedPoints[size_t(e.step)];
    EXPECT_EQ(*p.equivalentLoad, e.load) << e.step;
    EXPECT_EQ(format00(*p.equivalentSettlement), QString::fromLatin1(e.settlement)) << e.step;
  }
  EXPECT_EQ(ws.upperPileWeight, 994);

  form2::menudata_Click(x.f);
  const Grid& g = x.f.fg2;
  // Data rows start at row 2, below the captions in row 1, so four points give six rows.
  ASSERT_EQ(g.rows(), 6);
  for (int r = 2; r < g.rows(); ++r) {
    const auto load = parseNumber(g.text(r, 1));
    ASSERT_TRUE(load.has_value()) << r;
    EXPECT_GE(*load, 0) << "row " << r << ": " << g.text(r, 1).toStdString();
  }
  QStringList first;
  for (int c = 0; c < 8; ++c) first << g.text(2, c);
  // The zero-load first step shows zeros in every load column and in both added settlements.
  EXPECT_EQ(first.join('|'), QStringLiteral("1|0.0|0.0|0.0|0.0|0.00|0.00|0.00"));
}

TEST(Conversion, HalvesGoToEven) {
  Workspace ws;
  ws.upperPileWeight = 0;
  ws.sideResistanceFactor = 1;
  ws.pileLength = ws.pileModulus = ws.pileSectionArea = 1;
  ws.sideResistanceFactor = 2;
  // Q = 10 and gamma = 2 here, so d = (10 - W) / 2. Rounding uses banker's rounding: 12.5 rounds
  // down to the even 12, and 13.5 rounds up to 14.
  ws.upperPileWeight = 5;  // d = 2.5: 12.5 goes to 12
  EXPECT_EQ(*convertStepPoint(ws, 10, 0).equivalentLoad, 12);
  ws.upperPileWeight = 3;  // d = 3.5: 13.5 goes to 14
  EXPECT_EQ(*convertStepPoint(ws, 10, 0).equivalentLoad, 14);
  EXPECT_EQ(format00(*convertStepPoint(ws, 10, 0).loadTerm), QStringLiteral("3.50"));
  // A zero factor yields no equivalent load at all, instead of a value from dividing by zero.
  ws.sideResistanceFactor = 0;
  EXPECT_FALSE(convertStepPoint(ws, 10, 0).equivalentLoad.has_value());
}

TEST(Conversion, DecimalHalvesStayHalves) {
  // Q = 406, W = 383.95, gamma = 0.7: d = 31.5 and Q + d = 437.5 exactly in decimals,
  // which goes to the even 438; in single precision the sum came out at 437.49997.
  Workspace ws;
  ws.pileLength = 20;
  ws.pileModulus = 3e7f;
  ws.pileSectionArea = 0.5f;
  ws.upperPileWeight = 383.95f;
  ws.sideResistanceFactor = 0.7f;
  const StepConversion c = convertStepPoint(ws, 406, 5);
  EXPECT_EQ(*c.equivalentLoad, 438);
  EXPECT_EQ(*c.loadTerm, 31.5f);
  // s + (2Q + d) L / 2EA * 1000 = 5 + 843.5 * 20 / 3e7 * 1000 = 5.562333...
  EXPECT_EQ(*c.equivalentSettlement, float(5.0 + 843.5 * 20.0 / 3e7 * 1000.0));
}

TEST(ConvertedTable, CellsOfTheWorkedExample) {
  FormModel x;
  buildConversionTest(x.ws);
  form2::menudata_Click(x.f);
  const Grid& g = x.f.fg2;
  ASSERT_EQ(g.cols(), 8);
  // Three points plus the two header rows.
  EXPECT_EQ(g.rows(), 5);
  QStringList caps, row;
  for (int c = 0; c < 8; ++c) caps << g.text(1, c);
  EXPECT_EQ(caps.join('|'), QStringLiteral("编号|加载值(kN)|Ql(kN)|Qu(kN)|(Qu-w)/r|S1(mm)|S2(mm)|总位移(mm)"));
  for (int c = 0; c < 8; ++c) row << g.text(2, c);
  // The columns are, in order: equivalent load 2125, box load 1000 twice, d = 1125, settlement
  // 5.00, the added 2.08, and the total 7.08.
  EXPECT_EQ(row.join('|'), QStringLiteral("1|2125.0|1000.0|1000.0|1125.0|5.00|2.08|7.08"));
  row.clear();
  for (int c = 0; c < 8; ++c) row << g.text(4, c);
  // The last step, at zero load, has d = 0 and no added settlement.
  EXPECT_EQ(row.join('|'), QStringLiteral("3|0.0|0.0|0.0|0.0|4.00|0.00|4.00"));
  EXPECT_EQ(g.colWidth(3), 1500);
  EXPECT_TRUE(g.mergeCol(2));
  EXPECT_FALSE(g.mergeCol(3));
  EXPECT_TRUE(x.prompter.texts().isEmpty());
}

TEST(ConvertedTable, RefusesMissingOrZeroParameters) {
  FormModel x;
  buildConversionTest(x.ws);
  convertToTopLoad(x.ws);
  // Record 64 holds the fourth parameter. A zero there refuses the table with a warning and leaves
  // the grid empty.
  x.ws.testRecords[64].hdrText = QStringLiteral("0");
  form2::menudata_Click(x.f);
  ASSERT_EQ(x.prompter.texts(), QStringList{QStringLiteral("请输入相关参数")});
  EXPECT_EQ(x.prompter.log[0].title, kTitleWarning);
  EXPECT_EQ(x.f.fg2.rows(), 0);

  // Another test without parameters never converts with the values read before.
  for (int r = 61; r <= 65; ++r) x.ws.testRecords[r].hdrText = QString();
  form2::menudata_Click(x.f);
  EXPECT_EQ(x.prompter.texts().size(), 2);
  // After the refusal with empty parameters, the first point has no equivalent load, so nothing
  // carries over from the parameters of the earlier conversion.
  EXPECT_FALSE(x.ws.convertedPoints[0].equivalentLoad.has_value());
  convertToTopLoad(x.ws);
  EXPECT_FALSE(x.ws.convertedPoints[0].equivalentLoad.has_value());
  // Even the box load is absent once the parameters are empty.
  EXPECT_FALSE(x.ws.convertedPoints[0].boxLoad.has_value());
}

TEST(Form1, OpeningShowsStoredValuesAndChangesNothing) {
  Workspace ws;
  storeParameters(ws, "0", "3E+07", "0.785398", "abc", "0.72");
  const Form1State s = form1Load(ws);
  EXPECT_EQ(s.boxes[0], QStringLiteral("0"));
  EXPECT_EQ(s.boxes[1], QStringLiteral("3E+07"));
  EXPECT_EQ(s.boxes[2], QStringLiteral("0.785398"));
  // The non-numeric "abc" is shown as an empty box, while the record keeps its text, as checked
  // below.
  EXPECT_EQ(s.boxes[3], QString());
  EXPECT_EQ(s.boxes[4], QStringLiteral("0.72"));
  EXPECT_TRUE(s.compression);
  EXPECT_EQ(ws.testRecords[61].hdrText.trimmed(), QStringLiteral("0"));
  EXPECT_EQ(ws.testRecords[64].hdrText.trimmed(), QStringLiteral("abc"));
}

TEST(Form1, ConfirmChecksInOrder) {
  FormModel x;
  Form1State s;
  s.boxes = {QStringLiteral("20"), QStringLiteral("3E+07"), QStringLiteral("0.5"), QString(), QStringLiteral("0.8")};
  // An empty box fails first.
  EXPECT_FALSE(form1Confirm(x.f, s));
  s.boxes[3] = QStringLiteral("  ");
  // A box holding only spaces fails with a different message from an empty box.
  EXPECT_FALSE(form1Confirm(x.f, s));
  s.boxes[3] = QStringLiteral("0");
  x.ws.upperPileWeight = 7;
  // A zero fails as well, and each of the three failures adds exactly one message, in the order
  // listed below.
  EXPECT_FALSE(form1Confirm(x.f, s));
  EXPECT_EQ(x.prompter.texts(), (QStringList{QStringLiteral("请输入相关参数！"), QStringLiteral("请输入数字！"),
                                             QStringLiteral("请输入相关参数")}));
  // Nothing is stored before all five pass.
  EXPECT_EQ(x.ws.upperPileWeight, 7);
  EXPECT_EQ(x.ws.pileLength, 0);
  // None of the failures left a message-box answer other than Ok.
  EXPECT_EQ(x.ws.lastMsgBoxAnswer, MsgAnswer::Ok);
}

TEST(Form1, ConfirmStoresSavesAndWritesSettings) {
  QTemporaryDir dir;
  FormModel x;
  TestBuilder(x.ws).step(100).reading("08:00", {1}).finish();
  x.ws.dataFilePath = dir.filePath(QStringLiteral("t.zph"));
  x.ws.dataModified = true;
  storeParameters(x.ws, "20", "3E+07", "0.785398", "100", "0.8");
  x.dialogs.show(DialogId::Form1, false);
  // Choosing the option sets conversionKind to 1. Clearing s.compression afterwards does not
  // change it back during the confirmation.
  form1OptionClicked(x.ws, true);
  EXPECT_EQ(x.ws.conversionKind, 1);
  Form1State s = form1Load(x.ws);
  s.compression = false;
  ASSERT_TRUE(form1Confirm(x.f, s));
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::Form1));
  EXPECT_EQ(x.ws.testRecords[62].hdrText.trimmed(), QStringLiteral("3E+07"));
  EXPECT_EQ(x.ws.testRecords[63].hdrText.trimmed(), QStringLiteral("0.785398"));
  // The fifth parameter is also written to entry 75 of the settings.
  EXPECT_EQ(x.ws.settings[75], QStringLiteral("0.8"));
  EXPECT_EQ(x.ws.pileModulus, 3e7f);
  EXPECT_EQ(x.ws.conversionKind, 1);
  // Confirming saves the modified data file to its path, which clears dataModified.
  EXPECT_FALSE(x.ws.dataModified);
  EXPECT_TRUE(QFile::exists(x.ws.dataFilePath));
  const auto last = form1LastInfo(x.ws);
  EXPECT_EQ(last[4], QStringLiteral("0.8"));
}

TEST(Form1, UnsavedConfirmationTellsTheUserAndKeepsTheDialog) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    // The empty path makes the confirmation open the save dialog; the prompter answers it with the
    // next entry of fileNames.
    QString path;    // data file; empty: the save dialog comes
    QString chosen;  // the name chosen in the save dialog; empty: cancelled
    QString told;    // the one message shown
  } cases[] = {
      {"cancelled", QString(), QString(), QStringLiteral("文件没有保存！")},
      {"failed", dir.filePath(QStringLiteral("no/such/t.zph")), QString(),
       QStringLiteral("文件保存失败！\n写文件失败 %1: %2").arg(dir.filePath("no/such/t.zph"), systemWords(ENOENT))},
      {"failed first save", QString(), dir.filePath(QStringLiteral("no/such/new.zph")),
       QStringLiteral("文件保存失败！\n写文件失败 %1: %2").arg(dir.filePath("no/such/new.zph"), systemWords(ENOENT))},
  };
  for (const Case& c : cases) {
    FormModel x;
    TestBuilder(x.ws).step(100).reading("08:00", {1}).finish();
    x.ws.currentFormat = 1;
    x.ws.dataFilePath = c.path;
    // With no name queued, the save dialog counts as cancelled.
    if (!c.chosen.isEmpty()) x.prompter.fileNames.push_back(c.chosen);
    x.ws.dataModified = true;
    x.dialogs.show(DialogId::Form1, false);
    Form1State s;
    s.boxes = {QStringLiteral("20"), QStringLiteral("3E+07"), QStringLiteral("0.5"), QStringLiteral("100"),
               QStringLiteral("0.8")};
    EXPECT_FALSE(form1Confirm(x.f, s)) << c.what;
    EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form1)) << c.what;
    EXPECT_TRUE(x.ws.dataModified) << c.what;
    // In each case the dialog stays open, the data stays unsaved, and exactly one message is
    // shown.
    EXPECT_EQ(x.prompter.texts(), QStringList{c.told}) << c.what;
  }
}

TEST(Form1, SettingsFileThatCannotBeWrittenIsReported) {
  QTemporaryDir dir;
  FormModel x;
  TestBuilder(x.ws).step(100).reading("08:00", {1}).finish();
  x.ws.currentFormat = 1;
  x.ws.dataFilePath = dir.filePath(QStringLiteral("t.zph"));
  x.ws.dataModified = true;
  x.dialogs.show(DialogId::Form1, false);
  // A folder in the settings file's place: the file cannot be written.
  ensureSystemFolder();
  const QString settings = systemFile(kSettingsFileName);
  QFile::remove(settings);
  // mkpath creates a folder at the settings file's path, so writing that file fails.
  ASSERT_TRUE(QDir().mkpath(settings));
  Form1State s;
  s.boxes = {QStringLiteral("20"), QStringLiteral("3E+07"), QStringLiteral("0.5"), QStringLiteral("100"),
             QStringLiteral("0.8")};
  const bool confirmed = form1Confirm(x.f, s);
  // The folder is removed before any assertion, so a failing assertion cannot leave it behind for
  // other tests.
  QDir(settings).removeRecursively();
  EXPECT_TRUE(confirmed);  // the data file holds the parameters
  EXPECT_FALSE(x.ws.dataModified);
  ASSERT_FALSE(x.prompter.texts().isEmpty());
  // The failure is reported after the data file has been saved, with the path and the reason in
  // the message.
  EXPECT_EQ(x.prompter.texts().back(),
            QStringLiteral("设置文件保存失败！\n写文件失败 %1: %2").arg(settings, QStringLiteral("不是普通文件")));
  EXPECT_EQ(x.ws.settings[75], QStringLiteral("0.8"));  // kept in memory
}

}  // namespace
}  // namespace vkt
