// The Word report and the workbook are composed in scratch folders of the program's (the
// report's curve pictures, the workbook library's files). A failure there is told as the
// user's document's, naming the scratch folder and the cause after it, so that the user
// frees room on the right disk; a failure at the user's file names that file and the cause.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "export/excelexport.h"
#include "export/wordreport.h"
#include "print/printfixture.h"
#include "support/scratchplaces.h"

namespace vkt {
namespace {

struct ExportCommand {
  const char* what;
  void (*run)(Form2&);
  const char* failed;     // the command's own line
  const char* extension;  // of the document it writes
  const char* scratch;    // the prefix of its scratch folder
};
const ExportCommand kExportCommands[] = {
    {"Word report", form2::MenuFileToWord_Click, "Word文件无法写入！", "docx", "vkt-pictures"},
    {"workbook", form2::openFileExcel_Click, "Excel文件无法写入！", "xlsx", "vkt-workbook"},
};

// Where an export fails: the environment, a folder the documents folder leads to (none:
// the home's own, with room), and the message expected after the command's own line, as
// a pattern.
struct Failure {
  std::string what;
  EnvValues env;
  QString documentsOn;
  std::function<QString(const ExportCommand&, const QString& document)> message;
};

TEST(ExportFailures, NameTheDocumentThenTheScratchFolderWhereItFailedAndTheCause) {
  const UnwritablePlaces unwritable;
  const FullTmpfs full;  // the documents folder on a full disk, the scratch folders with room
  std::vector<Failure> failures;
  for (const UnwritablePlace& place : unwritable.places()) {
    failures.push_back({place.what, unwritable.environment(place), QString(),
                        [&unwritable, place](const ExportCommand& c, const QString& document) {
                          return QRegularExpression::escape(QStringLiteral("写文件失败 ") + document +
                                                            QStringLiteral(": 临时文件夹 ")) +
                                 unwritable.scratchPattern(place, QString::fromLatin1(c.scratch)) +
                                 QRegularExpression::escape(QStringLiteral(": ") + place.cause());
                        }});
  }
  if (full.isMounted()) {
    failures.push_back({"the documents folder on a full disk", {}, full.path(),
                        [](const ExportCommand&, const QString& document) {
                          return QRegularExpression::escape(QStringLiteral("写文件失败 ") + document +
                                                            QStringLiteral(": ") + qt_error_string(ENOSPC));
                        }});
  }
  for (const Failure& failure : failures) {
    for (const ExportCommand& c : kExportCommands) {
      SCOPED_TRACE(failure.what + " / " + c.what);
      QTemporaryDir home;  // made before the environment leads the temporary folder away
      const QString documents = home.filePath(QStringLiteral("Documents"));
      if (failure.documentsOn.isEmpty())
        ASSERT_TRUE(QDir().mkpath(documents));
      else
        ASSERT_TRUE(QFile::link(failure.documentsOn, documents));
      EnvValues values = failure.env;
      values.push_back({"HOME", home.path()});
      ScopedEnv env(values);
      PrintFixture x;
      ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
      const PictureFlags flags{0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};  // the summary and the three curves
      std::copy(flags.begin(), flags.end(), x.ws.pictureFlags.begin());
      c.run(x.f);
      ASSERT_EQ(x.prompter.texts().size(), 1) << x.prompter.texts().join(u'|').toStdString();
      const QString text = x.prompter.texts().front();
      const QString document = documents + QStringLiteral("/self-balanced-SZ1.") + QString::fromLatin1(c.extension);
      const QRegularExpression expected(QStringLiteral("^") +
                                        QRegularExpression::escape(QString::fromUtf8(c.failed) + QLatin1Char('\n')) +
                                        failure.message(c, document) + QStringLiteral("$"));
      EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString() << "\n" << expected.pattern().toStdString();
      EXPECT_FALSE(QFile::exists(document));
    }
  }
}

}  // namespace
}  // namespace vkt
