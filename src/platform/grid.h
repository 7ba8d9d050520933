#pragma once
// The model of a grid control: rows and columns, fixed rows and columns, a text matrix,
// column widths and alignment, merged header cells and the current cell. Views show it;
// the program's logic reads and writes only this model.
#include <QString>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <vector>

namespace vkt {

class Grid {
 public:
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  void setRows(int n);
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  void setFixedRows(int n) {
    if (n != fixedRows_) relayout();
    fixedRows_ = n;
  }
  void setFixedCols(int n) {
    if (n != fixedCols_) relayout();
    fixedCols_ = n;
  }

  // Cell text; reading outside the grid gives an empty text, writing outside does nothing.
  QString text(int row, int col) const;
  void setText(int row, int col, const QString& text);
  void clear();  // empties every cell, keeps the size, drops the row filler

  // Rows whose texts are made when they are read: a long table is set up at once and
  // formats only the cells a view shows or a command reads, each once. fill(row, col)
  // gives the cell's text, or nothing where the cell keeps the text stored in it; it must
  // depend only on what it captured. clear() and a change of the column count end the
  // filling (the latter stores every cell still to be made first).
  using RowFiller = std::function<std::optional<QString>(int row, int col)>;
  void setRowFiller(int first, int last, RowFiller fill);
  // Stores the texts of every cell still to be made.
  void fillAllRows();

  int colWidth(int col) const;  // twips; -1 = default
  void setColWidth(int col, int twips);
  int rowHeight(int row) const;  // twips; -1 = default
  void setRowHeight(int row, int twips);

  // Colours as 0xAARRGGBB, 0 = the view's own: the cells right of and below the fixed
  // ones, their text, the area beyond the last cells, and the grid lines.
  struct Colors {
    unsigned cellBack = 0, cellText = 0, emptyArea = 0, gridLines = 0;
  };
  const Colors& colors() const { return colors_; }
  void setColors(const Colors& c) {
    colors_ = c;
    relayout();
  }

  // Merging: with merging on, adjacent cells of a row marked by setMergeRow (or of a
  // column marked by setMergeCol) that hold the same text show as one cell.
  bool mergeCells() const { return mergeCells_; }
  void setMergeCells(bool on) {
    if (on != mergeCells_) relayout();
    mergeCells_ = on;
  }
  bool mergeRow(int row) const;
  void setMergeRow(int row, bool on);
  bool mergeCol(int col) const;
  void setMergeCol(int col, bool on);

  // Column alignment: Qt::Alignment flags as int; 0 = default.
  static constexpr int kAlignCenterCenter = 0x0084;  // horizontally and vertically centred
  int colAlignment(int col) const;
  void setColAlignment(int col, int alignment);

  // Merged areas: with merging on, within the fixed rows, adjacent cells of a marked row
  // with equal text form one area, then in a marked column vertically adjacent cells
  // with equal text (not already part of a wider area) form one.
  struct Span {
    int row, col, rowSpan, colSpan;
  };
  std::vector<Span> mergedSpans() const;

  // Editing mode: 0 = read-only, otherwise cells may be edited through the edit events.
  int editable() const { return editable_; }
  void setEditable(int mode) {
    if (mode != editable_) relayout();
    editable_ = mode;
  }

  // Asks the view to fit a column's width to its contents (until a width is set).
  void autoSize(int col);
  bool autoSized(int col) const;

  int row() const { return row_; }  // current cell
  int col() const { return col_; }
  void setCurrentCell(int row, int col) { row_ = row; col_ = col; }

  // Change counter: views compare it to know when to refresh.
  unsigned revision() const { return revision_; }
  void touch() { ++revision_; }
  // Counter of the changes a view must lay itself out again for: size, fixed rows and
  // columns, widths, merging, editing mode, wrapping. Cell texts do not move it.
  unsigned layoutRevision() const { return layoutRevision_; }
  // The rows whose texts changed since the last call (first > last when none); a view
  // takes them to update only those rows.
  struct RowRange {
    int first, last;
  };
  RowRange takeChangedRows() const {
    const RowRange r{changedFirst_, changedLast_};
    changedFirst_ = INT_MAX;
    changedLast_ = -1;
    return r;
  }

 private:
  void resize(int rows, int cols);
  void relayout() {
    ++layoutRevision_;
    touch();
  }
  void noteChangedRows(int first, int last) {
    changedFirst_ = std::min(changedFirst_, first);
    changedLast_ = std::max(changedLast_, last);
    touch();
  }
  unsigned layoutRevision_ = 0;
  mutable int changedFirst_ = INT_MAX;
  mutable int changedLast_ = -1;
  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  int row_ = 0;
  int col_ = 0;
  unsigned revision_ = 0;
  // Cells as stored; cells still to be made by the filler are stored when first read.
  mutable std::vector<QString> cells_;
  // Rows below storedRows_ may hold stored texts; clear() need not look further.
  mutable int storedRows_ = 0;
  RowFiller filler_;
  int fillFirst_ = 0;
  mutable std::vector<char> pending_;  // per cell from row fillFirst_: 1 while unmade
  bool pending(int row, int col) const {
    const size_t i = size_t(row - fillFirst_) * size_t(cols_) + size_t(col);
    return row >= fillFirst_ && i < pending_.size() && pending_[i];
  }
  void make(int row, int col) const;
  void dropFiller() {
    filler_ = nullptr;
    pending_.clear();
  }
  std::vector<int> widths_;
  std::vector<int> heights_;
  std::vector<int> alignments_;
  std::vector<bool> mergeRows_;
  std::vector<bool> mergeCols_;
  std::vector<bool> autoSized_;
  bool mergeCells_ = false;
  int editable_ = 0;
  Colors colors_;

 public:
  // The row shown first below the fixed rows (scroll position), and wrapping of long
  // texts in their cells.
  int topRow() const { return topRow_; }
  void setTopRow(int row) { topRow_ = row; touch(); }
  // Puts the views back at the table's top-left: the first row below the fixed rows and
  // the first column (a newly opened test).
  void scrollHome() {
    topRow_ = fixedRows_;
    ++homeRequests_;
    touch();
  }
  unsigned homeRequests() const { return homeRequests_; }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool on) {
    if (on != wordWrap_) relayout();
    wordWrap_ = on;
  }

 private:
  int topRow_ = 0;
  unsigned homeRequests_ = 0;
  bool wordWrap_ = false;

 public:
  // In-place cell editing. The grid's owner installs the edit events; a view's cell
  // editor (or a test) drives one edit: beginEdit, keys through keyPressEdit, then
  // commitEdit (or validateEdit and finishEdit), or cancelEdit.
  struct EditEvents {
    std::function<void(int row, int col, bool& cancel)> beforeEdit;
    std::function<void(int row, int col, int& keyAscii)> keyPressEdit;  // 0 drops the key
    std::function<void(int row, int col, bool& cancel)> validateEdit;   // reads editText()
    std::function<void(int row, int col)> afterEdit;
  };
  EditEvents editEvents;
  std::function<void()> beep;  // the system beep; the view installs it

  // Opens the editor on a cell below the fixed rows and right of the fixed columns when
  // editing is on and beforeEdit does not cancel; makes it the current cell and puts
  // its text into the editor.
  bool beginEdit(int row, int col);
  bool editing() const { return editing_; }
  int editRow() const { return editRow_; }
  int editCol() const { return editCol_; }
  const QString& editText() const { return editText_; }
  void setEditText(const QString& text) { editText_ = text; }
  // Passes a typed key through keyPressEdit; the key to use, 0 when dropped.
  int keyPressEdit(int keyAscii);
  // True when validateEdit accepts the editor's text (always when not editing).
  bool validateEdit();
  // Puts the editor's text into the cell, ends the edit and raises afterEdit.
  void finishEdit();
  // validateEdit, then finishEdit when accepted; false (still editing) when refused.
  bool commitEdit();
  // Ends the edit and leaves the cell as it was.
  void cancelEdit() { editing_ = false; }
  // The view's scroll position, noted without asking the views to refresh.
  void noteTopRow(int row) { topRow_ = row; }

 private:
  bool editing_ = false;
  int editRow_ = -1;
  int editCol_ = -1;
  QString editText_;
};

}  // namespace vkt
