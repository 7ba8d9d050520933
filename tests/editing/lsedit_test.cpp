// One-value corrections and the appended step of the load-settlement table.
#include <gtest/gtest.h>

#include "editing/editcommands.h"
#include "editing/editfixture.h"
#include "editing/lsedit.h"

namespace vkt {
namespace {

using testing::EditFixture;
using testing::rowsOf;

// Four list rows; the load-settlement table shows them in rows 2 to 5.
struct LsTable : ::testing::Test {
  // Two steps of two readings each give the four value rows that the comment above counts.
  EditFixture x{rowsOf({"h100", "08:00", "08:05", "h200", "08:30", "08:35"})};
  // hzcjB_Click builds the load-settlement table from the list. The distinct values 1.10 to 1.40
  // are then typed straight into the grid, so every shift a command makes shows up as a changed
  // position in column().
  void SetUp() override {
    form2::hzcjB_Click(x.f, 1024);
    ASSERT_EQ(x.g().rows(), 6);
    const char* values[] = {"1.10", "1.20", "1.30", "1.40"};
    for (int r = 2; r < 6; ++r) x.g().setText(r, kLsValueCol, QString::fromLatin1(values[r - 2]));
  }
  // Reads the value column from row 2 to the last row, skipping the caption rows, so the result
  // has one entry per value row (four here).
  QStringList column() {
    QStringList out;
    for (int r = 2; r < x.g().rows(); ++r) out << x.g().text(r, kLsValueCol);
    return out;
  }
};

// Deleting at row 2 moves each value below it up one row. The table keeps its six rows, so the
// last row keeps its old 1.40, which now appears twice. The write-back puts the new first value,
// 1.20, into record 0, and 1.30 reaches the first downward step point.
TEST_F(LsTable, DeleteMovesValuesUp) {
  x.at(2);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::MenuEditDeletedat_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("确定要删除一个数据？"));
  EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("系统警告！"));
  EXPECT_EQ(x.prompter.log[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(x.prompter.log[0].defaultNo);
  EXPECT_EQ(column(), QStringList({"1.20", "1.30", "1.40", "1.40"}));
  EXPECT_EQ(x.g().rows(), 6);
  EXPECT_TRUE(x.ws.dataModified);
  // The corrected values reach the list and the point arrays.
  EXPECT_FLOAT_EQ(x.ws.testRecords[0].settlement, 1.2f);
  EXPECT_FLOAT_EQ(x.ws.testRecords[0].downDisp, 1.2f);
  EXPECT_FLOAT_EQ(x.ws.downwardStepPoints[0].cumulativeSettlement, 1.3f);
  // The caption rows, the number and load columns are untouched; the gain column follows.
  EXPECT_EQ(x.g().text(1, kLsValueCol), QStringLiteral("累计"));
  EXPECT_EQ(x.g().text(3, 0), QStringLiteral("2"));
  EXPECT_EQ(x.g().text(3, 3), QStringLiteral("1.30"));
  // 0.10 is this row's 1.40 less the 1.30 of the row above after the shift.
  EXPECT_EQ(x.g().text(4, 3), QStringLiteral("0.10"));
}

// At the last row nothing lies below to move up, so the deleted cell takes row 4's 1.30 and the
// first three values stay.
TEST_F(LsTable, DeleteOnLastRowTakesTheValueAbove) {
  x.at(5);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::MenuEditDeletedat_Click(x.f);
  EXPECT_EQ(column(), QStringList({"1.10", "1.20", "1.30", "1.30"}));
}

// Inserting at row 2 moves every value down one row and drops the last one (1.40). Row 2 keeps
// 1.10, so it appears twice, and record 3 receives the 1.30 shifted into the last row.
TEST_F(LsTable, InsertRepeatsTheValue) {
  x.at(2);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::MenuEditInsertdat_Click(x.f);
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("确定要插入一个数据？"));
  EXPECT_EQ(column(), QStringList({"1.10", "1.10", "1.20", "1.30"}));
  EXPECT_FLOAT_EQ(x.ws.testRecords[3].downDisp, 1.3f);
  EXPECT_TRUE(x.ws.dataModified);
}

// On the last row there is nothing to shift, yet the command still writes the column back and
// marks the data modified, so record 3 gets the 1.40 typed in SetUp.
TEST_F(LsTable, InsertOnLastRowMovesNothingButWritesBack) {
  x.at(5);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::MenuEditInsertdat_Click(x.f);
  EXPECT_EQ(column(), QStringList({"1.10", "1.20", "1.30", "1.40"}));
  EXPECT_FLOAT_EQ(x.ws.testRecords[3].settlement, 1.4f);
  EXPECT_TRUE(x.ws.dataModified);
}

// Each command runs with a queued No. The column and the modified flag stay as they were, and the
// No is kept in lastMsgBoxAnswer.
TEST_F(LsTable, NoChangesNothing) {
  for (auto cmd : {form2::MenuEditDeletedat_Click, form2::MenuEditInsertdat_Click}) {
    x.at(3);
    x.prompter.answers.push_back(MsgAnswer::No);
    cmd(x.f);
    EXPECT_EQ(column(), QStringList({"1.10", "1.20", "1.30", "1.40"}));
    EXPECT_FALSE(x.ws.dataModified);
    EXPECT_EQ(x.ws.lastMsgBoxAnswer, MsgAnswer::No);
  }
}

// Row 1 is a caption row, so neither command asks its question; the queued Yes is never used and
// the log stays empty.
TEST_F(LsTable, CaptionRowDoesNothing) {
  x.at(1);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::MenuEditDeletedat_Click(x.f);
  form2::MenuEditInsertdat_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_EQ(column(), QStringList({"1.10", "1.20", "1.30", "1.40"}));
}

// Without hzcjB_Click the record table is shown. Each command then answers with a single OK-only
// message and changes nothing.
TEST(LsValueCommands, OtherTablesGetTheMessage) {
  EditFixture x(rowsOf({"h100", "08:00", "08:05", "h200", "08:30"}));
  x.at(3);
  for (auto cmd : {form2::MenuEditDeletedat_Click, form2::MenuEditInsertdat_Click}) {
    x.prompter.log.clear();
    cmd(x.f);
    ASSERT_EQ(x.prompter.log.size(), 1u);
    EXPECT_EQ(x.prompter.log[0].kind, PromptRecord::Message);
    EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("只能对荷载-沉降表进行修正！"));
    EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("系统提示！"));
    EXPECT_FALSE(x.ws.dataModified);
  }
  // The converted data table shown while gridView still reads 1 is not the table either.
  form2::hzcjB_Click(x.f, 1024);
  // Emptying the grid and giving it eight columns leaves a table that is not the load-settlement
  // one. The refusal still comes, so it depends on more than the view number.
  x.g().clear();
  x.g().setCols(8);
  x.prompter.log.clear();
  form2::MenuEditDeletedat_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("只能对荷载-沉降表进行修正！"));
}

// With one reading the table has a single value row (count 1). Both commands then return without
// any question or message.
TEST(LsValueCommands, ShortListDoesNothingQuietly) {
  EditFixture x(rowsOf({"h100", "08:00"}));
  form2::hzcjB_Click(x.f, 1024);
  ASSERT_EQ(x.ws.loadSettlementRowCount, 1);
  x.at(2);
  form2::MenuEditDeletedat_Click(x.f);
  form2::MenuEditInsertdat_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
}

// --- Append a load step ---

struct AppendCase {
  const char* name;
  std::vector<QString> rows;
  // Copied into ws.holdingTime before the table is built. In the loading cases, 60 gives six new
  // rows ending at minute 60, while 61 gives eight ending at minute 120.
  int16_t holdingTime;
  QString newLoad;
  QStringList listMinutes;  // minutes written by the command (kept in the list)
  QStringList tableMinutes;  // minutes of the table after the schedule refresh
  // Standard code the fixture is built with; it is 45 unless a case names another.
  int16_t code = 45;
};
// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

class Append : public ::testing::TestWithParam<AppendCase> {};

// Builds the table, appends one step, and checks that n new rows (n = listMinutes size) follow the
// N old ones in both the grid and the list, and that the cursor lands on row N. Each new row must
// show the case's load, the number N + i − 1 and the refreshed minutes, and its record must have
// zero settlement and downward displacement.
TEST_P(Append, AddsTheStep) {
  const AppendCase& c = GetParam();
  EditFixture x(c.rows, c.code);
  x.ws.holdingTime = c.holdingTime;
  form2::hzcjB_Click(x.f, 1024);
  const int N = x.g().rows();
  const int before = x.ws.loadSettlementRowCount;
  form2::appGri_Click(x.f);
  const int n = int(c.listMinutes.size());
  ASSERT_EQ(x.g().rows(), N + n);
  EXPECT_EQ(x.ws.loadSettlementRowCount, before + n);
  // The entry right after the new rows carries the list end marker, so the list stays terminated
  // after growing by n.
  EXPECT_TRUE(x.ws.testRecords[before + n].lsMinutes.is(kLsListEnd));
  EXPECT_EQ(x.g().row(), N);  // the first row of the new step
  EXPECT_EQ(x.ws.gridRow, N);
  EXPECT_TRUE(x.ws.dataModified);
  for (int i = 0; i < n; ++i) {
    const DataRecord& rec = x.ws.testRecords[before + i];
    EXPECT_EQ(x.g().text(N + i, 1), c.newLoad) << i;
    // Row r shows number r − 1; for example, row 3 shows 2, as DeleteMovesValuesUp also checks.
    EXPECT_EQ(x.g().text(N + i, 0), QString::number(N + i - 1)) << i;
    EXPECT_EQ(x.g().text(N + i, 2), c.tableMinutes[i]) << i;
    EXPECT_EQ(rec.lsMinutes.trimmed(), c.listMinutes[i]) << i;
    EXPECT_FLOAT_EQ(rec.lsLoad, c.newLoad.toFloat()) << i;
    EXPECT_EQ(rec.settlement, 0) << i;
    EXPECT_EQ(rec.downDisp, 0) << i;
  }
  // The readings are not touched.
  EXPECT_EQ(x.records(), c.rows);
}

// Loading cases add 1 to the last load (200 → 201). In the unloading case the last load, 150, lies
// below the largest load, 200, so the command subtracts 1 (→ 149) and writes 0, 15, 30, 60 into
// the list. The refresh turns those into code 45's unloading offsets 0, 5, 15 (5 + 10) and 30 (15
// + 15). The last case writes the same list minutes as Loading, while under code 31 the table
// shows 0, 5, 10, 15, 30, 45.
const AppendCase kAppendCases[] = {
    {"Loading", rowsOf({"h100", "08:00", "h200", "09:00"}), 60, "201",
     {"0", "5", "15", "30", "45", "60"}, {"0", "5", "15", "30", "45", "60"}},
    {"LongHolding", rowsOf({"h100", "08:00", "h200", "09:00"}), 61, "201",
     {"0", "5", "15", "30", "45", "60", "90", "120"}, {"0", "5", "15", "30", "45", "60", "90", "120"}},
    {"Unloading", rowsOf({"h100", "08:00", "h200", "09:00", "h150", "10:00"}), 0, "149",
     {"0", "15", "30", "60"}, {"0", "5", "15", "30"}},
    {"ScheduleOfTheStandardInTheTable", rowsOf({"h100", "08:00", "h200", "09:00"}), 0, "201",
     {"0", "5", "15", "30", "45", "60"}, {"0", "5", "10", "15", "30", "45"}, 31},
};

// Names each instance after its case, e.g. Cases/Append.AddsTheStep/Loading.
INSTANTIATE_TEST_SUITE_P(Cases, Append, ::testing::ValuesIn(kAppendCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The last row's load becomes 99.6, next to the 100 above it. The two are equal as whole numbers,
// so the step counts as loading and the new load is 99.6 + 1 = 100.6.
TEST(AppendStep, RoundedLoadsCountEqual) {
  EditFixture x(rowsOf({"h100", "08:00", "08:05"}));
  form2::hzcjB_Click(x.f, 1024);
  x.g().setText(3, 1, QStringLiteral("99.6"));  // 100 and 99.6 are equal as whole numbers
  form2::appGri_Click(x.f);
  EXPECT_EQ(x.g().text(4, 1), QStringLiteral("100.6"));
}

// The second append compares against the first append's 201 and adds 1 again, giving 202 in the
// first row of its step.
TEST(AppendStep, TwiceInALoadingTest) {
  EditFixture x(rowsOf({"h100", "08:00", "h200", "09:00"}));
  form2::hzcjB_Click(x.f, 1024);
  form2::appGri_Click(x.f);
  const int rows = x.g().rows();
  form2::appGri_Click(x.f);
  EXPECT_EQ(x.g().text(rows, 1), QStringLiteral("202"));
}

// A load cell holding "x" is read as 0, and that 0 is written back into the cell.
TEST(AppendStep, NonNumericLoadsBecomeZero) {
  EditFixture x(rowsOf({"h100", "08:00", "08:05", "h200", "09:00"}));
  form2::hzcjB_Click(x.f, 1024);
  x.g().setText(3, 1, QStringLiteral("x"));
  form2::appGri_Click(x.f);
  EXPECT_EQ(x.g().text(3, 1), QStringLiteral("0"));
}

// Without hzcjB_Click the shown table is not the load-settlement one, so the command adds no rows
// and leaves the modified flag clear.
TEST(AppendStep, OtherViewsDoNothing) {
  EditFixture x(rowsOf({"h100", "08:00", "h200", "09:00"}));
  const int rows = x.g().rows();
  form2::appGri_Click(x.f);
  EXPECT_EQ(x.g().rows(), rows);
  EXPECT_FALSE(x.ws.dataModified);
}

// The refusal comes before any row is added: there is one message with kReadingListFull, and
// neither the grid nor the modified flag changes.
TEST(AppendStep, FullListIsRefused) {
  EditFixture x(rowsOf({"h100", "08:00", "h200", "09:00"}));
  form2::hzcjB_Click(x.f, 1024);
  const int rows = x.g().rows();
  x.ws.loadSettlementRowCount = 3296;  // six more rows would pass record 3300
  form2::appGri_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, kReadingListFull);
  EXPECT_EQ(x.g().rows(), rows);
  EXPECT_FALSE(x.ws.dataModified);
}

// Under code 31 each step restarts at 0, so every non-zero cell is first set to 99 to make the
// rewrite visible. The three rising steps get 0, 5. The last step, 200 after the largest load 300,
// counts as unloading and gets 0, 15, 30 (15 + 15).
TEST(RefreshTime, UnloadingAfterTheLargestLoad) {
  EditFixture x(rowsOf({"h100", "08:00", "08:01", "h200", "09:00", "09:01", "h300", "10:00", "10:01", "h200",
                        "11:00", "11:01", "11:02"}),
                31);  // loading 5,5,5,..., unloading 15,15,30,...
  form2::hzcjB_Click(x.f, 1024);
  for (int r = 2; r < x.g().rows(); ++r)
    if (x.g().text(r, 2) != QStringLiteral("0")) x.g().setText(r, 2, QStringLiteral("99"));
  form2::refreshtime(x.f);
  QStringList minutes;
  for (int r = 2; r < x.g().rows(); ++r) minutes << x.g().text(r, 2);
  EXPECT_EQ(minutes, QStringList({"0", "5", "0", "5", "0", "5", "0", "15", "30"}));
  EXPECT_TRUE(x.ws.unloadingStep);
}

// Row 3's 7 is rewritten as 5. Row 4's "x" ends the walk, so row 5 keeps its 99.
TEST(RefreshTime, StopsAtTheFirstCellThatIsNoNumber) {
  EditFixture x(rowsOf({"h100", "08:00", "08:01", "08:02", "08:03"}), 31);
  form2::hzcjB_Click(x.f, 1024);
  x.g().setText(3, 2, QStringLiteral("7"));
  x.g().setText(4, 2, QStringLiteral("x"));
  x.g().setText(5, 2, QStringLiteral("99"));
  form2::refreshtime(x.f);
  EXPECT_EQ(x.g().text(3, 2), QStringLiteral("5"));
  EXPECT_EQ(x.g().text(5, 2), QStringLiteral("99"));
}

}  // namespace
}  // namespace vkt
