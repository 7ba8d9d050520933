// The Word report and the Excel workbook of a full-size test (3300 readings), each beside
// writing the same number of bytes uncompressed (the document's main part, or the
// workbook's cells as text).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>

#include <map>
#include <memory>

#include "export/excelexport.h"
#include "export/reportpictures.h"
#include "loadsteps/recompute.h"
#include "export/wordreport.h"
#include "records/recordfile.h"
#include "samebytes.h"

namespace {

// The project texts the project-information window shows for a test without them.
vkt::ProjectTexts projectTexts() {
  vkt::ProjectTexts t;
  t[2] = QStringLiteral("2026/12/13");
  t[6] = QStringLiteral("自平衡试验");
  return t;
}

struct FullTest {
  QTemporaryDir dir;
  std::unique_ptr<vkt::Workspace> ws = std::make_unique<vkt::Workspace>();
  vkt::PictureFlags flags{1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
  explicit FullTest(int readings = 3300) {
    vkt::resetRecordTable(ws->testRecords);
    for (int i = 0; i < readings; ++i) {
      vkt::DataRecord& r = ws->testRecords[i];
      r.readTime = i % 10 == 0 ? "--:--" : "08:30";
      r.rawTime = r.readTime.str();
      r.lsMinutes = i % 10 == 0 ? "0" : "5";
      r.load = r.lsLoad = r.rawLoad = float(i / 10 * 100);
      for (int g = 0; g < 12; ++g) r.rawGauge[size_t(g)] = 0.01f * float(i + g);
      for (int g = 0; g < 8; ++g) r.gauge[size_t(g)] = 0.01f * float(i + g);
      r.settlement = 0.01f * float(i);
    }
    ws->readingCount = ws->rawReadingCount = ws->loadSettlementRowCount = readings;
    for (int g = 0; g < 12; ++g) ws->settings[size_t(29 + g)] = "1";
    ws->downwardStepPoints.assign(size_t(readings / 10), vkt::StepPoint{100, 0.5f, 1.5f, "60   ", 60});
    ws->lastStepIndex = readings / 10 - 1;
  }
};

FullTest& fixture() {
  static FullTest t;
  return t;
}

void BM_WordReportFullTest(benchmark::State& state) {
  FullTest& t = fixture();
  const QString path = t.dir.filePath("r.docx");
  for (auto _ : state) {
    const vkt::WordDocument doc =
        vkt::buildWordReport(*t.ws, t.flags, projectTexts(), t.dir.path());
    QString error;
    benchmark::DoNotOptimize(doc.save(path, &error));
  }
}
BENCHMARK(BM_WordReportFullTest)->Unit(benchmark::kMillisecond);

// The Word report with every section, as its command writes it: the curve pictures drawn
// into a folder, the document built and saved. Run on half and all of a full test, so the
// time shows whether it grows in step with the readings.
void BM_WordReportEverySection(benchmark::State& state) {
  static std::map<int, std::unique_ptr<FullTest>> tests;
  auto& t = tests[int(state.range(0))];
  if (!t) t = std::make_unique<FullTest>(int(state.range(0)));
  vkt::rebuildListAndPoints(*t->ws);
  const vkt::PictureFlags every{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1};
  const QString path = t->dir.filePath("every.docx");
  for (auto _ : state) {
    QTemporaryDir pictures;
    vkt::writeReportPictures(*t->ws, pictures.path());
    const vkt::WordDocument doc =
        vkt::buildWordReport(*t->ws, every, projectTexts(), pictures.path());
    QString error;
    benchmark::DoNotOptimize(doc.save(path, &error));
  }
  state.counters["readings"] = double(state.range(0));
  state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_WordReportEverySection)->Arg(1650)->Arg(3300)->Unit(benchmark::kMillisecond);

void BM_WordReportSameBytesUncompressed(benchmark::State& state) {
  FullTest& t = fixture();
  const QByteArray xml =
      vkt::buildWordReport(*t.ws, t.flags, projectTexts(), t.dir.path())
          .documentXml();
  vkt::bench::timeWritingSameBytes(state, t.dir.filePath("r.xml"), xml);
}
BENCHMARK(BM_WordReportSameBytesUncompressed)->Unit(benchmark::kMillisecond);

void BM_WorkbookFullTest(benchmark::State& state) {
  FullTest& t = fixture();
  const QString path = t.dir.filePath("w.xlsx");
  for (auto _ : state) {
    QString error;
    benchmark::DoNotOptimize(vkt::buildExcelWorkbook(*t.ws, t.flags).save(path, &error));
  }
}
BENCHMARK(BM_WorkbookFullTest)->Unit(benchmark::kMillisecond);

void BM_WorkbookSameCellsUncompressed(benchmark::State& state) {
  FullTest& t = fixture();
  const vkt::ExcelWorkbook wb = vkt::buildExcelWorkbook(*t.ws, t.flags);
  QByteArray cells;
  for (int s = 0; s < wb.sheetCount(); ++s)
    for (const auto& [pos, cell] : wb.sheet(s).cells) cells += cell.text.toUtf8() + '\n';
  vkt::bench::timeWritingSameBytes(state, t.dir.filePath("w.txt"), cells);
}
BENCHMARK(BM_WorkbookSameCellsUncompressed)->Unit(benchmark::kMillisecond);

}  // namespace
