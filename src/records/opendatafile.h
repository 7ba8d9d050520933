#pragma once
// Opening a data file: the format decision and the read into testRecords.
#include <QIODevice>
#include <QString>

#include "workspace/form2.h"

namespace vkt {

// How a data file of a given length and name is to be read.
struct FormatDecision {
  bool recognised = false;  // false: neither record size fits and the name forces nothing
  bool readCurrent = false;     // read as 311-byte records first
  bool readLegacy = false;      // (then) read as 267-byte legacy records
  int currentFormat = -1;       // new value of currentFormat; -1 leaves it
  int fileKind = 0;             // 1 legacy; 0 = decided by header row 12 after the read
};

// The time test on the first three reading times of a file's records: passes when the
// last time before the first "11111" (of rows 0 to 2) has ':' as its third character.
bool timeTestPasses(const QByteArray& firstRecords, int recordSize);

// How many rows of a file the format decision looks at.
inline constexpr int kFormatTestRows = 6;

// The first bytes of an open file that the format decision needs.
QByteArray readFormatHead(QIODevice& file, qint64 length);

// Decides the format from the length, the name and the first records' times.
FormatDecision decideFormat(qint64 length, const QString& path, const QByteArray& head);

// Empties the tables and reads the file as decided; finds the counts. Returns the
// record count of the last read.
int readDataFile(Workspace& ws, const QString& path, qint64 length, const FormatDecision& d);

// Restores standard, gauges, plate area, test type and scales from the header rows.
void restoreFromHeaderRows(Workspace& ws);

namespace form2 {
void openFile_Click(Form2& f);      // File > 打开
void reloadCurrentFile(Form2& f);   // reload of dataFilePath (no command runs it)
}  // namespace form2

}  // namespace vkt
