/*
 * Converts values to and from the instrument's 3-byte number. Byte 0 holds the sign in bit 7, a
 * small-magnitude flag in bit 6 and a six-bit exponent; the mantissa's top bit weighs 2^(e-1). FFF
 * finds the exponent from the bit length of the whole part, or by doubling a pure fraction.
 * decodePackedFloat adds up the mantissa bits at those weights.
 */
#include "instrument/packedfloat.h"

#include <cmath>

namespace vkt {

PackedFloat FFF(float x) {
  if (x == 0 || std::isnan(x)) return {64, 0, 0};
  const int sign = x < 0 ? 1 : 0;
  const float ax = std::fabs(x);
  const int flag = ax < 0.5f ? 1 : 0;
  // A negated comparison so that infinity also takes the saturated result, which decodes as 65535.
  if (!(ax < 65536.0f)) return {uint8_t(128 * sign + 16), 255, 255};
  const uint32_t d = uint32_t(ax);  // whole part
  float f = ax - float(d);
  uint32_t mantissa = 0;
  int exponentField = 0;
  if (d >= 1) {
    int n = 0;
    while (n < 32 && (d >> n) != 0) ++n;
    // Example: 5 has n = 3, so the mantissa is 5 << 13 = 0xA000 and the exponent is 3; decoding
    // gives 4 + 1.
    mantissa = d << (16 - n);
    // The free bits below the whole part take the fraction, one doubling each.
    for (int bit = 15 - n; bit >= 0 && f > 0; --bit) {
      const float f2 = f * 2;
      if (f2 >= 1) {
        mantissa |= 1u << bit;
        f = f2 - 1;
      } else {
        f = f2;
      }
    }
    exponentField = n;
  } else {
    int k = 0;
    while (f < 1) {
      f *= 2;
      ++k;
    }
    if (k > 64) return {64, 0, 0};  // beyond the smallest exponent: zero
    // Example: 0.75 needs k = 1, so the field is 64 and byte 0 is 0x40; the mantissa is 0xC000. A
    // decoded field of 0 with the flag set means e = 0, which gives 0.5 + 0.25.
    exponentField = 65 - k;
    for (int bit = 15; bit >= 0; --bit) {
      if (f >= 1) {
        mantissa |= 1u << bit;
        f -= 1;
      }
      f *= 2;
    }
  }
  const int byte0 = 128 * sign + 64 * flag + exponentField;
  return {uint8_t(byte0), uint8_t(mantissa >> 8), uint8_t(mantissa & 0xFF)};
}

float decodePackedFloat(const PackedFloat& b, int exponentLimit) {
  const bool negative = (b[0] & 0x80) != 0;
  const bool flag = (b[0] & 0x40) != 0;
  const int t = b[0] & 63;
  // Flagged fields hold exponent + 64, so a field of 65 - k reads back as 1 - k. The zero encoding
  // {64, 0, 0} decodes to 0.
  int e = !flag ? t : (t == 0 ? 0 : t - 64);
  if (e > exponentLimit) e = exponentLimit;
  const unsigned mantissa = unsigned(b[1]) * 256u + b[2];
  float value = 0;
  for (int i = 0; i < 16; ++i)
    if (mantissa & (1u << (15 - i))) value += std::ldexp(1.0f, e - 1 - i);
  return negative ? -value : value;
}

}  // namespace vkt
