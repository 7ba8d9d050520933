// The curve panel's pointer events, the load-step value offset, the comparison with a
// second pile and the curve marks.
#include <gtest/gtest.h>

#include "curves/canvascalls.h"
#include "curves/curvecommands.h"
#include "curves/curvecompare.h"
#include "curves/curvemarks.h"
#include "curves/leveloffset.h"
#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "records/recordfile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

// Two steps of two readings: 100 kN (1, 1.2 mm) and 200 kN (2, 2.3 mm), gauges 1# to 4#.
void buildTwoSteps(Workspace& ws) {
  // Only gauges 1# to 4# are selected, so the 5 on gauges 5# to 8# of the first reading does not
  // reach the settlements.
  ws.gaugeSelected = {1, 1, 1, 1, 0, 0, 0, 0};
  TestBuilder(ws)
      .step(100)
      .reading("08:00", {1, 1, 1, 1, 5, 5, 5, 5}, 100)
      .reading("08:05", {1.2f, 1.2f, 1.2f, 1.2f}, 100)
      .step(200)
      .reading("08:10", {2, 2, 2, 2}, 200)
      .reading("08:15", {2.3f, 2.3f, 2.3f, 2.3f}, 200)
      .finish();
  rebuildListAndPoints(ws);
}

// ---------------------------------------------------------------- pointer events

TEST(PanelPointer, EventsChangeNothingWhileNoRefreshIsPending) {
  // The fixture pairs a form (x.f) with its workspace (x.ws); every handler below is driven
  // through them.
  FormFixture x;
  buildTwoSteps(x.ws);
  // View 3 is the data record table, which a pending refresh would rebuild; here no refresh is
  // pending, so all four pointer handlers must leave label, grid and canvas as they were.
  x.ws.gridView = 3;
  x.f.labels["Label1_0"] = QStringLiteral("before");
  form2::Picture1_MouseDown(x.f, 1, 0, 10, 10);
  form2::Picture1_MouseMove(x.f, 1, 0, 12, 10);
  form2::Picture1_MouseUp(x.f, 1, 0, 12, 10);
  form2::Picture1_DblClick(x.f);
  EXPECT_EQ(x.f.labels["Label1_0"], QStringLiteral("before"));
  // The grid keeps the row count of a default Grid, so the table was not rebuilt.
  EXPECT_EQ(x.f.fg2.rows(), Grid().rows());
  EXPECT_TRUE(x.f.Picture1.calls().isEmpty());
}

TEST(PanelPointer, PendingRefreshUpdatesTheHeaderLines) {
  FormFixture x;
  buildTwoSteps(x.ws);
  x.ws.gridView = 1;
  // Only a pending refresh makes the mouse-up handler act; it clears the flag once the header
  // lines are written.
  x.ws.pictureRefreshPending = true;
  // The dialog must be loaded because the header lines are built from its caption and value
  // fields.
  x.dialogs.load(DialogId::Form11);
  // Only the load and the refresh flag are asserted; x and y are passed as zero.
  const QString captions[5] = {"试桩名称", "试桩编号", "测试日期", "", "桩    长"};
  for (int k = 0; k < 5; ++k) {
    x.f.form11.Text1[size_t(k)] = captions[k];
    x.f.form11.Text2[size_t(k)] = QStringLiteral("v%1").arg(k);
  }
  x.f.labels["Label1_3"] = QStringLiteral("old");
  form2::Picture1_MouseUp(x.f, 1, 0, 0, 0);
  EXPECT_FALSE(x.ws.pictureRefreshPending);
  // Each header line is its caption, a full-width colon and its value, with the caption's inner
  // spaces kept.
  EXPECT_EQ(x.f.labels["Label1_0"], QStringLiteral("试桩名称：v0"));
  EXPECT_EQ(x.f.labels["Label1_4"], QStringLiteral("桩    长：v4"));
  EXPECT_EQ(x.f.labels["Label1_3"], QString());
  EXPECT_EQ(x.f.fg2.rows(), Grid().rows());  // the load-settlement view is not rebuilt

  // With the data record table shown the table is rebuilt; without a data file or with
  // the panel closed nothing happens and the request stays.
  x.ws.gridView = 3;
  x.ws.pictureRefreshPending = true;
  form2::Picture1_MouseUp(x.f, 1, 0, 0, 0);
  // The rebuilt table has two rows more than readingCount, 8 for the readingCount of 6 that this
  // build gives.
  EXPECT_EQ(x.f.fg2.rows(), x.ws.readingCount + 2);
  x.ws.pictureRefreshPending = true;
  // A closed panel makes mouse-up do nothing, so the request is still pending afterwards.
  x.ws.curvePanelClosed = true;
  form2::Picture1_MouseUp(x.f, 1, 0, 0, 0);
  EXPECT_TRUE(x.ws.pictureRefreshPending);
}

// ---------------------------------------------------------------- value offset

struct OffsetCase {
  const char* name;
  // Chooses the field that carries the step: offsetStepIndexQs in whole-step mode, offsetStepIndex
  // for one reading.
  bool wholeStep;
  // std::nullopt means no step is chosen, the "start values" cases.
  std::optional<double> step;
  // Picks the reading inside the step by its minutes; used only in one-reading mode.
  int16_t minutes;
  float amount;
  std::array<float, 4> settlements;  // list rows 0 .. 3 afterwards
};

TEST(LevelOffset, ListCorrections) {
  // Traced on list rows 1.234, 1.2, 2.345, 2.3: with no step, whole-step mode rounds row 0 to 1.23
  // and one-reading mode zeroes it; whole step 1 with 0.5 gives 2.845 and 2.8, shown as 2.85 and
  // 2.8; one reading at 5 minutes replaces row 3 by 0.456, kept as 0.46. Minutes no row carries
  // and steps out of range or not whole leave every row unchanged.
  const OffsetCase cases[] = {
      {"start values, whole step", true, std::nullopt, 0, 0, {1.23f, 1.2f, 2.345f, 2.3f}},
      {"second step, whole step", true, 1, 0, 0.5f, {1.234f, 1.2f, 2.85f, 2.8f}},
      {"start values, one reading", false, std::nullopt, 0, 0, {0, 1.2f, 2.345f, 2.3f}},
      {"one reading replaced by the amount", false, 1, 5, 0.456f, {1.234f, 1.2f, 2.345f, 0.46f}},
      {"minutes no row carries", false, 1, 7, 0.5f, {1.234f, 1.2f, 2.345f, 2.3f}},
      {"step beyond the last", true, 5, 0, 0.5f, {1.234f, 1.2f, 2.345f, 2.3f}},
      {"negative step", true, -1, 0, 0.5f, {1.234f, 1.2f, 2.345f, 2.3f}},
      {"step not a whole number", true, 0.5, 0, 0.5f, {1.234f, 1.2f, 2.345f, 2.3f}},
  };
  for (const OffsetCase& c : cases) {
    FormFixture x;
    buildTwoSteps(x.ws);
    // Three decimals make the two-decimal rounding of a changed row visible.
    x.ws.testRecords[0].settlement = 1.234f;
    x.ws.testRecords[2].settlement = 2.345f;
    // Whole-step mode through the s-lgQ curve (the Q-s redraw would rebuild the list).
    x.ws.qsCurveShown = false;
    x.ws.slgCurveShown = false;
    x.ws.slgqCurveShown = c.wholeStep;
    (c.wholeStep ? x.ws.offsetStepIndexQs : x.ws.offsetStepIndex) = c.step;
    x.ws.offsetMinutes = c.minutes;
    x.ws.offsetValue = c.amount;
    // 7 is never a value the recompute leaves, so finding 50 afterwards proves the recompute ran.
    x.ws.loadScale = 7;
    form2::offsetLevelValues(x.f);
    for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(x.ws.testRecords[r].settlement, c.settlements[size_t(r)]) << c.name << r;
    // The data counts as modified even in the cases where no row changed.
    EXPECT_TRUE(x.ws.dataModified) << c.name;
    EXPECT_EQ(x.ws.loadScale, 50) << c.name << ": the recompute ran";
  }
}

TEST(LevelOffset, UnreadableMinutesEndWithoutRecompute) {
  FormFixture x;
  buildTwoSteps(x.ws);
  // An unreadable minutes value stops the offset before the recompute: the data is still marked
  // modified, but loadScale keeps its 7.
  x.ws.testRecords[0].lsMinutes = "x";
  x.ws.loadScale = 7;
  form2::offsetLevelValues(x.f);
  EXPECT_TRUE(x.ws.dataModified);
  EXPECT_EQ(x.ws.loadScale, 7);
}

TEST(LevelOffset, RebuildCorrectsTheGauges) {
  // Whole step 0: both readings of the first step; a negative result becomes 0.
  FormFixture x;
  buildTwoSteps(x.ws);
  // -0.05 + 0.02 = -0.03, which the rebuild clamps to 0.
  x.ws.testRecords[1].gauge[0] = -0.05f;
  x.ws.slgqCurveShown = true;
  x.ws.qsCurveShown = false;
  x.ws.offsetValue = 0.02f;
  form2::offsetLevelValuesRebuild(x.f);
  auto& t = x.ws.testRecords;
  EXPECT_EQ(t[1].gauge[0], 0);
  EXPECT_FLOAT_EQ(t[1].gauge[1], 1.02f);
  // The second reading of step 0 was 1.2 mm, so 1.2 + 0.02 = 1.22.
  EXPECT_FLOAT_EQ(t[2].gauge[3], 1.22f);
  EXPECT_EQ(t[1].gauge[4], 5);  // gauges 5# to 8# never change
  // Row 4 is the first reading of step 1, outside whole step 0, so it keeps its 2.
  EXPECT_FLOAT_EQ(t[4].gauge[0], 2);
  // The list is rebuilt from the corrected readings.
  EXPECT_FLOAT_EQ(t[1].settlement, 1.22f);

  // One reading: the 5-minute row of step 1 stands for reading row 5.
  FormFixture y;
  buildTwoSteps(y.ws);
  y.ws.qsCurveShown = false;
  // offsetStepIndex and offsetMinutes choose a single reading, as in the one-reading cases above.
  y.ws.offsetStepIndex = 1;
  y.ws.offsetMinutes = 5;
  y.ws.offsetValue = 0.1f;
  form2::offsetLevelValuesRebuild(y.f);
  // The 08:15 reading of 2.3 plus 0.1.
  EXPECT_FLOAT_EQ(y.ws.testRecords[5].gauge[2], 2.4f);
  EXPECT_FLOAT_EQ(y.ws.testRecords[4].gauge[2], 2);
  EXPECT_FLOAT_EQ(y.ws.testRecords[3].settlement, 2.4f);
}

// ---------------------------------------------------------------- comparison

// Writes a data file of `count` records whose reading times are "08:00".
QString writeComparisonFile(FormFixture& x, const QString& name, int count) {
  // A separate workspace is used so that writing the file leaves the fixture's records untouched.
  auto other = std::make_unique<Workspace>();
  resetRecordTable(other->testRecords);
  // Each row's load equals its index, so a record read back shows which row it was written from.
  for (int r = 0; r <= kLastRow; ++r) {
    other->testRecords[r].readTime = "08:00";
    other->testRecords[r].load = float(r);
  }
  const QString path = x.path(name);
  // Counts up to kTableRows go through writeDataRecords; larger files are written as raw bytes,
  // repeating row kLastRow for every record past it.
  if (count <= kTableRows) {
    EXPECT_TRUE(writeDataRecords(other->testRecords, path, 0, count - 1));
  } else {
    QByteArray bytes(qsizetype(count) * DataRecord::kFileSize, '\0');
    for (int r = 0; r < count; ++r) other->testRecords[std::min(r, kLastRow)].toBytes(bytes.data() + r * DataRecord::kFileSize);
    FormFixture::writeAll(path, bytes);
  }
  return path;
}

TEST(CurveCompare, ReadsTheSecondPileAndRedrawsTheCurrentOne) {
  struct Case {
    int records, endRow;
  } cases[] = {{100, 100}, {10, 10}, {4000, 3300}};
  for (const Case& c : cases) {
    FormFixture x;
    buildTwoSteps(x.ws);
    // The prompter answers the open dialog with this path.
    x.prompter.fileNames.push_back(writeComparisonFile(x, QStringLiteral("pile.zph"), c.records));
    form2::sba_Click(x.f);
    const auto& b = x.ws.bufferRecords;
    EXPECT_TRUE(b[0].readTime.is("08:00")) << c.records;
    EXPECT_TRUE(b[c.endRow - 1].readTime.is("08:00")) << c.records;
    EXPECT_EQ(b[c.endRow - 1].load, float(std::min(c.endRow - 1, kLastRow))) << c.records;
    EXPECT_TRUE(b[c.endRow].readTime.is(kListEnd)) << c.records;
    EXPECT_TRUE(b[c.endRow].rawTime.is(kListEnd)) << c.records;
    EXPECT_TRUE(b[c.endRow].lsMinutes.is(kLsListEnd)) << c.records;
    // With 10 records, row 40 also holds the end marker and an empty header text, so rows past the
    // file are cleared as well.
    if (c.records == 10) {
      EXPECT_TRUE(b[40].readTime.is(kListEnd));
      EXPECT_TRUE(b[40].hdrLongText.trimmed().isEmpty());
    }
    // The current test is unchanged and its Q-s curve is redrawn.
    EXPECT_EQ(x.ws.readingCount, 6);
    EXPECT_TRUE(x.ws.testRecords[4].readTime.is("08:10"));
    EXPECT_TRUE(x.ws.qsCurveShown);
    EXPECT_TRUE(testing::printed(x.f.Picture1, QStringLiteral("Q-s 曲线")));
    ASSERT_EQ(x.prompter.log.size(), 1u);
    // The file dialog is asked once, with this filter string in its title and the second filter
    // chosen.
    EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("All files(*.*)|*.*|pxn| *.pxn"));
    EXPECT_EQ(x.prompter.log[0].filterIndex, 2);
  }
}

TEST(CurveCompare, CancelRefusalAndUnreadableFile) {
  FormFixture x;
  x.ws.bufferRecords[0].readTime = "07:00";
  // No file name is queued, so the dialog is cancelled and neither the buffer nor the canvas
  // changes.
  form2::sba_Click(x.f);  // cancelled
  EXPECT_TRUE(x.ws.bufferRecords[0].readTime.is("07:00"));
  EXPECT_TRUE(x.f.Picture1.calls().isEmpty());

  // With both compare flags set, a confirmation comes before the file dialog; the prompter answers
  // No, so the log holds only the cancelled dialog and this question.
  x.ws.compareFlag1 = x.ws.compareFlag2 = true;
  form2::sba_Click(x.f);  // answered No
  ASSERT_EQ(x.prompter.log.size(), 2u);
  EXPECT_EQ(x.prompter.log[1].text, QStringLiteral("已经打开三棵桩数据，继续打开文件覆盖上次打开的数据？"));
  EXPECT_EQ(x.prompter.log[1].title, QStringLiteral("系统提示！"));
  EXPECT_EQ(x.ws.lastMsgBoxAnswer, MsgAnswer::No);

  // With one flag cleared no question is asked, and a path that does not exist produces the error
  // message while the buffer keeps "07:00".
  x.ws.compareFlag1 = false;
  x.prompter.fileNames.push_back(x.path(QStringLiteral("missing.zph")));
  form2::sba_Click(x.f);
  EXPECT_EQ(x.prompter.texts().last(), QStringLiteral("文件无法打开！"));
  EXPECT_TRUE(x.ws.bufferRecords[0].readTime.is("07:00"));
}

// ---------------------------------------------------------------- curve marks

// Downward step points as a recompute leaves them.
void setDownwardCurve(Workspace& ws, std::vector<std::pair<float, float>> points) {
  // A path is set because the look-ups fail when no data file is set, as the last check of the
  // next test shows.
  ws.dataFilePath = QStringLiteral("/nonexistent/test.zph");
  ws.downwardStepPoints.assign(points.size(), StepPoint{});
  for (size_t k = 0; k < points.size(); ++k) {
    ws.downwardStepPoints[k].load = points[k].first;
    ws.downwardStepPoints[k].cumulativeSettlement = points[k].second;
  }
  // The look-ups take lastStepIndex as the index of the last point.
  ws.lastStepIndex = int(points.size()) - 1;
}

TEST(CurveMarks, LookUpsOnTheDownwardCurve) {
  struct Case {
    float settlement;
    std::optional<int32_t> load;
  } bySettlement[] = {{1, 100}, {1.5f, 150}, {2, 200}, {1.9f, 190}, {10, std::nullopt}, {0.5f, std::nullopt}};
  for (const Case& c : bySettlement) {
    Workspace ws;
    setDownwardCurve(ws, {{100, 1}, {200, 2}, {100, 1.8f}});
    // -7 shows that a failed look-up leaves the mark's load as it was.
    ws.markLoad = -7;
    ws.markSettlement = c.settlement;
    EXPECT_EQ(findLoadAtSettlement(ws), c.load.has_value()) << c.settlement;
    EXPECT_EQ(ws.markLoad, c.load.value_or(-7)) << c.settlement;
  }
  struct LoadCase {
    int32_t load;
    std::optional<float> settlement;
  } byLoad[] = {{100, 1.8f}, {150, 1.5f}, {200, 2}, {50, std::nullopt}, {300, std::nullopt}};
  for (const LoadCase& c : byLoad) {
    Workspace ws;
    setDownwardCurve(ws, {{100, 1}, {200, 2}, {100, 1.8f}});
    ws.markSettlement = -7;
    ws.markLoad = c.load;
    EXPECT_EQ(findSettlementAtLoad(ws), c.settlement.has_value()) << c.load;
    EXPECT_FLOAT_EQ(ws.markSettlement, c.settlement.value_or(-7)) << c.load;
  }
  Workspace none;
  none.markSettlement = 1;
  EXPECT_FALSE(findLoadAtSettlement(none));  // no data file: no curve to look on
}

TEST(CurveMarks, LoadRepairsTheRowsAndPlacesAWaitingMark) {
  FormFixture x;
  auto& t = x.ws.testRecords;
  // Marks use rows 50 to 61, row 50 + k feeding field k, in triples of load, displacement and
  // text; an unreadable load becomes "0" in both the field and the row.
  t[50].hdrLongText = "abc";
  t[51].hdrLongText = " 1.5 ";
  t[52].hdrLongText = "  pile top  ";
  t[53].hdrLongText = "300";
  Form15Fields f = form15Load(x.ws);
  EXPECT_EQ(f.text[0], QStringLiteral("0"));
  EXPECT_EQ(t[50].hdrLongText.trimmed(), QStringLiteral("0"));
  EXPECT_EQ(f.text[1], QStringLiteral("1.5"));
  EXPECT_EQ(f.text[2], QStringLiteral("pile top"));
  // Blank number rows open as "0", while blank text rows stay empty.
  EXPECT_EQ(f.text[4], QStringLiteral("0"));  // blank row 54
  EXPECT_EQ(f.text[5], QString());             // text rows are left alone
  EXPECT_EQ(f.firstTabField, -1);

  x.ws.pendingMarkFlag = true;
  x.ws.pendingMarkLoad = 2.5;
  x.ws.pendingMarkSettlement = 1.234f;
  // Marks 1 and 2 now have loads 100 and 300, so the waiting mark goes to mark 3; loading it
  // clears the flag.
  t[50].hdrLongText = "100";
  f = form15Load(x.ws);
  EXPECT_FALSE(x.ws.pendingMarkFlag);
  EXPECT_EQ(f.text[6], QStringLiteral("2"));  // mark 3, the first free slot
  EXPECT_EQ(f.text[7], QStringLiteral("1.23"));
  // Field 8 is the text field of the mark just placed.
  EXPECT_EQ(f.firstTabField, 8);
}

TEST(CurveMarks, ConfirmPlacesStoresAndRedraws) {
  FormFixture x;
  buildTwoSteps(x.ws);
  // Displacement 1 lies halfway between 0.5 and 1.5, so load 3; load 2.5 is looked up as 2 and
  // gives 0.5, shown as "0.50".
  setDownwardCurve(x.ws, {{2, 0.5f}, {4, 1.5f}, {100, 2}});
  MarkFields fields = {"0",   "1", "half way",  // displacement only: the load 3
                       "2.5", "0", "",          // load only, looked up as 2
                       "0",   "9", "beyond",    // nothing at 9 mm: kept as typed
                       "5",   "6", QString(70, u'x')};
  form15Confirm(x.f, fields, false);
  EXPECT_EQ(fields[0], QStringLiteral("3"));
  EXPECT_EQ(fields[4], QStringLiteral("0.50"));
  EXPECT_EQ(fields[3], QStringLiteral("2.5"));
  EXPECT_EQ(fields[6], QStringLiteral("0"));
  auto& t = x.ws.testRecords;
  EXPECT_EQ(t[50].hdrLongText.trimmed(), QStringLiteral("3"));
  EXPECT_EQ(t[52].hdrLongText.trimmed(), QStringLiteral("half way"));
  EXPECT_EQ(t[54].hdrLongText.trimmed(), QStringLiteral("0.50"));
  EXPECT_EQ(t[56].hdrLongText.trimmed(), QStringLiteral("0"));
  // Text longer than 60 characters is cut to 60 in the row.
  EXPECT_EQ(t[61].hdrLongText.str(), QString(60, u'x'));
  EXPECT_TRUE(x.ws.dataModified);
  EXPECT_TRUE(testing::printed(x.f.Picture1, QStringLiteral("Q-s 曲线")));

  // Clearing: every row empty, the next opening shows 0, 0 and an empty text.
  form15Confirm(x.f, fields, true);
  for (int r = 50; r <= 61; ++r) EXPECT_TRUE(t[r].hdrLongText.trimmed().isEmpty()) << r;
  const Form15Fields opened = form15Load(x.ws);
  EXPECT_EQ(opened.text[0], QStringLiteral("0"));
  EXPECT_EQ(opened.text[1], QStringLiteral("0"));
  EXPECT_EQ(opened.text[2], QString());
}

TEST(CurveMarks, ClearFields) {
  MarkFields fields = {"1", "2", "a", "3", "4", "b", "5", "6", "c", "7", "8", "d"};
  // Load and displacement fields become "0" and text fields become empty.
  form15ClearFields(fields);
  for (int j = 0; j < kMarkFields; ++j) EXPECT_EQ(fields[size_t(j)], j % 3 == 2 ? QString() : QStringLiteral("0"));
}

}  // namespace
}  // namespace vkt
