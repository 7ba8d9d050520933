/*
 * Reads and writes the fixed-size record tables of both formats. readInto fills rows from a file
 * in one buffered read, and writeFrom writes rows through a QSaveFile in batches of 64, cancelling
 * on the first failed write. resetRecordTable and findListCounts keep the end markers that close
 * the three lists, and each count is the row of the first marker found. Legacy and current records
 * are converted field by field, and a legacy write first converts every row.
 */
#include "records/recordfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/savefile.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

namespace vkt {

namespace {

// The reset pattern: every list of the rows 0 .. lastRow is empty.
template <typename Rec, typename TimeField>
void resetRows(RecordTable<Rec>& table, int lastRow, TimeField time) {
  // A lastRow of -1 resets nothing; a value past kLastRow is held to the table's last row.
  lastRow = std::clamp(lastRow, -1, kLastRow);
  static const FixedText<5> listEnd(kListEnd), lsListEnd(kLsListEnd);
  for (int i = 0; i <= lastRow; ++i) {
    Rec& r = table[i];
    // time is a member pointer, so one loop serves DataRecord::readTime and
    // LegacyDataRecord::time.
    r.*time = listEnd;
    r.rawTime = listEnd;
    r.lsMinutes = lsListEnd;
  }
}

}  // namespace

void resetRecordTable(RecordTable<DataRecord>& table, int lastRow) {
  resetRows(table, lastRow, &DataRecord::readTime);
}

void resetRecordTable(RecordTable<LegacyDataRecord>& table, int lastRow) {
  resetRows(table, lastRow, &LegacyDataRecord::time);
}

void findListCounts(RecordState& rs, int lastRow) {
  // A negative lastRow still marks and scans row 0.
  const int r = std::clamp(lastRow, 0, kLastRow);
  DataRecord& end = rs.testRecords[r];
  // The markers written into row r make each scan stop by r, so no count can exceed r even when no
  // earlier row holds a marker.
  end.readTime = kListEnd;
  end.rawTime = kListEnd;
  end.lsMinutes = kLsListEnd;
  // Returns the first matching row, which is the number of entries before the marker: readings in
  // rows 0..4 and the first kListEnd at row 5 give readingCount 5.
  auto scan = [&](auto matches) {
    for (int i = 0; i <= r; ++i)
      if (matches(rs.testRecords[i])) return i;
    return r;
  };
  rs.readingCount = scan([](const DataRecord& d) { return d.readTime.is(kListEnd); });
  rs.rawReadingCount = scan([](const DataRecord& d) { return d.rawTime.is(kListEnd); });
  rs.loadSettlementRowCount = scan([](const DataRecord& d) { return d.lsMinutes.is(kLsListEnd); });
}

int recordCountOf(qint64 length, int recordSize) {
  if (length <= 0 || recordSize <= 0) return 0;
  // For example, 700 bytes / 311 = 2.25 gives 2, and 800 / 311 = 2.57 gives 3. The cap keeps the
  // int conversion in range.
  const double n = std::nearbyint(double(length) / double(recordSize));
  return n > 1e9 ? 1000000000 : int(n);
}

namespace {

template <typename Rec>
int readInto(RecordTable<Rec>& table, const QString& path, int n) {
  QFile file(path);
  // A file that cannot be opened leaves the table untouched.
  if (!file.open(QIODevice::ReadOnly)) return -1;
  // With n 0 the buffer is empty, nothing is read, and 0 is returned.
  n = std::clamp(n, 0, kTableRows);
  // One read for all the records asked for; the file may hold fewer.
  std::vector<char> buf(size_t(n) * Rec::kFileSize);
  qint64 got = 0;
  // read may return fewer bytes than asked. The loop goes on until the buffer is full, the end is
  // reached (0) or an error occurs (-1); bytes already read are kept either way.
  while (got < qint64(buf.size())) {
    const qint64 r = file.read(buf.data() + got, qint64(buf.size()) - got);
    if (r <= 0) break;
    got += r;
  }
  const int whole = int(got / Rec::kFileSize);
  for (int i = 0; i < whole; ++i) table[i].fromBytes(buf.data() + size_t(i) * Rec::kFileSize);
  // For example, size 311 and 700 bytes read give whole 2 and rest 78. Row 2 takes 78 bytes from
  // the file and keeps its own remaining 233, and 3 is returned. Since got ≤ n*size, a rest means
  // whole < n, so table[whole] exists.
  const int rest = int(got % Rec::kFileSize);
  if (rest == 0) return whole;
  // A cut last record: the bytes the file does not supply keep the row's content.
  std::vector<char> last(Rec::kFileSize);
  // Serialising the row first supplies its current bytes for the part the file lacks.
  table[whole].toBytes(last.data());
  std::memcpy(last.data(), buf.data() + size_t(whole) * Rec::kFileSize, size_t(rest));
  table[whole].fromBytes(last.data());
  return whole + 1;
}

template <typename Rec>
bool writeFrom(const RecordTable<Rec>& table, const QString& path, int firstRow, int lastRow, QString* error) {
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, kLastRow);
  QSaveFile file(path);
  // Unbuffered: a write that fails (a full disk) reports its cause.
  if (!openSaveFile(file, FileAccess::Default, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (error) *error = file.errorString();
    return false;
  }
  // The buffer is reused for each batch of 64 records.
  std::vector<char> buf(Rec::kFileSize * 64);
  int filled = 0;
  for (int i = firstRow; i <= lastRow; ++i) {
    table[i].toBytes(buf.data() + size_t(filled) * Rec::kFileSize);
    // The last batch may be partial; only its filled records are written.
    if (++filled == 64 || i == lastRow) {
      if (!writeAll(file, QByteArray::fromRawData(buf.data(), qsizetype(filled) * Rec::kFileSize))) {
        if (error) *error = file.errorString();
        // Discards the temporary file, so the target stays as it was.
        file.cancelWriting();
        return false;
      }
      filled = 0;
    }
  }
  // When firstRow lies past lastRow, no record is written and an empty file is committed.
  return commitSaveFile(file, error);
}

}  // namespace

int readRecords(RecordState& rs, const QString& path, int recordSize, int n) {
  // Any size other than 267 reads into testRecords.
  if (recordSize == LegacyDataRecord::kFileSize) return readInto(rs.legacyRecords, path, n);
  return readInto(rs.testRecords, path, n);
}

int readCurrentFormatFile(RecordState& rs, const QString& path, bool emptyFirst) {
  QFile file(path);
  // Only a regular file is read: a pipe or a device would hold the window.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return -1;
  const int n = recordCountOf(file.size(), DataRecord::kFileSize);
  file.close();
  if (emptyFirst) {
    rs.readingCount = rs.rawReadingCount = rs.loadSettlementRowCount = 0;
    resetRecordTable(rs.testRecords);
  }
  // At least kHeaderRows rows are read, so a short file still supplies whatever header rows it
  // holds.
  if (readRecords(rs, path, DataRecord::kFileSize, std::max(n, kHeaderRows)) < 0) return -1;
  // A zero-length file gives n 0: row 0 gets the markers and all three counts are 0.
  findListCounts(rs, std::min(n, kLastRow));
  return n;
}

int readDataRecords(RecordTable<DataRecord>& table, const QString& path, int n) {
  return readInto(table, path, n);
}

void legacyToDataRecord(RecordState& rs, int row) { legacyToData(rs.legacyRecords[row], rs.testRecords[row]); }

void legacyToData(const LegacyDataRecord& l, DataRecord& d) {
  d.readTime = l.time;
  // numbers[0] is the load, 1..8 the gauges, and 9..14 the displacements, gauge 12, settlement and
  // list load. rawNumbers[0] is the raw load and 1..12 the raw gauges.
  d.load = l.numbers[0];
  for (int g = 0; g < 8; ++g) d.gauge[size_t(g)] = l.numbers[size_t(1 + g)];
  d.downDisp = l.numbers[9];
  d.upDisp = l.numbers[10];
  d.topDisp = l.numbers[11];
  d.gauge12 = l.numbers[12];
  d.settlement = l.numbers[13];
  // The list load comes back as a whole number, halves to even; a value that a whole
  // number cannot hold is kept as it is.
  const float ls = l.numbers[14];
  // For example, 2.5 becomes 2 and 3.5 becomes 4; NaN and infinities fail isfinite and pass
  // through unchanged.
  d.lsLoad = (std::isfinite(ls) && std::fabs(ls) < 2147483647.0f) ? float(std::nearbyint(double(ls))) : ls;
  d.lsMinutes = l.lsMinutes;
  d.hdrText = l.hdrText;
  d.hdrValue = l.hdrValue;
  d.hdrLongText = l.hdrLongText;
  d.rawTime = l.rawTime;
  d.rawLoad = l.rawNumbers[0];
  for (int g = 0; g < 12; ++g) d.rawGauge[size_t(g)] = l.rawNumbers[size_t(1 + g)];
  d.hdrSnapshot = l.hdrSnapshot;
  d.rawRemark = l.rawRemark;
}

void dataToLegacyRecord(RecordState& rs, int row) {
  const DataRecord& d = rs.testRecords[row];
  LegacyDataRecord& l = rs.legacyRecords[row];
  l.time = d.readTime;
  l.numbers[0] = d.load;
  for (int g = 0; g < 8; ++g) l.numbers[size_t(1 + g)] = d.gauge[size_t(g)];
  l.numbers[9] = d.downDisp;
  l.numbers[10] = d.upDisp;
  l.numbers[11] = d.topDisp;
  l.numbers[12] = d.gauge12;
  l.numbers[13] = d.settlement;
  // In this direction the list load is copied without rounding.
  l.numbers[14] = d.lsLoad;
  l.lsMinutes = d.lsMinutes;
  l.hdrText = d.hdrText;
  l.hdrValue = d.hdrValue;
  l.hdrLongText = d.hdrLongText;
  l.rawTime = d.rawTime;
  l.rawNumbers[0] = d.rawLoad;
  for (int g = 0; g < 12; ++g) l.rawNumbers[size_t(1 + g)] = d.rawGauge[size_t(g)];
  l.hdrSnapshot = d.hdrSnapshot;
  l.rawRemark = d.rawRemark;
}

bool writeRecords(RecordState& rs, const QString& path, int recordSize, int count, QString* error) {
  // An empty path fails without setting error.
  if (path.isEmpty()) return false;
  if (recordSize == LegacyDataRecord::kFileSize) {
    // Every row is converted, not only 0..count, so legacyRecords mirrors testRecords whole before
    // the write.
    for (int i = 0; i <= kLastRow; ++i) dataToLegacyRecord(rs, i);
    return writeFrom(rs.legacyRecords, path, 0, count, error);
  }
  return writeFrom(rs.testRecords, path, 0, count, error);
}

bool writeDataRecords(const RecordTable<DataRecord>& table, const QString& path, int firstRow,
                      int lastRow, QString* error) {
  if (path.isEmpty()) return false;
  return writeFrom(table, path, firstRow, lastRow, error);
}

}  // namespace vkt
