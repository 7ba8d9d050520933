// The Edit menu's row, step and gauge commands on the data record table and the
// one-value and append commands on the load-settlement table.
#include <gtest/gtest.h>

#include "commands/filecommands.h"
#include "editing/editcommands.h"
#include "editing/editfixture.h"
#include "editing/lsedit.h"
#include "mainwindow/commanddispatch.h"
#include "records/opendatafile.h"
#include "records/savedatafile.h"

#include <QDir>
#include <QFile>

namespace vkt {
namespace {

using testing::EditFixture;
using testing::rowsOf;

const QString kAskRowStep = QStringLiteral("删除本行将要删除本级数据，确认要删除吗？");
const QString kAskStep = QStringLiteral("确定要删除本级数据吗?");

const std::vector<QString> kTwoSteps =
    rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:30", "08:35"});

// --- Guards shared by the record-table commands ---

using Command = void (*)(Form2&);
struct GuardCase {
  const char* name;
  Command cmd;
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class RecordCommandGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(RecordCommandGuards, OtherViewsChangeNothing) {
  EditFixture x(kTwoSteps);
  const auto before = x.records();
  form2::hzcjB_Click(x.f, 1024);  // gridView 1
  x.at(4);
  x.prompter.answers.assign(3, MsgAnswer::Yes);
  GetParam().cmd(x.f);
  EXPECT_EQ(x.records(), before);
  EXPECT_FALSE(x.ws.dataModified);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_EQ(x.ws.gridRow, 4);  // the cursor is still taken

  form2::MenuAssemble_Click(x.f, 1024);  // gridView 2
  GetParam().cmd(x.f);
  EXPECT_EQ(x.records(), before);
  EXPECT_FALSE(x.ws.dataModified);
}

TEST_P(RecordCommandGuards, ConvertedTableWithGridView3ChangesNothing) {
  EditFixture x(kTwoSteps);
  const auto before = x.records();
  // The converted data table is shown in the same grid without changing gridView.
  x.g().clear();
  x.g().setCols(8);
  x.g().setRows(6);
  x.g().setEditable(0);
  ASSERT_EQ(x.ws.gridView, 3);
  x.at(3);
  x.prompter.answers.assign(3, MsgAnswer::Yes);
  GetParam().cmd(x.f);
  EXPECT_EQ(x.records(), before);
  EXPECT_FALSE(x.ws.dataModified);
  EXPECT_EQ(x.g().rows(), 6);
}

TEST_P(RecordCommandGuards, PlaceholderRowsAreNotReadings) {
  FormFixture x;
  testing::TestBuilder(x.ws).finish();  // no reading
  x.ws.testRecords[0].readTime = kListEnd;
  form2::souDat_Click(x.f, 1024);
  ASSERT_GT(x.f.fg2.rows(), 20);  // numbered placeholder rows
  x.f.fg2.setCurrentCell(5, 1);
  x.prompter.answers.assign(3, MsgAnswer::Yes);
  GetParam().cmd(x.f);
  EXPECT_EQ(x.ws.readingCount, 0);
  EXPECT_TRUE(x.ws.testRecords[0].readTime.is(kListEnd));
  EXPECT_FALSE(x.ws.dataModified);
}

TEST_P(RecordCommandGuards, CaptionRowChangesNothing) {
  EditFixture x(kTwoSteps);
  const auto before = x.records();
  x.at(1);
  x.prompter.answers.assign(3, MsgAnswer::Yes);
  GetParam().cmd(x.f);
  EXPECT_EQ(x.records(), before);
  EXPECT_FALSE(x.ws.dataModified);
}

INSTANTIATE_TEST_SUITE_P(Commands, RecordCommandGuards,
                         ::testing::Values(GuardCase{"DeleteLine", form2::MenuEditDeleteLine_Click},
                                           GuardCase{"InsertLine", form2::MenuEditInsertLine_Click},
                                           GuardCase{"DeleteStep", form2::delGr_Click},
                                           GuardCase{"InsertStep", form2::inserGr_Click}),
                         [](const auto& i) { return std::string(i.param.name); });

// --- Delete the current row ---

TEST(DeleteLine, LastReadingGoesWithoutQuestion) {
  EditFixture x(kTwoSteps);
  x.at(8);
  form2::MenuEditDeleteLine_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_EQ(x.records(), rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:30"}));
  EXPECT_EQ(x.ws.readingCount, 6);
  EXPECT_TRUE(x.ws.testRecords[6].readTime.is(kListEnd));
  EXPECT_TRUE(x.ws.dataModified);
  EXPECT_EQ(x.g().row(), 7);  // the table became shorter: the last row
  EXPECT_EQ(x.g().text(7, 2), QStringLiteral("08:30"));
  EXPECT_EQ(x.ws.loadSettlementRowCount, 4);  // the list followed
}

TEST(DeleteLine, LastHeaderAsksFirst) {
  EditFixture x(rowsOf({"h100", "08:00", "h200"}));
  x.at(4);
  x.ws.lastMsgBoxAnswer = MsgAnswer::Ok;
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::MenuEditDeleteLine_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, kAskRowStep);
  EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("提示"));
  EXPECT_EQ(x.prompter.log[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(x.prompter.log[0].defaultNo);
  EXPECT_EQ(x.records(), rowsOf({"h100", "08:00"}));
  EXPECT_EQ(x.ws.lastMsgBoxAnswer, MsgAnswer::Ok);  // the answer is kept locally
}

struct NoCase {
  const char* name;
  int row;
  Command cmd;
};
void PrintTo(const NoCase& c, std::ostream* os) { *os << c.name; }

class AnswerNo : public ::testing::TestWithParam<NoCase> {};

// Answering No to a delete question changes nothing and does not mark the data.
TEST_P(AnswerNo, ChangesNothing) {
  EditFixture x(rowsOf({"h100", "08:00", "08:05", "h200", "08:30", "h300"}));
  const auto before = x.records();
  x.g().setTopRow(3);
  x.at(GetParam().row);
  x.prompter.answers.push_back(MsgAnswer::No);
  GetParam().cmd(x.f);
  EXPECT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.records(), before);
  EXPECT_EQ(x.g().rows(), 8);
  EXPECT_FALSE(x.ws.dataModified);
}

INSTANTIATE_TEST_SUITE_P(Questions, AnswerNo,
                         ::testing::Values(NoCase{"LastHeader", 7, form2::MenuEditDeleteLine_Click},
                                           NoCase{"FirstHeader", 2, form2::MenuEditDeleteLine_Click},
                                           NoCase{"MiddleHeader", 5, form2::MenuEditDeleteLine_Click},
                                           NoCase{"StepByFirstHeader", 2, form2::delGr_Click},
                                           NoCase{"StepByReading", 6, form2::delGr_Click}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(DeleteLine, FirstReadingOfFirstStepMovesNoOtherTime) {
  EditFixture x(rowsOf({"h100", "08:00", "08:07", "08:20", "h200", "09:00"}));
  x.at(3);
  form2::MenuEditDeleteLine_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_EQ(x.records(), rowsOf({"h100", "08:07", "08:20", "h200", "09:00"}));
}

TEST(DeleteLine, FirstStepHeaderTakesTheStep) {
  EditFixture x(kTwoSteps);
  x.at(2);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::MenuEditDeleteLine_Click(x.f);
  EXPECT_EQ(x.records(), rowsOf({"h200", "08:30", "08:35"}));
  EXPECT_EQ(x.g().text(2, 0), QStringLiteral("1"));
}

TEST(DeleteLine, OnlyStepEmptiesTheTable) {
  EditFixture x(rowsOf({"h100", "08:00", "08:05"}));
  x.at(2);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::MenuEditDeleteLine_Click(x.f);
  EXPECT_EQ(x.ws.readingCount, 0);
  EXPECT_EQ(x.ws.loadSettlementRowCount, 0);
  EXPECT_TRUE(x.ws.dataModified);
  EXPECT_EQ(recordTableReadingRows(x.f), 0);  // the rebuilt table shows placeholder rows
}

TEST(DeleteLine, CursorAndTopRowComeBack) {
  std::vector<QString> rows{"h100"};
  for (int i = 0; i < 30; ++i) rows.push_back(QStringLiteral("08:%1").arg(i, 2, 10, QLatin1Char('0')));
  EditFixture x(rows);
  x.g().setTopRow(9);
  x.at(12);
  form2::MenuEditDeleteLine_Click(x.f);
  EXPECT_EQ(x.ws.readingCount, 30);
  EXPECT_EQ(x.g().topRow(), 9);
  EXPECT_EQ(x.g().row(), 12);
}

TEST(DeleteLine, RawListDoesNotFollow) {
  EditFixture x(kTwoSteps);
  x.ws.testRecords[0].rawTime = QStringLiteral("07:59");  // one raw row
  x.ws.testRecords[1].rawTime = kListEnd;
  x.ws.rawReadingCount = 1;
  x.at(4);
  form2::MenuEditDeleteLine_Click(x.f);
  EXPECT_EQ(x.ws.rawReadingCount, 1);
  EXPECT_EQ(x.ws.testRecords[0].rawTime.str(), QStringLiteral("07:59"));
  EXPECT_TRUE(x.ws.testRecords[1].rawTime.is(kListEnd));
}

// --- Insert a row ---

TEST(InsertLine, CopiesTheReadingWithItsGauges) {
  EditFixture x(kTwoSteps);
  x.ws.gaugeSelected[2] = 0;  // gauge 3# not in use: "--" in the new row
  x.at(4);                    // 08:05, gauges 2.1 .. 2.8
  form2::MenuEditInsertLine_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_EQ(x.ws.readingCount, 8);
  const DataRecord& copy = x.ws.testRecords[3];
  EXPECT_EQ(copy.readTime.str(), QStringLiteral("08:15"));
  EXPECT_EQ(copy.load, 100);
  EXPECT_FLOAT_EQ(copy.gauge[0], 2.1f);
  EXPECT_FLOAT_EQ(copy.gauge[1], 2.2f);
  EXPECT_FLOAT_EQ(copy.gauge[2], 2.3f);  // "--" keeps the original's value
  EXPECT_FLOAT_EQ(copy.gauge[3], 2.4f);
  EXPECT_FLOAT_EQ(copy.gauge[4], 2.5f);
  EXPECT_EQ(x.g().row(), 4);  // the cursor stays on its row
  EXPECT_TRUE(x.ws.dataModified);
}

// Marks every value of record k of the reading list as its own: a load with a decimal
// (the table shows it whole) and the values the standard layout does not show: the oil
// pressure, gauge 8# (not in use: "--"), gauge 12# and gauges 9# to 11#.
void markEveryValue(EditFixture& x) {
  x.ws.settings[29 + 7] = QStringLiteral("0");
  for (int k = 0; k < x.ws.readingCount; ++k) {
    DataRecord& r = x.ws.testRecords[k];
    r.load += 0.1f * float(k + 1);
    r.oilPressure = 30.0f + float(k);
    r.gauge[7] = 800.0f + float(k);
    r.gauge12 = 1200.0f + float(k);
    r.downDisp = 900.0f + float(k);
    r.upDisp = 1000.0f + float(k);
    r.topDisp = 1100.0f + float(k);
  }
  form2::souDat_Click(x.f, 1024);
}

std::vector<DataRecord> readingList(const EditFixture& x) {
  return {x.ws.testRecords.data(), x.ws.testRecords.data() + x.ws.readingCount};
}

// Record k holds the values that record from[k] of `before` held, with load `newLoad` in
// the records [newFirst, newEnd) of a new step. Gauges 9# to 11# are checked behind the
// load-settlement list, which writes its means over them.
void expectValuesFrom(const EditFixture& x, const std::vector<DataRecord>& before, const std::vector<int>& from,
                      int newFirst, int newEnd, float newLoad, const std::string& what) {
  ASSERT_EQ(x.ws.readingCount, int(from.size())) << what;
  for (int k = 0; k < x.ws.readingCount; ++k) {
    const DataRecord& r = x.ws.testRecords[k];
    const DataRecord& o = before[size_t(from[size_t(k)])];
    const bool inNewStep = k >= newFirst && k < newEnd;
    EXPECT_EQ(r.load, inNewStep ? newLoad : o.load) << what << " record " << k;
    EXPECT_EQ(r.oilPressure, o.oilPressure) << what << " record " << k;
    EXPECT_EQ(r.gauge[7], o.gauge[7]) << what << " record " << k;
    EXPECT_EQ(r.gauge12, o.gauge12) << what << " record " << k;
    if (k < x.ws.loadSettlementRowCount) continue;
    EXPECT_EQ(r.downDisp, o.downDisp) << what << " record " << k;
    EXPECT_EQ(r.upDisp, o.upDisp) << what << " record " << k;
    EXPECT_EQ(r.topDisp, o.topDisp) << what << " record " << k;
  }
}

// Row and step inserts and deletes move rows: each row keeps every stored value of the
// record it came from (a copied row those of its original), shown or not, never a
// neighbour's, and its load is not rounded to the whole number the table shows; only a
// load the command writes anew (the new step's) is stored as shown.
TEST(RowCommands, RowsKeepEveryStoredValueTheyCameFrom) {
  struct Case {
    const char* name;
    Command cmd;
    int row;
    bool yes;               // the question is answered Yes
    std::vector<int> from;  // per record the record it came from
    int newFirst = -1, newEnd = -1;  // the records of a new step, load 150
  };
  const Case cases[] = {
      {"insert a row", form2::MenuEditInsertLine_Click, 4, false, {0, 1, 2, 2, 3, 4, 5, 6}},
      {"delete a row", form2::MenuEditDeleteLine_Click, 4, false, {0, 1, 3, 4, 5, 6}},
      {"delete the first step", form2::delGr_Click, 2, true, {4, 5, 6}},
      {"insert a step", form2::inserGr_Click, 4, false, {0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6}, 4, 8},
  };
  for (const Case& c : cases) {
    EditFixture x(kTwoSteps);
    markEveryValue(x);
    const auto before = readingList(x);
    x.at(c.row);
    if (c.yes) x.prompter.answers.push_back(MsgAnswer::Yes);
    c.cmd(x.f);
    expectValuesFrom(x, before, c.from, c.newFirst, c.newEnd, 150, c.name);
  }
}

// On a test whose table hides the oil pressure and gauge 8#: a row inserted at row 3, a
// reading deleted and a step inserted, one after the other. Every reading keeps its own
// oil pressure, gauge 8#, gauge 12# and gauges 9# to 11#, and every step header its own
// values, the new step's header those of the header it copies.
TEST(RowCommands, ASequenceOfEditsMovesNoValueToANeighbour) {
  EditFixture x(rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:30", "08:35", "h300", "08:50", "08:55"}));
  markEveryValue(x);

  x.at(3);  // 08:00: its copy follows it
  auto before = readingList(x);
  form2::MenuEditInsertLine_Click(x.f);
  expectValuesFrom(x, before, {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, -1, -1, 0, "insert at row 3");

  x.at(6);  // 08:15, a reading inside the first step
  before = readingList(x);
  form2::MenuEditDeleteLine_Click(x.f);
  expectValuesFrom(x, before, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10}, -1, -1, 0, "delete");

  x.at(8);  // 08:35: the 200 kN step is copied behind itself with 250 kN
  before = readingList(x);
  form2::inserGr_Click(x.f);
  expectValuesFrom(x, before, {0, 1, 2, 3, 4, 5, 6, 4, 5, 6, 7, 8, 9}, 7, 10, 250, "step insert");
  for (int k : {0, 4, 7, 10}) EXPECT_TRUE(x.ws.testRecords[k].readTime.is(kStepHeader)) << k;
}

// A copy of a reading whose gauges lie on a half at the second decimal shows the texts of
// its original and stores the original's values, in every layout.
TEST(InsertLine, CopyOfHalvesShowsAndStoresTheOriginal) {
  for (const auto& [code, kind] : {std::pair<int16_t, int>{45, 2}, {45, 3}, {61, 3}}) {
    EditFixture x(kTwoSteps, code, kind);
    const std::array<float, 4> halves{2.345f, 0.125f, -2.345f, 1.135f};
    for (int g = 0; g < 4; ++g) x.ws.testRecords[2].gauge[size_t(g)] = halves[size_t(g)];
    form2::souDat_Click(x.f, 1024);
    const RecordTableColumns c = recordTableColumns(editLayout(x.f));
    QStringList shown;
    for (int g = 0; g < 4; ++g) shown << x.g().text(4, c.gaugeCol[size_t(g)]);
    x.at(4);
    form2::MenuEditInsertLine_Click(x.f);
    for (int g = 0; g < 4; ++g) {
      EXPECT_EQ(x.ws.testRecords[2].gauge[size_t(g)], halves[size_t(g)]) << code << "/" << kind << " gauge " << g;
      EXPECT_EQ(x.ws.testRecords[3].gauge[size_t(g)], halves[size_t(g)]) << code << "/" << kind << " gauge " << g;
      EXPECT_EQ(x.g().text(5, c.gaugeCol[size_t(g)]), shown[g]) << code << "/" << kind << " gauge " << g;
    }
  }
}

TEST(InsertLine, FullListRefusesBeforeTouchingTheGrid) {
  std::vector<QString> rows{"h100"};
  for (int i = 1; i < 3300; ++i) rows.push_back(QStringLiteral("08:00"));
  EditFixture x(rows);
  ASSERT_EQ(x.ws.readingCount, 3300);
  const int gridRows = x.g().rows();
  x.at(10);
  form2::MenuEditInsertLine_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, kReadingListFull);
  EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("系统提示！"));
  EXPECT_EQ(x.g().rows(), gridRows);
  EXPECT_EQ(x.ws.readingCount, 3300);
  EXPECT_FALSE(x.ws.dataModified);

  x.prompter.log.clear();
  form2::inserGr_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.g().rows(), gridRows);
}

TEST(InsertLine, OneRowBelowTheLimitIsAllowed) {
  std::vector<QString> rows{"h100"};
  for (int i = 1; i < 3299; ++i) rows.push_back(QStringLiteral("08:00"));
  EditFixture x(rows);
  x.at(3000);
  form2::MenuEditInsertLine_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_EQ(x.ws.readingCount, 3300);
  EXPECT_TRUE(x.ws.testRecords[3300].readTime.is(kListEnd));
}

// --- Delete and insert a step ---

TEST(DeleteStep, AsksAndKeepsTheEditedGrid) {
  EditFixture x(rowsOf({"h100", "08:00", "h200", "09:00", "09:30", "h300", "10:30", "11:00"}));
  x.at(5);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::delGr_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, kAskStep);
  EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("提示"));
  EXPECT_EQ(x.gridRows(), rowsOf({"h100", "08:00", "h300", "09:00", "09:30"}));
  // The numbers of every row are renewed.
  for (int r = 2; r < x.g().rows(); ++r) EXPECT_EQ(x.g().text(r, 0), QString::number(r - 1));
  EXPECT_EQ(x.g().row(), 5);
}

TEST(DeleteStep, FirstHeaderQuestionGoesToLastAnswer) {
  EditFixture x(kTwoSteps);
  x.at(2);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::delGr_Click(x.f);
  EXPECT_EQ(x.prompter.log[0].text, kAskRowStep);
  EXPECT_EQ(x.ws.lastMsgBoxAnswer, MsgAnswer::Yes);
}

TEST(InsertStep, CopiesGaugesAndKeepsOtherCells) {
  EditFixture x(kTwoSteps);
  x.at(4);
  form2::inserGr_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  ASSERT_EQ(x.ws.readingCount, 11);
  // The copy of 08:00 (reading 1, gauges 1.1 ...) is reading 5 with load 150.
  EXPECT_EQ(x.ws.testRecords[5].load, 150);
  EXPECT_FLOAT_EQ(x.ws.testRecords[5].gauge[0], 1.1f);
  EXPECT_EQ(x.ws.testRecords[4].load, 150);  // the copied header
  EXPECT_EQ(x.g().text(8, 3), QStringLiteral("5"));  // interval cell copied, not rebuilt
  EXPECT_EQ(x.g().row(), 4);
  EXPECT_TRUE(x.ws.dataModified);
}

// --- Reverse the gauge signs ---

TEST(Reverse, EveryGaugeOfEveryReadingTwiceRestores) {
  EditFixture x(kTwoSteps);
  x.ws.testRecords[0].rawGauge[0] = 5;  // a raw reading
  x.ws.testRecords[0].gauge[3] = 4.5f;  // a header row's gauge
  x.ws.settings[29 + 5] = QStringLiteral("0");  // gauge 6# not in use
  form2::souDat_Click(x.f, 1024);
  x.g().setTopRow(3);
  x.at(5);
  std::vector<DataRecord> before(x.ws.testRecords.data(), x.ws.testRecords.data() + 8);
  form2::invwy_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_TRUE(x.ws.dataModified);
  for (int k = 0; k < 7; ++k)
    for (int g = 0; g < 8; ++g) EXPECT_EQ(x.ws.testRecords[k].gauge[size_t(g)], -before[size_t(k)].gauge[size_t(g)]);
  EXPECT_EQ(x.ws.testRecords[0].rawGauge[0], 5);  // the raw list keeps its signs
  EXPECT_EQ(x.g().text(3, 4), QStringLiteral("-1.10"));  // the table was rebuilt
  EXPECT_EQ(x.g().text(3, 11), QStringLiteral("--"));    // a gauge not in use stays "--"
  EXPECT_EQ(x.g().row(), 5);
  EXPECT_EQ(x.g().topRow(), 3);
  EXPECT_FLOAT_EQ(x.ws.testRecords[0].downDisp, -1.15f);  // the list follows
  form2::invwy_Click(x.f);
  for (int k = 0; k < 7; ++k)
    for (int g = 0; g < 8; ++g) EXPECT_EQ(x.ws.testRecords[k].gauge[size_t(g)], before[size_t(k)].gauge[size_t(g)]);
}

TEST(Reverse, LoadSettlementTableKeepsItsValues) {
  EditFixture x(kTwoSteps);
  form2::hzcjB_Click(x.f, 1024);
  const QString shown = x.g().text(3, 4);
  form2::invwy_Click(x.f);
  EXPECT_EQ(x.g().text(3, 4), shown);
  EXPECT_EQ(x.ws.gridView, 1);
  EXPECT_LT(x.ws.testRecords[1].downDisp, 0);
}

TEST(Reverse, SummaryTableIsRebuilt) {
  EditFixture x(kTwoSteps);
  form2::MenuAssemble_Click(x.f, 1024);
  const QString before = x.g().text(2, 5);
  form2::invwy_Click(x.f);
  EXPECT_EQ(x.ws.gridView, 2);
  EXPECT_EQ(x.g().text(2, 5), QStringLiteral("-") + before);
}

TEST(Reverse, EmptyOrSmallGridDoesNothing) {
  FormFixture x;
  testing::TestBuilder(x.ws).finish();
  x.ws.testRecords[0].readTime = kListEnd;
  form2::souDat_Click(x.f, 1024);  // placeholder rows
  form2::invwy_Click(x.f);
  EXPECT_FALSE(x.ws.dataModified);

  EditFixture y(kTwoSteps);
  y.g().setRows(2);
  const float g0 = y.ws.testRecords[1].gauge[0];
  form2::invwy_Click(y.f);
  EXPECT_EQ(y.ws.testRecords[1].gauge[0], g0);
  EXPECT_FALSE(y.ws.dataModified);
}

// --- Menu and toolbar wiring ---

TEST(EditWiring, MenuItemsAndToolbarButtonsRunTheCommands) {
  FormFixture empty;  // nothing to edit: each command only has to be found
  for (const char* name : {"MenuEditInsertLine", "MenuEditDeleteLine", "inserGr", "delGr", "MenuEditInsertdat",
                           "MenuEditDeletedat", "invwy", "appGri"})
    EXPECT_TRUE(form2::runCommand(empty.f, QString::fromLatin1(name))) << name;

  EditFixture x(kTwoSteps);
  x.at(8);
  form2::Toolbar1_ButtonClick(x.f, QStringLiteral("q5"));  // delete a row
  EXPECT_EQ(x.ws.readingCount, 6);
  x.at(7);
  form2::Toolbar1_ButtonClick(x.f, QStringLiteral("q4"));  // insert a row
  EXPECT_EQ(x.ws.readingCount, 7);
  x.at(3);
  EXPECT_TRUE(form2::runCommand(x.f, QStringLiteral("inserGr")));
  EXPECT_EQ(x.ws.readingCount, 11);
  EXPECT_TRUE(form2::runCommand(x.f, QStringLiteral("invwy")));
  EXPECT_LT(x.ws.testRecords[1].gauge[0], 0);
}

// --- On an opened example file: the edits survive saving and reopening ---

TEST(EditExampleFile, EditsSurviveSaveAndReopen) {
  for (const char* name : {"self-balanced-SZ1.zph", "top-loaded-SY2.zph"}) {
    FormFixture x;
    const QString path = x.path(QString::fromLatin1(name));
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath(QString::fromLatin1(name)), path));
    x.prompter.fileNames.push_back(path);
    form2::openFile_Click(x.f);
    ASSERT_TRUE(recordTableShown(x.f)) << name;
    const int count = x.ws.readingCount;
    const int rawCount = x.ws.rawReadingCount;

    x.f.fg2.setCurrentCell(5, 1);
    form2::MenuEditDeleteLine_Click(x.f);  // a reading of the first step
    x.f.fg2.setCurrentCell(10, 1);
    form2::MenuEditInsertLine_Click(x.f);
    x.f.fg2.setCurrentCell(20, 1);
    form2::inserGr_Click(x.f);
    const int added = x.ws.readingCount - count;
    ASSERT_GT(added, 1) << name;
    x.prompter.answers.push_back(MsgAnswer::Yes);
    x.f.fg2.setCurrentCell(x.f.fg2.rows() - 3, 1);
    form2::delGr_Click(x.f);
    form2::invwy_Click(x.f);
    ASSERT_TRUE(x.ws.dataModified);
    std::vector<DataRecord> edited(x.ws.testRecords.data(), x.ws.testRecords.data() + x.ws.readingCount + 1);
    const int editedCount = x.ws.readingCount;

    ASSERT_TRUE(form2::MenuFileSave_Click(x.f)) << name;
    FormFixture y;
    y.prompter.fileNames.push_back(path);
    form2::openFile_Click(y.f);
    ASSERT_EQ(y.ws.readingCount, editedCount) << name;
    EXPECT_EQ(y.ws.rawReadingCount, rawCount) << name;  // the raw list keeps the readings as recorded
    for (int k = 0; k < editedCount; ++k) {
      EXPECT_EQ(y.ws.testRecords[k].readTime.str(), edited[size_t(k)].readTime.str()) << name << " " << k;
      EXPECT_EQ(y.ws.testRecords[k].load, edited[size_t(k)].load) << name << " " << k;
      EXPECT_EQ(y.ws.testRecords[k].gauge, edited[size_t(k)].gauge) << name << " " << k;
    }
    // Times stay texts of one day.
    for (int k = 0; k < editedCount; ++k) {
      const QString t = y.ws.testRecords[k].readTime.str();
      if (t == QStringLiteral("--:--")) continue;
      EXPECT_TRUE(t.size() == 5 && t[2] == u':' && t.left(2).toInt() < 24 && t.mid(3).toInt() < 60) << t;
    }
  }
}

}  // namespace
}  // namespace vkt
