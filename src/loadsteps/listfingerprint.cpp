/*
 * Hashes the inputs and outputs of the list rebuild into one 64-bit value: the header rows whole,
 * a byte range of every other row, the scalar counters and settings, and the three groups' step
 * and reading arrays. Hasher folds each call's bytes into four lanes, and result combines those
 * lanes, so the value depends on the order and the boundaries of the calls as well as on the
 * bytes.
 */
#include "loadsteps/listfingerprint.h"

#include <QString>

#include <cstddef>
#include <cstring>

namespace vkt {

namespace {

// Four independent multiply-rotate lanes over 8-byte words: a few tenths of a
// millisecond for the whole record table.
class Hasher {
 public:
  // Each full 32-byte block feeds one 8-byte word to each lane. The 0 to 31 bytes left over are
  // folded into one word seeded with their count and mixed into lane 0, even when none are left,
  // so hashing "ab" then "c" gives a different value than hashing "abc".
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (n >= 32) {
      for (int k = 0; k < 4; ++k) {
        uint64_t w;
        std::memcpy(&w, p + 8 * k, 8);
        lane_[k] = rotl(lane_[k] ^ (w * kMul1), 29) * kMul2;
      }
      p += 32;
      n -= 32;
    }
    uint64_t tail = n;
    for (size_t i = 0; i < n; ++i) tail = (tail << 8) ^ p[i] ^ (tail >> 56);
    lane_[0] = rotl(lane_[0] ^ (tail * kMul1), 29) * kMul2;
  }
  // Hashes the object's bytes as stored, so 0.0f and -0.0f give different values.
  template <typename T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  // The length goes in first, so the texts "ab", "c" and the texts "a", "bc" give different
  // values.
  void text(const QString& s) {
    const qsizetype n = s.size();
    value(n);
    bytes(s.constData(), size_t(n) * sizeof(QChar));
  }
  uint64_t result() const {
    uint64_t h = lane_[0];
    for (int k = 1; k < 4; ++k) h = rotl(h ^ lane_[k], 17) * kMul1;
    return h ^ (h >> 31);
  }

 private:
  static constexpr uint64_t kMul1 = 0x9E3779B97F4A7C15ull;
  static constexpr uint64_t kMul2 = 0xC2B2AE3D27D4EB4Full;
  static uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
  uint64_t lane_[4] = {1, 2, 3, 4};
};

void stepPoints(Hasher& h, const std::vector<StepPoint>& v) {
  h.value(v.size());
  for (const StepPoint& p : v) {
    h.value(p.load);
    h.value(p.stepSettlement);
    h.value(p.cumulativeSettlement);
    h.value(p.cumulativeDuration);
    h.text(p.stepDuration);
  }
}

// ReadingPoint holds four floats, so the array is hashed as one byte block; StepPoint holds a
// QString and is hashed field by field.
void readingPoints(Hasher& h, const std::vector<ReadingPoint>& v) {
  h.value(v.size());
  if (!v.empty()) h.bytes(v.data(), v.size() * sizeof(ReadingPoint));
}

}  // namespace

uint64_t listFingerprint(const Workspace& ws) {
  Hasher h;
  // The header rows whole; of the other rows the fields from the reading time to the list
  // minutes, all that the lists and the point arrays read or write there.
  h.bytes(ws.testRecords.data(), size_t(kHeaderRows) * sizeof(DataRecord));
  constexpr size_t from = offsetof(DataRecord, readTime);
  constexpr size_t to = offsetof(DataRecord, lsMinutes) + sizeof(DataRecord::lsMinutes);
  for (int i = kHeaderRows; i < kTableRows; ++i)
    h.bytes(reinterpret_cast<const char*>(&ws.testRecords[i]) + from, to - from);
  h.value(ws.readingCount);
  h.value(ws.loadSettlementRowCount);
  h.value(ws.standardCode);
  h.value(ws.pileTest);
  h.value(ws.plateArea);
  h.value(ws.gaugeSelected);
  h.value(ws.loadIntervals);
  h.value(ws.unloadIntervals);
  h.value(ws.unloadingStep);
  h.text(ws.dataSourceMark);
  h.text(ws.dataFilePath);
  for (const QString& s : ws.settings) h.text(s);
  stepPoints(h, ws.downwardStepPoints);
  stepPoints(h, ws.upwardStepPoints);
  stepPoints(h, ws.pileTopStepPoints);
  readingPoints(h, ws.downwardReadingPoints);
  readingPoints(h, ws.upwardReadingPoints);
  readingPoints(h, ws.pileTopReadingPoints);
  h.value(ws.lastStepIndex);
  h.value(ws.lastReadingIndex);
  h.value(ws.maxStepLoad);
  h.value(ws.maxLoadStepIndex);
  h.value(ws.maxStepMinutes);
  h.value(ws.maxDownwardSettlement);
  h.value(ws.lastDownwardSettlement);
  return h.result();
}

}  // namespace vkt
