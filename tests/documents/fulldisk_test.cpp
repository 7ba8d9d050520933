// A Word document or workbook that cannot be written says why, as the PDF does ("File too
// large", "No space left on device"), names the user's file (never the descriptor name
// the workbook library is given), and leaves the old file as it was. The workbook
// library's temporary files live in a scratch folder of the program's: a full one fails
// the workbook instead of zipping empty parts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "support/filesizelimit.h"
#include "support/sampledocuments.h"
#include "support/scratchplaces.h"

namespace vkt {
namespace {

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What `run` prints on the standard error.
QString standardErrorOf(const std::function<void()>& run) {
  const int caught = ::memfd_create("test-stderr", MFD_CLOEXEC);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(caught, STDERR_FILENO);
  run();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  QFile file;
  file.open(caught, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  file.seek(0);
  return QString::fromLocal8Bit(file.readAll());
}

struct Document {
  const char* name;
  std::function<bool(const QString&, QString*)> save;
};

TEST(FullDisk, WordAndExcelMessagesNameTheCause) {
  const WordDocument doc = sampleWordDocument();
  const ExcelWorkbook workbook = sampleWorkbook();
  const Document documents[] = {
      {"report.docx", [&](const QString& p, QString* e) { return doc.save(p, e); }},
      {"report.xlsx", [&](const QString& p, QString* e) { return workbook.save(p, e); }},
  };
  FullTmpfs full;
  for (const Document& d : documents) {
    SCOPED_TRACE(d.name);
    // A disk that takes 1500 bytes of a file.
    QTemporaryDir dir;
    const QString target = dir.filePath(QString::fromLatin1(d.name));
    {
      QFile old(target);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("the old file");
    }
    QString error;
    bool saved = true;
    const QString printed = standardErrorOf([&] {
      FileSizeLimit limit(1500);
      saved = d.save(target, &error);
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(QStringLiteral("写文件失败 ") + target)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("/proc/self/fd"))) << printed.toStdString();
    EXPECT_EQ(fileBytes(target), QByteArray("the old file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(d.name)});

    // A full disk (where a tmpfs can be mounted).
    if (!full.isMounted()) continue;
    const QString onFull = full.path() + QLatin1Char('/') + QString::fromLatin1(d.name);
    const QString told = standardErrorOf([&] { saved = d.save(onFull, &error); });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(QStringLiteral("写文件失败 ") + onFull)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();
    // The workbook library's own message names the user's file.
    EXPECT_FALSE(told.contains(QStringLiteral("/proc/self/fd"))) << told.toStdString();
    if (QByteArray(d.name).endsWith(".xlsx")) {
      EXPECT_TRUE(told.contains(onFull)) << told.toStdString();
    }
    EXPECT_FALSE(QFile::exists(onFull));
  }
}

// The workbook library keeps its temporary files in a scratch folder: with no room there,
// the workbook fails with the cause instead of coming out with empty parts.
TEST(FullDisk, WorkbookWithoutRoomForItsTemporaryFilesIsNotWritten) {
  FullTmpfs full;
  if (!full.isMounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here";
  ScopedEnv env{{"XDG_RUNTIME_DIR", full.path()}};
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("report.xlsx"));
  QString error;
  EXPECT_FALSE(sampleWorkbook().save(target, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();
  EXPECT_TRUE(error.contains(full.path() + QStringLiteral("/vkt/vkt-workbook-"))) << error.toStdString();
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_EQ(QDir(full.path() + QStringLiteral("/vkt")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace vkt
