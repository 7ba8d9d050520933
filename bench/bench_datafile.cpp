// Open and save of a full-size test (3300 readings), each beside a raw read or write of
// the same bytes.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <memory>

#include "platform/savefile.h"
#include "records/opendatafile.h"
#include "records/recordfile.h"

namespace {

// The fixture holds 3300 records, every tenth with the read time "--:--". It is written with a
// record size of 311 and a last index of 3299.
struct FullTest {
  QTemporaryDir dir;
  std::unique_ptr<vkt::Workspace> ws = std::make_unique<vkt::Workspace>();
  QString path = dir.filePath("full.zph");
  FullTest() {
    vkt::resetRecordTable(ws->testRecords);
    for (int i = 0; i < 3300; ++i) {
      vkt::DataRecord& r = ws->testRecords[i];
      r.readTime = i % 10 == 0 ? "--:--" : "08:30";
      r.rawTime = "08:30";
      r.lsMinutes = "5";
      r.load = float(i);
      r.gauge[0] = 0.01f * float(i);
    }
    ws->readingCount = ws->rawReadingCount = ws->loadSettlementRowCount = 3300;
    vkt::writeRecords(*ws, path, 311, 3299);
  }
};

FullTest& fixture() {
  static FullTest t;
  return t;
}

void BM_OpenFullFile(benchmark::State& state) {
  FullTest& t = fixture();
  // The file length and its first three records (3·311 bytes) are taken once, outside the timed
  // loop. Each iteration then times the format decision, the read and the restore from header
  // rows.
  const qint64 length = QFile(t.path).size();
  QFile file(t.path);
  file.open(QIODevice::ReadOnly);
  const QByteArray head = file.read(3 * 311);
  for (auto _ : state) {
    const vkt::FormatDecision d = vkt::decideFormat(length, t.path, head);
    benchmark::DoNotOptimize(vkt::readDataFile(*t.ws, t.path, length, d));
    // Each iteration repeats the whole open sequence into the same workspace.
    vkt::restoreFromHeaderRows(*t.ws);
  }
}
BENCHMARK(BM_OpenFullFile);

void BM_RawReadSameBytes(benchmark::State& state) {
  FullTest& t = fixture();
  for (auto _ : state) {
    QFile file(t.path);
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(file.readAll());
  }
}
BENCHMARK(BM_RawReadSameBytes);

void BM_SaveFullFile(benchmark::State& state) {
  FullTest& t = fixture();
  const QString out = t.dir.filePath("out.zph");
  // Each iteration writes the same workspace over out.zph.
  for (auto _ : state) benchmark::DoNotOptimize(vkt::writeRecords(*t.ws, out, 311, 3299));
}
BENCHMARK(BM_SaveFullFile);

// The same bytes written as the save writes them: into a temporary file beside the
// target, flushed, renamed over it.
void BM_RawWriteSameBytes(benchmark::State& state) {
  FullTest& t = fixture();
  const QString out = t.dir.filePath("raw.bin");
  // 311 × 3300 = 1,026,300 bytes, the size of 3300 records of 311 bytes.
  const QByteArray bytes(311 * 3300, 'x');
  for (auto _ : state) {
    QSaveFile file(out);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    benchmark::DoNotOptimize(vkt::commitSaveFile(file));
  }
}
BENCHMARK(BM_RawWriteSameBytes);

}  // namespace
