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
// readings of the second half of the list (with `loads`, the loads of its readings and
// steps read as `value` kN too), written as a data file.
bool writeHugeReadings(const QString& path, float value, bool loads) {
  auto ws = std::make_unique<Workspace>();
  examples::buildExample(*ws, 0);
  for (int r = ws->readingCount / 2; r < ws->readingCount; ++r) {
    DataRecord& rec = ws->testRecords[r];
    if (loads) rec.load = rec.rawLoad = value;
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
    bool loads;    // the loads of those readings too
  } cases[] = {
      {"1e30", 1e30f, false, false},
      {"1e38", 1e38f, false, false},
      {"-1e38", -1e38f, false, false},
      {"float max", FLT_MAX, false, false},
      {"1e38 reduced", 1e38f, true, false},
      {"-float max reduced", -FLT_MAX, true, false},
      {"1e38 with loads", 1e38f, false, true},
      {"1e38 with loads reduced", 1e38f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormFixture x;
    const QString data = x.path(QStringLiteral("huge.zph"));
    ASSERT_TRUE(writeHugeReadings(data, c.value, c.loads));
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
    const QString pdf =
        qEnvironmentVariableIsSet("VKT_HUGE_PDF_DIR")
            ? QDir(qEnvironmentVariable("VKT_HUGE_PDF_DIR")).filePath(QString::fromLatin1(c.name) + ".pdf")
            : x.path(QStringLiteral("report.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));

    EXPECT_EQ(testing::pageContents(pdf).size(), doc.pageCount());
    const QStringList problems = testing::pdfNumberProblems(pdf, 1e6);  // a page is 16838 twips high
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
  }
}

}  // namespace
}  // namespace vkt
