#pragma once
// The model of a grid control: rows and columns, fixed rows and columns, a text matrix,
// column widths and alignment, merged header cells and the current cell. Views show it;
// the program's logic reads and writes only this model.
#include <QString>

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
  void setFixedRows(int n) { fixedRows_ = n; }
  void setFixedCols(int n) { fixedCols_ = n; }

  // Cell text; reading outside the grid gives an empty text, writing outside does nothing.
  QString text(int row, int col) const;
  void setText(int row, int col, const QString& text);
  void clear();  // empties every cell, keeps the size

  int colWidth(int col) const;  // twips; -1 = default
  void setColWidth(int col, int twips);

  // Merging: with merging on, adjacent cells of a row marked by setMergeRow (or of a
  // column marked by setMergeCol) that hold the same text show as one cell.
  bool mergeCells() const { return mergeCells_; }
  void setMergeCells(bool on) { mergeCells_ = on; touch(); }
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
  void setEditable(int mode) { editable_ = mode; touch(); }

  // Asks the view to fit a column's width to its contents (until a width is set).
  void autoSize(int col);
  bool autoSized(int col) const;

  int row() const { return row_; }  // current cell
  int col() const { return col_; }
  void setCurrentCell(int row, int col) { row_ = row; col_ = col; }

  // Change counter: views compare it to know when to refresh.
  unsigned revision() const { return revision_; }
  void touch() { ++revision_; }

 private:
  void resize(int rows, int cols);
  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  int row_ = 0;
  int col_ = 0;
  unsigned revision_ = 0;
  std::vector<QString> cells_;
  std::vector<int> widths_;
  std::vector<int> alignments_;
  std::vector<bool> mergeRows_;
  std::vector<bool> mergeCols_;
  std::vector<bool> autoSized_;
  bool mergeCells_ = false;
  int editable_ = 0;

 public:
  // The row shown first below the fixed rows (scroll position), and wrapping of long
  // texts in their cells.
  int topRow() const { return topRow_; }
  void setTopRow(int row) { topRow_ = row; touch(); }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool on) { wordWrap_ = on; touch(); }

 private:
  int topRow_ = 0;
  bool wordWrap_ = false;
};

}  // namespace vkt
