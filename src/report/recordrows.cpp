/*
 * Keeps the cells in one vector, row after row, so cell (column, row) sits at row × columns +
 * column; reads and writes outside the held range do nothing, and holdRow only ever grows the
 * array.
 */
#include "report/recordrows.h"

namespace vkt {

RecordRows::RecordRows(int columns) : columns_(columns > 0 ? columns : 0), cells_(size_t(columns_)) {}

QString RecordRows::cell(int column, int row) const {
  if (!holds(column, row)) return QString();
  return cells_[size_t(row) * size_t(columns_) + size_t(column)];
}

void RecordRows::set(int column, int row, const QString& text) {
  if (!holds(column, row)) return;
  cells_[size_t(row) * size_t(columns_) + size_t(column)] = text;
}

void RecordRows::holdRow(int row) {
  if (columns_ == 0 || row < rows()) return;
  cells_.resize(size_t(row + 1) * size_t(columns_));
}

}  // namespace vkt
