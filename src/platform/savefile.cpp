#include "platform/savefile.h"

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

}  // namespace vkt
