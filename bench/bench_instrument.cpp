// The instrument's data as it comes in: a full IC card imported, a stream of live frames
// decoded, and a transfer of several piles split into pile files. Each beside a lower
// bound: the card's bytes read through the reader, the frames' bytes summed, the pile
// files' bytes written through a temporary file and a rename.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <numeric>

#include "fulltest.h"
#include "instrument/cardimage.h"
#include "instrument/iccardimport.h"
#include "instrument/liveframe.h"
#include "instrument/transfersplit.h"
#include "platform/savefile.h"
#include "records/recordfile.h"

namespace vkt::bench {
namespace {

// A card filled to its last block: load steps of a header block and nine readings.
struct FullCard {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("card.bin"));
  FullCard() {
    CardImage card;
    for (int step = 0; card.blocks < kCardBlocks - 1; ++step) {
      card.header(float(200 * (step + 1)), 0x0012, 6, 0, 1.0f);
      for (int k = 0; k < 9 && card.blocks < kCardBlocks - 1; ++k)
        card.reading(uint8_t(0x08 + step / 6), uint8_t(((step * 10 + k) % 60 / 10) << 4 | (k % 10)),
                     float(200 * (step + 1)) + 0.5f, 0x0012, 0x0F, {0.1f * k, 0.2f * k, 0.3f * k, 0.4f * k});
    }
    card.end();
    card.write(path);
  }
};

void BM_CardImportFull(benchmark::State& state) {
  FullCard card;
  CardImageReader reader(card.path);
  FullForm x;
  for (int e = 29; e <= 36; ++e) x.ws->settings[size_t(e)] = "1";
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    resetRecordTable(x.ws->testRecords);
    x.ws->readingCount = x.ws->rawReadingCount = 0;
    FrmAT24C64 dialog(reader);
    state.ResumeTiming();
    dialog.Command2_Click(x.f);
    dialog.ComRead_Click(x.f);
    rows = x.ws->readingCount;
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_CardImportFull)->Unit(benchmark::kMicrosecond);

// Lower bound: the card's data blocks read through the reader in one read.
void BM_CardReadSameBlocks(benchmark::State& state) {
  FullCard card;
  CardImageReader reader(card.path);
  std::vector<uint8_t> buffer(size_t(kCardBlocks) * kCardBlockSize);
  for (auto _ : state) {
    const int32_t h = reader.init(1, 9600);
    reader.read(h, kCardDataStart, kCardBlocks * kCardBlockSize, buffer.data());
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_CardReadSameBlocks)->Unit(benchmark::kMicrosecond);

// A thousand live frames of the instrument (31 bytes: load and gauge counts).
std::vector<QByteArray> liveFrames() {
  std::vector<QByteArray> frames;
  for (int i = 0; i < 1000; ++i) {
    QByteArray b(31, '\0');
    for (int k = 1; k + 1 < 31; k += 2) {
      const int count = (i * 7 + k * 13) % 20000;
      b[k] = char(count & 0xFF);
      b[k + 1] = char(count >> 8);
    }
    frames.push_back(b);
  }
  return frames;
}

void BM_LiveFrameDecoding(benchmark::State& state) {
  FullForm x;
  for (int e = 29; e <= 36; ++e) x.ws->settings[size_t(e)] = "1";
  x.ws->loadChannel = true;
  x.ws->calibrationCoefficient = 1;
  const std::vector<QByteArray> frames = liveFrames();
  for (auto _ : state)
    for (const QByteArray& frame : frames) MSComm1_OnComm(x.f, frame);
  state.counters["frames"] = benchmark::Counter(double(frames.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LiveFrameDecoding)->Unit(benchmark::kMillisecond);

// Lower bound: every byte of the same frames read once.
void BM_LiveFrameBytesRead(benchmark::State& state) {
  const std::vector<QByteArray> frames = liveFrames();
  for (auto _ : state) {
    unsigned sum = 0;
    for (const QByteArray& frame : frames) sum = std::accumulate(frame.begin(), frame.end(), sum);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LiveFrameBytesRead)->Unit(benchmark::kMillisecond);

// Answers every question with Yes and every file dialog with one path.
class YesPrompter : public FixedPrompter {
 public:
  MsgAnswer askYesNo(const QString&, const QString&, MsgIcon, bool) override { return MsgAnswer::Yes; }
};

// A transfer of ten piles of 330 readings, as the transfer leaves it in memory.
struct Transfer {
  const QDir dir;
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  YesPrompter prompter;
  DialogHost dialogs;
  Form2 f{*ws, prompter, dialogs};
  static constexpr int kPiles = 10;
  explicit Transfer(const QString& folder) : dir(folder) {
    installMainWindowHooks(f);
    fillFullTest(*ws);
    prompter.path = dir.filePath(QStringLiteral("whole.zph"));
    f.fg2.setCols(2);
    f.fg2.setRows(kReadings + 1);
    f.fg2.setFixedRows(1);
    f.fg2.setText(0, 0, QStringLiteral("桩号"));
    for (int r = 0; r < kReadings; ++r) {
      const int16_t pile = int16_t(101 + r / (kReadings / kPiles));
      ws->pileInfo[size_t(r)] = {pile, 15, 1, 15};
      f.fg2.setText(r + 1, 0, QString::number(pile));
    }
  }
  // Every file the split wrote, by size.
  std::vector<qint64> written() const {
    std::vector<qint64> sizes;
    for (const QFileInfo& i : QDir(dir.path()).entryInfoList(QDir::Files)) sizes.push_back(i.size());
    return sizes;
  }
};

void BM_PileSplit(benchmark::State& state) {
  QTemporaryDir folder;
  size_t files = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<Transfer>(folder.path());
    t->ws->dataModified = true;
    state.ResumeTiming();
    form2::tranSave(t->f);
    state.PauseTiming();
    files = t->written().size();
    t.reset();
    state.ResumeTiming();
  }
  state.counters["files"] = double(files);
}
BENCHMARK(BM_PileSplit)->Unit(benchmark::kMillisecond);

// Lower bound: files of the same sizes written as the saves write them (a temporary file,
// flushed, renamed over the old one).
void BM_PileSplitSameBytes(benchmark::State& state) {
  QTemporaryDir folder;
  std::vector<qint64> sizes;
  {
    Transfer t(folder.path());
    form2::tranSave(t.f);
    sizes = t.written();
  }
  QTemporaryDir out;
  for (auto _ : state)
    for (size_t k = 0; k < sizes.size(); ++k)
      writeWholeFile(out.filePath(QStringLiteral("f%1").arg(k)), QByteArray(sizes[k], 'x'));
  state.counters["files"] = double(sizes.size());
}
BENCHMARK(BM_PileSplitSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vkt::bench
