#include "platform/savefile.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // The library opens the temporary file afresh through its descriptor's name.
  if (file.handle() < 0 || !write(QStringLiteral("/proc/self/fd/%1").arg(file.handle()))) {
    if (error) error->clear();
    file.cancelWriting();
    return false;
  }
  return commitSaveFile(file, error);
}

namespace {

// An open descriptor of the folder, locked without waiting; -1 when another process
// holds it or it is gone (removed meanwhile: no links left).
int lockFolder(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

ScratchFolder::ScratchFolder(const QString& parent, const QString& prefix) {
  // A folder is locked right after its creation; one that a cleaner took in between (it
  // removes it) is given up for another name.
  for (int attempt = 0; attempt < 3 && lock_ < 0; ++attempt) {
    QByteArray name = QFile::encodeName(parent + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(name.data())) return;
    lock_ = lockFolder(name);
    if (lock_ >= 0)
      path_ = QFile::decodeName(name);
    else
      ::rmdir(name.constData());
  }
}

ScratchFolder::~ScratchFolder() {
  if (lock_ < 0) return;
  QDir(path_).removeRecursively();
  ::close(lock_);
}

void removeStaleScratchFolders(const QString& parent, const QString& prefix) {
  const QDir dir(parent);
  const QStringList names = dir.entryList({prefix + QStringLiteral("-??????")},
                                          QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
  for (const QString& name : names) {
    const QString path = dir.filePath(name);
    const int fd = lockFolder(QFile::encodeName(path));
    if (fd < 0) continue;  // in use
    QDir(path).removeRecursively();
    ::close(fd);
  }
}

}  // namespace vkt
