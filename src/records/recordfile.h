#pragma once
// Operations on the record tables and the data files of both record formats.
#include <QString>

#include "workspace/recordstate.h"

namespace vkt {

// Applies the reset pattern (empty lists) to rows 0 .. lastRow of a table.
void resetRecordTable(RecordTable<DataRecord>& table, int lastRow = kLastRow);
void resetRecordTable(RecordTable<LegacyDataRecord>& table, int lastRow = kLastRow);

// Writes the three end markers into row r (clamped to the table) and finds the counts
// by scanning rows 0 .. r.
void findListCounts(RecordState& rs, int lastRow);

// The number of records a file of `length` bytes holds: length / size rounded to the
// nearest whole number, a half to the even number.
int recordCountOf(qint64 length, int recordSize);

// Reads records 1 .. n of a file of fixed-size records (311 into testRecords, 267 into
// legacyRecords) into rows 0 .. n-1. n is limited to the table's 3301 rows. A record
// cut short by the end of the file keeps, for its missing bytes, what the row held.
// Returns the number of records read from the file, or -1 when it cannot be opened.
int readRecords(RecordState& rs, const QString& path, int recordSize, int n);

// Reads a file of 311-byte records into testRecords: records 1 .. n (n its length / 311
// rounded, at least 73 read), the end markers at row n and the counts found. With
// `emptyFirst` every row gets the three end markers before the read. Returns n, or -1
// (the table untouched) when the path is not a regular file that can be opened.
int readCurrentFormatFile(RecordState& rs, const QString& path, bool emptyFirst);

// Reads into any table of DataRecord rows (the append and comparison use bufferRecords).
int readDataRecords(RecordTable<DataRecord>& table, const QString& path, int n);

// Converts one row between the legacy record and the data record.
void legacyToDataRecord(RecordState& rs, int row);
void legacyToData(const LegacyDataRecord& l, DataRecord& d);
void dataToLegacyRecord(RecordState& rs, int row);

// Writes rows 0 .. count as records 1 .. count+1 (311: testRecords; 267: every row is
// first converted into legacyRecords). The file is written beside its target and put
// in place only when the whole write succeeded, so a failed save leaves the old file,
// and the new file holds exactly the records written. Returns false on failure;
// `error`, when given, receives its cause ("No space left on device").
bool writeRecords(RecordState& rs, const QString& path, int recordSize, int count, QString* error = nullptr);
bool writeDataRecords(const RecordTable<DataRecord>& table, const QString& path, int firstRow,
                      int lastRow, QString* error = nullptr);

}  // namespace vkt
