// A program killed while it writes a file leaves no temporary file or folder behind and
// never a half-written file: a child process writes over and over and is killed at
// random moments. Draft folders (which must have names while they are composed) are
// scratch folders: those a killed program left are removed at the next start.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "documents/drawsurface.h"
#include "documents/excelworkbook.h"
#include "documents/worddocument.h"
#include "platform/localsettings.h"
#include "platform/savefile.h"
#include "platform/scratchfolder.h"
#include "platform/systemfolder.h"
#include "support/sampledocuments.h"
#include "support/scratchplaces.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

// Every name in a folder, hidden ones included.
QString namesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).join(", ");
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `write` over and over in a child process and kills it `kills` times, each at a
// random moment of its work.
void killWhileWriting(int kills, const std::function<void(int round)>& write) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> pause(1000, 25000);  // microseconds
  for (int k = 0; k < kills; ++k) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int round = 0;; ++round) write(round);
    }
    ::usleep(useconds_t(pause(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
  }
}

DrawSurface samplePicture() {
  DrawSurface d;
  for (int i = 0; i < 3000; ++i) d.line(i % 100, i % 37, (i * 7) % 100, (i * 3) % 61);
  return d;
}

TEST(Leftovers, KilledWritesLeaveOnlyWholeFiles) {
  const WordDocument doc = sampleWordDocument();
  // A workbook carries its creation time, the time of writing unless set: fixed here, so
  // that a write in another second than the first gives the same bytes.
  ExcelWorkbook workbook = sampleWorkbook();
  workbook.setCreated(QDateTime(QDate(2024, 6, 11), QTime(8, 30), Qt::UTC));
  const DrawSurface picture = samplePicture();
  const struct {
    const char* name;
    std::function<bool(const QString&)> save;
  } cases[] = {
      {"report.docx", [&](const QString& p) { return doc.save(p, nullptr); }},
      {"report.xlsx", [&](const QString& p) { return workbook.save(p, nullptr); }},
      {"curve.emf", [&](const QString& p) { return picture.save(p); }},
      {"curve.wmf", [&](const QString& p) { return picture.save(p); }},
  };
  // The shared temporary folder, watched: the libraries' own temporary files go into the
  // program's scratch folders, never there.
  QTemporaryDir base;
  const QString shared = base.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(shared));
  ScopedEnv env{{"TMPDIR", shared}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder(base.filePath(QStringLiteral("target-XXXXXX")));
    const QString target = folder.filePath(QString::fromLatin1(c.name));
    // The whole file, written once by this process.
    ASSERT_TRUE(c.save(target));
    const QByteArray whole = fileBytes(target);
    ASSERT_FALSE(whole.isEmpty());
    killWhileWriting(20, [&](int) { c.save(target); });
    // A kill between linking the finished file under its temporary name ("curve.wmf.Ab3dE9")
    // and renaming it over the old one leaves that complete file beside the intact old one;
    // nothing else may stay.
    const QRegularExpression finished(QRegularExpression::escape(QString::fromLatin1(c.name)) +
                                      QStringLiteral("\\.[A-Za-z0-9]{6}"));
    QStringList others;
    for (const QString& name : namesIn(folder.path()).split(QStringLiteral(", "))) {
      if (name == QString::fromLatin1(c.name)) continue;
      if (finished.match(name).hasMatch() && name.size() == int(qstrlen(c.name)) + 7 &&
          fileBytes(folder.filePath(name)) == whole)
        continue;
      others << name;
    }
    EXPECT_EQ(others.join(QStringLiteral(", ")), QString());
    EXPECT_TRUE(fileBytes(target) == whole);
  }
  EXPECT_EQ(namesIn(shared), QString());
  // What the kills left in scratch folders goes at the next start.
  removeStaleScratchFolders();
  EXPECT_EQ(namesIn(scratchParent()), QString());
}

TEST(Leftovers, KilledSettingsWritesLeaveNothingAfterTheNextStart) {
  QTemporaryDir dir;
  const ScopedEnv config{{"XDG_CONFIG_HOME", dir.path()}};
  ASSERT_TRUE(setLocalSetting(QStringLiteral("serial/device"), QStringLiteral("/dev/ttyS1")));
  killWhileWriting(40, [](int round) {
    setLocalSetting(QStringLiteral("test/round"), QString(round % 50 + 1, QLatin1Char('x')));
  });
  // What the start does; the folder then holds the settings file, whole, and no draft
  // folder is left in the scratch folders' place. A kill between linking the finished file
  // under its temporary name ("vkt.conf.Ab3dE9") and renaming it over the old one leaves
  // that complete file beside the intact old one (as every file of the program); nothing
  // else may stay.
  removeStaleScratchFolders();
  const QRegularExpression finished(QStringLiteral("^vkt\\.conf\\.[A-Za-z0-9]{6}$"));
  QStringList others;
  for (const QString& name : namesIn(systemFolder()).split(QStringLiteral(", "))) {
    if (name == QStringLiteral("vkt.conf")) continue;
    if (finished.match(name).hasMatch()) {
      QSettings left(QDir(systemFolder()).filePath(name), QSettings::IniFormat);
      if (left.status() == QSettings::NoError &&
          left.value(QStringLiteral("serial/device")).toString() == QStringLiteral("/dev/ttyS1") &&
          left.value(QStringLiteral("test/round")).toString().size() > 0)
        continue;
    }
    others << name;
  }
  EXPECT_TRUE(others.isEmpty()) << others.join(u' ').toStdString();
  EXPECT_TRUE(QFile::exists(localSettingsPath()));
  EXPECT_EQ(namesIn(scratchParent()), QString());
  QSettings back(localSettingsPath(), QSettings::IniFormat);
  EXPECT_EQ(back.status(), QSettings::NoError);
  EXPECT_EQ(back.value(QStringLiteral("serial/device")).toString(), QStringLiteral("/dev/ttyS1"));
}

}  // namespace
}  // namespace vkt
