// Re-timing of the data record table after row and step edits: the worked examples,
// run through the Edit commands that use them.
#include <gtest/gtest.h>

#include <functional>

#include "editing/editcommands.h"
#include "editing/retiming.h"
#include "editing/timetext.h"
#include "editing/editfixture.h"

namespace vkt {
namespace {

using testing::EditFixture;
using testing::rowsOf;

// The four Edit commands a worked example can run; run() maps each one onto its form2 click
// handler.
enum class Cmd { DeleteRow, InsertRow, DeleteStep, InsertStep };

// One worked example, giving the list entries before and after the command, where "hN" is a step
// header with load N and "HH:MM" is a reading.
struct RetimeCase {
  const char* name;
  std::vector<QString> before;
  int row;  // grid row of the cursor (row r shows entry r - 2)
  Cmd cmd;
  std::vector<QString> after;
  int16_t code = 45;  // loading 5,10,15,15,15,30,30; unloading 5,10,15,30,30,30,30
  // Passed to the fixture as its third argument. The cases with 3 repeat outcomes already shown
  // with 2.
  int fileKind = 2;
  bool yes = false;   // answer Yes to the question asked
};

void PrintTo(const RetimeCase& c, std::ostream* os) { *os << c.name; }

// Calls the handler directly; the handler uses the cursor set by x.at and any answer queued
// beforehand.
void run(EditFixture& x, Cmd cmd) {
  switch (cmd) {
    case Cmd::DeleteRow: form2::MenuEditDeleteLine_Click(x.f); break;
    case Cmd::InsertRow: form2::MenuEditInsertLine_Click(x.f); break;
    case Cmd::DeleteStep: form2::delGr_Click(x.f); break;
    case Cmd::InsertStep: form2::inserGr_Click(x.f); break;
  }
}

class Retiming : public ::testing::TestWithParam<RetimeCase> {};

// When yes is set, one Yes is queued, and the final check on an empty queue proves that a question
// consumed it.
TEST_P(Retiming, WorkedExample) {
  const RetimeCase& c = GetParam();
  EditFixture x(c.before, c.code, c.fileKind);
  if (c.yes) x.prompter.answers.push_back(MsgAnswer::Yes);
  x.at(c.row);
  run(x, c.cmd);
  EXPECT_EQ(x.records(), c.after);
  EXPECT_TRUE(x.ws.dataModified);
  EXPECT_TRUE(x.prompter.answers.empty()) << "the expected question was not asked";
}

// In DeleteRowRetimesStepAndMovesNext, row 5 is entry 3 (08:20). Its step's remaining readings
// 08:00, 08:07, 08:40 are re-timed by code 45's loading schedule to 08:00, 08:05, 08:15. The next
// step moves by the same −25 minutes, so 08:55 → 08:30. In EighthAndLaterReadingsUseEntry6, the
// nine readings left get offsets 0, 5, 15, 30, 45, 60, 90, 120, 150, so the last reading goes from
// 08:09 to 10:30. h200's 09:00 then moves by the same 141 minutes to 11:21.
const RetimeCase kCases[] = {
    // Row deletion (re-timing of the row's step by the schedule).
    {"DeleteRowRetimesStepAndMovesNext",
     rowsOf({"h100", "08:00", "08:07", "08:20", "08:40", "h200", "08:55", "09:00"}), 5, Cmd::DeleteRow,
     rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:30", "08:35"})},
    {"DeleteFirstReadingOfStep",
     rowsOf({"h100", "08:00", "h200", "08:20", "08:27", "08:40", "h300", "09:00"}), 5, Cmd::DeleteRow,
     rowsOf({"h100", "08:00", "h200", "08:20", "08:25", "h300", "08:45"})},
    {"DeleteOnlyReadingMovesNothing",
     rowsOf({"h100", "08:00", "08:05", "h200", "08:20", "h300", "08:40"}), 6, Cmd::DeleteRow,
     rowsOf({"h100", "08:00", "08:05", "h200", "h300", "08:40"})},
    {"EighthAndLaterReadingsUseEntry6",
     rowsOf({"h100", "08:00", "08:01", "08:02", "08:03", "08:04", "08:05", "08:06", "08:07", "08:08", "08:09",
             "h200", "09:00"}),
     4, Cmd::DeleteRow,
     rowsOf({"h100", "08:00", "08:05", "08:15", "08:30", "08:45", "09:00", "09:30", "10:00", "10:30", "h200",
             "11:21"})},
    {"StepNotBelowNextIsUnloading",
     rowsOf({"h100", "08:00", "h200", "09:00", "h100", "10:00", "10:01", "10:02", "10:03", "h50", "11:00"}), 8,
     Cmd::DeleteRow, rowsOf({"h100", "08:00", "h200", "09:00", "h100", "10:00", "10:15", "10:30", "h50", "11:27"}),
     31},
    {"LastStepBelowLargestLoadIsUnloading",
     rowsOf({"h100", "08:00", "h200", "09:00", "h150", "10:00", "10:01", "10:02", "10:03"}), 8, Cmd::DeleteRow,
     rowsOf({"h100", "08:00", "h200", "09:00", "h150", "10:00", "10:15", "10:30"}), 31},
    {"DeleteHeaderRemovesStepAndMovesBack",
     rowsOf({"h100", "08:00", "08:05", "h200", "08:20", "08:25", "h300", "08:40", "08:45"}), 5, Cmd::DeleteRow,
     rowsOf({"h100", "08:00", "08:05", "h300", "08:20", "08:25"}), 45, 2, true},
    {"DeleteHeaderWrapsBelowMidnight", rowsOf({"h100", "23:00", "h200", "23:50", "h300", "00:30", "00:45"}), 4,
     Cmd::DeleteRow, rowsOf({"h100", "23:00", "h300", "23:50", "00:05"}), 45, 2, true},
    {"DeleteHeaderFollowedByHeader", rowsOf({"h100", "08:00", "h200", "h300", "08:30"}), 4, Cmd::DeleteRow,
     rowsOf({"h100", "08:00", "h300", "08:30"}), 45, 2, true},
    {"DeleteHeaderOfLastStepKeepsTrailingHeader", rowsOf({"h100", "08:00", "h200", "08:20", "08:25", "h300"}), 4,
     Cmd::DeleteRow, rowsOf({"h100", "08:00", "h300"}), 45, 2, true},
    {"DeleteRowOilPressureLayout",
     rowsOf({"h100", "08:00", "08:07", "08:20", "08:40", "h200", "08:55", "09:00"}), 5, Cmd::DeleteRow,
     rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:30", "08:35"}), 45, 3},
    {"DeleteRowCode61Layout", rowsOf({"h100", "08:00", "08:07", "08:20", "08:40", "h200", "08:55", "09:00"}), 5,
     Cmd::DeleteRow, rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:30", "08:35"}), 61, 3},

    // Row insertion.
    {"InsertRowAfterReading", rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:30", "08:35"}), 4,
     Cmd::InsertRow, rowsOf({"h100", "08:00", "08:05", "08:15", "08:30", "h200", "08:45", "08:50"})},
    {"InsertRowAfterLastReadingOfLoadingStep", rowsOf({"h100", "08:00", "h200", "08:30", "08:35"}), 6,
     Cmd::InsertRow, rowsOf({"h100", "08:00", "h200", "08:30", "08:35", "08:45"})},
    {"InsertRowRetimesWholeStep", rowsOf({"h100", "08:00", "08:20", "08:40", "h200", "09:00", "09:05"}), 4,
     Cmd::InsertRow, rowsOf({"h100", "08:00", "08:05", "08:15", "08:30", "h200", "08:50", "08:55"})},
    {"InsertRowAfterHeaderMovesNoTime", rowsOf({"h100", "08:00", "h200", "08:30"}), 4, Cmd::InsertRow,
     rowsOf({"h100", "08:00", "h200", "h200", "08:30"})},
    {"InsertRowInUnloadingLastStep", rowsOf({"h100", "08:00", "h200", "09:00", "h100", "10:00", "10:15"}), 7,
     Cmd::InsertRow, rowsOf({"h100", "08:00", "h200", "09:00", "h100", "10:00", "10:15", "10:30"}), 31},
    {"InsertRowCode61Layout", rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:30", "08:35"}), 4,
     Cmd::InsertRow, rowsOf({"h100", "08:00", "08:05", "08:15", "08:30", "h200", "08:45", "08:50"}), 61, 3},

    // Step deletion.
    {"DeleteMiddleStepFromReading",
     rowsOf({"h100", "08:00", "h200", "09:00", "09:30", "h300", "10:30", "11:00"}), 5, Cmd::DeleteStep,
     rowsOf({"h100", "08:00", "h300", "09:00", "09:30"}), 45, 2, true},
    {"DeleteStepWithoutReadings", rowsOf({"h100", "08:00", "h200", "h300", "09:00"}), 4, Cmd::DeleteStep,
     rowsOf({"h100", "08:00", "h300", "09:00"}), 45, 2, true},
    {"DeleteLastStepFromReading", rowsOf({"h100", "08:00", "h200", "09:00", "09:05", "h300"}), 5,
     Cmd::DeleteStep, rowsOf({"h100", "08:00", "h300"}), 45, 2, true},
    {"DeleteStepAcrossMidnight", rowsOf({"h100", "08:00", "h200", "23:50", "h300", "00:20", "00:30"}), 5,
     Cmd::DeleteStep, rowsOf({"h100", "08:00", "h300", "23:50", "00:00"}), 45, 2, true},
    {"DeleteFirstStepFromReadingMovesLaterTimes",
     rowsOf({"h100", "08:00", "08:05", "h200", "08:20", "08:25"}), 3, Cmd::DeleteStep,
     rowsOf({"h200", "08:00", "08:05"}), 45, 2, true},
    {"DeleteFirstStepByHeaderMovesNoTime", rowsOf({"h100", "08:00", "h200", "08:20"}), 2, Cmd::DeleteStep,
     rowsOf({"h200", "08:20"}), 45, 2, true},
    // The next step has no reading: the first reading after it takes the removed step's time.
    {"DeleteStepBeforeStepWithoutReadings", rowsOf({"h100", "08:00", "h200", "09:00", "h300", "h400", "10:30"}), 4,
     Cmd::DeleteStep, rowsOf({"h100", "08:00", "h300", "h400", "09:00"}), 45, 2, true},
    {"DeleteStepOilPressureLayout",
     rowsOf({"h100", "08:00", "h200", "09:00", "09:30", "h300", "10:30", "11:00"}), 5, Cmd::DeleteStep,
     rowsOf({"h100", "08:00", "h300", "09:00", "09:30"}), 45, 3, true},

    // Step insertion.
    {"InsertStepBeforeFollowingStep", rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:20", "08:25"}), 4,
     Cmd::InsertStep,
     rowsOf({"h100", "08:00", "08:05", "08:15", "h150", "08:20", "08:25", "08:35", "h200", "08:45", "08:50"})},
    {"InsertStepAfterLastStep", rowsOf({"h100", "08:00", "08:05", "08:15"}), 3, Cmd::InsertStep,
     rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:16", "08:21", "08:31"})},
    {"InsertStepAfterUnloadingStep", rowsOf({"h200", "08:00", "h100", "09:00", "09:05"}), 5, Cmd::InsertStep,
     rowsOf({"h200", "08:00", "h100", "09:00", "09:05", "h0", "09:06", "09:11"})},
    {"InsertStepAfterLoneLastHeader", rowsOf({"h100", "08:00", "h200", "09:00", "h300"}), 6, Cmd::InsertStep,
     rowsOf({"h100", "08:00", "h200", "09:00", "h300", "h400"})},
    {"InsertStepOddSumHalvesToEven150", rowsOf({"h100", "08:00", "h201", "08:30"}), 3, Cmd::InsertStep,
     rowsOf({"h100", "08:00", "h150", "08:30", "h201", "09:30"})},
    {"InsertStepOddSumHalvesToEven152", rowsOf({"h100", "08:00", "h203", "08:30"}), 3, Cmd::InsertStep,
     rowsOf({"h100", "08:00", "h152", "08:30", "h203", "09:30"})},
    {"InsertStepPastMidnight", rowsOf({"h100", "23:40", "23:50", "h200", "00:10"}), 3, Cmd::InsertStep,
     rowsOf({"h100", "23:40", "23:50", "h150", "00:10", "00:20", "h200", "01:00"})},
    {"InsertStepFromHeaderCopiesSameStep", rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:20", "08:25"}),
     2, Cmd::InsertStep,
     rowsOf({"h100", "08:00", "08:05", "08:15", "h150", "08:20", "08:25", "08:35", "h200", "08:45", "08:50"})},
    // A closing header without readings: the copy follows the current step's last reading,
    // not midnight.
    {"InsertStepBeforeClosingHeader", rowsOf({"h100", "08:00", "08:05", "h200"}), 3, Cmd::InsertStep,
     rowsOf({"h100", "08:00", "08:05", "h150", "08:06", "08:11", "h200"})},
    // The next step has no reading: its reference is the last reading above the copy.
    {"InsertStepBeforeStepWithoutReadings", rowsOf({"h100", "08:00", "08:05", "h200", "h300", "09:00"}), 3,
     Cmd::InsertStep, rowsOf({"h100", "08:00", "08:05", "h150", "08:05", "08:10", "h200", "h300", "09:05"})},
    {"InsertStepCode61Layout", rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:20", "08:25"}), 4,
     Cmd::InsertStep,
     rowsOf({"h100", "08:00", "08:05", "08:15", "h150", "08:20", "08:25", "08:35", "h200", "08:45", "08:50"}), 61,
     3},
};

// Names each instance after its case, so a failure reads as
// Examples/Retiming.WorkedExample/<name>.
INSTANTIATE_TEST_SUITE_P(Examples, Retiming, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RetimeCase>& i) { return std::string(i.param.name); });

// Inserting a step after a middle step and deleting it again gives the later readings
// back their times: the double gap of the insertion is what the deletion takes back.
TEST(Retiming, InsertedStepDeletedAgainRestoresTimes) {
  // The insertion at row 4 (entry 2, in the first step) adds h150 = (100 + 200) / 2 with the first
  // step's three readings copied from 08:20 at offsets 0, 5, 15, and moves h200's readings to
  // 08:45 and 08:50. Row 7 is then entry 5, the new step's 08:20, and deleting that step with the
  // queued Yes takes the added time back out.
  const auto rows = rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:20", "08:25"});
  EditFixture x(rows);
  x.at(4);
  form2::inserGr_Click(x.f);
  // The original 7 entries plus the new step's header and three readings.
  ASSERT_EQ(x.records().size(), 11u);
  x.prompter.answers.push_back(MsgAnswer::Yes);
  x.at(7);  // a reading of the new step
  form2::delGr_Click(x.f);
  EXPECT_EQ(x.records(), rows);
}

// scheduleOffset(n) adds the first n intervals and repeats the last one beyond the seventh. For
// example, n = 8 gives 5+10+15+15+15+30+30+30 = 150. The unloading line checks the same rule with
// 15, 15, 30, 30, 30, 30, 60 plus one more 60.
TEST(Retiming, ScheduleOffsets) {
  FormFixture x;
  x.ws.loadIntervals = {5, 10, 15, 15, 15, 30, 30};
  const int expected[] = {0, 5, 15, 30, 45, 60, 90, 120, 150};
  for (int n = 0; n < 9; ++n) EXPECT_EQ(scheduleOffset(x.ws, true, n), expected[n]) << n;
  x.ws.unloadIntervals = {15, 15, 30, 30, 30, 30, 60};
  EXPECT_EQ(scheduleOffset(x.ws, false, 8), 15 + 15 + 30 * 4 + 60 * 2);
}

// wrapDay folds any minute count into 0..1439: −10 + 1440 = 1430, −1450 + 2·1440 = 1430, and 3000
// − 2·1440 = 120.
TEST(Retiming, WrapDay) {
  EXPECT_EQ(wrapDay(0), 0);
  EXPECT_EQ(wrapDay(1440), 0);
  EXPECT_EQ(wrapDay(1450), 10);
  EXPECT_EQ(wrapDay(-10), 1430);
  EXPECT_EQ(wrapDay(-1450), 1430);
  EXPECT_EQ(wrapDay(3000), 120);
}

// The twins work on the grid only: the standard twin reads column 2.
TEST(Retiming, TwinsWorkOnTheGridAlone) {
  EditFixture x(rowsOf({"h100", "08:00", "08:07", "08:20", "08:40", "h200", "08:55"}));
  x.ws.gridRow = 5;
  EXPECT_TRUE(form2::timejust22(x.f));
  EXPECT_EQ(x.gridRows(), rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "08:30"}));
  EXPECT_EQ(x.ws.readingCount, 7);  // the records wait for the write-back
  EXPECT_EQ(x.ws.testRecords[3].readTime.str(), QStringLiteral("08:20"));
}

// A re-timed time that would pass midnight is written as a time of the next day.
TEST(Retiming, InsertedRowPastMidnight) {
  EditFixture x(rowsOf({"h100", "23:40", "23:45", "23:55", "h200", "00:10"}));
  x.at(4);
  form2::MenuEditInsertLine_Click(x.f);
  EXPECT_EQ(x.records(), rowsOf({"h100", "23:40", "23:45", "23:55", "00:10", "h200", "00:25"}));
}

// --- Re-timing from a typed time (records, not grid) ---

struct TypedTime : ::testing::Test {
  // The first step has readings 08:00 to 08:02 in grid rows 3 to 5; the second has 09:00 and 09:01
  // in rows 7 and 8.
  EditFixture x{rowsOf({"h100", "08:00", "08:01", "08:02", "h200", "09:00", "09:01"})};
};

// The typed 08:03 of entry 2 is checked first. Then its step is re-timed from the first reading
// 08:00 with offsets 0, 5, 15, and the new times are copied into the grid's time column, while the
// second step's times stay.
TEST_F(TypedTime, RetimesTheStepOfTheTypedReading) {
  x.ws.testRecords[2].readTime = QStringLiteral("08:03");  // typed into grid row 4
  x.ws.gridRow = 4;
  x.ws.gridTopRow = 2;
  x.g().setTopRow(5);
  form2::timeajust(x.f);
  EXPECT_EQ(x.records(), rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "09:00", "09:01"}));
  EXPECT_EQ(x.g().text(4, 2), QStringLiteral("08:05"));  // mirrored into the table
  EXPECT_EQ(x.g().text(5, 2), QStringLiteral("08:15"));
  EXPECT_TRUE(x.ws.dataModified);
  EXPECT_EQ(x.g().topRow(), 5);  // the walk ended at the next header
}

// Row 8 is the last reading of the last step, and no header follows it, so the walk reaches the
// list end. 09:01 becomes 09:05 (offset 5 from 09:00), and the top row goes back to gridTopRow 2.
TEST_F(TypedTime, LastStepWalksToTheEndAndRestoresTopRow) {
  x.ws.gridRow = 8;  // 09:01
  x.ws.gridTopRow = 2;
  form2::timeajust(x.f);
  EXPECT_EQ(x.records(), rowsOf({"h100", "08:00", "08:01", "08:02", "h200", "09:00", "09:05"}));
  EXPECT_EQ(x.g().topRow(), 2);
}

// The typed reading is the last of its step: its own step is re-timed, the next step
// (whose header follows it) keeps its times.
TEST_F(TypedTime, LastReadingOfAStepRetimesItsOwnStep) {
  // This is entry 3. Its step goes from 08:00 to 08:00, 08:05, 08:15, and h200's readings are not
  // moved.
  x.ws.gridRow = 5;  // 08:02, the row above the next header
  form2::timeajust(x.f);
  EXPECT_EQ(x.records(), rowsOf({"h100", "08:00", "08:05", "08:15", "h200", "09:00", "09:01"}));
}

// Load 100 after 200 counts as unloading, and code 31's unloading schedule gives offsets 0, 15, 30
// from 09:00.
TEST_F(TypedTime, LowerLoadIsUnloading) {
  EditFixture y(rowsOf({"h200", "08:00", "h100", "09:00", "09:01", "09:02"}), 31);
  y.ws.gridRow = 6;
  form2::timeajust(y.f);
  EXPECT_EQ(y.records(), rowsOf({"h200", "08:00", "h100", "09:00", "09:15", "09:30"}));
}

// Code 15's loading offsets run 0, 5, 10, 15, 30, 45, 60 (08:00 to 09:00). The eighth and ninth
// readings then come 30 minutes apart (09:30, 10:00), even though loadIntervals[6] is 45.
TEST_F(TypedTime, LoadingStepBeyondSeventhReadingTakes30Minutes) {
  EditFixture y(rowsOf({"h100", "08:00", "08:01", "08:02", "08:03", "08:04", "08:05", "08:06", "08:07", "08:08"}),
                15);  // loading 5,5,5,15,15,15,30
  y.ws.loadIntervals[6] = 45;  // not used: a loading step's eighth reading is 30 minutes on
  y.ws.gridRow = 3;
  form2::timeajust(y.f);
  EXPECT_EQ(y.records(),
            rowsOf({"h100", "08:00", "08:05", "08:10", "08:15", "08:30", "08:45", "09:00", "09:30", "10:00"}));
}

struct BadTime : ::testing::TestWithParam<const char*> {};

// A refused time shows the format message once and leaves the step's other readings (entry 3 stays
// 08:02) and the modified flag unchanged.
TEST_P(BadTime, IsRefusedWithTheFormatMessage) {
  EditFixture x(rowsOf({"h100", "08:00", "08:01", "08:02"}));
  x.ws.testRecords[2].readTime = QString::fromLatin1(GetParam());
  x.ws.gridRow = 4;
  form2::timeajust(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("时间输入格式应为5位,例如 08:30 ！"));
  EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("系统提示！"));
  EXPECT_EQ(x.ws.testRecords[3].readTime.str(), QStringLiteral("08:02"));
  EXPECT_FALSE(x.ws.dataModified);
}

// A short hour, hour 24, minute 60, letters, a wrong separator and an empty text are each refused.
INSTANTIATE_TEST_SUITE_P(Texts, BadTime, ::testing::Values("8:30", "24:00", "08:60", "ab:cd", "08-30", ""));

// "--:--" passes the check without a message, and entry 3 keeps 08:02.
TEST(TypedTimeCheck, HeaderMarkIsAccepted) {
  EditFixture x(rowsOf({"h100", "08:00", "08:01", "08:02"}));
  x.ws.testRecords[2].readTime = QStringLiteral("--:--");
  x.ws.gridRow = 4;
  form2::timeajust(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_EQ(x.ws.testRecords[3].readTime.str(), QStringLiteral("08:02"));  // its own step's first reading
}

}  // namespace
}  // namespace vkt
