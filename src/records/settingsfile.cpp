#include "records/settingsfile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include "platform/gbk.h"
#include "platform/passwordhash.h"
#include "platform/savefile.h"
#include "platform/systemfolder.h"

namespace vkt {

namespace {

// The size of the pieces in which the end of the old file is copied.
constexpr qint64 kCopyPiece = 64 * 1024;

}  // namespace

bool readSettingsFile(RecordState& rs, const QString& path, Prompter* report) {
  QFile file(path);
  const OwnFile opened = openOwnFile(file);
  if (opened == OwnFile::NotRegular) reportNotRegularFile(report, path);
  if (opened != OwnFile::Opened) return false;
  // Read at most the 89 records; anything behind them is ignored.
  const QByteArray data = file.read(qint64(kSettingsCount) * kSettingsRecordSize);
  for (int k = 0; k < kSettingsCount; ++k) {
    const qint64 at = qint64(k) * kSettingsRecordSize;
    if (at + 2 > data.size()) {
      rs.settings[size_t(k)].clear();
      continue;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    int n = p[0] | (p[1] << 8);
    // A length that does not fit the record or the file is cut to what is there.
    n = int(std::min<qint64>({qint64(n), qint64(kSettingsTextMax), data.size() - at - 2}));
    rs.settings[size_t(k)] = fromGbk(data.constData() + at + 2, n);
  }
  return true;
}

void hashPlainPasswords(RecordState& rs) {
  for (int e : {83, 84}) {
    QString& s = rs.settings[size_t(e)];
    if (!s.isEmpty() && !isPasswordHash(s)) s = hashPassword(s);
  }
}

bool writeSettingsFile(RecordState& rs, const QString& path, QString* error) {
  hashPlainPasswords(rs);
  const auto fail = [error](const QString& cause) {
    if (error) *error = cause;
    return false;
  };
  // The old file is read for what follows its records; nothing but a regular file is
  // replaced, and one that cannot be read is not replaced either (its end would be lost).
  QFile old(path);
  const OwnFile opened = openOwnFile(old);
  const int openError = errno;
  if (opened == OwnFile::NotRegular) return fail(kNotRegularFileCause);
  if (opened == OwnFile::Unreadable) return fail(qt_error_string(openError));
  // Every record whole, its text padded with zero bytes: no former text of an entry (a
  // cleared password) survives behind a shorter one.
  QByteArray data(kSettingsCount * kSettingsRecordSize, '\0');
  for (int k = 0; k < kSettingsCount; ++k) {
    const QByteArray text = toGbk(rs.settings[size_t(k)], kSettingsTextMax);
    char* p = data.data() + k * kSettingsRecordSize;
    p[0] = char(text.size() & 0xFF);
    p[1] = char((text.size() >> 8) & 0xFF);
    std::copy(text.begin(), text.end(), p + 2);
  }
  // The file will hold passwords: readable by its owner only.
  QSaveFile file(path);
  if (!openSaveFile(file, FileAccess::OwnerOnly, QIODevice::WriteOnly | QIODevice::Unbuffered))
    return fail(file.errorString());
  bool written = writeAll(file, data);
  QString cause = written ? QString() : file.errorString();
  // Bytes after the known records (entries of a program that knows more of them) follow
  // byte for byte, copied in pieces.
  if (written && old.isOpen() && old.size() > data.size() && old.seek(data.size())) {
    while (written && !old.atEnd()) {
      const QByteArray piece = old.read(kCopyPiece);
      if (piece.isEmpty()) {  // the old file could not be read to its end
        cause = old.errorString();
        written = false;
      } else if (!writeAll(file, piece)) {
        cause = file.errorString();
        written = false;
      }
    }
  }
  if (!written) {
    file.cancelWriting();
    return fail(cause);
  }
  return commitSaveFile(file, error);
}

bool readSettingsFile(RecordState& rs, Prompter* report) {
  return readSettingsFile(rs, systemFile(kSettingsFileName), report);
}

bool writeSettingsFile(RecordState& rs, QString* error) {
  ensureSystemFolder();
  return writeSettingsFile(rs, systemFile(kSettingsFileName), error);
}

bool storeSettingsFile(Prompter& prompter, RecordState& rs) {
  QString cause;
  if (writeSettingsFile(rs, &cause)) return true;
  prompter.message(saveFailedMessage(kSettingsSaveFailedText, systemFile(kSettingsFileName), cause), kTitleWarning,
                   MsgIcon::Exclamation);
  return false;
}

}  // namespace vkt
