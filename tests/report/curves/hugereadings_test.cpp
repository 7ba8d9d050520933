// Readings far beyond any gauge's range (a corrupt data file, a card read gone wrong):
// the report's curve pages still make a well-formed PDF, whose content streams hold only
// PDF numbers.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cfloat>

#include "commands/filecommands.h"
#include "exampledata.h"
#include "loadsteps/recompute.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"
#include "reportcompose.h"
#include "support/formfixture.h"
#include "support/pdfcheck.h"
#include "workspace/infotable.h"

namespace vkt {
namespace {

// The self-balanced example with every gauge in use read as `value` (mm) in the timed
// readings of the second half of the list, written as a data file.
bool writeHugeReadings(const QString& path, float value) {
  auto ws = std::make_unique<Workspace>();
  examples::buildExample(*ws, 0);
  for (int r = ws->readingCount / 2; r < ws->readingCount; ++r) {
    DataRecord& rec = ws->testRecords[r];
    if (rec.readTime == kStepHeaderText) continue;
    for (size_t g = 0; g < 8; ++g) {
      if (rec.gauge[g] != 0) rec.gauge[g] = value;
      if (rec.rawGauge[g] != 0) rec.rawGauge[g] = value;
    }
  }
  buildLoadSettlementList(*ws);
  return writeRecords(*ws, path, DataRecord::kFileSize, recordCountToWrite(*ws));
}

TEST(HugeReadings, CurvePagesHoldOnlyPdfNumbers) {
  if (testing::qpdfProgram().isEmpty()) GTEST_SKIP() << "qpdf missing (scripts/setup installs it)";
  const struct {
    const char* name;
    float value;
    bool reduced;  // the reduced page with all three small curves instead of the full-size pages
  } cases[] = {
      {"1e30", 1e30f, false}, {"1e38", 1e38f, false},       {"-1e38", -1e38f, false},
      {"float max", FLT_MAX, false}, {"1e38 reduced", 1e38f, true}, {"-float max reduced", -FLT_MAX, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture x;
    const QString data = x.path(QStringLiteral("huge.zph"));
    ASSERT_TRUE(writeHugeReadings(data, c.value));
    x.prompter.fileNames.push_back(data);
    reporttool::fullReportSettings(x.ws);
    if (c.reduced) {
      setInfo(x.ws, info::reducedCurves, QStringLiteral("1"));
      for (InfoKey k : {info::printQsCurve, info::printSlgtSlgQCurves, info::printSlgtCurve})
        setInfo(x.ws, k, QStringLiteral("1"));
    }
    form2::openFile_Click(x.f);
    ASSERT_EQ(x.ws.dataFilePath, data);
    reporttool::titleHeader(x.ws);
    ReportDocument doc;
    reporttool::composePreview(x.ws, doc);
    const QString pdf = qEnvironmentVariableIsSet("VKT_HUGE_PDF_DIR")
                            ? QDir(qEnvironmentVariable("VKT_HUGE_PDF_DIR")).filePath(QString::fromLatin1(c.name) + ".pdf")
                            : x.path(QStringLiteral("report.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));

    const testing::QpdfCheck check = testing::qpdfCheck(pdf);
    ASSERT_TRUE(check.ran);
    EXPECT_EQ(check.status, 0) << check.output.toStdString();
    EXPECT_FALSE(check.output.contains("WARNING")) << check.output.toStdString();
    const QList<QByteArray> pages = testing::pageContents(pdf);
    ASSERT_EQ(pages.size(), doc.pageCount());
    for (qsizetype p = 0; p < pages.size(); ++p) {
      const testing::ContentScan scan = testing::scanContent(pages[p]);
      EXPECT_TRUE(scan.malformed.isEmpty()) << "page " << p + 1 << ": " << scan.malformed.mid(0, 5).join(' ').toStdString();
      EXPECT_LT(scan.largest, 1e7) << "page " << p + 1;
    }
  }
}

}  // namespace
}  // namespace vkt
