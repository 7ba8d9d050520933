/*
 * Drives the gauge correction command without a window. A Correction fixture builds a two-step
 * table, sets the cursor and the workspace's gridCol, and fills an FrmWYxz with a value, add or
 * multiply, and one scope box. It then calls Command1_Click and reads back both the grid texts and
 * the workspace records. Grid row r shows record r - 2. A true return lets the dialog close; false
 * keeps it open.
 */
#include <gtest/gtest.h>

#include "editing/gaugecorrection.h"
#include "editing/writeback.h"
#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

// Rows 2 and 5 are load-step headers; rows 3, 4 and 6, 7 readings.
struct Correction {
  FormFixture x;
  // The code and kind pick the table layout, and with it which columns hold gauges and where the
  // time column is; souDat_Click must come after both are set.
  explicit Correction(int16_t code = 15, int kind = 2) {
    TestBuilder(x.ws)
        .step(100)
        .reading("08:00", {12.3f, 1.2f, 12.34f, 2, 5, 6, 7, 8}, 100)
        .reading("08:05", {12.3f, 1.2f, 12.34f, 2, 5, 6, 7, 8}, 100)
        .step(200)
        .reading("09:00", {12.3f, 1.2f, 12.34f, 2, 5, 6, 7, 8}, 200)
        .reading("09:05", {12.3f, 1.2f, 12.34f, 2, 5, 6, 7, 8}, 200)
        .finish();
    x.ws.standardCode = code;
    x.ws.fileKind = kind;
    form2::souDat_Click(x.f, 1024);
  }
  Grid& g() { return x.f.fg2; }
  Workspace& ws() { return x.ws; }
  // Clicks a cell, then presses OK with the given choices.
  bool run(int row, int col, const char* value, bool multiply, int box) {
    // Both the grid cursor and ws.gridCol are set, as a click on the cell sets both in the window;
    // the correction reads its column from them.
    g().setCurrentCell(row, col);
    ws().gridCol = col;
    FrmWYxz d;
    d.Text1 = QString::fromUtf8(value);
    // The two options stand for radio buttons, so exactly one is true: Option1 adds the value,
    // Option2 multiplies by it.
    d.Option1 = !multiply;
    d.Option2 = multiply;
    d.Check2 = {false, false, false, false};
    // A box of -1 leaves all four unticked.
    if (box >= 0) d.Check2[size_t(box)] = true;
    return d.Command1_Click(x.f);
  }
  QStringList column(int col) {
    QStringList out;
    // The texts start at row 1 so that the caption row is compared too.
    for (int r = 1; r < g().rows(); ++r) out << g().text(r, col);
    return out;
  }
};

TEST(GaugeCorrection, ArithmeticCases) {
  const struct {
    int col;  // standard layout: 4 gauge 1 (12.30), 5 gauge 2 (1.20), 6 gauge 3 (12.34), 7 gauge 4 (2.00)
    const char* value;
    bool multiply;
    const char* result;
  } cases[] = {
      {4, "0.5", false, "12.80"}, {5, "-0.5", false, "0.70"}, {6, "1.1", true, "13.57"}, {7, "1.5", true, "3.00"},
  };
  // Worked values, all with scope box 2 (whole column): 12.30 + 0.5 = 12.80, 1.20 - 0.5 = 0.70,
  // 12.34 × 1.1 = 13.574 shown as 13.57, and 2.00 × 1.5 = 3.00. Row 7 in the second step changes
  // as well, and record 1 holds the shown text's value.
  for (const auto& c : cases) {
    Correction k;
    ASSERT_TRUE(k.run(3, c.col, c.value, c.multiply, 2));
    EXPECT_EQ(k.g().text(3, c.col), QString::fromUtf8(c.result)) << c.col;
    EXPECT_EQ(k.g().text(7, c.col), QString::fromUtf8(c.result)) << c.col;
    EXPECT_EQ(k.g().text(2, c.col), QStringLiteral("--"));  // header rows untouched
    EXPECT_EQ(k.g().text(1, c.col).isEmpty(), false);       // caption untouched
    EXPECT_EQ(k.ws().testRecords[1].gauge[size_t(c.col - 4)], QString::fromUtf8(c.result).toFloat());
    EXPECT_TRUE(k.ws().dataModified);
  }
}

TEST(GaugeCorrection, Scopes) {
  const struct {
    int row;
    int box;  // 0 from the current row on, 1 up to it, 2 whole column, 3 this step
    std::vector<int> corrected;
  } cases[] = {
      {4, 0, {4, 6, 7}},   {4, 1, {3, 4}},  {4, 2, {3, 4, 6, 7}}, {4, 3, {3, 4}},
      {5, 3, {6, 7}},      {6, 3, {6, 7}},  {7, 3, {6, 7}},       {3, 0, {3, 4, 6, 7}},
  };
  // With 1 added to gauge 1 (12.30 to 13.30), box 0 on row 4 skips header row 5 and takes 6 and 7.
  // Box 3 on header row 5 takes the step that follows it (6, 7), not the one above.
  for (const auto& c : cases) {
    Correction k;
    ASSERT_TRUE(k.run(c.row, 4, "1", false, c.box));
    for (int r = 3; r <= 7; ++r) {
      if (r == 5) continue;
      const bool expected = std::find(c.corrected.begin(), c.corrected.end(), r) != c.corrected.end();
      EXPECT_EQ(k.g().text(r, 4), expected ? QStringLiteral("13.30") : QStringLiteral("12.30"))
          << "row " << c.row << " box " << c.box << " at " << r;
    }
    // The cursor is back on the row it started on.
    EXPECT_EQ(k.g().row(), c.row);
  }
}

TEST(GaugeCorrection, StepScopeUsesTheTimeColumnOfTheLayout) {
  // If step scope looked for headers in column 2 instead of column 3, rows of the first step would
  // change too.
  Correction k(15, 3);  // oil-pressure layout: time in column 3, gauge 1 in column 5
  ASSERT_TRUE(k.run(6, 5, "1", false, 3));
  EXPECT_EQ(k.g().text(3, 5), QStringLiteral("12.30"));
  EXPECT_EQ(k.g().text(6, 5), QStringLiteral("13.30"));
  EXPECT_EQ(k.g().text(7, 5), QStringLiteral("13.30"));
}

// Exactly the gauge columns of the layout shown are accepted.
TEST(GaugeCorrection, AcceptedColumnsPerLayout) {
  const struct {
    int16_t code;
    int kind;
    std::vector<int> gaugeCols;
  } cases[] = {
      {15, 2, {4, 5, 6, 7, 10, 11, 12, 13}},
      {15, 3, {5, 6, 7, 8, 11, 12, 13, 14}},
      {61, 2, {5, 6, 7, 8, 9, 10, 13, 14}},
  };
  for (const auto& c : cases) {
    for (int col = 0; col < 15; ++col) {
      Correction k(c.code, c.kind);
      const bool accepted = std::find(c.gaugeCols.begin(), c.gaugeCols.end(), col) != c.gaugeCols.end();
      // A fresh fixture is built for each column. run returns true for a refused column as well,
      // so refusal is seen only through the prompt and the unchanged dataModified.
      ASSERT_TRUE(k.run(3, col, "1", false, 2));
      EXPECT_EQ(k.ws().dataModified, accepted) << c.code << "/" << c.kind << " col " << col;
      EXPECT_EQ(k.x.prompter.texts().contains(kColumnNotCorrectable), !accepted)
          << c.code << "/" << c.kind << " col " << col;
    }
  }
}

TEST(GaugeCorrection, RefusedColumnChangesNothing) {
  Correction k;
  const QStringList before = k.column(3);
  // Column 3 holds no gauge in the standard layout. The refusal is a single notice without an
  // icon, and the column's texts stay the same, caption included.
  ASSERT_TRUE(k.run(3, 3, "1", false, 2));
  ASSERT_EQ(k.x.prompter.log.size(), 1u);
  EXPECT_EQ(k.x.prompter.log[0].title, QStringLiteral("提示"));
  EXPECT_EQ(k.x.prompter.log[0].icon, MsgIcon::None);
  EXPECT_EQ(k.column(3), before);
  EXPECT_FALSE(k.ws().dataModified);
}

TEST(GaugeCorrection, NothingTickedChangesNothing) {
  Correction k;
  const QStringList before = k.column(4);
  // With no scope box ticked, the click still returns true, and nothing changes or prompts.
  ASSERT_TRUE(k.run(3, 4, "1", false, -1));
  EXPECT_EQ(k.column(4), before);
  EXPECT_FALSE(k.ws().dataModified);
  EXPECT_TRUE(k.x.prompter.log.empty());
}

TEST(GaugeCorrection, NotANumberKeepsTheDialogOpen) {
  // Text1 is set directly, bypassing the key filter, so letters and "1e999" reach the parse;
  // "1e999" lies beyond float range.
  for (const char* value : {"", "-", "abc", "1e999"}) {
    Correction k;
    EXPECT_FALSE(k.run(3, 4, value, false, 2)) << value;
    ASSERT_EQ(k.x.prompter.texts(), QStringList{kEnterNumber}) << value;
    EXPECT_EQ(k.x.prompter.log[0].title, QStringLiteral("警告！"));
    EXPECT_EQ(k.x.prompter.log[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(k.ws().dataModified);
  }
}

TEST(GaugeCorrection, OnlyInTheDataRecordTable) {
  Correction k;
  // A gridView other than 0 means another table is shown; OK then closes the dialog without
  // touching records.
  k.ws().gridView = 1;
  EXPECT_TRUE(k.run(3, 4, "1", false, 2));  // the dialog closes
  EXPECT_FALSE(k.ws().dataModified);
  EXPECT_TRUE(k.x.prompter.log.empty());
  EXPECT_EQ(k.ws().testRecords[1].gauge[0], 12.3f);
}

TEST(GaugeCorrection, EmptyTableChangesNothing) {
  FormFixture x;
  TestBuilder(x.ws).finish();
  form2::souDat_Click(x.f, 1024);
  x.ws.gridCol = 4;
  // The cursor points past the last row of an empty table, and the options keep their defaults.
  x.f.fg2.setCurrentCell(3, 4);
  FrmWYxz d;
  d.Text1 = QStringLiteral("1");
  d.Check2 = {false, false, true, false};
  EXPECT_TRUE(d.Command1_Click(x.f));
  EXPECT_FALSE(x.ws.dataModified);
  EXPECT_EQ(x.ws.readingCount, 0);
}

TEST(GaugeCorrection, FlagsAreSetAfreshAndCleared) {
  Correction k;
  ASSERT_TRUE(k.run(3, 4, "2", true, 3));
  // After a multiply with step scope, the value stays in the workspace but the scope flags checked
  // here and the step scope are reset.
  EXPECT_FALSE(k.ws().correctionFlags[0]);
  EXPECT_FALSE(k.ws().correctionFlags[1]);
  EXPECT_EQ(k.ws().correctionStepScope, 0);
  EXPECT_EQ(k.ws().correctionValue, 2);
  EXPECT_FALSE(k.ws().correctionFlags[3]);
}

TEST(GaugeCorrection, DialogControls) {
  FrmWYxz d;
  EXPECT_TRUE(d.Option1);
  EXPECT_EQ(d.Check2, (std::array<bool, 4>{true, false, false, false}));
  d.Check2[2] = true;
  d.Check2_Click(2);
  EXPECT_EQ(d.Check2, (std::array<bool, 4>{false, false, true, false}));
  d.Check2[2] = false;  // unticking changes nothing else
  d.Check2_Click(2);
  EXPECT_EQ(d.Check2, (std::array<bool, 4>{false, false, false, false}));
  // Digits, '.', '-' and backspace (8) pass unchanged; 'e', 'E', '+', space and comma are dropped
  // as 0, so exponent notation cannot be typed.
  for (int key : {int('0'), int('9'), int('.'), int('-'), 8}) EXPECT_EQ(FrmWYxz::Text1_KeyPress(key), key);
  for (int key : {'e', 'E', '+', ' ', ','}) EXPECT_EQ(FrmWYxz::Text1_KeyPress(key), 0);
}

TEST(GaugeCorrection, CursorAndTopRowComeBack) {
  Correction k;
  k.g().setTopRow(3);
  // The top row set before the correction must be restored afterwards along with the cursor.
  ASSERT_TRUE(k.run(6, 4, "1", false, 0));
  EXPECT_EQ(k.g().row(), 6);
  EXPECT_EQ(k.g().topRow(), 3);
}

}  // namespace
}  // namespace vkt
