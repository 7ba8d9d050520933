#include "platform/savefile.h"

namespace vkt {

bool openSaveFile(QSaveFile& file, FileAccess access) {
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (access == FileAccess::OwnerOnly &&
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.cancelWriting();  // the temporary file goes with the object
    return false;
  }
  return true;
}

bool commitSaveFile(QSaveFile& file) {
  // The last buffered bytes are written by the flush; QSaveFile's own commit would
  // rename the file even when they did not reach the disk.
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool writeWholeFile(const QString& path, const QByteArray& data, FileAccess access, QString* error) {
  QSaveFile file(path);
  bool ok = openSaveFile(file, access);
  if (ok && file.write(data) != data.size()) {
    file.cancelWriting();
    ok = false;
  }
  if (ok) ok = commitSaveFile(file);
  if (!ok && error) *error = file.errorString();
  return ok;
}

}  // namespace vkt
