// A Word document or workbook that cannot be written says why, as the PDF does ("File too
// large", "No space left on device"), names the user's file (never a name the workbook
// library is given), and leaves the old file as it was. The workbook
// library's temporary files live in a scratch folder of the program's: a full one fails
// the workbook instead of zipping empty parts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <vector>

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
  QTemporaryDir scratch;
  const QString plain = scratch.filePath(QStringLiteral("plain"));
  QFile(plain).open(QIODevice::WriteOnly);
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
    EXPECT_TRUE(error.endsWith(QStringLiteral(": ") + qt_error_string(EFBIG))) << error.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("/proc/self/fd"))) << printed.toStdString();
    EXPECT_EQ(fileBytes(target), QByteArray("the old file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(d.name)});

    // The user's file where it cannot be written, the scratch folders with room: the
    // message names the file and the cause alone. Its folder is a file, or a full disk
    // (where a tmpfs can be mounted).
    struct Place {
      QString folder;
      int error;
    };
    std::vector<Place> places = {{plain, ENOTDIR}};
    if (full.isMounted()) places.push_back({full.path(), ENOSPC});
    for (const Place& place : places) {
      const QString there = place.folder + QLatin1Char('/') + QString::fromLatin1(d.name);
      const QString told = standardErrorOf([&] { saved = d.save(there, &error); });
      EXPECT_FALSE(saved);
      EXPECT_EQ(error, QStringLiteral("写文件失败 %1: %2").arg(there, qt_error_string(place.error)));
      EXPECT_FALSE(told.contains(QStringLiteral("/proc/self/fd"))) << told.toStdString();
      EXPECT_FALSE(QFile::exists(there));
    }
  }
}

// The workbook library keeps its temporary files in a scratch folder: with no room there
// (a full disk), or where no scratch folder can be made, the workbook fails instead of
// coming out with empty or cut parts. The message names the user's file, then the scratch
// folder and the cause (never a name the library is given); an old file stays as it was
// and no scratch folder is left.
TEST(FullDisk, WorkbookWithoutRoomForItsTemporaryFilesIsNotWritten) {
  const UnwritablePlaces unwritable;
  for (const UnwritablePlace& place : unwritable.places()) {
    SCOPED_TRACE(place.what);
    QTemporaryDir dir;  // made before the environment leads the temporary folder away
    ScopedEnv env(unwritable.environment(place));
    const QString target = dir.filePath(QStringLiteral("report.xlsx"));
    const QString fresh = dir.filePath(QStringLiteral("fresh.xlsx"));
    {
      QFile old(target);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("the old file");
    }
    for (const QString& path : {target, fresh}) {
      QString error;
      EXPECT_FALSE(sampleWorkbook().save(path, &error));
      const QRegularExpression expected(
          QStringLiteral("^") +
          QRegularExpression::escape(QStringLiteral("写文件失败 ") + path + QStringLiteral(": 临时文件夹 ")) +
          unwritable.scratchPattern(place, QStringLiteral("vkt-workbook")) +
          QRegularExpression::escape(QStringLiteral(": ") + place.cause()) + QStringLiteral("$"));
      EXPECT_TRUE(expected.match(error).hasMatch()) << error.toStdString();
    }
    EXPECT_EQ(fileBytes(target), QByteArray("the old file"));
    EXPECT_FALSE(QFile::exists(fresh));
    if (QFileInfo(place.path).isDir()) {
      EXPECT_EQ(QDir(place.path + QStringLiteral("/vkt")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                QStringList());
    }
  }
  // A limit on a file's size that cuts the library's part of the sheet (about 690 KB) but
  // not the zipped workbook (about 84 KB): the library reports success, the parts read
  // back cut short, and the workbook is refused.
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("report.xlsx"));
  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file");
  }
  QString error;
  bool saved = true;
  {
    FileSizeLimit limit(150000);
    saved = sampleWorkbook().save(target, &error);
  }
  EXPECT_FALSE(saved);
  EXPECT_TRUE(error.startsWith(QStringLiteral("写文件失败 ") + target + QStringLiteral(": 临时文件夹 ") + scratchParent() +
                               QStringLiteral("/vkt-workbook-")))
      << error.toStdString();
  EXPECT_EQ(fileBytes(target), QByteArray("the old file"));
}

}  // namespace
}  // namespace vkt
