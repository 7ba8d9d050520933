/*
 * Moves the print info table to and from fixed 100-byte records: name at offset 0, value at 20,
 * text at 40. Reading resets the table before filling it, and writing merges into the old bytes
 * and then replaces the file.
 */
#include "workspace/infofile.h"

#include <QFile>

#include "platform/prompter.h"
#include "platform/savefile.h"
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

bool readInfoFile(PrintState& ps, const QString& path, Prompter* report) {
  // Only a regular file is read; anything else is reported and the table kept.
  QFile file(path);
  const OwnFile opened = openOwnFile(file);
  if (opened == OwnFile::NotRegular) reportNotRegularFile(report, path);
  if (opened != OwnFile::Opened) return false;
  // At most 6100 bytes are read. A 250-byte file gives whole = 2, so only entries 0 and 1 are
  // filled.
  const QByteArray bytes = file.read(qint64(kInfoFileEntries) * kInfoRecordSize);
  const int whole = int(bytes.size() / kInfoRecordSize);
  for (int i = 0; i < kInfoFileEntries; ++i) {
    InfoEntry& e = ps.infoTable[size_t(i)];
    // The entry is reset first, so entries without a record lose their earlier values instead of
    // keeping them.
    e = InfoEntry();
    if (i < whole) infoEntryFromBytes(e, bytes.constData() + qsizetype(i) * kInfoRecordSize);
  }
  return true;
}

bool readInfoFile(PrintState& ps, Prompter* report) { return readInfoFile(ps, systemFile(kInfoFileName), report); }

bool writeInfoFile(const PrintState& ps, const QString& path, QString* error) {
  // Checked before the old content is read, so a non-regular path is neither read nor written.
  if (isNotRegularFile(path)) {
    if (error) *error = kNotRegularFileText.arg(path);
    return false;
  }
  QByteArray bytes;
  {
    QFile old(path);
    if (openOwnFile(old) == OwnFile::Opened) bytes = old.readAll();
  }
  const qsizetype size = qsizetype(kInfoFileEntries) * kInfoRecordSize;
  // A short or missing file is blank-padded to 6100 bytes so every record slot exists. A longer
  // file keeps its tail.
  if (bytes.size() < size) bytes.resize(size, ' ');
  for (int i = 0; i < kInfoFileEntries; ++i)
    infoEntryToBytes(ps.infoTable[size_t(i)], bytes.data() + qsizetype(i) * kInfoRecordSize);
  // The file will hold passwords: readable by its owner only.
  return writeWholeFile(path, bytes, FileAccess::OwnerOnly, error);
}

bool saveInfoFile(const PrintState& ps, Prompter& prompter) {
  QString error;
  // The folder is ensured first, and either failure leads to the same warning.
  if (ensureSystemFolder() && writeInfoFile(ps, systemFile(kInfoFileName), &error)) return true;
  prompter.message(QStringLiteral("打印信息文件 %1 无法写入！设置仍然有效，但未保存。").arg(systemFile(kInfoFileName)),
                   kTitleWarning, MsgIcon::Exclamation);
  return false;
}

}  // namespace vkt
