// The tools answer -h and --help with their usage and write nothing; an option they do
// not know is refused with the usage on the standard error and a non-zero status, and
// nothing is written (it is never taken for a file or folder name).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "reportcompose.h"

namespace vkt {
namespace {

const QString kExample = QStringLiteral(VKT_EXAMPLES_DIR "/top-loaded-SY2.zph");

using Runner = int (*)(const QStringList&, QStringList&, QStringList&);

struct Tool {
  const char* name;
  Runner run;
  QStringList usual;  // a command line that writes its files (into the current folder)
};

const Tool kTools[] = {
    {"vkt_makeexamples", reporttool::runMakeExamples, {QStringLiteral("out")}},
    {"vkt_reportpdf", reporttool::runReportPdf, {kExample, QStringLiteral("r.pdf"), QStringLiteral("--rtf"), QStringLiteral("r.rtf")}},
    {"vkt_exportdocs", reporttool::runExportDocs, {kExample, QStringLiteral(".")}},
};

// Command lines with a request for the usage, and with an option the tools do not know.
QList<QStringList> helpLines(const Tool& tool) {
  return {{QStringLiteral("--help")}, {QStringLiteral("-h")}, tool.usual + QStringList{QStringLiteral("--help")},
          QStringList{QStringLiteral("-h")} + tool.usual};
}
QList<QStringList> unknownOptionLines(const Tool& tool) {
  return {{QStringLiteral("--bogus")}, {QStringLiteral("-x")}, tool.usual + QStringList{QStringLiteral("--bogus")},
          QStringList{QStringLiteral("-")} + tool.usual};
}

QStringList namesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The current folder for the object's life: the tools write relative names into it.
class InFolder {
 public:
  explicit InFolder(const QString& path) : old_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~InFolder() { QDir::setCurrent(old_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  QString old_;
};

TEST(ToolUsage, HelpAndUnknownOptionsWriteNothing) {
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    const QString usage = QStringLiteral("usage: ") + QString::fromLatin1(tool.name);
    for (const bool help : {true, false}) {
      for (const QStringList& args : help ? helpLines(tool) : unknownOptionLines(tool)) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QTemporaryDir dir;
        InFolder in(dir.path());
        QStringList out, err;
        const int status = tool.run(args, out, err);
        EXPECT_EQ(namesIn(dir.path()), QStringList());
        if (help) {
          EXPECT_EQ(status, 0);
          EXPECT_TRUE(!out.isEmpty() && out.first().startsWith(usage)) << out.join(u'\n').toStdString();
          EXPECT_EQ(err, QStringList());
        } else {
          EXPECT_EQ(status, 2);
          EXPECT_EQ(out, QStringList());
          EXPECT_TRUE(!err.isEmpty() && err.first().startsWith(QStringLiteral("unknown option -"))) << err.join(u'\n').toStdString();
          EXPECT_TRUE(err.join(u'\n').contains(usage)) << err.join(u'\n').toStdString();
        }
      }
    }
    // The usual command line still writes its files.
    QTemporaryDir dir;
    InFolder in(dir.path());
    QStringList out, err;
    EXPECT_EQ(tool.run(tool.usual, out, err), 0) << err.join(u'\n').toStdString();
    EXPECT_FALSE(namesIn(dir.path()).isEmpty());
  }
}

// An option that takes a value and has none is refused too: the next option is not its
// file name.
TEST(ToolUsage, OptionWithoutItsValueIsRefused) {
  for (const QStringList& args : QList<QStringList>{{kExample, QStringLiteral("r.pdf"), QStringLiteral("--rtf")},
                                                    {kExample, QStringLiteral("r.pdf"), QStringLiteral("--rtf"),
                                                     QStringLiteral("--info"), QStringLiteral("i.dat")}}) {
    SCOPED_TRACE(args.join(u' ').toStdString());
    QTemporaryDir dir;
    InFolder in(dir.path());
    QStringList out, err;
    EXPECT_EQ(reporttool::runReportPdf(args, out, err), 2);
    EXPECT_TRUE(err.join(u'\n').contains(QStringLiteral("option --rtf needs a value"))) << err.join(u'\n').toStdString();
    EXPECT_EQ(namesIn(dir.path()), QStringList());
  }
}

// The programs themselves, as a user runs them: the usage on the standard output (status
// 0) or, for an unknown option, on the standard error (status 2), and the current folder
// stays empty.
TEST(ToolUsage, ProgramsAnswerHelpWithoutWriting) {
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(tool.name);
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString() << " is not built";
    const QString usage = QStringLiteral("usage: ") + QString::fromLatin1(tool.name);
    for (const bool help : {true, false}) {
      for (const QStringList& args : help ? helpLines(tool) : unknownOptionLines(tool)) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QTemporaryDir dir;
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(program, args);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), help ? 0 : 2);
        EXPECT_TRUE((help ? out : err).startsWith(help ? usage : QStringLiteral("unknown option -"))) << (out + err).toStdString();
        EXPECT_TRUE((help ? out : err).contains(usage)) << (out + err).toStdString();
        EXPECT_TRUE((help ? err : out).isEmpty()) << (out + err).toStdString();
        EXPECT_EQ(namesIn(dir.path()), QStringList());
      }
    }
  }
}

}  // namespace
}  // namespace vkt
