// The user's commands on a full-size test, timed whole: the open command (read, recompute,
// Q-s curve, data record table) beside a raw read of the same bytes, an edit of one gauge
// cell with the curve redrawn, each curve of the curve panel, and the memory that a
// thousand edits leave behind.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

#include "commands/filecommands.h"
#include "curves/combinedcurves.h"
#include "curves/convertedcurve.h"
#include "curves/curvecommands.h"
#include "editing/celleditor.h"
#include "fulltest.h"
#include "loadsteps/tableviews.h"
#include "records/opendatafile.h"
#include "records/recordfile.h"

namespace vkt::bench {

long residentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

namespace {

// The full test written to a file of the current format.
struct FullFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("full.zph"));
  FullFile() {
    auto ws = std::make_unique<Workspace>();
    fillFullTest(*ws);
    writeRecords(*ws, path, DataRecord::kFileSize, kReadings - 1);
  }
};

FullFile& fullFile() {
  static FullFile f;
  return f;
}

}  // namespace

QString fullTestFile() { return fullFile().path; }

namespace {

void BM_OpenCommand(benchmark::State& state) {
  FullForm x;
  x.prompter.path = fullFile().path;
  for (auto _ : state) {
    form2::openFile_Click(x.f);
    benchmark::DoNotOptimize(x.f.fg2.rows());
  }
  state.counters["rows"] = x.f.fg2.rows();
}
BENCHMARK(BM_OpenCommand)->Unit(benchmark::kMillisecond);

// Lower bound of the open: reading the same bytes.
void BM_OpenRawRead(benchmark::State& state) {
  const QString path = fullFile().path;
  for (auto _ : state) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(file.readAll());
  }
}
BENCHMARK(BM_OpenRawRead)->Unit(benchmark::kMillisecond);

// One edit of a gauge cell in the data record table, committed as the cell editor
// commits it: validation, write-back, recompute, curve redrawn.
struct EditSession {
  FullForm x;
  int row = 0, col = 0;
  bool flip = false;
  EditSession() {
    x.prompter.path = fullFile().path;
    form2::openFile_Click(x.f);
    form2::connectGridEvents(x.f);
    x.f.fg2.setEditable(1);
    row = 1500;
    col = 5;  // a gauge column of the standard layout
  }
  void edit() {
    flip = !flip;
    if (!x.f.fg2.beginEdit(row, col)) return;
    x.f.fg2.setEditText(flip ? QStringLiteral("12.34") : QStringLiteral("12.35"));
    x.f.fg2.commitEdit();
  }
};

void BM_EditGaugeCell(benchmark::State& state) {
  EditSession s;
  const QString before = s.x.f.fg2.text(s.row, s.col);
  for (auto _ : state) s.edit();
  if (s.x.f.fg2.text(s.row, s.col) == before) state.SkipWithError("the edit did not reach the cell");
}
BENCHMARK(BM_EditGaugeCell)->Unit(benchmark::kMillisecond);

// Resident memory before and after a thousand edits.
void BM_MemoryOver1000Edits(benchmark::State& state) {
  EditSession s;
  for (int i = 0; i < 20; ++i) s.edit();  // warm up caches and pools
  long grown = 0;
  for (auto _ : state) {
    const long before = residentBytes();
    for (int i = 0; i < 1000; ++i) s.edit();
    grown = residentBytes() - before;
  }
  state.counters["grown_kB"] = double(grown) / 1024.0;
}
BENCHMARK(BM_MemoryOver1000Edits)->Unit(benchmark::kMillisecond)->Iterations(1);

// The curves on the opened full test.
template <void (*Draw)(Form2&)>
void curveBenchmark(benchmark::State& state) {
  FullForm x;
  x.prompter.path = fullFile().path;
  form2::openFile_Click(x.f);
  for (auto _ : state) {
    Draw(x.f);
    benchmark::DoNotOptimize(x.f.Picture1.revision());
  }
}
BENCHMARK(curveBenchmark<form2::MenuQScurve_Click>)->Name("BM_CurveQs")->Unit(benchmark::kMillisecond);
BENCHMARK(curveBenchmark<form2::MenulgQcurve_Click>)->Name("BM_CurveCombined")->Unit(benchmark::kMillisecond);
BENCHMARK(curveBenchmark<form2::MenuSLgQcurve_Click>)->Name("BM_CurveSLgQ")->Unit(benchmark::kMillisecond);
BENCHMARK(curveBenchmark<form2::MenuSLgtcurve_Click>)->Name("BM_CurveSLgt")->Unit(benchmark::kMillisecond);
BENCHMARK(curveBenchmark<form2::plotStCurve>)->Name("BM_CurveSt")->Unit(benchmark::kMillisecond);
BENCHMARK(curveBenchmark<form2::MenuQScurve_Click4>)->Name("BM_CurveConverted")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vkt::bench
