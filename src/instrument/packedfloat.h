#pragma once
// The field instrument's 3-byte number: sign and exponent in byte 0, a 16-bit mantissa
// fraction in bytes 1 and 2 (value = mantissa x 2^(exponent - 16)).
#include <array>
#include <cstdint>

namespace vkt {

using PackedFloat = std::array<uint8_t, 3>;

// Encodes a value (the main window's FFF). The mantissa is truncated; a whole part of
// 65536 or more gives the largest value of the form (exponent 16, mantissa 0xFFFF);
// magnitudes below 2^-64 give zero.
PackedFloat FFF(float x);

// Decodes the three bytes. `exponentLimit` caps the exponent (the main window's decoder
// uses 20); the IC-card decoder uses none.
inline constexpr int kNoExponentLimit = 1000;
float decodePackedFloat(const PackedFloat& b, int exponentLimit = kNoExponentLimit);
inline float decodePackedFloat(const uint8_t* b, int exponentLimit = kNoExponentLimit) {
  return decodePackedFloat(PackedFloat{b[0], b[1], b[2]}, exponentLimit);
}

}  // namespace vkt
