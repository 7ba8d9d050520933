/*
 * Drives the record table editor through the form's event handlers and the grid's own edit
 * session. The tests check what each layout lets the user open, type and commit, and what is
 * written back to the workspace records. An Editor builds a workspace of two load steps, selects a
 * layout by standard code and file kind, builds the table and wires the grid events, so the
 * handlers run as they would for a user. beginEdit may refuse a cell and key presses are filtered
 * per column. commitEdit validates the text and, once it is accepted, the value is rounded, stored
 * and redrawn. Grid row r shows record r - 2, with step headers among the records.
 */
#include <gtest/gtest.h>

#include "commands/filecommands.h"
#include "editing/celleditor.h"
#include "editing/writeback.h"
#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

struct Editor {
  FormFixture x;
  // Counts the grid's beeps so the validation cases can compare them.
  int beeps = 0;
  explicit Editor(int16_t code = 15, int kind = 2) {
    // Builds two load steps, 100 and 200, each with two readings of eight gauges. Grid rows 2 and
    // 5 are the step headers, and rows 3, 4, 6 and 7 are the readings.
    TestBuilder(x.ws)
        .step(100)
        .reading("08:00", {1.25f, -1.5f, 2, 3, 5.75f, 6, 7, 8}, 100)
        .reading("08:05", {1.5f, -1.25f, 2.5f, 3.5f, 5, 6, 7, 8.25f}, 100)
        .step(200)
        .reading("09:00", {2.5f, -2, 4, 5, 6, 7, 8, 9}, 200)
        .reading("09:05", {2.75f, -2, 4, 5, 6, 7, 8, 9}, 200)
        .finish();
    x.ws.standardCode = code;
    x.ws.fileKind = kind;
    form2::souDat_Click(x.f, 1024);
    form2::connectGridEvents(x.f);
    x.f.fg2.beep = [this] { ++beeps; };
  }
  Grid& g() { return x.f.fg2; }
  Workspace& ws() { return x.ws; }
  // Types a whole text into cell (row, col) and commits it; false when refused.
  bool type(int row, int col, const QString& text) {
    if (!g().beginEdit(row, col)) return false;
    g().setEditText(text);
    const bool ok = g().commitEdit();
    // A refused text leaves the editor open, so it is cancelled here to leave the grid idle for
    // the next call.
    if (!ok) g().cancelEdit();
    return ok;
  }
};

// Stored values the table shows rounded: loads with a decimal, gauges and an oil pressure
// with three; the table is built again to show them.
void storeFinerValues(Editor& e) {
  auto& t = e.ws().testRecords;
  t[1].load = 100.4f;
  t[2].load = 99.6f;
  t[4].load = 200.5f;
  t[1].gauge[0] = 1.254f;
  t[2].gauge[1] = -1.2549f;
  t[5].gauge[7] = 9.001f;
  t[1].oilPressure = 12.345f;
  // Rebuilding shows these values rounded, so a test can tell whether an edit wrote back shown
  // text or kept the stored values.
  form2::souDat_Click(e.x.f, 1024);
}

// One typed gauge reading changes that reading only: every load, gauge and oil pressure
// the user did not type keeps its stored value, in every layout.
TEST(CellEditor, OneEditKeepsTheStoredValuesNotTyped) {
  // The three layouts put the gauge columns in different places, so columns come from
  // recordTableColumns rather than fixed numbers.
  for (const auto& [code, kind] : {std::pair<int16_t, int>{15, 2}, {15, 3}, {61, 3}}) {
    Editor e(code, kind);
    storeFinerValues(e);
    const RecordTableColumns c = recordTableColumns(editLayout(e.x.f));
    // Row 6 is record 4, the first reading of the 200 step.
    ASSERT_TRUE(e.type(6, c.gaugeCol[2], QStringLiteral("4.5")));
    const auto& t = e.ws().testRecords;
    EXPECT_EQ(t[4].gauge[2], 4.5f) << code << " " << kind;
    EXPECT_EQ(t[1].load, 100.4f) << code << " " << kind;
    EXPECT_EQ(t[2].load, 99.6f) << code << " " << kind;
    EXPECT_EQ(t[4].load, 200.5f) << code << " " << kind;
    EXPECT_EQ(t[1].gauge[0], 1.254f) << code << " " << kind;
    EXPECT_EQ(t[2].gauge[1], -1.2549f) << code << " " << kind;
    EXPECT_EQ(t[5].gauge[7], 9.001f) << code << " " << kind;
    EXPECT_EQ(t[1].oilPressure, 12.345f) << code << " " << kind;
  }
}

// What the user types is stored as the table shows it, also where the text reads as the
// stored value: a load as a whole number, a gauge with two decimals.
TEST(CellEditor, TypedCellsAreStoredAsShown) {
  struct Case {
    int row;
    bool load;  // the load cell, else gauge 1#
    const char* typed;
    float stored;
  };
  // A typed value is stored rounded as the table shows it. A load becomes a whole number: 99.6
  // stores 100, 200.5 stores 200 (half to even), and 100 typed over a stored 100.4 stores exactly
  // 100. A gauge typed as 1.25 replaces the stored 1.254.
  for (const Case& k : {Case{3, true, "100", 100}, Case{4, true, "99.6", 100}, Case{6, true, "200.5", 200},
                        Case{3, false, "1.25", 1.25f}, Case{4, false, "1.5", 1.5f}}) {
    Editor e;
    storeFinerValues(e);
    const RecordTableColumns c = recordTableColumns(editLayout(e.x.f));
    ASSERT_TRUE(e.type(k.row, k.load ? c.loadCol : c.gaugeCol[0], QString::fromLatin1(k.typed))) << k.typed;
    const DataRecord& r = e.ws().testRecords[k.row - 2];
    EXPECT_EQ(k.load ? r.load : r.gauge[0], k.stored) << k.typed;
  }
}

TEST(CellEditor, BeforeEditRefusalsPerLayout) {
  const struct {
    int16_t code;
    int kind;
    std::vector<int> refused;
  } cases[] = {
      {15, 2, {3, 8, 9}},
      {15, 3, {4, 9, 10}},
      {61, 2, {4, 11, 12}},
      {61, 3, {4, 11, 12}},
  };
  for (const auto& c : cases) {
    Editor e(c.code, c.kind);
    for (int col = 0; col < e.g().cols(); ++col) {
      // Only the listed columns of row 3 refuse; for code 15, kind 2 these are 3, 8 and 9, and
      // every other column opens.
      const bool refused = std::find(c.refused.begin(), c.refused.end(), col) != c.refused.end();
      bool cancel = false;
      form2::fg2_BeforeEdit(e.x.f, 3, col, cancel);
      EXPECT_EQ(cancel, refused) << "code " << c.code << " kind " << c.kind << " col " << col;
    }
    // In another view every cell opens.
    e.ws().gridView = 1;
    bool cancel = false;
    form2::fg2_BeforeEdit(e.x.f, 3, c.refused[0], cancel);
    EXPECT_FALSE(cancel);
  }
}

TEST(CellEditor, GridRefusesFixedCellsAndReadOnlyGrid) {
  Editor e;
  EXPECT_FALSE(e.g().beginEdit(1, 4));   // caption row
  EXPECT_FALSE(e.g().beginEdit(3, 3));   // interval column
  EXPECT_FALSE(e.g().beginEdit(99, 4));  // outside
  EXPECT_TRUE(e.g().beginEdit(3, 4));
  // The editor opens with the cell's shown text: gauge 1 of the 08:00 reading, 1.25 in two
  // decimals.
  EXPECT_EQ(e.g().editText(), QStringLiteral("1.25"));
  EXPECT_EQ(e.g().row(), 3);
  e.g().cancelEdit();
  // With editing set to 0, the grid refuses even the cell it opened just before.
  e.g().setEditable(0);
  EXPECT_FALSE(e.g().beginEdit(3, 4));
}

TEST(CellEditor, PlaceholderRowsOfAnEmptyTableDoNotOpen) {
  FormFixture x;
  TestBuilder(x.ws).finish();
  form2::souDat_Click(x.f, 1024);
  form2::connectGridEvents(x.f);
  // With no readings the table still shows rows, but none of them opens, and refusing them marks
  // nothing modified.
  EXPECT_FALSE(x.f.fg2.beginEdit(2, 1));
  EXPECT_FALSE(x.f.fg2.beginEdit(5, 4));
  EXPECT_FALSE(x.ws.dataModified);
}

// The key classes per view and layout, as a table: every column of every row.
TEST(CellEditor, KeyFiltersPerLayoutAndView) {
  using K = KeyClass;
  const K A = K::Any, T = K::Time, N = K::Number, P = K::PlainNumber;
  const struct {
    int16_t code;
    int kind;
    int16_t view;
    std::vector<K> classes;  // columns 0 .. 14
  } cases[] = {
      {61, 2, 3, {A, A, A, T, A, A, N, N, N, A, A, A, N, N, N}},
      {61, 2, 1, {N, A, N, N, A, N, N, N, N, N, N, N, N, N, N}},
      {15, 3, 3, {A, A, A, A, P, N, N, N, A, A, A, N, N, N, N}},
      {15, 2, 3, {A, A, T, A, P, N, N, N, A, A, A, N, N, N, A}},
      {15, 2, 2, {N, A, N, A, N, N, N, N, N, N, N, N, N, N, N}},
      {15, 3, 1, {N, A, N, A, N, N, N, N, N, N, N, N, N, N, N}},
  };
  for (const auto& c : cases) {
    Editor e(c.code, c.kind);
    e.ws().gridView = c.view;
    // Views 1 and 2 turn view 3's time and plain-number columns, and most of its Any columns, into
    // Number columns.
    for (int col = 0; col < 15; ++col)
      EXPECT_EQ(editKeyClass(e.x.f, col), c.classes[size_t(col)])
          << "code " << c.code << " kind " << c.kind << " view " << c.view << " col " << col;
  }
}

TEST(CellEditor, KeysAcceptedAndDropped) {
  Editor e;  // standard layout
  const struct {
    int col;
    char key;
    bool passes;
  } cases[] = {
      {2, 'a', false}, {2, ':', true},  {2, '-', true},  {2, '5', true},  {2, '.', false},
      {5, ':', false}, {5, '-', true},  {5, '.', true},  {5, 'x', false}, {4, '-', false},
      {4, '.', true},  {4, '7', true},  {1, 'x', true},  {0, 'q', true},  {5, 8, true},
      {4, 8, true},    {2, 8, true},    {11, 'e', false},
  };
  for (const auto& c : cases) {
    // A handler drops a key by setting it to 0. Backspace, 8, passes even in the filtered columns
    // 2, 4 and 5.
    int key = c.key;
    form2::fg2_KeyPressEdit(e.x.f, 3, c.col, key);
    EXPECT_EQ(key, c.passes ? int(c.key) : 0) << "col " << c.col << " key " << c.key;
  }
  // Through the grid's edit session.
  ASSERT_TRUE(e.g().beginEdit(3, 2));
  // Once an edit session is open on column 2, keyPressEdit applies the same filter and returns 0
  // for a dropped key.
  EXPECT_EQ(e.g().keyPressEdit('a'), 0);
  EXPECT_EQ(e.g().keyPressEdit('1'), '1');
}

TEST(CellEditor, EnterMovesDownExceptInTheLastRow) {
  Editor e;
  e.g().setCurrentCell(3, 4);
  // Enter, 13, is passed on and moves the current cell one row down in the same column. In the
  // last row there is no row below, so the cell stays where it is.
  int key = 13;
  form2::fg2_KeyPressEdit(e.x.f, 3, 4, key);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(e.g().row(), 4);
  EXPECT_EQ(e.g().col(), 4);
  const int last = e.g().rows() - 1;
  e.g().setCurrentCell(last, 4);
  form2::fg2_KeyPressEdit(e.x.f, last, 4, key);
  EXPECT_EQ(e.g().row(), last);
}

TEST(CellEditor, ClickAndMouseDownKeepTheColumn) {
  Editor e;
  e.g().setCurrentCell(3, 7);
  // Click and MouseDown copy the current column into the workspace's gridCol, which a later
  // rebuild of the table leaves unchanged.
  form2::fg2_Click(e.x.f);
  EXPECT_EQ(e.ws().gridCol, 7);
  e.g().setCurrentCell(3, 5);
  form2::fg2_MouseDown(e.x.f);
  EXPECT_EQ(e.ws().gridCol, 5);
  form2::souDat_Click(e.x.f, 1024);  // a rebuild keeps it
  EXPECT_EQ(e.ws().gridCol, 5);
}

TEST(CellEditor, EditingModeFollowsTheLastTable) {
  Editor e;
  // The grid's editing mode after hzcjB_Click depends on the table built before it. After
  // MenuAssemble_Click it stays 0; after souDat_Click it stays non-zero.
  form2::MenuAssemble_Click(e.x.f, 1024);
  EXPECT_EQ(e.g().editable(), 0);
  form2::hzcjB_Click(e.x.f, 1024);
  EXPECT_EQ(e.g().editable(), 0);  // the load-settlement table stays read-only
  form2::souDat_Click(e.x.f, 1024);
  form2::hzcjB_Click(e.x.f, 1024);
  EXPECT_NE(e.g().editable(), 0);  // after the data record table it stays editable
}

TEST(CellEditor, Fgi) {
  Editor e;  // 14 columns
  // With 14 columns the results fit row × 14 + col: 2 × 14 + 3 = 31, and 2340 × 14 + 7 = 32767,
  // the largest 16-bit signed value. One more column gives nullopt instead of a wrapped number.
  EXPECT_EQ(form2::Fgi(e.x.f, 2, 3), 31);
  EXPECT_EQ(form2::Fgi(e.x.f, 2340, 7), 32767);
  EXPECT_EQ(form2::Fgi(e.x.f, 2340, 8), std::nullopt);
}

// ValidateEdit: which texts each rule accepts, and the beeps.
TEST(AfterEdit, ValidationRules) {
  // The load and value rules beep once for a refused text and twice for a ten-digit load or a
  // seven-digit value. The time rule refuses without beeping and accepts only two-digit hours
  // below 24 and minutes below 60, or --:--.
  const struct {
    int16_t code;
    int kind;
    int col;
    const char* text;
    bool accepted;
    int beeps;
  } cases[] = {
      // load rule
      {15, 2, 1, "120", true, 0},        {15, 2, 1, "abc", false, 1},
      {15, 2, 1, "1234567890", false, 2}, {15, 2, 1, "123456789", false, 1},
      {15, 2, 1, "99999999", true, 0},   {15, 2, 4, "--", false, 1},  // gauge 1 of the standard layout
      {61, 2, 2, "12.5", true, 0},       {61, 2, 2, "x", false, 1},
      // time rule: no beep
      {15, 2, 2, "08:59", true, 0},      {15, 2, 2, "--:--", true, 0},
      {15, 2, 2, "24:00", false, 0},     {15, 2, 2, "08:60", false, 0},
      {15, 2, 2, "8:30", false, 0},      {15, 2, 2, "-1:30", false, 0},
      {15, 2, 2, "08:5a", false, 0},     {15, 2, 2, "08-30", false, 0},
      {15, 2, 2, "23:59", true, 0},      {15, 3, 3, "00:00", true, 0},
      {61, 2, 3, "12:3x", false, 0},
      // value rule
      {15, 2, 5, "--", true, 0},         {15, 2, 5, "-1.25", true, 0},
      {15, 2, 5, "1234567", false, 2},   {15, 2, 5, "12345", false, 1},
      {15, 2, 5, "9999", true, 0},       {15, 2, 5, "abc", false, 1},
      {15, 3, 2, "12.5", true, 0},       {15, 3, 2, "--", true, 0},
  };
  for (const auto& c : cases) {
    // A fresh Editor per case starts at 0 beeps, so e.beeps counts this one validation only.
    Editor e(c.code, c.kind);
    // ValidateEdit reads the grid's edit text, so the text is set without opening an edit session.
    e.g().setEditText(QString::fromUtf8(c.text));
    bool cancel = false;
    form2::fg2_ValidateEdit(e.x.f, 3, c.col, cancel);
    EXPECT_EQ(!cancel, c.accepted) << c.code << "/" << c.kind << " col " << c.col << " " << c.text;
    EXPECT_EQ(e.beeps, c.beeps) << c.code << "/" << c.kind << " col " << c.col << " " << c.text;
  }
}

TEST(AfterEdit, NotValidatedNorWrittenInOtherViews) {
  Editor e;
  // In view 1, ValidateEdit accepts any text and AfterEdit only records the current row and the
  // top row. The record keeps its load of 100, and nothing is marked modified.
  e.ws().gridView = 1;
  e.g().setEditText(QStringLiteral("abc"));
  bool cancel = false;
  form2::fg2_ValidateEdit(e.x.f, 3, 1, cancel);
  EXPECT_FALSE(cancel);
  e.g().setCurrentCell(4, 1);
  e.g().setTopRow(3);
  e.g().setText(3, 1, QStringLiteral("777"));
  form2::fg2_AfterEdit(e.x.f, 3, 1);
  EXPECT_EQ(e.ws().gridRow, 4);
  EXPECT_EQ(e.ws().gridTopRow, 3);
  EXPECT_EQ(e.ws().testRecords[1].load, 100);
  EXPECT_FALSE(e.ws().dataModified);
}

TEST(AfterEdit, LoadIsRoundedShownAndStored) {
  // Loads are rounded half to even before they are shown and stored: 12.5 gives 12 and 13.5 gives
  // 14.
  const struct {
    const char* typed;
    const char* shown;
    float stored;
  } cases[] = {{"12.5", "12", 12}, {"13.5", "14", 14}, {"150", "150", 150}};
  for (const auto& c : cases) {
    Editor e;
    ASSERT_TRUE(e.type(3, 1, QString::fromUtf8(c.typed)));
    EXPECT_EQ(e.g().text(3, 1), QString::fromUtf8(c.shown));
    EXPECT_EQ(e.ws().testRecords[1].load, c.stored);
    EXPECT_TRUE(e.ws().dataModified);
  }
}

TEST(AfterEdit, GaugeIsFormattedMeansRecomputedAndStored) {
  Editor e;
  // Gauge 1 of row 3 is gauge[0] of record 1. Typing it recomputes the mean beside it from the new
  // 2 and gauge 2's stored -1.5.
  ASSERT_TRUE(e.type(3, 4, QStringLiteral("2")));
  EXPECT_EQ(e.g().text(3, 4), QStringLiteral("2.00"));
  EXPECT_EQ(e.g().text(3, 8), QStringLiteral("0.25"));  // (2 - 1.5) / 2
  EXPECT_EQ(e.ws().testRecords[1].gauge[0], 2);
  ASSERT_TRUE(e.type(3, 11, QStringLiteral("3.5")));
  EXPECT_EQ(e.g().text(3, 11), QStringLiteral("3.50"));
  EXPECT_EQ(e.ws().testRecords[1].gauge[5], 3.5f);
  // The list followed the edit.
  EXPECT_GT(e.ws().loadSettlementRowCount, 0);
}

TEST(AfterEdit, MeanWithNoGaugeOfTheGroupInUse) {
  Editor e;
  e.ws().testRecords[31].hdrText = QStringLiteral("0");
  e.ws().testRecords[32].hdrText = QStringLiteral("0");
  // Typing in column 7 redraws both mean columns of the row at once.
  ASSERT_TRUE(e.type(3, 7, QStringLiteral("4")));
  EXPECT_EQ(e.g().text(3, 8), QStringLiteral("--"));  // as the table shows a group not in use
  EXPECT_EQ(e.g().text(3, 9), QStringLiteral("3.00"));  // (2 + 4) / 2
}

// Right after a typed reading the row's mean cells show what the table builder shows for
// the stored values. In top-loaded-SY2 (gauges 1# and 2#, no upward group) the row
// numbered 4 holds 0.91 and 0.86: 0.95 typed over 0.91 gives the mean 0.905, which the
// table shows as 0.90 (half to even), and 向上 stays "--".
TEST(AfterEdit, RowMeansShowWhatTheTableShowsForTheStoredValues) {
  FormFixture x;
  x.prompter.fileNames.push_back(QStringLiteral(VKT_EXAMPLES_DIR "/top-loaded-SY2.zph"));  // read, never saved
  // openFile_Click takes the file name queued in the prompter.
  form2::openFile_Click(x.f);
  form2::connectGridEvents(x.f);
  ASSERT_EQ(shownRecordTableLayout(x.f), RecordTableLayout::OilPressure);
  const RecordTableColumns c = recordTableColumns(RecordTableLayout::OilPressure);
  Grid& g = x.f.fg2;
  // Grid row 5 shows the reading numbered 4 in column 0.
  const int row = 5;
  ASSERT_EQ(g.text(row, 0), QStringLiteral("4"));
  ASSERT_EQ(g.text(row, c.gaugeCol[0]), QStringLiteral("0.91"));
  ASSERT_EQ(g.text(row, c.gaugeCol[1]), QStringLiteral("0.86"));
  ASSERT_EQ(g.text(row, c.upCol), QStringLiteral("--"));

  ASSERT_TRUE(g.beginEdit(row, c.gaugeCol[0]));
  g.setEditText(QStringLiteral("0.95"));
  ASSERT_TRUE(g.commitEdit());
  EXPECT_EQ(g.text(row, c.downCol), QStringLiteral("0.90"));
  EXPECT_EQ(g.text(row, c.upCol), QStringLiteral("--"));
  // The row is copied before souDat_Click rebuilds the table from the stored values. Each column
  // the edit drew itself is then compared with what the builder draws.
  QStringList shown;
  for (int col = 0; col < g.cols(); ++col) shown << g.text(row, col);
  form2::souDat_Click(x.f, 1024);
  for (int col = 0; col < g.cols(); ++col) EXPECT_EQ(shown[col], g.text(row, col)) << "column " << col;
}

TEST(AfterEdit, DashInAGaugeKeepsTheValue) {
  Editor e;
  // Gauge 2, in column 5, follows the value rule, which accepts -- and leaves the stored -1.5 as
  // it was.
  ASSERT_TRUE(e.type(3, 5, QStringLiteral("--")));
  EXPECT_EQ(e.ws().testRecords[1].gauge[1], -1.5f);
  EXPECT_FALSE(e.type(3, 4, QStringLiteral("--")));  // gauge 1 follows the load rule
}

TEST(AfterEdit, HeaderTimeMakesAHeaderRow) {
  Editor e;
  // Typing --:-- as a reading's time turns record 2 into a step header. Its reading cells show --,
  // while its load stays 100.
  ASSERT_TRUE(e.type(4, 2, QStringLiteral("--:--")));
  for (int c = 3; c <= 9; ++c) EXPECT_EQ(e.g().text(4, c), QStringLiteral("--")) << c;
  EXPECT_EQ(e.g().text(4, 1), QStringLiteral("100"));
  EXPECT_TRUE(e.ws().testRecords[2].readTime.is(kStepHeader));
  EXPECT_EQ(e.ws().testRecords[2].gauge[0], 1.5f);  // "--" keeps the values
}

TEST(AfterEdit, GaugeOfAHeaderRowIsDiscarded) {
  Editor e;
  // Row 5 is the header of the 200 step. A gauge typed there is accepted, but the cell shows --
  // again and the record keeps its 0.
  ASSERT_TRUE(e.type(5, 5, QStringLiteral("7")));
  EXPECT_EQ(e.g().text(5, 5), QStringLiteral("--"));
  EXPECT_EQ(e.ws().testRecords[3].gauge[1], 0);  // the header row's stored value
}

TEST(AfterEdit, TimeChangeRebuildsOnlyTheInterval) {
  Editor e;
  e.g().setCurrentCell(4, 2);
  e.g().setTopRow(2);
  // Only record 2's time changes, and only this row's interval is rebuilt: 10 matches 08:10 less
  // the 08:00 reading above. The current row and top row set before the edit are kept.
  ASSERT_TRUE(e.type(4, 2, QStringLiteral("08:10")));
  EXPECT_EQ(e.ws().testRecords[2].readTime.str(), QStringLiteral("08:10"));
  EXPECT_EQ(e.ws().testRecords[4].readTime.str(), QStringLiteral("09:00"));  // not shifted
  EXPECT_EQ(e.g().text(4, 3), QStringLiteral("10"));                         // rebuilt interval
  EXPECT_EQ(e.g().row(), 4);
  EXPECT_EQ(e.g().topRow(), 2);
}

TEST(AfterEdit, OilPressureAndCode61Columns) {
  Editor oil(15, 3);
  // In the oil-pressure layout, column 2 holds the oil pressure, rounded to two decimals before it
  // is shown and stored. Column 13 holds gauge[6].
  ASSERT_TRUE(oil.type(3, 2, QStringLiteral("3.456")));
  EXPECT_EQ(oil.g().text(3, 2), QStringLiteral("3.46"));
  EXPECT_EQ(oil.ws().testRecords[1].oilPressure, 3.46f);
  ASSERT_TRUE(oil.type(3, 13, QStringLiteral("1")));
  EXPECT_EQ(oil.g().text(3, 13), QStringLiteral("1.00"));
  EXPECT_EQ(oil.ws().testRecords[1].gauge[6], 1);

  // In code 61 with kind 2, column 9 is gauge[4], and the group mean in column 12 is recomputed
  // right away.
  Editor c61(61, 2);
  ASSERT_TRUE(c61.type(3, 9, QStringLiteral("1")));  // gauge 5 opens in code 61
  EXPECT_EQ(c61.ws().testRecords[1].gauge[4], 1);
  EXPECT_EQ(c61.g().text(3, 12), QStringLiteral("3.33"));  // gauges 4# to 6#: (3 + 1 + 6) / 3
}

TEST(AfterEdit, PlaceholderRowWritesNothing) {
  FormFixture x;
  TestBuilder(x.ws).finish();
  form2::souDat_Click(x.f, 1024);
  x.f.fg2.setText(2, 1, QStringLiteral("100"));
  // Row 2 of an empty table is a placeholder. AfterEdit on it adds no reading and marks nothing
  // modified.
  form2::fg2_AfterEdit(x.f, 2, 1);
  EXPECT_EQ(x.ws.readingCount, 0);
  EXPECT_FALSE(x.ws.dataModified);
}

TEST(AfterEdit, RefusedTextLeavesEditorOpenAndRecordsUntouched) {
  Editor e;
  ASSERT_TRUE(e.g().beginEdit(3, 2));
  // 25:00 fails the time rule, so commitEdit returns false with the editor still open and the cell
  // still showing 08:00.
  e.g().setEditText(QStringLiteral("25:00"));
  EXPECT_FALSE(e.g().commitEdit());
  EXPECT_TRUE(e.g().editing());
  EXPECT_EQ(e.g().text(3, 2), QStringLiteral("08:00"));
  EXPECT_FALSE(e.ws().dataModified);
}

}  // namespace
}  // namespace vkt
