#include "support/writerlayouts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <atomic>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vkt {
namespace {

// Runs its arguments as a command in the background and waits for it; when this shell is told
// to end (the test process died: see runGuarded), it kills its whole process group, which
// holds soffice and the soffice.bin that soffice's launcher starts as its own child. Whatever
// the command leaves running when it ends goes too.
const char kGuard[] =
    "trap 'kill -KILL 0' TERM HUP INT\n"
    "\"$@\" &\n"
    "wait $!\n"
    "s=$?\n"
    "trap '' TERM\n"
    "kill -TERM 0 2>/dev/null\n"
    "exit $s\n";

// The call that makes the guard a process group of its own (setpgid, unless a test put another).
std::atomic<ProcessGroupCall> processGroupCall{nullptr};

// The environment soffice runs in: this process's, in one fixed locale, so that what Writer
// takes from the locale (its East Asian language where a document names none) is the same
// on every machine and for every layout kept under a key.
QProcessEnvironment writerEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& name : env.keys())
    if (name.startsWith(QLatin1String("LC_"))) env.remove(name);
  env.remove(QStringLiteral("LANGUAGE"));
  env.insert(QStringLiteral("LC_ALL"), writerLocale());
  env.insert(QStringLiteral("LANG"), writerLocale());
  return env;
}

struct Ran {
  bool started = false;
  bool timedOut = false;
  bool killed = false;  // the guard itself ended by a signal
  int status = 0;       // the command's exit status; 128 + N: ended by signal N
  int timeoutMs = 0;
  QString error;  // why it did not start
  QByteArray out, err;
};

// Runs `program` in a process group of its own that dies with this process: the guard shell
// gets SIGTERM when the thread that started it ends (PR_SET_PDEATHSIG), and a run beyond
// `timeoutMs` has its group killed. Where the guard cannot have a group of its own, the
// command is not run: its group kills would reach the group of this process (the test
// runner's). The child tells the cause of a failed setpgid through a pipe closed at exec.
Ran runGuarded(const QString& program, const QStringList& args, int timeoutMs, bool merged) {
  Ran r;
  r.timeoutMs = timeoutMs;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    r.error = QStringLiteral("cannot create a pipe: %1").arg(qt_error_string(errno));
    return r;
  }
  QProcess p;
  if (merged) p.setProcessChannelMode(QProcess::MergedChannels);
  p.setProcessEnvironment(writerEnvironment());
  const pid_t parent = ::getpid();
  const ProcessGroupCall call = processGroupCall.load();
  const ProcessGroupCall makeGroup = call ? call : &::setpgid;
  const int reportFd = report[1];
  p.setChildProcessModifier([parent, makeGroup, reportFd] {
    if (makeGroup(0, 0) != 0) {
      const int error = errno;
      [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
      ::_exit(127);
    }
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);  // the parent died before the line above
  });
  p.start(QStringLiteral("/bin/sh"),
          QStringList{QStringLiteral("-c"), QString::fromLatin1(kGuard), QStringLiteral("sh"), program} + args);
  const bool started = p.waitForStarted(60000);
  ::close(report[1]);
  // Once the child has run the command or ended, its end of the pipe is closed.
  int groupError = 0;
  ssize_t got = -1;
  do got = ::read(report[0], &groupError, sizeof groupError);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == ssize_t(sizeof groupError)) {
    p.waitForFinished(60000);
    r.error = QStringLiteral("it could not have a process group of its own (setpgid: %1), in which it would end "
                             "with what it starts; it was not run")
                  .arg(qt_error_string(groupError));
    return r;
  }
  if (!started) {
    r.error = p.errorString();
    return r;
  }
  r.started = true;
  const pid_t group = pid_t(p.processId());
  if (!p.waitForFinished(timeoutMs)) {
    r.timedOut = true;
    // The group is the guard's own (checked above); should it not be, only the guard goes.
    if (::getpgid(group) == group) ::kill(-group, SIGKILL);
    else p.kill();
    p.waitForFinished(60000);
  }
  r.killed = p.exitStatus() == QProcess::CrashExit;
  r.status = p.exitCode();
  r.out = p.readAllStandardOutput();
  if (!merged) r.err = p.readAllStandardError();
  return r;
}

// The last lines a run printed, for a reason.
QString outputTail(const Ran& r) {
  QString all = QString::fromLocal8Bit(r.out + r.err).trimmed();
  if (all.isEmpty()) return QStringLiteral("it printed nothing");
  constexpr int kTail = 1200;
  if (all.size() > kTail) all = QStringLiteral("...") + all.right(kTail);
  return QStringLiteral("its output:\n") + all;
}

// How a run of `what` ended, when that was not well.
QString howItEnded(const Ran& r, const QString& what) {
  if (!r.started) return QStringLiteral("%1 did not start: %2").arg(what, r.error);
  if (r.timedOut) return QStringLiteral("%1 did not finish within %2 s and was killed; %3")
                        .arg(what).arg(r.timeoutMs / 1000).arg(outputTail(r));
  if (r.killed) return QStringLiteral("%1 was killed; %2").arg(what, outputTail(r));
  if (r.status > 128)
    return QStringLiteral("%1 ended by signal %2 (%3); %4")
        .arg(what).arg(r.status - 128).arg(QString::fromLocal8Bit(::strsignal(r.status - 128)), outputTail(r));
  return QStringLiteral("%1 exited with status %2; %3").arg(what).arg(r.status).arg(outputTail(r));
}

// Creates `path` with its parents; empty when it stands, writable, else why not.
QString makeFolder(const QString& path) {
  const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
  QString at;
  for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    at += QLatin1Char('/') + part;
    const QByteArray native = QFile::encodeName(at);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
      return QStringLiteral("cannot create the folder %1: %2").arg(at, qt_error_string(errno));
  }
  if (::access(QFile::encodeName(absolute).constData(), W_OK | X_OK) != 0)
    return QStringLiteral("cannot write in the folder %1: %2").arg(absolute, qt_error_string(errno));
  return {};
}

// Whether `path` holds a whole PDF (a run killed while writing it leaves no end mark).
bool wholePdf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() < 16 || !f.read(5).startsWith("%PDF-")) return false;
  f.seek(std::max<qint64>(0, f.size() - 1024));
  return f.readAll().contains("%%EOF");
}

// Sets the time of `path` to now, so the clean-up of later runs keeps it.
void touch(const QString& path) { ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0); }

const QRegularExpression& keptName() {
  static const QRegularExpression name(QStringLiteral("^[0-9a-f]{64}\\.pdf$"));
  return name;
}

// The name a layout is stored under while it is copied in (its kept name and ".part").
const QRegularExpression& partName() {
  static const QRegularExpression name(QStringLiteral("^[0-9a-f]{64}\\.pdf\\.part$"));
  return name;
}

// Removes the layouts of `cache` older than `days` that this run does not use.
void cleanUp(const QDir& cache, const QSet<QString>& used, int days) {
  const QDateTime before = QDateTime::currentDateTime().addDays(-days);
  for (const QFileInfo& f : cache.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
    if (keptName().match(f.fileName()).hasMatch() && !used.contains(f.completeBaseName()) &&
        f.lastModified() < before)
      QFile::remove(f.filePath());
}

// Why the lock of the folder was not obtained.
QString lockFailure(const QLockFile& lock, const QString& path, int waitMs) {
  switch (lock.error()) {
    case QLockFile::PermissionError:
      return QStringLiteral("cannot create the lock %1: permission denied").arg(path);
    case QLockFile::LockFailedError: {
      qint64 pid = 0;
      QString host, app;
      const QString holder = lock.getLockInfo(&pid, &host, &app)
                                 ? QStringLiteral("held by process %1 (%2) on %3").arg(pid).arg(app, host)
                                 : QStringLiteral("its holder unknown");
      return QStringLiteral("the lock %1 was not released within %2 s: %3 (another run laying out; a lock "
                            "of a killed run is taken over)")
          .arg(path).arg(waitMs / 1000).arg(holder);
    }
    default:
      return QStringLiteral("cannot create the lock %1").arg(path);
  }
}

}  // namespace

QString WriterLayoutRun::reason(const QString& pdf) const {
  if (missing_.contains(pdf)) return missing_.value(pdf);
  if (QFile::exists(pdf)) return {};
  return QStringLiteral("%1 is not the layout of a document given to layOutWithWriter").arg(pdf);
}

QByteArray runWithWriter(const QString& program, const QStringList& args, int timeoutMs, QString* why) {
  const Ran r = runGuarded(program, args, timeoutMs, false);
  if (r.started && !r.timedOut && !r.killed && r.status == 0) return r.out;
  if (why) *why = howItEnded(r, program);
  return {};
}

QString writerLayoutsFolder() {
  const QString chosen = qEnvironmentVariable("VKT_WRITER_LAYOUTS");
  if (!chosen.isEmpty()) return chosen;
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("writer-layouts"));
}

QString writerVersion(const QString& soffice, QString* why) {
  struct Known {
    QString version, why;
  };
  static QMutex mutex;
  static QHash<QString, Known> known;  // by program file, its size and time
  const QFileInfo file(soffice);
  const QString id = file.canonicalFilePath() + QLatin1Char('\n') + QString::number(file.size()) +
                     QLatin1Char('\n') + QString::number(file.lastModified().toMSecsSinceEpoch());
  QMutexLocker locked(&mutex);
  auto it = known.find(id);
  if (it == known.end()) {
    const Ran r = runGuarded(soffice, {QStringLiteral("--version")}, 120000, false);
    Known k;
    k.version = QString::fromLocal8Bit(r.out).simplified();
    if (!r.started || r.timedOut || r.killed || r.status != 0 || k.version.isEmpty()) {
      k.why = howItEnded(r, soffice + QStringLiteral(" --version"));
      if (k.version.isEmpty() && r.started && !r.timedOut && !r.killed && r.status == 0)
        k.why = QStringLiteral("%1 --version printed no version; %2").arg(soffice, outputTail(r));
      k.version.clear();
    }
    it = known.insert(id, k);
  }
  if (why) *why = it->why;
  return it->version;
}

void setProcessGroupCallForTests(ProcessGroupCall call) { processGroupCall.store(call); }

QString writerLocale() { return QStringLiteral("C.UTF-8"); }

QByteArray fontsFingerprint() {
  QStringList lines;
  auto fileLine = [](const QFileInfo& f) {
    return QStringLiteral("%1\t%2").arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
  };
  // The fonts fontconfig finds, as Writer does.
  QProcess list;
  list.start(QStringLiteral("fc-list"),
             {QStringLiteral("--format"),
              QStringLiteral("%{file}\\t%{index}\\t%{fontversion}\\t%{family}\\t%{style}\\n")});
  if (list.waitForFinished(60000) && list.exitStatus() == QProcess::NormalExit && list.exitCode() == 0) {
    for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'))) {
      if (line.isEmpty()) continue;
      lines << line + QLatin1Char('\t') + fileLine(QFileInfo(line.section(QLatin1Char('\t'), 0, 0)));
    }
  } else {
    // Without fc-list: the font files in fontconfig's usual folders.
    QStringList folders = {QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts"),
                           QDir::homePath() + QStringLiteral("/.fonts")};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
      folders << data + QStringLiteral("/fonts");
    for (const QString& folder : folders)
      for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
           it.hasNext();) {
        it.next();
        lines << it.filePath() + QLatin1Char('\t') + fileLine(it.fileInfo());
      }
  }
  // fontconfig's settings (which face stands in for which).
  for (QDirIterator it(QStringLiteral("/etc/fonts"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    it.next();
    lines << it.filePath() + QLatin1Char('\t') + fileLine(it.fileInfo());
  }
  lines.sort();
  return QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex();
}

QByteArray installedFontsFingerprint() {
  static const QByteArray fingerprint = fontsFingerprint();
  return fingerprint;
}

QString writerLayoutKey(const QByteArray& document, const QString& suffix, const QString& version,
                        const QByteArray& fonts, const QString& locale) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayLiteral("vkt writer layout 2\n"));
  hash.addData(suffix.toLower().toUtf8() + '\n');
  hash.addData(version.simplified().toUtf8() + '\n');
  hash.addData(fonts + '\n');
  hash.addData(locale.toUtf8() + '\n');
  hash.addData(document);
  return QString::fromLatin1(hash.result().toHex());
}

WriterLayoutRun layOutWithWriter(const QStringList& inputs, const QString& scratch, const WriterLayoutOptions& o) {
  struct Document {
    QString input, pdf, key, kept;
  };
  WriterLayoutRun run;
  std::vector<Document> documents;
  for (const QString& input : inputs) {
    const QFileInfo f(input);
    documents.push_back({input, f.dir().filePath(f.completeBaseName() + QStringLiteral(".pdf")), {}, {}});
    QFile::remove(documents.back().pdf);  // no layout of an earlier call stands in
  }
  auto failAll = [&](const QString& why) {
    for (const Document& d : documents)
      if (!run.missing_.contains(d.pdf)) run.missing_.insert(d.pdf, why);
    return run;
  };

  const QString soffice = o.soffice.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("soffice")) : o.soffice;
  if (soffice.isEmpty()) return failAll(QStringLiteral("soffice is not in PATH"));
  QString why;
  const QString version = writerVersion(soffice, &why);
  if (version.isEmpty()) return failAll(why);
  const QByteArray fonts = installedFontsFingerprint();

  const QString folder = o.folder.isEmpty() ? writerLayoutsFolder() : o.folder;
  if (const QString failed = makeFolder(folder); !failed.isEmpty())
    return failAll(failed + QStringLiteral(" (VKT_WRITER_LAYOUTS may name another folder for the kept layouts)"));
  const QDir cache(folder);
  QSet<QString> used;
  for (Document& d : documents) {
    QFile file(d.input);
    if (!file.open(QIODevice::ReadOnly)) {
      run.missing_.insert(d.pdf, QStringLiteral("cannot read %1: %2").arg(d.input, file.errorString()));
      continue;
    }
    d.key = writerLayoutKey(file.readAll(), QFileInfo(d.input).suffix(), version, fonts, writerLocale());
    d.kept = cache.filePath(d.key + QStringLiteral(".pdf"));
    used.insert(d.key);
  }

  // One process at a time lays out, cleans up and copies out, so that no clean-up removes a
  // layout that another process is about to copy.
  const QString lockPath = cache.filePath(QStringLiteral("layout.lock"));
  QLockFile lock(lockPath);
  lock.setStaleLockTime(0);  // held as long as Writer takes; a killed run's lock is taken over
  if (!lock.tryLock(o.lockWaitMs)) return failAll(lockFailure(lock, lockPath, o.lockWaitMs));

  // What a run killed while it stored a layout left; only the names this code makes, as the
  // folder VKT_WRITER_LAYOUTS names may hold files of others.
  for (const QFileInfo& f : cache.entryInfoList({QStringLiteral("*.part")}, QDir::Files))
    if (partName().match(f.fileName()).hasMatch()) QFile::remove(f.filePath());

  QHash<QString, QString> failed;  // by key
  std::vector<const Document*> toMake;
  QSet<QString> making;
  for (const Document& d : documents) {
    if (d.key.isEmpty() || making.contains(d.key)) continue;
    if (wholePdf(d.kept)) {
      touch(d.kept);
      continue;
    }
    making.insert(d.key);
    toMake.push_back(&d);
  }
  if (!toMake.empty()) {
    QTemporaryDir work(QDir(scratch).filePath(QStringLiteral("writer-XXXXXX")));
    const QString in = work.filePath(QStringLiteral("in")), out = work.filePath(QStringLiteral("out"));
    QStringList files;
    if (!work.isValid() || !QDir().mkpath(in) || !QDir().mkpath(out)) {
      for (const Document* d : toMake)
        failed.insert(d->key, QStringLiteral("cannot create a work folder in %1: %2").arg(scratch, work.errorString()));
    } else {
      for (const Document* d : toMake) {
        const QString copy = QDir(in).filePath(d->key + QLatin1Char('.') + QFileInfo(d->input).suffix());
        if (QFile::copy(d->input, copy)) files << copy;
        else failed.insert(d->key, QStringLiteral("cannot copy %1 to %2").arg(d->input, copy));
      }
    }
    if (!files.isEmpty()) {
      const Ran r = runGuarded(soffice,
                               QStringList{QStringLiteral("--headless"),
                                           QStringLiteral("-env:UserInstallation=") +
                                               QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                                           QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                           QStringLiteral("--outdir"), out} +
                                   files,
                               o.layoutTimeoutMs, true);
      for (const Document* d : toMake) {
        if (failed.contains(d->key)) continue;
        const QString made = QDir(out).filePath(d->key + QStringLiteral(".pdf"));
        const QString name = QFileInfo(d->input).fileName();
        if (!wholePdf(made)) {
          failed.insert(d->key, QStringLiteral("Writer (%1, %2) %3 %4: %5")
                                    .arg(version, soffice,
                                         QFile::exists(made) ? QStringLiteral("made no whole PDF of")
                                                             : QStringLiteral("made no layout of"),
                                         name, howItEnded(r, QStringLiteral("soffice"))));
          continue;
        }
        // Stored under a temporary name first: a kill while copying leaves no part layout.
        const QString part = d->kept + QStringLiteral(".part");
        QFile::remove(part);
        QFile::remove(d->kept);
        if (!QFile::copy(made, part) || !QFile::rename(part, d->kept)) {
          QFile::remove(part);
          failed.insert(d->key, QStringLiteral("cannot store the layout of %1 as %2").arg(name, d->kept));
        }
      }
    }
  }
  // Layouts no run has used for a while go (a document changed); never one this run uses.
  cleanUp(cache, used, o.keepDays);
  for (const Document& d : documents) {
    if (d.key.isEmpty()) continue;
    if (failed.contains(d.key)) {
      run.missing_.insert(d.pdf, failed.value(d.key));
      continue;
    }
    if (!QFile::copy(d.kept, d.pdf))
      run.missing_.insert(d.pdf, QStringLiteral("cannot copy the kept layout %1 to %2").arg(d.kept, d.pdf));
  }
  return run;
}

}  // namespace vkt
