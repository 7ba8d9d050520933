// The kept layouts of Writer, with a stand-in soffice: a script that prints a version and
// writes a small PDF for each document it is given.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/writerlayouts.h"

namespace vkt {
namespace {

// Sets an environment variable for a test's span, and puts back what was there.
class EnvironmentVariable {
 public:
  // Records whether the variable was set before overwriting it, because qgetenv gives an empty
  // array both for an unset variable and for one set to empty, and only was_ tells the two apart.
  EnvironmentVariable(const char* name, const QByteArray& value)
      : name_(name), was_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  // Restores the old value or unsets the variable. Nested instances are destroyed in reverse
  // order, so two guards on the same name still end with the first value restored.
  ~EnvironmentVariable() {
    if (was_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  // Not owned. It is read again in the destructor, so the string must outlive the object; the
  // tests pass string literals.
  const char* name_;
  // True when the variable existed before, even with an empty value, so the destructor sets it
  // back rather than removing it.
  bool was_;
  QByteArray old_;
};

// A folder with a stand-in soffice, documents and the folder of kept layouts.
struct StandIn {
  // Removed with everything in it when the test ends, so each test starts from empty folders and
  // an empty log.
  QTemporaryDir dir;
  // Members initialise in declaration order, so dir must stay declared first for this and log to
  // get a valid path.
  QString folder = dir.filePath(QStringLiteral("kept"));
  // The script appends one "run" line for each invocation that is not a --version query; runs()
  // counts these.
  QString log = dir.filePath(QStringLiteral("runs.log"));

  // A soffice named `name` that prints `version`, runs `before` (shell) and then writes a PDF
  // of each document into --outdir, logging each layout run.
  QString soffice(const QString& name, const QString& version, const QString& before = {}) {
    // Each soffice gets its own subfolder named by `name`, so two versions can exist side by side
    // and PATH can point at the folder of just one.
    QDir().mkpath(dir.filePath(name));
    const QString path = dir.filePath(name + QStringLiteral("/soffice"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The script answers --version before it logs, so version queries never count as runs.
    // `before` runs after the log line, so a failing script still counts. In the loop, --outdir
    // sets the target, other options and the word pdf are skipped, and any other argument counts
    // as a document. For /d/a.rtf it writes $out/a.pdf holding "%PDF-1.4", "% a.rtf" and "%%EOF".
    // QString::arg leaves %% alone, and printf then turns each %% into %.
    f.write(QStringLiteral("#!/bin/sh\n"
                           "if [ \"$1\" = --version ]; then echo '%1'; exit 0; fi\n"
                           "echo run >> '%2'\n"
                           "%3\n"
                           "out=\n"
                           "while [ $# -gt 0 ]; do\n"
                           "  case \"$1\" in\n"
                           "    --outdir) out=$2; shift 2; continue ;;\n"
                           "    -*|pdf) ;;\n"
                           "    *) n=$(basename \"$1\")\n"
                           "       printf '%%PDF-1.4\\n%% %s\\n%%%%EOF\\n' \"$n\" > \"$out/${n%.*}.pdf\" ;;\n"
                           "  esac\n"
                           "  shift\n"
                           "done\n")
                .arg(version, log, before)
                .toUtf8());
    f.close();
    // Owner read, write and execute are enough for this process to start the script. They are set
    // after close so the whole content is written first.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  // Writing an existing name again replaces the content; the clean-up test uses this to change a
  // document. The file closes when f is destroyed, and the full path inside dir is returned.
  QString document(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
  }
  // The PDF beside the input, built from the complete base name: a.rtf gives a.pdf, and x.tar.gz
  // gives x.tar.pdf.
  static QString pdfOf(const QString& input) {
    const QFileInfo f(input);
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".pdf"));
  }
  // Counts each "run" in the log, which is one per layout invocation however many documents it
  // got. A missing log, meaning soffice never laid anything out, counts as 0.
  int runs() const {
    QFile f(log);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("run")) : 0;
  }
  // Only *.pdf files, sorted by name, so .part files and the lock file are not counted.
  QStringList kept() const { return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
  // The 2000 ms lock wait is what shows up as "2 s" in the lock test. timeoutMs defaults to one
  // minute, and the slow-soffice test lowers it to 1000.
  WriterLayoutRun layOut(const QStringList& inputs, const QString& soffice, int timeoutMs = 60000) {
    WriterLayoutOptions o;
    o.folder = folder;
    o.soffice = soffice;
    o.lockWaitMs = 2000;
    o.layoutTimeoutMs = timeoutMs;
    return layOutWithWriter(inputs, dir.path(), o);
  }
};

// Sets both access and modification time to `days` whole days before now, for example 8 days is
// 691200 seconds earlier. The result of utimensat is not checked.
void age(const QString& path, int days) {
  const timespec when{::time(nullptr) - days * 24 * 3600, 0};
  const timespec times[2] = {when, when};
  ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

// Whether process `pid` runs (a zombie does not).
bool running(qint64 pid) {
  // A missing stat file, as for a process already reaped, counts as not running.
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = stat.readAll();
  // The state letter comes two characters after the last ')', because the command name in
  // parentheses may itself contain ')' or spaces. In "123 (sleep) S ..." it is 'S', and 'Z' marks
  // a zombie.
  return !line.mid(line.lastIndexOf(')') + 2, 1).startsWith('Z');
}

// The key is 64 characters. The type compares without case (rtf and RTF give the same key), and a
// change to the content, type, version or fonts string each gives another key.
TEST(WriterLayoutCache, KeyTellsDocumentTypeVersionAndFontsApart) {
  const QString key = writerLayoutKey("{\\rtf1}", QStringLiteral("rtf"), QStringLiteral("LibreOffice 7.4"), "fonts");
  EXPECT_EQ(key.size(), 64);
  EXPECT_EQ(key, writerLayoutKey("{\\rtf1}", QStringLiteral("RTF"), QStringLiteral("LibreOffice 7.4"), "fonts"));
  EXPECT_NE(key, writerLayoutKey("{\\rtf1 }", QStringLiteral("rtf"), QStringLiteral("LibreOffice 7.4"), "fonts"));
  EXPECT_NE(key, writerLayoutKey("{\\rtf1}", QStringLiteral("docx"), QStringLiteral("LibreOffice 7.4"), "fonts"));
  EXPECT_NE(key, writerLayoutKey("{\\rtf1}", QStringLiteral("rtf"), QStringLiteral("LibreOffice 9.9"), "fonts"));
  EXPECT_NE(key, writerLayoutKey("{\\rtf1}", QStringLiteral("rtf"), QStringLiteral("LibreOffice 7.4"), "fonts2"));
  // Writer runs in one fixed locale, whatever this process's is: the key holds it.
  {
    EnvironmentVariable all("LC_ALL", "zh_CN.UTF-8");
    EnvironmentVariable lang("LANG", "zh_CN.UTF-8");
    // Both guards hold until the block ends, so the key is computed under a foreign LC_ALL and
    // LANG and must still match the one made before.
    EXPECT_EQ(writerLocale(), QStringLiteral("C.UTF-8"));
    EXPECT_EQ(key, writerLayoutKey("{\\rtf1}", QStringLiteral("rtf"), QStringLiteral("LibreOffice 7.4"), "fonts"));
  }
  // Passing C.UTF-8 explicitly gives the same key as leaving the locale out, and another locale
  // gives another key.
  EXPECT_EQ(key, writerLayoutKey("{\\rtf1}", QStringLiteral("rtf"), QStringLiteral("LibreOffice 7.4"), "fonts",
                                 QStringLiteral("C.UTF-8")));
  EXPECT_NE(key, writerLayoutKey("{\\rtf1}", QStringLiteral("rtf"), QStringLiteral("LibreOffice 7.4"), "fonts",
                                 QStringLiteral("zh_CN.UTF-8")));
}

// A fontconfig setup of its own (FONTCONFIG_FILE) that finds the fonts of one folder.
QString fontconfigFile(const QTemporaryDir& dir, const QString& name, const QStringList& fonts) {
  // Copies each font into a folder of its own and writes a config listing only that folder, with
  // its own cache folder named name-cache. The results of the copies are not checked.
  const QString folder = dir.filePath(name);
  QDir().mkpath(folder);
  for (const QString& font : fonts) QFile::copy(font, QDir(folder).filePath(QFileInfo(font).fileName()));
  const QString path = dir.filePath(name + QStringLiteral(".conf"));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                         "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
              .arg(folder, dir.filePath(name + QStringLiteral("-cache")))
              .toUtf8());
  return path;
}

TEST(WriterLayoutCache, FontsFingerprintTellsTheInstalledFontsApart) {
  // Without fc-list the fingerprint falls back to the font folders, which no FONTCONFIG_FILE
  // changes; fontconfig comes with what the Writer tests need.
  if (QStandardPaths::findExecutable(QStringLiteral("fc-list")).isEmpty())
    VKT_WRITER_UNAVAILABLE("fc-list (fontconfig) is not in PATH");
  // A fingerprint is 64 bytes, and while FONTCONFIG_FILE is untouched the current fonts give the
  // same fingerprint as the installed ones.
  const QByteArray installed = installedFontsFingerprint();
  EXPECT_EQ(installed.size(), 64);
  EXPECT_EQ(installed, fontsFingerprint());
  QStringList fonts;
  // Stops at the first two .ttf or .ttc files found in any subfolder. Any two files will do, since
  // the iterator's order is not sorted.
  for (QDirIterator it(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.ttc")},
                       QDir::Files, QDirIterator::Subdirectories);
       it.hasNext() && fonts.size() < 2;)
    fonts << it.next();
  ASSERT_EQ(fonts.size(), 2) << "two font files under /usr/share/fonts";
  QTemporaryDir dir;
  QByteArray one, two;
  {
    // Config "one" holds only the first font and config "two" holds both, so every pair of the
    // three fingerprints should differ.
    EnvironmentVariable config("FONTCONFIG_FILE", QFile::encodeName(fontconfigFile(dir, QStringLiteral("one"), {fonts[0]})));
    one = fontsFingerprint();
    // Asked twice under the same config, the answer must be the same.
    EXPECT_EQ(one, fontsFingerprint());
    // Asked once per process: still the fonts of the run's start, though fontconfig now finds
    // others (one, checked below to differ from them).
    EXPECT_EQ(installedFontsFingerprint(), installed);
  }
  {
    EnvironmentVariable config("FONTCONFIG_FILE", QFile::encodeName(fontconfigFile(dir, QStringLiteral("two"), fonts)));
    two = fontsFingerprint();
  }
  // These compare values kept from inside the scopes; by now FONTCONFIG_FILE has its old value
  // again.
  EXPECT_NE(one, installed);
  EXPECT_NE(two, installed);
  EXPECT_NE(one, two);
}

TEST(WriterLayoutCache, FolderIsBesideTheProgramUnlessNamed) {
  {
    // The variable is set but empty, so an empty name counts as no name and the default folder
    // beside the program is used.
    EnvironmentVariable unset("VKT_WRITER_LAYOUTS", QByteArray());
    EXPECT_EQ(writerLayoutsFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/writer-layouts"));
  }
  EnvironmentVariable named("VKT_WRITER_LAYOUTS", "/tmp/somewhere/layouts");
  // A named folder is used exactly as given.
  EXPECT_EQ(writerLayoutsFolder(), QStringLiteral("/tmp/somewhere/layouts"));
}

TEST(WriterLayoutCache, LaysOutOnceForEachVersionOfWriter) {
  StandIn s;
  // Both documents go to one invocation, which is why two inputs give one run and two kept
  // layouts.
  const QStringList inputs = {s.document(QStringLiteral("a.rtf"), "{\\rtf1 a}"),
                              s.document(QStringLiteral("b.docx"), "PK b")};
  const QString old = s.soffice(QStringLiteral("old"), QStringLiteral("LibreOffice 7.4.7.2"));
  WriterLayoutRun run = s.layOut(inputs, old);
  EXPECT_TRUE(run.complete());
  for (const QString& input : inputs) {
    // An empty reason means the layout was produced.
    EXPECT_EQ(run.reason(StandIn::pdfOf(input)), QString());
    EXPECT_TRUE(QFile::exists(StandIn::pdfOf(input)));
  }
  EXPECT_EQ(s.runs(), 1);
  EXPECT_EQ(s.kept().size(), 2);
  // Kept: the same Writer lays out nothing again.
  run = s.layOut(inputs, old);
  EXPECT_TRUE(run.complete());
  EXPECT_TRUE(QFile::exists(StandIn::pdfOf(inputs[0])));
  EXPECT_EQ(s.runs(), 1);
  // Another version lays them out anew.
  run = s.layOut(inputs, s.soffice(QStringLiteral("new"), QStringLiteral("LibreOffice 9.9")));
  EXPECT_TRUE(run.complete());
  EXPECT_EQ(s.runs(), 2);
  EXPECT_EQ(s.kept().size(), 4);
}

TEST(WriterLayoutCache, SofficeIsTheOneFirstInPath) {
  StandIn s;
  const QString soffice = s.soffice(QStringLiteral("bin"), QStringLiteral("LibreOffice 9.9"));
  const QString input = s.document(QStringLiteral("a.rtf"), "{\\rtf1 a}");
  EnvironmentVariable path("PATH", QFile::encodeName(QFileInfo(soffice).path()) + ':' + qgetenv("PATH"));
  // No soffice is set in the options, so the one found first in PATH is run, and PATH was just
  // prefixed with the script's folder.
  WriterLayoutOptions o;
  o.folder = s.folder;
  EXPECT_TRUE(layOutWithWriter({input}, s.dir.path(), o).complete());
  EXPECT_EQ(s.runs(), 1);
}

TEST(WriterLayoutCache, CleanUpRemovesOnlyAgedLayoutsTheRunDoesNotUse) {
  StandIn s;
  const QString version = QStringLiteral("LibreOffice 7.4");
  const QString soffice = s.soffice(QStringLiteral("bin"), version);
  const QStringList inputs = {s.document(QStringLiteral("a.rtf"), "{\\rtf1 a}"),
                              s.document(QStringLiteral("b.rtf"), "{\\rtf1 b}")};
  ASSERT_TRUE(s.layOut(inputs, soffice).complete());
  const QDir folder(s.folder);
  // Rebuilds the name a layout is kept under: the key of the content, type rtf, this version and
  // the installed fonts, plus ".pdf".
  auto kept = [&](const QByteArray& document) {
    return folder.filePath(writerLayoutKey(document, QStringLiteral("rtf"), version, installedFontsFingerprint()) +
                           QStringLiteral(".pdf"));
  };
  // newB is the name b's layout will get once b.rtf changes.
  const QString a = kept("{\\rtf1 a}"), oldB = kept("{\\rtf1 b}"), newB = kept("{\\rtf1 b changed}");
  ASSERT_TRUE(QFile::exists(a));
  ASSERT_TRUE(QFile::exists(oldB));
  // Made-up names of 64 characters shaped like keys: one made old and one left recent. notes.pdf
  // has no key-shaped name.
  const QString agedUnused = folder.filePath(QString(64, QLatin1Char('a')) + QStringLiteral(".pdf"));
  const QString freshUnused = folder.filePath(QString(64, QLatin1Char('b')) + QStringLiteral(".pdf"));
  const QString other = folder.filePath(QStringLiteral("notes.pdf"));
  for (const QString& f : {agedUnused, freshUnused, other}) QFile::copy(a, f);
  // Everything but freshUnused is made 8 days old.
  for (const QString& f : {a, oldB, agedUnused, other}) age(f, 8);
  // A document changed: its layout is made, and the clean-up keeps the aged one still in use.
  s.document(QStringLiteral("b.rtf"), "{\\rtf1 b changed}");
  const WriterLayoutRun run = s.layOut(inputs, soffice);
  EXPECT_TRUE(run.complete()) << run.reason(StandIn::pdfOf(inputs[1])).toStdString();
  EXPECT_EQ(s.runs(), 2);
  EXPECT_TRUE(QFile::exists(StandIn::pdfOf(inputs[0])));
  EXPECT_TRUE(QFile::exists(a));
  // a is old but used by this run, so it is kept and its time brought up to now.
  EXPECT_GT(QFileInfo(a).lastModified(), QDateTime::currentDateTime().addDays(-1));  // kept a week more
  EXPECT_TRUE(QFile::exists(newB));
  // oldB and agedUnused are old and unused, so they go; freshUnused is unused but recent, so it
  // stays.
  EXPECT_FALSE(QFile::exists(oldB));
  EXPECT_FALSE(QFile::exists(agedUnused));
  EXPECT_TRUE(QFile::exists(freshUnused));
  EXPECT_TRUE(QFile::exists(other));  // not a layout's name
  // Nothing changed, nothing aged: nothing laid out, nothing removed.
  EXPECT_TRUE(s.layOut(inputs, soffice).complete());
  EXPECT_EQ(s.runs(), 2);
  EXPECT_EQ(s.kept().size(), 4);
}

// A run killed while it stored a layout leaves NAME.pdf.part; the next run removes those of
// its own names only, as the folder may be one that VKT_WRITER_LAYOUTS names, shared with others.
TEST(WriterLayoutCache, CleanUpRemovesOnlyItsOwnPartFiles) {
  StandIn s;
  const QString soffice = s.soffice(QStringLiteral("bin"), QStringLiteral("LibreOffice 7.4"));
  const QString input = s.document(QStringLiteral("a.rtf"), "{\\rtf1 a}");
  const QDir folder(s.folder);
  // The folder has to exist before the first layout so the .part files can be placed in it.
  ASSERT_TRUE(QDir().mkpath(s.folder));
  // Only this one matches the run's own pattern: 64 lowercase characters followed by ".pdf.part".
  // Each of the others breaks it in one way: a wrong stem, a name that is not 64 characters,
  // uppercase letters, or no ".pdf" before ".part".
  const QString own = folder.filePath(QString(64, QLatin1Char('c')) + QStringLiteral(".pdf.part"));
  const QStringList others = {folder.filePath(QStringLiteral("download.part")),
                              folder.filePath(QStringLiteral("notes.pdf.part")),
                              folder.filePath(QString(64, QLatin1Char('C')) + QStringLiteral(".pdf.part")),
                              folder.filePath(QString(64, QLatin1Char('c')) + QStringLiteral(".part"))};
  for (const QString& path : QStringList{own} + others) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  ASSERT_TRUE(s.layOut({input}, soffice).complete());
  EXPECT_FALSE(QFile::exists(own));
  for (const QString& f : others) EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
}

// soffice runs in one locale, whatever the test process's, and so does a script that starts it.
TEST(WriterLayoutCache, SofficeRunsInOneFixedLocale) {
  StandIn s;
  const QString seen = s.dir.filePath(QStringLiteral("locale"));
  // ${VAR-unset} prints "unset" only when VAR is not set at all; a set but empty value prints
  // nothing. This keeps removed variables apart from emptied ones.
  const QString record = QStringLiteral("echo \"$LC_ALL|$LANG|${LANGUAGE-unset}|${LC_CTYPE-unset}|${LC_MESSAGES-unset}\" > '%1'")
                             .arg(seen);
  const QString soffice = s.soffice(QStringLiteral("bin"), QStringLiteral("LibreOffice 7.4"), record);
  const QString input = s.document(QStringLiteral("a.rtf"), "{\\rtf1 a}");
  // All five get values that differ from each other and from the Writer locale.
  EnvironmentVariable all("LC_ALL", "zh_CN.UTF-8");
  EnvironmentVariable lang("LANG", "de_DE.UTF-8");
  EnvironmentVariable language("LANGUAGE", "zh_CN:en");
  EnvironmentVariable ctype("LC_CTYPE", "ja_JP.UTF-8");
  EnvironmentVariable messages("LC_MESSAGES", "zh_TW.UTF-8");
  auto recorded = [&] {
    QFile f(seen);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
  };
  // That is "C.UTF-8|C.UTF-8|unset|unset|unset": LC_ALL and LANG are forced, and the other three
  // are removed.
  const QString expected = writerLocale() + QLatin1Char('|') + writerLocale() + QStringLiteral("|unset|unset|unset");
  EXPECT_EQ(writerLocale(), QStringLiteral("C.UTF-8"));
  ASSERT_TRUE(s.layOut({input}, soffice).complete());
  EXPECT_EQ(recorded(), expected);
  // Removed so the second check cannot pass on the first run's record.
  QFile::remove(seen);
  // A plain script started through runWithWriter shows the same environment applies to anything it
  // runs, not only to layouts.
  const QString script = s.dir.filePath(QStringLiteral("script"));
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringLiteral("#!/bin/sh\n") + record + QLatin1Char('\n')).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString why;
  // The returned output is not needed here; an empty why means the script ran and ended normally.
  runWithWriter(script, {}, 60000, &why);
  EXPECT_EQ(why, QString());
  EXPECT_EQ(recorded(), expected);
}

// A guard that cannot have a process group of its own would kill the test runner's group:
// nothing runs, and the layout says why.
int noProcessGroup(pid_t, pid_t) {
  // Same shape as setpgid. It fails the way a process without permission would, so errno's text
  // ends up in the reported cause.
  errno = EPERM;
  return -1;
}

TEST(WriterLayoutCache, NothingRunsWithoutAProcessGroupOfItsOwn) {
  struct FailingGroup {
    // Installs the failing call for this scope only; nullptr restores the normal one when the
    // object is destroyed.
    FailingGroup() { setProcessGroupCallForTests(&noProcessGroup); }
    ~FailingGroup() { setProcessGroupCallForTests(nullptr); }
  };
  StandIn s;
  const QString marker = s.dir.filePath(QStringLiteral("ran"));
  const QString soffice =
      s.soffice(QStringLiteral("bin"), QStringLiteral("LibreOffice 7.4"), QStringLiteral("touch '%1'").arg(marker));
  const QString input = s.document(QStringLiteral("a.rtf"), "{\\rtf1 a}");
  // The cause is expected as "setpgid: " followed by the system's text for EPERM.
  const std::string cause = "setpgid: " + qt_error_string(EPERM).toStdString();
  {
    FailingGroup failing;
    QString why;
    // Nothing is returned and why says both what failed and that the program was not started.
    EXPECT_TRUE(runWithWriter(soffice, {QStringLiteral("x.rtf")}, 60000, &why).isEmpty());
    EXPECT_NE(why.toStdString().find(cause), std::string::npos) << why.toStdString();
    EXPECT_NE(why.toStdString().find("was not run"), std::string::npos) << why.toStdString();
    // A layout reports the same cause as the reason for its missing PDF.
    const std::string reason = s.layOut({input}, soffice).reason(StandIn::pdfOf(input)).toStdString();
    EXPECT_NE(reason.find(cause), std::string::npos) << reason;
  }
  // Both the log line and the marker come from the layout branch of the script, so their absence
  // shows no layout invocation started.
  EXPECT_FALSE(QFile::exists(marker));
  EXPECT_EQ(s.runs(), 0);
  // With its own group, the same runs.
  const QString other =
      s.soffice(QStringLiteral("other"), QStringLiteral("LibreOffice 7.4"), QStringLiteral("touch '%1'").arg(marker));
  EXPECT_TRUE(s.layOut({input}, other).complete());
  EXPECT_TRUE(QFile::exists(marker));
}

TEST(WriterLayoutCache, AMissingLayoutSaysWhy) {
  StandIn s;
  const QString input = s.document(QStringLiteral("a.rtf"), "{\\rtf1 a}");
  const QString pdf = StandIn::pdfOf(input);
  auto reason = [&](const QString& soffice) { return s.layOut({input}, soffice).reason(pdf).toStdString(); };
  // A nonzero exit is reported with its status and the program's error output.
  EXPECT_NE(reason(s.soffice(QStringLiteral("fails"), QStringLiteral("LibreOffice 7.4"), QStringLiteral(
                                   "echo 'Error: source file could not be loaded' >&2; exit 3")))
                .find("exited with status 3; its output:\nError: source file could not be loaded"),
            std::string::npos);
  // A soffice that exits 0 but writes no PDF gets a reason naming Writer and its version.
  EXPECT_NE(reason(s.soffice(QStringLiteral("idle"), QStringLiteral("LibreOffice 9.9"), QStringLiteral("exit 0")))
                .find("Writer (LibreOffice 9.9, "),
            std::string::npos);
  // The script sends SIGSEGV to its own shell, so the reason names signal 11.
  EXPECT_NE(reason(s.soffice(QStringLiteral("crashes"), QStringLiteral("LibreOffice 7.4"),
                             QStringLiteral("kill -SEGV $$")))
                .find("ended by signal 11"),
            std::string::npos);
  // An empty version makes the script print an empty line to --version.
  EXPECT_NE(reason(s.soffice(QStringLiteral("silent"), QString())).find("printed no version"), std::string::npos);
  // A program that does not exist already fails at the --version query.
  EXPECT_NE(reason(s.dir.filePath(QStringLiteral("none/soffice"))).find("--version"), std::string::npos);
  // No failed case may leave a kept layout or a PDF behind.
  EXPECT_EQ(s.kept(), QStringList());
  EXPECT_FALSE(QFile::exists(pdf));
  // A folder that cannot be made.
  s.document(QStringLiteral("file"), "x");
  WriterLayoutOptions o;
  o.folder = s.dir.filePath(QStringLiteral("file/kept"));
  o.soffice = s.soffice(QStringLiteral("fine"), QStringLiteral("LibreOffice 7.4"));
  EXPECT_NE(layOutWithWriter({input}, s.dir.path(), o).reason(pdf).toStdString().find(
                "cannot create the folder " + s.dir.filePath(QStringLiteral("file/kept")).toStdString() +
                ": Not a directory"),
            std::string::npos);
  // A default-constructed run has a reason for any path.
  EXPECT_TRUE(WriterLayoutRun().reason(pdf).contains(QStringLiteral("not the layout of a document")));
}

TEST(WriterLayoutCache, ALockHeldByALiveProcessIsWaitedForAndOneOfAKilledRunTakenOver) {
  StandIn s;
  const QString soffice = s.soffice(QStringLiteral("bin"), QStringLiteral("LibreOffice 7.4"));
  const QString input = s.document(QStringLiteral("a.rtf"), "{\\rtf1 a}");
  QDir().mkpath(s.folder);
  const QString lockPath = QDir(s.folder).filePath(QStringLiteral("layout.lock"));
  QByteArray lockText;
  {
    // Held by this process for the whole block, so layOut waits the 2000 ms set in the options,
    // gives up, and names this process as the holder.
    QLockFile held(lockPath);
    ASSERT_TRUE(held.tryLock(0));
    const std::string why = s.layOut({input}, soffice).reason(StandIn::pdfOf(input)).toStdString();
    EXPECT_NE(why.find("was not released within 2 s: held by process " + std::to_string(::getpid())),
              std::string::npos)
        << why;
    EXPECT_EQ(s.runs(), 0);
    // The lock's content is read while it is still held, so it can be copied below with only the
    // first line changed.
    QFile f(lockPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    lockText = f.readAll();
  }
  // The same lock, of a process that has ended.
  QProcess ended;
  // waitForFinished collects the process, so its pid belongs to no live process when it is written
  // into the lock.
  ended.start(QStringLiteral("true"));
  ASSERT_TRUE(ended.waitForStarted());
  const qint64 pid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished());
  QFile f(lockPath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Replaces the first line, the pid, and keeps the rest from the first newline on. A lock whose
  // holder has ended is taken over, which is why the run below completes with one run.
  f.write(QByteArray::number(pid) + lockText.mid(lockText.indexOf('\n')));
  f.close();
  EXPECT_TRUE(s.layOut({input}, soffice).complete());
  EXPECT_EQ(s.runs(), 1);
}

// A soffice that runs too long is killed with what it started (soffice.bin, for the real one);
// so is one whose guard is told that the test process died.
TEST(WriterLayoutCache, SofficeEndsWithWhatItStarted) {
  StandIn s;
  const QString input = s.document(QStringLiteral("a.rtf"), "{\\rtf1 a}");
  const QString child = s.dir.filePath(QStringLiteral("child"));
  // The script starts a background sleep and records its pid, so the test can check that the sleep
  // dies along with soffice.
  const QString start = QStringLiteral("sleep 600 & echo $! > '%1'; ").arg(child);
  // Polls for up to a minute for the recorded process to end. It is true only if the process is
  // still alive after that; a missing pid file gives 0 and false.
  auto childRuns = [&] {
    QFile f(child);
    const qint64 pid = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    QElapsedTimer t;
    t.start();
    while (pid > 0 && running(pid) && t.elapsed() < 60000) QThread::msleep(20);
    return pid > 0 && running(pid);
  };
  QElapsedTimer t;
  t.start();
  std::string why = s.layOut({input}, s.soffice(QStringLiteral("slow"), QStringLiteral("LibreOffice 7.4"),
                                                start + QStringLiteral("sleep 600")),
                             1000)
                        .reason(StandIn::pdfOf(input))
                        .toStdString();
  // With a 1000 ms timeout the call must come back well before the 600 s sleeps; the reason states
  // the timeout as "1 s".
  EXPECT_LT(t.elapsed(), 30000);
  EXPECT_NE(why.find("did not finish within 1 s and was killed"), std::string::npos) << why;
  // The pid file shows the background sleep had started, so its absence afterwards means it was
  // killed with the script and did not simply fail to start.
  EXPECT_TRUE(QFile::exists(child));
  EXPECT_FALSE(childRuns());
  // The guard (the parent of soffice) gets SIGTERM when the test process dies.
  QFile::remove(child);
  // The script sends SIGTERM to its parent, the guard, as happens when the test process dies. The
  // reason then says soffice was killed, and the background sleep must be gone too.
  why = s.layOut({input}, s.soffice(QStringLiteral("orphaned"), QStringLiteral("LibreOffice 7.4"),
                                    start + QStringLiteral("kill -TERM $PPID; sleep 600")))
            .reason(StandIn::pdfOf(input))
            .toStdString();
  EXPECT_NE(why.find("soffice was killed"), std::string::npos) << why;
  EXPECT_TRUE(QFile::exists(child));
  EXPECT_FALSE(childRuns());
}

// What a test that finds Writer missing records: a skip, or a failure where Writer is required.
void writerMissing() { VKT_WRITER_UNAVAILABLE(QStringLiteral("soffice is not in PATH")); }

// Captures the result on this thread into `results`, so the skip or failure that writerMissing
// records does not count against the test that calls this.
void recordWriterMissing(testing::TestPartResultArray* results) {
  testing::ScopedFakeTestPartResultReporter reporter(
      testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, results);
  writerMissing();
}

TEST(WriterLayoutCache, AMissingWriterSkipsOutsideCiAndFailsInCi) {
  // ci and required are the values given to CI and VKT_REQUIRE_WRITER, and fails is whether the
  // result must be a fatal failure rather than a skip.
  struct Case {
    QByteArray ci, required;
    bool fails;
  };
  // CI=true fails and an empty or false CI skips. VKT_REQUIRE_WRITER=1 fails even without CI, and
  // =0 turns CI=true back into a skip. Empty values are set, not unset.
  for (const Case& c : {Case{"", "", false}, Case{"false", "", false}, Case{"true", "", true},
                        Case{"", "1", true}, Case{"true", "0", false}}) {
    EnvironmentVariable ci("CI", c.ci);
    EnvironmentVariable required("VKT_REQUIRE_WRITER", c.required);
    testing::TestPartResultArray results;
    recordWriterMissing(&results);
    // Exactly one result is recorded: either a fatal failure or a skip, and either way it carries
    // the given message.
    ASSERT_EQ(results.size(), 1) << "CI=" << c.ci.constData() << " VKT_REQUIRE_WRITER=" << c.required.constData();
    const testing::TestPartResult& r = results.GetTestPartResult(0);
    EXPECT_EQ(r.fatally_failed(), c.fails) << "CI=" << c.ci.constData();
    EXPECT_EQ(r.skipped(), !c.fails) << "CI=" << c.ci.constData();
    EXPECT_NE(std::string(r.message()).find("soffice is not in PATH"), std::string::npos) << r.message();
  }
}

}  // namespace
}  // namespace vkt
