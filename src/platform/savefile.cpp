#include "platform/savefile.h"

#include <errno.h>

namespace vkt {

bool openSaveFile(QSaveFile& file, FileAccess access, QIODevice::OpenMode mode) {
  if (!file.open(mode | QIODevice::WriteOnly)) return false;
  if (access == FileAccess::OwnerOnly &&
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.cancelWriting();  // the temporary file goes with the object
    return false;
  }
  return true;
}

bool commitSaveFile(QSaveFile& file, QString* error) {
  // The last buffered bytes are written by the flush; QSaveFile's own commit would
  // rename the file even when they did not reach the disk.
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (file.commit()) return true;
  if (error) *error = file.errorString();
  return false;
}

bool writeAll(QIODevice& file, const QByteArray& data) {
  qint64 done = 0;
  while (done < data.size()) {
    const qint64 n = file.write(data.constData() + done, data.size() - done);
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

bool writeWholeFile(const QString& path, const QByteArray& data, FileAccess access, QString* error) {
  QSaveFile file(path);
  QString reason;
  bool ok = openSaveFile(file, access, QIODevice::WriteOnly | QIODevice::Unbuffered);
  if (!ok) reason = file.errorString();
  if (ok && !writeAll(file, data)) {
    reason = file.errorString();
    file.cancelWriting();
    ok = false;
  }
  if (ok) ok = commitSaveFile(file, &reason);
  if (!ok && error) *error = reason;
  return ok;
}

bool writeFileThrough(const QString& path, const std::function<bool(const QString& scratch)>& write,
                      FileAccess access, QString* error) {
  QSaveFile file(path);
  if (!openSaveFile(file, access, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (error) *error = file.errorString();
    return false;
  }
  // The library opens the temporary file afresh through its descriptor's name; a C
  // library leaves the cause of its failure in errno.
  errno = 0;
  const bool written = file.handle() >= 0 && write(QStringLiteral("/proc/self/fd/%1").arg(file.handle()));
  const int cause = errno;
  if (!written) {
    if (error) *error = cause != 0 ? qt_error_string(cause) : QString();
    file.cancelWriting();
    return false;
  }
  return commitSaveFile(file, error);
}

QString writeFailedMessage(const QString& path, const QString& cause) {
  QString message = QStringLiteral("写文件失败 %1").arg(path);
  if (!cause.isEmpty()) message += QStringLiteral(": ") + cause;
  return message;
}

QString saveFailedMessage(const QString& message, const QString& path, const QString& cause) {
  return message + QLatin1Char('\n') + writeFailedMessage(path, cause);
}

}  // namespace vkt
