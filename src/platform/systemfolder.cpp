#include "platform/systemfolder.h"

#include <QDir>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vkt {

QString systemFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
  return base + "/vkt";
}

QString systemFile(const QString& name) { return systemFolder() + "/" + name; }

bool ensureSystemFolder() { return QDir().mkpath(systemFolder()); }

OwnFile openOwnFile(QFile& file) {
  // Opened without waiting for a writer, checked on the open descriptor (no gap between
  // the check and the read), then read as usual.
  const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? OwnFile::Missing : OwnFile::Unreadable;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return OwnFile::NotRegular;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return OwnFile::Unreadable;
  }
  return OwnFile::Opened;
}

bool isNotRegularFile(const QString& path) {
  struct stat st {};
  // A link is followed, as a reader would.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return !S_ISREG(st.st_mode);
}

void reportNotRegularFile(Prompter* report, const QString& path) {
  if (report) report->message(kNotRegularFileText.arg(path), kTitleWarning, MsgIcon::Exclamation);
}

}  // namespace vkt
