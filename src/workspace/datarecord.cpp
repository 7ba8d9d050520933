/*
 * Serialises DataRecord and LegacyDataRecord to and from their fixed file layouts. Writer and
 * Reader each move a pointer forward through the buffer, texts by their width N and floats by 4
 * little-endian bytes. One field-list template serves both, so reading and writing visit fields in
 * the same order. The caller supplies at least kFileSize bytes; nothing here checks the bounds.
 */
#include "workspace/datarecord.h"

#include "platform/lebytes.h"

namespace vkt {
namespace {

// Little-endian float fields, independent of the host's byte order and struct packing.
class Writer {
 public:
  explicit Writer(char* out) : p_(out) {}
  template <int N>
  void text(const FixedText<N>& t) { t.toBytes(p_); p_ += N; }
  void number(float v) {
    floatToLe(p_, v);
    p_ += 4;
  }
  template <size_t N>
  void numbers(const std::array<float, N>& a) { for (float v : a) number(v); }
  char* pos() const { return p_; }

 private:
  char* p_;
};

class Reader {
 public:
  explicit Reader(const char* in) : p_(in) {}
  template <int N>
  void text(FixedText<N>& t) { t.fromBytes(p_); p_ += N; }
  void number(float& v) {
    v = floatFromLe(p_);
    p_ += 4;
  }
  template <size_t N>
  void numbers(std::array<float, N>& a) { for (float& v : a) number(v); }
  const char* pos() const { return p_; }

 private:
  const char* p_;
};

// One field list for both directions keeps the layout in a single place.
template <typename Io, typename Rec>
void dataRecordFields(Io& io, Rec& r) {
  // The field order is the byte order. readTime takes 5 bytes, the next 18 floats take 72,
  // lsMinutes 5 and the four texts 120, which puts rawTime at 202 (kRawTimeOffset). The rest
  // brings the total to 311. Moving or resizing a field changes the file layout in both
  // directions.
  io.text(r.readTime);
  io.number(r.load);
  io.number(r.oilPressure);
  io.numbers(r.gauge);
  io.number(r.downDisp);
  io.number(r.upDisp);
  io.number(r.topDisp);
  io.number(r.gauge12);
  io.number(r.spare1);
  io.number(r.spare2);
  io.number(r.settlement);
  io.number(r.lsLoad);
  io.text(r.lsMinutes);
  io.text(r.hdrText);
  io.text(r.hdrValue);
  io.text(r.hdrLongText);
  io.text(r.spareText);
  io.text(r.rawTime);
  io.number(r.rawLoad);
  io.number(r.rawOilPressure);
  io.numbers(r.rawGauge);
  io.number(r.rawSpare1);
  io.number(r.rawSpare2);
  io.text(r.hdrSnapshot);
  io.text(r.rawRemark);
}

template <typename Io, typename Rec>
void legacyRecordFields(Io& io, Rec& r) {
  // 5 + 60 (15 floats) + 5 + 100 puts rawTime at 170 (kRawTimeOffset), and 5 + 52 + 40 more make
  // 267 bytes.
  io.text(r.time);
  io.numbers(r.numbers);
  io.text(r.lsMinutes);
  io.text(r.hdrText);
  io.text(r.hdrValue);
  io.text(r.hdrLongText);
  io.text(r.rawTime);
  io.numbers(r.rawNumbers);
  io.text(r.hdrSnapshot);
  io.text(r.rawRemark);
}

}  // namespace

void DataRecord::toBytes(char* out) const {
  Writer w(out);
  dataRecordFields(w, *this);
}

// Every field is overwritten from the buffer, so no value from before the call survives.
void DataRecord::fromBytes(const char* in) {
  Reader r(in);
  dataRecordFields(r, *this);
}

void LegacyDataRecord::toBytes(char* out) const {
  Writer w(out);
  legacyRecordFields(w, *this);
}

void LegacyDataRecord::fromBytes(const char* in) {
  Reader r(in);
  legacyRecordFields(r, *this);
}

}  // namespace vkt
