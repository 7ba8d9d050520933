#include "platform/localsettings.h"

#include <QFile>
#include <QSettings>

#include <cerrno>

#include "platform/savefile.h"
#include "platform/scratchfolder.h"
#include "platform/systemfolder.h"

namespace vkt {

namespace {

// Every key and value a settings object holds.
QMap<QString, QString> allValues(QSettings& s) {
  QMap<QString, QString> values;
  for (const QString& key : s.allKeys()) values.insert(key, s.value(key).toString());
  return values;
}

// What went wrong with the settings themselves, as the cause of vkt.conf's failure.
QString settingsFault(QSettings::Status status) {
  return status == QSettings::FormatError ? QStringLiteral("设置的格式无法读写")
                                          : QStringLiteral("设置无法写入或读回");
}

// The first key whose value did not come back as it was written.
QString mismatch(const QMap<QString, QString>& wanted, const QMap<QString, QString>& got) {
  for (auto it = wanted.begin(); it != wanted.end(); ++it)
    if (!got.contains(it.key()) || got.value(it.key()) != it.value())
      return QStringLiteral("%1 的值读回与写入不符").arg(it.key());
  for (auto it = got.begin(); it != got.end(); ++it)
    if (!wanted.contains(it.key())) return QStringLiteral("读回多出 %1").arg(it.key());
  return QStringLiteral("设置读回与写入不符");
}

// More bytes than QSettings writes for `values`: each UTF-16 unit of a key (as section
// and key) or of a value takes at most six bytes (an escape "\xNNNN"), each line and
// section header a few more.
qint64 draftSizeBound(const QMap<QString, QString>& values) {
  qint64 size = 16;
  for (auto it = values.begin(); it != values.end(); ++it) size += 6 * (2 * it.key().size() + it.value().size()) + 32;
  return size;
}

// Whether the scratch folder `drafts` takes a whole draft of `values`: false, with the
// cause of the failed write, where the disk is full or a file may not grow that large.
bool roomForDraft(const ScratchFolder& drafts, const QMap<QString, QString>& values, QString& cause) {
  const QByteArray filler(draftSizeBound(values), ' ');
  return writeWholeFile(drafts.filePath(QStringLiteral("room")), filler, FileAccess::OwnerOnly, &cause);
}

// The INI bytes of `values`, composed by QSettings in a scratch folder of drafts
// ("vkt-settings-XXXXXX") and read back through a second draft: every key must come back
// with its value, or the bytes are not complete. A draft that cannot be written whole is
// told by `error` as the scratch folder's, with the system's cause. QSettings does not
// tell a write cut short (it keeps what fit), so a draft that does not read back is taken
// as cut where the folder has no room for a whole one; with room, the settings themselves
// do not survive the INI form (a value with no UTF-8 form), and `error` tells what went
// wrong with them, as it does for an old file in a form QSettings cannot read.
bool composeIni(const QByteArray& old, const QString& key, const QString& value, QByteArray& out, QString& error) {
  ScratchFolder drafts(QStringLiteral("vkt-settings"));
  QString cause;
  auto failed = [&] {
    error = drafts.failure(cause);
    return false;
  };
  if (!drafts.isValid()) return failed();
  const QString draft = drafts.filePath(QStringLiteral("draft.conf"));
  if (!writeWholeFile(draft, old, FileAccess::OwnerOnly, &cause)) return failed();
  QMap<QString, QString> wanted;
  {
    QSettings s(draft, QSettings::IniFormat);
    if (s.status() == QSettings::FormatError) {
      error = settingsFault(s.status());
      return false;
    }
    s.setValue(key, value);
    errno = 0;
    s.sync();
    const int writeError = errno;
    wanted = allValues(s);
    // The write failed: a full disk or a size limit is told by a write as large as the
    // draft; else errno is what the system said last.
    if (s.status() != QSettings::NoError) {
      if (roomForDraft(drafts, wanted, cause)) cause = writeError != 0 ? qt_error_string(writeError) : QString();
      return failed();
    }
  }
  auto notReadBack = [&](const QString& fault) {
    if (!roomForDraft(drafts, wanted, cause)) return failed();
    error = fault;
    return false;
  };
  QFile written(draft);
  if (openOwnFile(written) != OwnFile::Opened) return failed();
  out = written.readAll();
  const QString check = drafts.filePath(QStringLiteral("check.conf"));
  if (!writeWholeFile(check, out, FileAccess::OwnerOnly, &cause)) return failed();
  QSettings back(check, QSettings::IniFormat);
  if (back.status() != QSettings::NoError) return notReadBack(settingsFault(back.status()));
  if (const QMap<QString, QString> got = allValues(back); got != wanted) return notReadBack(mismatch(wanted, got));
  return true;
}

// The cause of the system call that has just failed, when it left one.
QString systemCause() { return errno != 0 ? qt_error_string(errno) : QString(); }

bool storeValue(const QString& key, const QString& value, QString& cause) {
  errno = 0;
  if (!ensureSystemFolder()) {
    cause = systemCause();
    return false;
  }
  removeStaleScratchFolders();
  const QString path = localSettingsPath();
  // The other keys come from the old file; nothing else than a regular file is replaced.
  QByteArray old;
  QFile file(path);
  switch (openOwnFile(file)) {
    case OwnFile::Opened: old = file.readAll(); break;
    case OwnFile::Missing: break;
    case OwnFile::NotRegular: cause = kNotRegularFileCause; return false;
    case OwnFile::Unreadable: cause = systemCause(); return false;
  }
  file.close();
  QByteArray bytes;
  if (!composeIni(old, key, value, bytes, cause)) return false;
  // Complete in a temporary file, checked, then put in place; readable by the owner only
  // (secrets may be stored here).
  return writeWholeFile(path, bytes, FileAccess::OwnerOnly, &cause);
}

}  // namespace

QString localSettingsPath() { return systemFile(QStringLiteral("vkt.conf")); }

QString localSetting(const QString& key, const QString& def) {
  // A pipe or device in the file's place would hold the reader: the default is used.
  const QString path = localSettingsPath();
  if (isNotRegularFile(path)) return def;
  QSettings s(path, QSettings::IniFormat);
  return s.value(key, def).toString();
}

void checkLocalSettingsFile(Prompter& report) {
  if (isNotRegularFile(localSettingsPath())) reportNotRegularFile(&report, localSettingsPath());
}

bool setLocalSetting(const QString& key, const QString& value, QString* error) {
  QString cause;
  const bool stored = storeValue(key, value, cause);
  if (!stored && error) *error = cause;
  return stored;
}

bool storeLocalSetting(Prompter& report, const QString& key, const QString& value) {
  QString cause;
  if (setLocalSetting(key, value, &cause)) return true;
  report.message(writeFailedMessage(localSettingsPath(), cause), kTitleWarning, MsgIcon::Exclamation);
  return false;
}

}  // namespace vkt
