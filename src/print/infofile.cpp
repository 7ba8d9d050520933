/*
 * Moves the info table to and from a file of fixed 100-byte records, one per entry, with name,
 * value and text at offsets 0, 20 and 40. The overloads without a path use the file in the system
 * folder, and writing first makes sure that folder exists.
 */
#include "print/infofile.h"

#include <QFile>
#include <QSaveFile>

#include "platform/systemfolder.h"

namespace vkt {

void infoEntryFromBytes(InfoEntry& e, const char* in) {
  e.name.fromBytes(in);
  e.value.fromBytes(in + 20);
  e.text.fromBytes(in + 40);
}

void infoEntryToBytes(const InfoEntry& e, char* out) {
  e.name.toBytes(out);
  e.value.toBytes(out + 20);
  e.text.toBytes(out + 40);
}

bool readInfoFile(PrintState& ps, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(qint64(kInfoFileEntries) * kInfoRecordSize);
  // Integer division drops a short tail: 250 bytes decode entries 0 and 1, and every later entry
  // keeps its value.
  const int whole = int(bytes.size() / kInfoRecordSize);
  for (int i = 0; i < whole && i < kInfoFileEntries; ++i)
    infoEntryFromBytes(ps.infoTable[size_t(i)], bytes.constData() + qsizetype(i) * kInfoRecordSize);
  return true;
}

bool readInfoFile(PrintState& ps) { return readInfoFile(ps, systemFile(kInfoFileName)); }

bool writeInfoFile(const PrintState& ps, const QString& path) {
  QByteArray bytes(qsizetype(kInfoFileEntries) * kInfoRecordSize, ' ');
  for (int i = 0; i < kInfoFileEntries; ++i)
    infoEntryToBytes(ps.infoTable[size_t(i)], bytes.data() + qsizetype(i) * kInfoRecordSize);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    // Discarding the temporary file leaves any earlier file at the path as it was.
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool writeInfoFile(const PrintState& ps) {
  if (!ensureSystemFolder()) return false;
  return writeInfoFile(ps, systemFile(kInfoFileName));
}

}  // namespace vkt
