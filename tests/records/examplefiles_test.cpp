// The example data files: reproducible from their generator, and each opens through
// File > 打开 with its tables.
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>

#include "commands/filecommands.h"
#include "exampledata.h"
#include "loadsteps/recompute.h"
#include "platform/vbconv.h"
#include "records/opendatafile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

QString examplesDir() { return QStringLiteral(VKT_EXAMPLES_DIR); }

TEST(ExampleFiles, TheShippedFilesAreWhatTheGeneratorWrites) {
  QTemporaryDir dir;
  const std::vector<QString> written = examples::writeExampleFiles(dir.path());
  ASSERT_EQ(written.size(), examples::exampleList().size());
  for (const QString& path : written) {
    const QString name = QFileInfo(path).fileName();
    const QByteArray fresh = FormFixture::readAll(path);
    const QByteArray shipped = FormFixture::readAll(QDir(examplesDir()).filePath(name));
    EXPECT_FALSE(fresh.isEmpty()) << name;
    EXPECT_TRUE(fresh == shipped) << name << ": regenerate with vkt_makeexamples examples";
  }
}

struct ExampleCase {
  const char* fileName;
  int readingCount;       // reading list rows (step header rows included)
  int steps;              // "--:--" rows
  int listRows;           // load-settlement list rows: one per timed reading
  int fileKind;
  int currentFormat;
  bool pileTest;
  float maxStepLoad;
  const char* firstReading;  // clock time of the first timed reading
  int gridCols;           // columns of the data record table
};

const ExampleCase kCases[] = {
    {"self-balanced-SZ1.zph", 133, 16, 117, 2, 1, true, 8000, "08:30", 14},
    {"top-loaded-SY2.zph", 133, 16, 117, 3, 1, true, 6000, "09:00", 15},
    {"plate-PB1.zph", 108, 13, 95, 2, 1, false, 400, "08:00", 14},
    {"legacy-SZ3.wrm", 108, 13, 95, 1, 0, true, 4000, "07:45", 14},
    {"pile-top-SY4.zph", 133, 16, 117, 2, 1, true, 6000, "08:40", 14},
};

TEST(ExampleFiles, EachShowsWholeOnAFreshInstallation) {
  // The print settings of a fresh installation leave the pile-top group out: every example
  // but the pile-top one has its settlements in the downward group, which the tables and
  // the Q-s curve show.
  for (const ExampleCase& c : kCases) {
    FormFixture x;
    Workspace& ws = x.ws;
    const QString id = QString::fromLatin1(c.fileName);
    const bool pileTopOnly = id.startsWith(QStringLiteral("pile-top"));
    x.prompter.fileNames.push_back(QDir(examplesDir()).filePath(id));
    form2::openFile_Click(x.f);
    ASSERT_EQ(ws.dataFilePath.isEmpty(), false) << id;
    float down = 0, top = 0;
    for (int k = 0; k <= ws.lastStepIndex; ++k) {
      down = std::max(down, ws.downwardStepPoints[size_t(k)].cumulativeSettlement);
      top = std::max(top, ws.pileTopStepPoints[size_t(k)].cumulativeSettlement);
    }
    EXPECT_EQ(down > 1, !pileTopOnly) << id;
    EXPECT_EQ(top > 1, pileTopOnly) << id;
  }
}

TEST(ExampleFiles, EachOpensWithItsTables) {
  for (const ExampleCase& c : kCases) {
    FormFixture x;
    Workspace& ws = x.ws;
    const QString path = QDir(examplesDir()).filePath(QString::fromLatin1(c.fileName));
    x.prompter.fileNames.push_back(path);
    form2::openFile_Click(x.f);
    const QString id = QString::fromLatin1(c.fileName);
    EXPECT_EQ(ws.dataFilePath, path) << id;
    EXPECT_TRUE(x.prompter.texts().isEmpty()) << id;
    EXPECT_EQ(ws.readingCount, c.readingCount) << id;
    EXPECT_EQ(ws.rawReadingCount, c.readingCount) << id;
    EXPECT_EQ(ws.loadSettlementRowCount, c.listRows) << id;
    EXPECT_EQ(ws.fileKind, c.fileKind) << id;
    EXPECT_EQ(ws.currentFormat, c.currentFormat) << id;
    EXPECT_EQ(ws.pileTest, c.pileTest) << id;
    EXPECT_EQ(ws.standardCode, 15) << id;
    int steps = 0;
    for (int r = 0; r < ws.readingCount; ++r) steps += ws.testRecords[r].readTime.is(kStepHeader);
    EXPECT_EQ(steps, c.steps) << id;
    EXPECT_EQ(ws.lastStepIndex, c.steps - 1) << id;
    EXPECT_FLOAT_EQ(ws.maxStepLoad, c.maxStepLoad) << id;
    // The data record table: two caption rows and one row per reading.
    const Grid& g = x.f.fg2;
    EXPECT_EQ(ws.gridView, 3) << id;
    EXPECT_EQ(g.rows(), c.readingCount + 2) << id;
    EXPECT_EQ(g.cols(), c.gridCols) << id;
    EXPECT_EQ(g.text(0, 0), QStringLiteral("编号")) << id;
    const int timeCol = c.fileKind == 3 ? 3 : 2;  // the oil-pressure column comes before the time
    EXPECT_EQ(g.text(2, timeCol), QStringLiteral("--:--")) << id;
    EXPECT_EQ(g.text(3, timeCol), QString::fromLatin1(c.firstReading)) << id;
    EXPECT_EQ(g.text(c.readingCount + 1, 0), QString::number(c.readingCount)) << id;
    // The other two tables build too.
    form2::MenuAssemble_Click(x.f, 1024);
    EXPECT_EQ(ws.gridView, 2) << id;
    form2::hzcjB_Click(x.f, 1024);
    EXPECT_EQ(ws.gridView, 1) << id;
    EXPECT_EQ(x.f.fg2.rows(), c.listRows + 2) << id;
  }
}

TEST(ExampleFiles, SelfBalancedTestsConvertToARisingTopLoadCurve) {
  for (int index : {0, 3}) {
    auto owner = std::make_unique<Workspace>();
    Workspace& ws = *owner;
    examples::buildExample(ws, index);
    ws.dataFilePath = QStringLiteral("example");
    rebuildListAndPoints(ws);
    // Loading steps settle more with every step, downward and upward.
    for (int k = 2; k <= ws.maxLoadStepIndex; ++k) {
      EXPECT_GT(ws.downwardStepPoints[size_t(k)].cumulativeSettlement,
                ws.downwardStepPoints[size_t(k - 1)].cumulativeSettlement) << index << " " << k;
      EXPECT_GT(ws.upwardStepPoints[size_t(k)].cumulativeSettlement,
                ws.upwardStepPoints[size_t(k - 1)].cumulativeSettlement) << index << " " << k;
    }
    // Unloading rebounds but leaves a residual settlement.
    EXPECT_GT(ws.lastDownwardSettlement, 0) << index;
    EXPECT_LT(ws.lastDownwardSettlement, float(ws.maxDownwardSettlement)) << index;
    // The five conversion parameters are in header rows 61 to 65.
    for (int r = 61; r <= 65; ++r) EXPECT_TRUE(isNumeric(ws.testRecords[r].hdrText.trimmed())) << index << " " << r;
  }
}

}  // namespace
}  // namespace vkt
