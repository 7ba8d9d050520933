#include "editing/celleditor.h"

#include <algorithm>
#include <initializer_list>

#include "editing/timetext.h"
#include "editing/writeback.h"
#include "loadsteps/tableviews.h"
#include "platform/vbconv.h"
#include "workspace/recordtable.h"

namespace vkt {

namespace {

const QString kDash = QStringLiteral("--");

bool in(int col, std::initializer_list<int> cols) { return std::find(cols.begin(), cols.end(), col) != cols.end(); }

bool keyInClass(int key, KeyClass k) {
  const bool digit = key >= '0' && key <= '9';
  switch (k) {
    case KeyClass::Any: return true;
    case KeyClass::Time: return digit || key == ':' || key == '-' || key == 8;
    case KeyClass::Number: return digit || key == '.' || key == '-' || key == 8;
    case KeyClass::PlainNumber: return digit || key == '.' || key == 8;
  }
  return true;
}

void beep(Form2& f) {
  if (f.fg2.beep) f.fg2.beep();
}

// Refuses, with a beep for each rule broken, a typed text that is not a number or longer
// than maxLength characters, and a number above maxValue.
void refuseNumber(Form2& f, const QString& text, const std::optional<double>& number, int maxLength, double maxValue,
                  bool& cancel) {
  if (!number || text.size() > maxLength) {
    beep(f);
    cancel = true;
  }
  if (number && *number > maxValue) {
    beep(f);
    cancel = true;
  }
}

// A cell's number in "##0.00"; nullopt when the text is not a number.
std::optional<QString> twoDecimals(const QString& text) {
  const auto v = parseNumber(text);
  if (!v) return std::nullopt;
  return formatFixed(*v, 2);
}

// What the after-edit handling does with each column of a layout.
struct AfterEditColumns {
  std::initializer_list<int> load;
  int oil;  // -1: none
  int time;
  int gaugeMeanFirst, gaugeMeanLast;  // gauges whose group has a mean (and the means)
  int formatFirst, formatLast;        // cells only formatted
  std::initializer_list<int> headerCols;
};

const AfterEditColumns& afterEditColumns(RecordTableLayout l) {
  static const AfterEditColumns standard{{1, 3}, -1, 2, 4, 9, 10, 13, {3, 4, 5, 6, 7, 8, 9}};
  static const AfterEditColumns oil{{1, 4}, 2, 3, 5, 8, 11, 14, {2, 4, 5, 6, 7, 8, 9, 10}};
  static const AfterEditColumns code61{{1, 4}, 2, 3, 5, 10, 11, 14, {2, 4, 5, 6, 7, 8, 9, 10}};
  switch (l) {
    case RecordTableLayout::OilPressure: return oil;
    case RecordTableLayout::Code61: return code61;
    case RecordTableLayout::Standard: break;
  }
  return standard;
}

void makeHeaderRow(Grid& g, int row, const AfterEditColumns& a) {
  for (int c : a.headerCols) g.setText(row, c, kDash);
}

// The gauge flags of gauges 1# to 4# from header rows 31 to 34 (a flag that is not a
// number becomes "1").
void refreshGaugeFlags(Workspace& ws) {
  for (int g = 0; g < 4; ++g) {
    FixedText<20>& flag = ws.testRecords[31 + g].hdrText;
    if (!isNumeric(flag.str())) flag = QStringLiteral("1");
    if (auto v = toInt16(flag.str())) ws.gaugeSelected[size_t(g)] = *v;
  }
}

// The row's two mean cells as the table builder shows them for the reading the row now
// stands for.
void showStoredMeans(Form2& f, int row, const RecordTableColumns& c, RecordTableLayout layout) {
  const int k = row - 2;
  if (!RecordTable<DataRecord>::inRange(k) || !isReadingRow(f, row)) return;
  const RecordTableMeans means =
      recordTableMeanTexts(f.ws, f.ws.testRecords[k].gauge, layout == RecordTableLayout::Code61);
  f.fg2.setText(row, c.downCol, means.down);
  f.fg2.setText(row, c.upCol, means.up);
}

}  // namespace

KeyClass editKeyClass(const Form2& f, int col) {
  if (f.ws.gridView == 3) {
    switch (editLayout(f)) {
      case RecordTableLayout::Code61:
        if (col == 3) return KeyClass::Time;
        if (in(col, {6, 7, 8, 12, 13, 14})) return KeyClass::Number;
        return KeyClass::Any;
      case RecordTableLayout::OilPressure:
        if (col == 4) return KeyClass::PlainNumber;
        if (in(col, {5, 6, 7, 11, 12, 13, 14})) return KeyClass::Number;
        return KeyClass::Any;
      case RecordTableLayout::Standard:
        if (col == 2) return KeyClass::Time;
        if (col == 4) return KeyClass::PlainNumber;
        if (in(col, {5, 6, 7, 11, 12, 13})) return KeyClass::Number;
        return KeyClass::Any;
    }
  }
  // Other views: the load and one more column take every key, the rest numbers.
  if (recordTableLayoutFor(f.ws) == RecordTableLayout::Code61) return in(col, {1, 4}) ? KeyClass::Any : KeyClass::Number;
  return in(col, {1, 3}) ? KeyClass::Any : KeyClass::Number;
}

namespace form2 {

void connectGridEvents(Form2& f) {
  Grid::EditEvents& e = f.fg2.editEvents;
  e.beforeEdit = [&f](int row, int col, bool& cancel) { fg2_BeforeEdit(f, row, col, cancel); };
  e.keyPressEdit = [&f](int row, int col, int& key) { fg2_KeyPressEdit(f, row, col, key); };
  e.validateEdit = [&f](int row, int col, bool& cancel) { fg2_ValidateEdit(f, row, col, cancel); };
  e.afterEdit = [&f](int row, int col) { fg2_AfterEdit(f, row, col); };
}

void fg2_Click(Form2& f) { f.ws.gridCol = f.fg2.col(); }
void fg2_MouseDown(Form2& f) { f.ws.gridCol = f.fg2.col(); }
void fg2_DblClick(Form2&) {}
void fg2_KeyPress(Form2&, int) {}
void fg2_GotFocus(Form2&) {}

void fg2_BeforeEdit(Form2& f, int row, int col, bool& cancel) {
  if (f.ws.gridView != 3) return;
  const RecordTableColumns c = recordTableColumns(editLayout(f));
  if (col == c.intervalCol || col == c.downCol || col == c.upCol) cancel = true;
  // The numbered placeholder rows of an empty table stand for no reading.
  if (recordTableShown(f) && !isReadingRow(f, row)) cancel = true;
}

void fg2_KeyPressEdit(Form2& f, int row, int col, int& keyAscii) {
  (void)row;
  if (keyAscii == 13) {
    if (f.fg2.row() + 1 < f.fg2.rows()) f.fg2.setCurrentCell(f.fg2.row() + 1, f.fg2.col());
    return;  // the grid then ends the edit
  }
  if (!keyInClass(keyAscii, editKeyClass(f, col))) keyAscii = 0;
}

std::optional<int16_t> Fgi(const Form2& f, int row, int col) {
  const int64_t v = int64_t(f.fg2.cols()) * int64_t(row) + int64_t(col);
  if (v > 32767 || v < -32768) return std::nullopt;
  return int16_t(v);
}

void fg2_ValidateEdit(Form2& f, int row, int col, bool& cancel) {
  (void)row;
  if (f.ws.gridView != 3 || !recordTableShown(f)) return;
  const RecordTableLayout layout = editLayout(f);
  const QString text = f.fg2.editText();
  const bool loadRule = layout == RecordTableLayout::Code61 ? in(col, {1, 2, 4}) : in(col, {1, 4});
  const int timeCol = recordTableColumns(layout).timeCol;
  const auto number = parseNumber(text);
  if (loadRule) {
    refuseNumber(f, text, number, 9, 99999999.0, cancel);
  } else if (col == timeCol) {
    if (!validTimeText(text)) cancel = true;
  } else if (text != kDash) {
    refuseNumber(f, text, number, 6, 9999.0, cancel);
  }
}

void fg2_AfterEdit(Form2& f, int row, int col) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  ws.gridTopRow = g.topRow();
  ws.gridRow = g.row();
  if (ws.gridView != 3) return;
  // Only a reading row of the data record table is written back.
  if (!recordTableShown(f) || !isReadingRow(f, row)) return;

  const RecordTableLayout layout = editLayout(f);
  const RecordTableColumns c = recordTableColumns(layout);
  const AfterEditColumns& a = afterEditColumns(layout);
  const QString cell = g.text(row, col);
  bool timeChanged = false;
  bool meansChanged = false;
  markTypedCell(f, row, col);

  if (in(col, a.load)) {
    if (auto v = toInt32(cell)) g.setText(row, col, QString::number(*v));
  } else if (col == a.oil) {
    if (auto t = twoDecimals(cell)) g.setText(row, col, *t);
  } else if (col == a.time) {
    if (cell == kStepHeaderText) makeHeaderRow(g, row, a);
    else timeChanged = true;
  } else if (col >= a.gaugeMeanFirst && col <= a.gaugeMeanLast) {
    if (cell != kDash) {
      if (g.text(row, a.time) == kStepHeaderText) {
        makeHeaderRow(g, row, a);  // a header row carries no gauge value
      } else {
        if (auto t = twoDecimals(cell)) g.setText(row, col, *t);
        refreshGaugeFlags(ws);
        meansChanged = true;
      }
    }
  } else if (col >= a.formatFirst && col <= a.formatLast) {
    if (auto t = twoDecimals(cell)) g.setText(row, col, *t);
  }

  afterRecordTableEdit(f, timeChanged);  // a new time: the interval column follows it
  // The means of the values now stored, as a rebuilt table would show them.
  if (meansChanged) showStoredMeans(f, row, c, layout);
}

}  // namespace form2
}  // namespace vkt
