// Fuzzes the serial reply frames and the instrument's 3-byte number codec.
//  - Byte 0 chooses the load channel, the test kind and the gauges in use; the rest is cut
//    into blocks of 1 to 40 bytes (each block's length from its first byte), each decoded
//    as the receive handler decodes an arrival.
//  - Every 3 bytes decode to a number; one the encoder can form (below 65536, zero or
//    from 2^-64 on) encodes and decodes again to the same number (the codec round trip).
//  - Every 4 bytes read as a float encode to a number that decodes back to it cut to the
//    16-bit mantissa: same sign, not larger, within 2^-15 of it (a value of 65536 or more
//    gives the largest number of the form, one below 2^-64 gives zero).
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fuzzsupport.h"
#include "instrument/liveframe.h"
#include "instrument/packedfloat.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

void codecRoundTrip(const uint8_t* data, size_t size) {
  for (size_t at = 0; at + 3 <= size; at += 3) {
    // Numbers the encoder can form: below 65536 (larger ones are sent as its largest
    // number) and zero or at least 2^-64.
    const float v = vkt::decodePackedFloat(data + at);
    if (!(std::fabs(v) < 65536.0f) || (v != 0 && std::fabs(v) < std::ldexp(1.0f, -64))) continue;
    const float again = vkt::decodePackedFloat(vkt::FFF(v));
    require(again == v || (v == 0 && again == 0));
  }
  for (size_t at = 0; at + 4 <= size; at += 4) {
    float x;
    std::memcpy(&x, data + at, 4);
    if (!std::isfinite(x)) continue;
    const float back = vkt::decodePackedFloat(vkt::FFF(x));
    const float ax = std::fabs(x);
    if (ax >= 65536.0f) {
      require(std::fabs(back) == 65535.0f);
    } else if (ax < std::ldexp(1.0f, -64)) {
      require(back == 0);
    } else {
      require((back < 0) == (x < 0) || back == 0);
      require(std::fabs(back) <= ax);
      require(ax - std::fabs(back) <= ax * std::ldexp(1.0f, -15));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vkt::fuzz::ensureApplication("fuzz_frames");
  static vkt::fuzz::Window w;
  codecRoundTrip(data, size);
  if (size == 0) return 0;
  vkt::Workspace& ws = *w.ws;
  const uint8_t options = data[0];
  ws.loadChannel = options & 1;
  ws.pileTest = options & 2;
  for (int g = 0; g < 8; ++g) ws.settings[size_t(29 + g)] = (options >> (g % 6)) & 1 ? "1" : "0";
  for (size_t at = 1; at < size;) {
    const size_t length = std::min<size_t>(size - at, 1 + data[at] % 40);
    vkt::MSComm1_OnComm(w.f, QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(length)));
    at += length;
  }
  return 0;
}
