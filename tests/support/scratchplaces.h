#pragma once
// Places for the scratch-folder tests: environment variables set for a test's life, a
// small file system that is full (a tmpfs, which only root can mount; tests skip without),
// and a folder in which two names are swapped over and over, as another user would do to
// lead a removal by path somewhere else.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/scratchfolder.h"
#include "support/systemwords.h"

namespace vkt {

// Sets environment variables for the life of the object; the old values come back after.
using EnvValues = std::vector<std::pair<const char*, QString>>;
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, QString>> values) : ScopedEnv(EnvValues(values)) {}
  explicit ScopedEnv(const EnvValues& values) {
    for (const auto& [name, value] : values) {
      saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
      qputenv(name, QFile::encodeName(value));
    }
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->wasSet)
        qputenv(it->name, it->value);
      else
        qunsetenv(it->name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  struct Saved {
    const char* name;
    bool wasSet;
    QByteArray value;
  };
  std::vector<Saved> saved_;
};

// A 64 KB tmpfs (mode 0700) filled to the last byte; isMounted() is false where the
// process may not mount (not root).
class FullTmpfs {
 public:
  FullTmpfs() {
    if (!dir_.isValid()) return;
    const QByteArray target = QFile::encodeName(dir_.path());
    mounted_ = ::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") == 0;
    if (!mounted_) return;
    QFile filler(dir_.filePath(QStringLiteral("filler")));
    if (filler.open(QIODevice::WriteOnly)) {
      const QByteArray block(4096, 'x');
      while (filler.write(block) > 0 && filler.flush()) {
      }
      const QByteArray byte(1, 'x');
      while (filler.write(byte) > 0 && filler.flush()) {
      }
    }
  }
  ~FullTmpfs() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  FullTmpfs(const FullTmpfs&) = delete;
  FullTmpfs& operator=(const FullTmpfs&) = delete;

  bool isMounted() const { return mounted_; }
  QString path() const { return dir_.path(); }
  // Gives back `bytes` (whole pages) of the filler: a disk with that much room left.
  bool makeRoom(qint64 bytes) {
    QFile filler(dir_.filePath(QStringLiteral("filler")));
    return mounted_ && filler.size() >= bytes && filler.resize(filler.size() - bytes);
  }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

// Where no curve picture can be written, for any user: the scratch folders' place a plain
// file (no folder can be made), and a full tmpfs (only where this process may mount one).
struct UnwritablePlace {
  const char* what;
  QString path;
  int error;  // the system's error there (errno)
  // The system's words for it, in the language in force, as the program tells them.
  QString cause() const { return qt_error_string(error); }
};
class UnwritablePlaces {
 public:
  UnwritablePlaces() {
    QFile(plain_).open(QIODevice::WriteOnly);
  }
  std::vector<UnwritablePlace> places() const {
    std::vector<UnwritablePlace> out = {{"no folder for the pictures", plain_, ENOTDIR}};
    if (full_.isMounted()) out.push_back({"a full disk", full_.path(), ENOSPC});
    return out;
  }
  // The environment that leads the scratch folders (and the shared temporary folder, where
  // earlier versions put them) to `place`.
  EnvValues environment(const UnwritablePlace& place) const {
    return {{"XDG_RUNTIME_DIR", place.path}, {"XDG_CACHE_HOME", plain_ + QStringLiteral("/cache")}, {"TMPDIR", place.path}};
  }
  // The folder that a scratch folder named `prefix` is told as at `place`: the one made
  // there (the full disk), or the place where none could be made; a pattern
  // (QRegularExpression) for the whole name.
  QString scratchPattern(const UnwritablePlace& place, const QString& prefix) const {
    if (place.error == ENOTDIR) return QRegularExpression::escape(plain_ + QStringLiteral("/cache/vkt"));
    return QRegularExpression::escape(place.path + QStringLiteral("/vkt/") + prefix + QLatin1Char('-')) +
           QStringLiteral("[A-Za-z0-9]{6}");
  }

 private:
  QTemporaryDir dir_;
  QString plain_ = dir_.filePath(QStringLiteral("plain"));
  FullTmpfs full_;
};

// A scratch folder as a killed program leaves it (made in a child process that is killed
// while it holds it), with a file "draft" in it; its path, empty when none was made.
inline QString leftByAKilledProgram(const QString& prefix, const QString& parent) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    auto* folder = new ScratchFolder(prefix, parent);  // never removed: the process dies
    QFile draft(folder->filePath(QStringLiteral("draft")));
    if (draft.open(QIODevice::WriteOnly)) draft.write("draft");
    draft.close();
    const QByteArray path = QFile::encodeName(folder->path());
    if (::write(pipeFds[1], path.constData(), size_t(path.size())) < 0) ::_exit(1);
    ::kill(::getpid(), SIGKILL);
  }
  ::close(pipeFds[1]);
  QByteArray path;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) path.append(buffer, n);
  ::close(pipeFds[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return QFile::decodeName(path);
}

// Files of the user that no removal may reach: "precious.txt" and "inner/notes.txt".
class VictimFolder {
 public:
  VictimFolder() {
    QDir().mkpath(home_.filePath(QStringLiteral("victim/inner")));
    for (const QString& name : {QStringLiteral("victim/precious.txt"), QStringLiteral("victim/inner/notes.txt")}) {
      QFile file(home_.filePath(name));
      if (file.open(QIODevice::WriteOnly)) file.write("the user's own");
    }
  }
  QString path() const { return home_.filePath(QStringLiteral("victim")); }
  bool intact() const {
    return QFile::exists(home_.filePath(QStringLiteral("victim/precious.txt"))) &&
           QFile::exists(home_.filePath(QStringLiteral("victim/inner/notes.txt")));
  }

 private:
  QTemporaryDir home_;
};

// Fills `folder` (made when missing) as an attacker's look-alike: a real sub-folder "sub"
// with files in it, and "link", a symbolic link to `victim`. Swapping the two while a
// removal runs leads a removal by path into the victim's folder.
inline bool fillLookAlike(const QString& folder, const QString& victim) {
  const QDir dir(folder);
  if (!QDir().mkpath(dir.filePath(QStringLiteral("sub/deeper")))) return false;
  for (const char* name : {"sub/a.txt", "sub/b.txt", "sub/deeper/c.txt"}) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly)) return false;
  }
  return QFile::link(victim, dir.filePath(QStringLiteral("link")));
}

// Swaps the names `a` and `b` in `folder` (renameat2 RENAME_EXCHANGE) on a thread of its
// own until the object goes; the constructor returns once the swapping runs.
class NameSwapper {
 public:
  NameSwapper(const QString& folder, const char* a, const char* b) : a_(a), b_(b) {
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    thread_ = std::thread([this] {
      while (!stop_)
        if (::renameat2(fd_, a_, fd_, b_, RENAME_EXCHANGE) == 0) ++swaps_;
    });
    while (swaps_ < 100 && ::faccessat(fd_, a_, F_OK, AT_SYMLINK_NOFOLLOW) == 0) std::this_thread::yield();
  }
  ~NameSwapper() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  NameSwapper(const NameSwapper&) = delete;
  NameSwapper& operator=(const NameSwapper&) = delete;

 private:
  const char* a_;
  const char* b_;
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<long> swaps_{0};
  std::thread thread_;
};

}  // namespace vkt
