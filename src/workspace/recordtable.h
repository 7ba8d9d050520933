/*
 * Keeps a fixed table of kTableRows records in a vector sized once at construction. Indexing
 * asserts that the row lies in 0..kLastRow. Copying is deleted, so each table stays a single
 * instance and the pointer from data() stays valid.
 */
#pragma once
// A record table of 3301 rows (0 to 3300), allocated once and never resized.
#include <vector>

#include <QtGlobal>

namespace vkt {

inline constexpr int kTableRows = 3301;
inline constexpr int kLastRow = 3300;
inline constexpr int kHeaderRows = 73;  // header rows 0 to 72

template <typename Rec>
class RecordTable {
 public:
  RecordTable() : rows_(kTableRows) {}
  RecordTable(const RecordTable&) = delete;
  RecordTable& operator=(const RecordTable&) = delete;

  static constexpr int size() { return kTableRows; }
  // Accepts 0 to 3300 inclusive. For example, 3301 or -1 fails the assertion in operator[].
  static constexpr bool inRange(int row) { return row >= 0 && row <= kLastRow; }

  Rec& operator[](int row) {
    Q_ASSERT(inRange(row));
    return rows_[size_t(row)];
  }
  const Rec& operator[](int row) const {
    Q_ASSERT(inRange(row));
    return rows_[size_t(row)];
  }
  Rec* data() { return rows_.data(); }
  const Rec* data() const { return rows_.data(); }

 private:
  std::vector<Rec> rows_;
};

}  // namespace vkt
