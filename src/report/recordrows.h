#pragma once
// The record-row array: the display texts of a record table, indexed (column, row),
// both from 0. A row builder fills it from the records; a page printer only reads it.
#include <QString>

#include <vector>

namespace vkt {

class RecordRows {
 public:
  // No dimensions at all: what a builder returns when no data file is current.
  RecordRows() = default;
  // One row (row 0) of `columns` empty texts.
  explicit RecordRows(int columns);

  bool hasDimensions() const { return columns_ > 0; }
  int columns() const { return columns_; }
  int rows() const { return columns_ > 0 ? int(cells_.size()) / columns_ : 0; }

  // The text of a cell; the empty text for a cell the array does not hold.
  QString cell(int column, int row) const;
  // Writes a cell; a cell the array does not hold is not written.
  void set(int column, int row, const QString& text);
  // Grows the array so that it holds `row` (earlier rows kept, new ones empty).
  void holdRow(int row);

 private:
  bool holds(int column, int row) const { return column >= 0 && column < columns_ && row >= 0 && row < rows(); }

  int columns_ = 0;
  std::vector<QString> cells_;  // row after row
};

}  // namespace vkt
