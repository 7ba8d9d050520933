#include "platform/localsettings.h"

#include <QFile>
#include <QSettings>

#include <cerrno>
#include <utility>

#include "platform/savefile.h"
#include "platform/scratchfolder.h"
#include "platform/systemfolder.h"

namespace vkt {

namespace {

// The cause of the system call that has just failed, when it left one.
QString systemCause() { return errno != 0 ? qt_error_string(errno) : QString(); }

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

// More bytes than QSettings writes for `values` read from an old file of `oldSize` bytes:
// each UTF-16 unit of a key (as section and key) or of a value takes at most six bytes (an
// escape "\xNNNN"), each line and section header a few more; a value that is not a plain
// text (a list) takes no more than it took in the old file.
qint64 draftSizeBound(const QMap<QString, QString>& values, qint64 oldSize) {
  qint64 size = 16 + oldSize;
  for (auto it = values.begin(); it != values.end(); ++it)
    size += 6 * (2 * it.key().size() + it.value().size()) + 32;
  return size;
}

// Whether `bytes`, a draft QSettings wrote for `wanted` and read back as `got`, is whole.
// QSettings ends every line with a line feed and gives each key a line of its own, the
// last line a key's: a draft cut short is empty, stops within a line, or lacks a key.
bool writtenWhole(const QByteArray& bytes, const QMap<QString, QString>& wanted, const QMap<QString, QString>& got) {
  if (bytes.isEmpty() ? !wanted.isEmpty() : !bytes.endsWith('\n')) return false;
  for (auto it = wanted.begin(); it != wanted.end(); ++it)
    if (!got.contains(it.key())) return false;
  return true;
}

// Why QSettings could not write the draft whole (it tells no cause, and may even link a
// file cut short over the draft without an error): the same writes again, with the cause
// taken where one fails. The draft is put back as it stood (the old bytes, freeing what the
// cut write took); then, as QSettings did, a lock file (its process id, program and host
// names: a few dozen bytes) and a file as large as a whole draft are written beside it.
// Empty when all fit now (another program freed room meanwhile).
QString draftWriteCause(const ScratchFolder& drafts, const QString& draft, const QByteArray& old,
                        const QMap<QString, QString>& values) {
  const std::pair<QString, QByteArray> writes[] = {
      {draft, old},
      {drafts.filePath(QStringLiteral("lock")), QByteArray(256, ' ')},
      {drafts.filePath(QStringLiteral("room")), QByteArray(draftSizeBound(values, old.size()), ' ')},
  };
  QString cause;
  for (const auto& [path, bytes] : writes)
    if (!writeWholeFile(path, bytes, FileAccess::OwnerOnly, &cause)) return cause;
  return QString();
}

// The INI bytes of `values`, composed by QSettings in a scratch folder of drafts
// ("vkt-settings-XXXXXX") and read back through a second draft: every key must come back
// with its value, or the bytes are not complete. A draft that is not written whole (empty
// or cut short) is told by `error` as the scratch folder's, with the system's cause. A
// draft written whole whose values do not come back as written (a value with no UTF-8
// form, a key QSettings reads but writes otherwise) is told as what went wrong with the
// settings, naming the key, as an old file in a form QSettings cannot read is. A leading
// UTF-8 byte-order mark of the old file is left out: QSettings reads the file with it but
// takes it for a format error when it reads the file again to write it, and writes UTF-8
// without one.
bool composeIni(QByteArray old, const QString& key, const QString& value, QByteArray& out, QString& error) {
  if (old.startsWith("\xEF\xBB\xBF")) old.remove(0, 3);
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
    s.sync();
    wanted = allValues(s);
    if (s.status() == QSettings::FormatError) {
      error = settingsFault(s.status());
      return false;
    }
    if (s.status() != QSettings::NoError) {
      cause = draftWriteCause(drafts, draft, old, wanted);
      return failed();
    }
  }
  QFile written(draft);
  errno = 0;
  if (openOwnFile(written) != OwnFile::Opened) {
    cause = systemCause();
    return failed();
  }
  out = written.readAll();
  const QString check = drafts.filePath(QStringLiteral("check.conf"));
  if (!writeWholeFile(check, out, FileAccess::OwnerOnly, &cause)) return failed();
  QSettings back(check, QSettings::IniFormat);
  const QMap<QString, QString> got = allValues(back);
  // A draft that reads back short is taken as cut short while the folder has no room for
  // the same writes again; where they fit, the draft was whole and the settings themselves
  // did not come back (a hand-edited key such as one under "[]"): told below as such.
  if (!writtenWhole(out, wanted, got)) {
    cause = draftWriteCause(drafts, draft, old, wanted);
    if (!cause.isEmpty()) return failed();
  }
  if (back.status() != QSettings::NoError) {
    error = settingsFault(back.status());
    return false;
  }
  if (got != wanted) {
    error = mismatch(wanted, got);
    return false;
  }
  return true;
}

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
  errno = 0;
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
