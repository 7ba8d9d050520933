/*
 * Holds a grid's cells as one row-major text matrix, with per-row and per-column settings in
 * vectors that resize keeps in step with the size. A row filler lets a range of rows make their
 * texts only when first read: pending_ marks each unmade cell, and text(), mergedSpans() and
 * beginEdit() store a cell's text through make() before using it. Text changes widen the
 * changed-row range for views; size, width, merging and editing changes bump the layout counter
 * through relayout(). An edit runs beginEdit, then keyPressEdit, then commitEdit (or validateEdit
 * with finishEdit), or cancelEdit.
 */
#include "platform/grid.h"

#include <algorithm>

namespace vkt {

void Grid::resize(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  if (rows == rows_ && cols == cols_) return;
  // Every real size change counts as a layout change, whichever branch follows.
  relayout();
  // With the same column count the row-major layout stays valid and the row filler stays active
  // for the rows that remain.
  if (cols == cols_) {
    // Rows added or cut at the end: the cells of the rows kept stay where they are.
    cells_.resize(size_t(rows) * size_t(cols));
    rows_ = rows;
    storedRows_ = std::min(storedRows_, rows);
    // Keeps only the flags of rows from fillFirst_ up to the new end; e.g. fillFirst_ 2, 5 rows
    // and 3 columns leave at most 9 flags.
    pending_.resize(std::min(pending_.size(), size_t(std::max(0, rows - fillFirst_)) * size_t(cols)));
    heights_.resize(size_t(rows), -1);
    mergeRows_.resize(size_t(rows), false);
    return;
  }
  // Pending flags are indexed with the old column count, so every unmade cell is stored and the
  // filler dropped before the matrix changes shape.
  fillAllRows();
  std::vector<QString> cells(size_t(rows) * size_t(cols));
  storedRows_ = std::min(storedRows_, rows);
  // Rows from storedRows_ on hold no text, so only the earlier ones are moved into the new stride.
  for (int r = 0; r < std::min(rows, storedRows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      cells[size_t(r) * size_t(cols) + size_t(c)] = std::move(cells_[size_t(r) * size_t(cols_) + size_t(c)]);
  cells_ = std::move(cells);
  rows_ = rows;
  cols_ = cols;
  widths_.resize(size_t(cols), -1);
  heights_.resize(size_t(rows), -1);
  alignments_.resize(size_t(cols), 0);
  mergeRows_.resize(size_t(rows), false);
  mergeCols_.resize(size_t(cols), false);
  autoSized_.resize(size_t(cols), false);
}

void Grid::setRows(int n) { resize(n, cols_); }
void Grid::setCols(int n) { resize(rows_, n); }

QString Grid::text(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
  // The first read of an unmade cell stores its text, so the filler runs at most once per cell.
  if (pending(row, col)) make(row, col);
  return cells_[size_t(row) * size_t(cols_) + size_t(col)];
}

void Grid::setText(int row, int col, const QString& text) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
  // An explicit text ends the cell's pending state, so the filler can never overwrite it later.
  if (pending(row, col)) pending_[size_t(row - fillFirst_) * size_t(cols_) + size_t(col)] = 0;
  QString& cell = cells_[size_t(row) * size_t(cols_) + size_t(col)];
  // An unchanged text gives no change notification, though a pending flag above has still been
  // cleared.
  if (cell == text) return;
  cell = text;
  // Extends the range that clear() wipes to include this row.
  storedRows_ = std::max(storedRows_, row + 1);
  noteChangedRows(row, row);
}

void Grid::clear() {
  dropFiller();
  // Only rows below storedRows_ can hold text, so the rest of the matrix is not visited.
  for (size_t i = 0, n = size_t(storedRows_) * size_t(cols_); i < n; ++i) cells_[i].clear();
  storedRows_ = 0;
  if (rows_ > 0) noteChangedRows(0, rows_ - 1);
}

void Grid::setRowFiller(int first, int last, RowFiller fill) {
  // Any earlier filler and its flags go first, so an empty function or range leaves no filler at
  // all.
  dropFiller();
  first = std::max(first, 0);
  last = std::min(last, rows_ - 1);
  if (!fill || first > last) return;
  filler_ = std::move(fill);
  fillFirst_ = first;
  // One flag per cell of rows first..last, using the current column count as the stride.
  pending_.assign(size_t(last - first + 1) * size_t(cols_), 1);
  noteChangedRows(first, last);
}

void Grid::make(int row, int col) const {
  // The flag is cleared before the filler runs, so a nullopt result keeps the stored text and the
  // cell is not asked again. Making a cell does not count as a text change.
  pending_[size_t(row - fillFirst_) * size_t(cols_) + size_t(col)] = 0;
  if (std::optional<QString> made = filler_(row, col)) {
    cells_[size_t(row) * size_t(cols_) + size_t(col)] = *std::move(made);
    storedRows_ = std::max(storedRows_, row + 1);
  }
}

void Grid::fillAllRows() {
  for (size_t i = 0; i < pending_.size(); ++i)
    if (pending_[i]) make(fillFirst_ + int(i / size_t(cols_)), int(i % size_t(cols_)));
  dropFiller();
}

int Grid::colWidth(int col) const {
  if (col < 0 || col >= cols_) return -1;
  return widths_[size_t(col)];
}

void Grid::setColWidth(int col, int twips) {
  if (col < 0 || col >= cols_) return;
  // Setting the same width on an auto-sized column still counts, because it ends auto-sizing.
  if (widths_[size_t(col)] == twips && !autoSized_[size_t(col)]) return;
  widths_[size_t(col)] = twips;
  autoSized_[size_t(col)] = false;
  relayout();
}

int Grid::rowHeight(int row) const {
  if (row < 0 || row >= rows_) return -1;
  return heights_[size_t(row)];
}

void Grid::setRowHeight(int row, int twips) {
  if (row < 0 || row >= rows_) return;
  if (heights_[size_t(row)] == twips) return;
  heights_[size_t(row)] = twips;
  relayout();
}

bool Grid::mergeRow(int row) const { return row >= 0 && row < rows_ && mergeRows_[size_t(row)]; }

void Grid::setMergeRow(int row, bool on) {
  if (row < 0 || row >= rows_) return;
  if (mergeRows_[size_t(row)] == on) return;
  mergeRows_[size_t(row)] = on;
  relayout();
}

bool Grid::mergeCol(int col) const { return col >= 0 && col < cols_ && mergeCols_[size_t(col)]; }

void Grid::setMergeCol(int col, bool on) {
  if (col < 0 || col >= cols_) return;
  if (mergeCols_[size_t(col)] == on) return;
  mergeCols_[size_t(col)] = on;
  relayout();
}

int Grid::colAlignment(int col) const { return col >= 0 && col < cols_ ? alignments_[size_t(col)] : 0; }

void Grid::setColAlignment(int col, int alignment) {
  if (col < 0 || col >= cols_) return;
  if (alignments_[size_t(col)] == alignment) return;
  alignments_[size_t(col)] = alignment;
  // Alignment changes only how texts are drawn, so it marks every row as changed instead of
  // changing the layout.
  if (rows_ > 0) noteChangedRows(0, rows_ - 1);
}

void Grid::autoSize(int col) {
  if (col < 0 || col >= cols_) return;
  autoSized_[size_t(col)] = true;
  relayout();
}

bool Grid::autoSized(int col) const { return col >= 0 && col < cols_ && autoSized_[size_t(col)]; }

std::vector<Grid::Span> Grid::mergedSpans() const {
  std::vector<Span> spans;
  // Only the fixed rows are searched. The row pass runs first and marks its cells, so a column run
  // stops at a taken cell. With row 0 marked and texts "A","A","B", the row pass gives {0,0,1,2}.
  // Then, with column 2 marked and "B" in rows 0 and 1, the column pass gives {0,2,2,1}.
  if (!mergeCells_) return spans;
  const int fixed = std::min(fixedRows_, rows_);
  // Which cell already belongs to an area.
  std::vector<bool> taken(size_t(fixed) * size_t(std::max(cols_, 0)), false);
  auto mark = [&](int r, int c) { taken[size_t(r) * size_t(cols_) + size_t(c)] = true; };
  auto isTaken = [&](int r, int c) { return bool(taken[size_t(r) * size_t(cols_) + size_t(c)]); };
  for (int r = 0; r < fixed; ++r) {
    if (!mergeRow(r)) continue;
    for (int c = 0; c < cols_;) {
      int end = c + 1;
      while (end < cols_ && text(r, end) == text(r, c)) ++end;
      if (end - c > 1) {
        spans.push_back({r, c, 1, end - c});
        for (int k = c; k < end; ++k) mark(r, k);
      }
      c = end;
    }
  }
  for (int c = 0; c < cols_; ++c) {
    if (!mergeCol(c)) continue;
    for (int r = 0; r < fixed;) {
      int end = r + 1;
      // A taken cell keeps end at r + 1, so it forms no span and the scan moves on.
      if (!isTaken(r, c))
        while (end < fixed && !isTaken(end, c) && text(end, c) == text(r, c)) ++end;
      if (end - r > 1) spans.push_back({r, c, end - r, 1});
      r = end;
    }
  }
  return spans;
}

bool Grid::beginEdit(int row, int col) {
  if (editable_ == 0 || row < fixedRows_ || col < fixedCols_ || row >= rows_ || col >= cols_) return false;
  bool cancel = false;
  if (editEvents.beforeEdit) editEvents.beforeEdit(row, col, cancel);
  if (cancel) return false;
  row_ = row;
  col_ = col;
  editing_ = true;
  editRow_ = row;
  editCol_ = col;
  // Reading through text() makes a pending cell first, so the editor starts from the text the view
  // shows.
  editText_ = text(row, col);
  return true;
}

int Grid::keyPressEdit(int keyAscii) {
  if (!editing_) return keyAscii;
  // The handler may change keyAscii through its reference, or set it to 0 to drop the key.
  if (editEvents.keyPressEdit) editEvents.keyPressEdit(editRow_, editCol_, keyAscii);
  return keyAscii;
}

bool Grid::validateEdit() {
  if (!editing_) return true;
  bool cancel = false;
  if (editEvents.validateEdit) editEvents.validateEdit(editRow_, editCol_, cancel);
  return !cancel;
}

void Grid::finishEdit() {
  if (!editing_) return;
  // The edit is closed before setText and afterEdit run, so the handler sees no open edit.
  editing_ = false;
  setText(editRow_, editCol_, editText_);
  // Bumps the revision even when the text is unchanged and setText gave no notification.
  touch();
  if (editEvents.afterEdit) editEvents.afterEdit(editRow_, editCol_);
}

bool Grid::commitEdit() {
  // A refused text leaves the edit open for the user to correct.
  if (!validateEdit()) return false;
  finishEdit();
  return true;
}

}  // namespace vkt
