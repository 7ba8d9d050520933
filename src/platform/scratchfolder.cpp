#include "platform/scratchfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vkt {

namespace {

// The mark every scratch folder carries: an empty file (it needs no room on a full disk).
constexpr char kMarkName[] = ".vkt-scratch";
// Deeper trees are not the program's: what lies below is left.
constexpr int kMaxDepth = 8;
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

QString cannotCreate(const QString& path, const QString& cause) {
  return QStringLiteral("无法创建文件夹 %1: %2").arg(QDir::toNativeSeparators(path), cause);
}

bool isOwnPrivate(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "vkt-" and one or more lower-case letters.
bool isScratchPrefix(const QByteArray& prefix) {
  if (!prefix.startsWith("vkt-") || prefix.size() == 4) return false;
  for (qsizetype i = 4; i < prefix.size(); ++i)
    if (prefix[i] < 'a' || prefix[i] > 'z') return false;
  return true;
}

// The prefix, "-" and six letters or digits, as mkdtemp makes them.
bool isScratchName(const QByteArray& name) {
  const qsizetype dash = name.size() - 7;
  if (dash < 5 || name[dash] != '-' || !isScratchPrefix(name.left(dash))) return false;
  for (qsizetype i = dash + 1; i < name.size(); ++i)
    if (!isLetterOrDigit(name[i])) return false;
  return true;
}

// Opens `path` as a folder private to the user: not a link, the user's own, entered by the
// user alone. With `create` it is made (0700) when missing and a wider mode is narrowed;
// without, a folder that is not private is refused. -1 with the message in `error` and,
// when asked for, the cause alone in `cause`.
int openPrivateFolder(const QString& path, bool create, QString* error, QString* cause = nullptr) {
  auto fail = [&](const QString& why) {
    *error = cannotCreate(path, why);
    if (cause) *cause = why;
  };
  const QByteArray name = QFile::encodeName(path);
  if (create) {
    QDir().mkpath(QFileInfo(path).path());
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
      fail(qt_error_string(errno));
      return -1;
    }
  }
  const int fd = ::open(name.constData(), kDirFlags);
  if (fd < 0) {
    fail(qt_error_string(errno));
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    fail(QStringLiteral("the folder is not the user's own"));
  } else if ((st.st_mode & 077) != 0 && (!create || ::fchmod(fd, 0700) != 0)) {
    fail(QStringLiteral("the folder is open to other users"));
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

// The names in an open folder, read through a descriptor of its own.
std::vector<QByteArray> entryNames(int dirFd) {
  std::vector<QByteArray> names;
  const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return names;
  }
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray name(e->d_name);
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

// Removes the folder `name` in `parentFd` when it is still the folder open as `fd` (and
// empty). False when it stays.
bool removeIfSame(int parentFd, const QByteArray& name, int fd) {
  struct stat there {}, opened {};
  if (::fstatat(parentFd, name.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(fd, &opened) != 0)
    return false;
  if (there.st_dev != opened.st_dev || there.st_ino != opened.st_ino) return false;
  return ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0;
}

// Removes what the open folder `dirFd` holds, the mark of a scratch folder (depth 0) aside.
// A link is removed itself, never followed; a sub-folder is opened relative to its folder
// (O_NOFOLLOW), checked (the user's own, on the same file system) and emptied the same
// way. A folder that is renamed or swapped for a link meanwhile is thus never left
// through. False when something stays.
bool emptyFolder(int dirFd, int depth) {
  struct stat self {};
  if (depth > kMaxDepth || ::fstat(dirFd, &self) != 0) return false;
  bool ok = true;
  for (const QByteArray& name : entryNames(dirFd)) {
    if (depth == 0 && name == kMarkName) continue;
    struct stat st {};
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
    if (!S_ISDIR(st.st_mode)) {
      // Never a folder: unlinkat without AT_REMOVEDIR refuses one swapped in meanwhile.
      if (::unlinkat(dirFd, name.constData(), 0) != 0 && errno != ENOENT) ok = false;
      continue;
    }
    const int sub = ::openat(dirFd, name.constData(), kDirFlags);
    struct stat opened {};
    if (sub < 0 || ::fstat(sub, &opened) != 0 || opened.st_dev != self.st_dev || opened.st_uid != ::geteuid()) {
      if (sub >= 0) ::close(sub);
      ok = false;
      continue;
    }
    ok = emptyFolder(sub, depth + 1) && ok;
    ok = removeIfSame(dirFd, name, sub) && ok;
    ::close(sub);
  }
  return ok;
}

// Removes the scratch folder `name` of `parentFd`, open as `fd`: its contents, then its
// mark (so that a removal cut short leaves a folder the next clean-up still knows), then
// the folder itself.
void removeScratchFolder(int parentFd, const QByteArray& name, int fd) {
  if (!emptyFolder(fd, 0)) return;
  ::unlinkat(fd, kMarkName, 0);
  removeIfSame(parentFd, name, fd);
}

// Opens the folder `name` of `parentFd` and locks it without waiting; -1 when another
// process holds it or it is gone (removed meanwhile: no links left).
int lockFolder(int parentFd, const QByteArray& name) {
  const int fd = ::openat(parentFd, name.constData(), kDirFlags);
  if (fd < 0) return -1;
  struct stat st {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

QString scratchParent() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  struct stat st {};
  if (QDir::isAbsolutePath(runtime) && ::stat(QFile::encodeName(runtime).constData(), &st) == 0 &&
      isOwnPrivate(st))
    return runtime + QStringLiteral("/vkt");
  QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  if (!QDir::isAbsolutePath(cache)) cache = QDir::homePath() + QStringLiteral("/.cache");
  return cache + QStringLiteral("/vkt");
}

ScratchFolder::ScratchFolder(const QString& prefix, const QString& parent) : parent_(parent) {
  // The message and its cause alone.
  auto fail = [this](const QString& path, const QString& cause) {
    error_ = cannotCreate(path, cause);
    cause_ = cause;
    failedAt_ = path;
  };
  if (!isScratchPrefix(prefix.toLatin1())) {
    fail(parent + QLatin1Char('/') + prefix, QStringLiteral("not a scratch folder name"));
    return;
  }
  const int parentFd = openPrivateFolder(parent, true, &error_, &cause_);
  if (parentFd < 0) {
    failedAt_ = parent;
    return;
  }
  // The folder is locked right after its creation, then marked; one that a cleaner took
  // in between is given up for another name.
  for (int attempt = 0; attempt < 3 && lock_ < 0; ++attempt) {
    QByteArray path = QFile::encodeName(parent + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(path.data())) {
      fail(parent, qt_error_string(errno));
      break;
    }
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    lock_ = lockFolder(parentFd, name);
    if (lock_ < 0) {
      ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR);
      continue;
    }
    const int mark = ::openat(lock_, kMarkName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (mark < 0) {
      fail(QFile::decodeName(path), qt_error_string(errno));
      removeIfSame(parentFd, name, lock_);
      ::close(lock_);
      lock_ = -1;
      break;
    }
    ::close(mark);
    path_ = QFile::decodeName(path);
  }
  if (lock_ < 0 && error_.isEmpty()) fail(parent, QStringLiteral("taken by another program"));
  if (lock_ >= 0) {
    error_.clear();
    cause_.clear();
    failedAt_.clear();
  }
  ::close(parentFd);
}

QString ScratchFolder::failure(const QString& cause) const {
  QString text = QStringLiteral("临时文件夹 %1").arg(QDir::toNativeSeparators(isValid() ? path_ : failedAt_));
  const QString why = cause.isEmpty() ? cause_ : cause;
  if (!why.isEmpty()) text += QStringLiteral(": ") + why;
  return text;
}

ScratchFolder::~ScratchFolder() {
  if (lock_ < 0) return;
  const int parentFd = ::open(QFile::encodeName(parent_).constData(), kDirFlags);
  if (parentFd >= 0) {
    removeScratchFolder(parentFd, QFile::encodeName(QFileInfo(path_).fileName()), lock_);
    ::close(parentFd);
  }
  ::close(lock_);
}

void removeStaleScratchFolders(const QString& parent) {
  QString ignored;
  const int parentFd = openPrivateFolder(parent, false, &ignored);
  if (parentFd < 0) return;
  struct stat parentStat {};
  ::fstat(parentFd, &parentStat);
  for (const QByteArray& name : entryNames(parentFd)) {
    if (!isScratchName(name)) continue;
    const int fd = ::openat(parentFd, name.constData(), kDirFlags);
    if (fd < 0) continue;  // not a folder, or a link
    struct stat st {}, mark {};
    // A folder in use: its owner holds the lock.
    if (::fstat(fd, &st) != 0 || !isOwnPrivate(st) || st.st_dev != parentStat.st_dev ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      continue;
    }
    if (::fstatat(fd, kMarkName, &mark, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(mark.st_mode) &&
        mark.st_uid == ::geteuid())
      removeScratchFolder(parentFd, name, fd);
    else
      removeIfSame(parentFd, name, fd);  // unmarked: only when empty (a kill before the mark)
    ::close(fd);
  }
  ::close(parentFd);
}

}  // namespace vkt
