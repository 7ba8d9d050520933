/*
 * Tests the three-byte PackedFloat that FFF writes and decodePackedFloat reads. It covers fixed
 * bytes for chosen values, decoding with and without an exponent limit, exact round trips and the
 * bound on what encoding drops. In the worked values the first byte holds the sign in its top bit
 * along with an exponent, and the other two hold a 16-bit mantissa: 1.0 is {1, 128, 0}, that is
 * 128/256 × 2.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "instrument/packedfloat.h"

namespace vkt {
namespace {

struct EncodeCase {
  float value;
  PackedFloat bytes;
};

class PackedFloatEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PackedFloatEncode, GivesTheInstrumentBytes) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(FFF(c.value), c.bytes) << c.value;
}

// −2.5 is {130, 160, 0}: 130 is 128 + 2, and 160/256 × 4 = 2.5. Values past 65535 encode as
// 65535's bytes, with the sign bit set for −70000.
INSTANTIATE_TEST_SUITE_P(WorkedValues, PackedFloatEncode,
                         ::testing::Values(EncodeCase{0.0f, {64, 0, 0}}, EncodeCase{-0.0f, {64, 0, 0}},
                                           EncodeCase{1.0f, {1, 128, 0}}, EncodeCase{100.0f, {7, 200, 0}},
                                           EncodeCase{1000.0f, {10, 250, 0}}, EncodeCase{1234.5f, {11, 154, 80}},
                                           EncodeCase{65535.0f, {16, 255, 255}}, EncodeCase{-2.5f, {130, 160, 0}},
                                           EncodeCase{0.75f, {64, 192, 0}}, EncodeCase{0.5f, {64, 128, 0}},
                                           EncodeCase{0.3f, {127, 153, 153}}, EncodeCase{0.001f, {119, 131, 18}},
                                           // Beyond the form: the largest value, with its sign.
                                           EncodeCase{65536.0f, {16, 255, 255}}, EncodeCase{1e9f, {16, 255, 255}},
                                           EncodeCase{-70000.0f, {144, 255, 255}}));

struct DecodeCase {
  PackedFloat bytes;
  float card;   // without exponent limit
  float main;   // exponent limited to 20
};

class PackedFloatDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PackedFloatDecode, ReadsBothWays) {
  const DecodeCase& c = GetParam();
  EXPECT_FLOAT_EQ(decodePackedFloat(c.bytes), c.card);
  EXPECT_FLOAT_EQ(decodePackedFloat(c.bytes, 20), c.main);
}

// The exponent limit matters only for large exponents: {0x18, 0x80, 0} is 0.5 × 2^24 without it
// and 0.5 × 2^20 = 524288 with 20. A zero mantissa, as in {0x13, 0, 0}, gives 0 whatever the
// exponent.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, PackedFloatDecode,
    ::testing::Values(DecodeCase{{0x40, 0, 0}, 0, 0}, DecodeCase{{0, 0, 0}, 0, 0}, DecodeCase{{0x01, 0x80, 0}, 1, 1},
                      DecodeCase{{0x81, 0x80, 0}, -1, -1}, DecodeCase{{0x40, 0x80, 0}, 0.5f, 0.5f},
                      DecodeCase{{0x7F, 0x80, 0}, 0.25f, 0.25f}, DecodeCase{{0x0B, 0xFA, 0}, 2000, 2000},
                      DecodeCase{{0x18, 0x80, 0}, 8388608.0f, 524288.0f},
                      DecodeCase{{0x19, 0x80, 0}, 16777216.0f, 524288.0f},
                      DecodeCase{{127, 153, 153}, 39321.0f / 131072.0f, 39321.0f / 131072.0f},
                      DecodeCase{{0x13, 0x00, 0x00}, 0, 0}));

// Whole numbers up to 65535 come back exactly, as do fractions whose mantissa needs no more than
// 16 bits, such as 255.00390625 = 65281/256.
TEST(PackedFloat, RoundTripsWholeNumbersAndShortFractions) {
  for (int v = 1; v <= 65535; v += 7) {
    EXPECT_EQ(decodePackedFloat(FFF(float(v))), float(v));
    EXPECT_EQ(decodePackedFloat(FFF(-float(v))), -float(v));
  }
  for (float v : {0.5f, 0.25f, 0.125f, 3.75f, 100.5f, 1234.5f, 0.0009765625f, 255.00390625f})
    EXPECT_EQ(decodePackedFloat(FFF(v)), v) << v;
}

// Encoding truncates and never rounds up. In every worked value the mantissa is at least half its
// 16-bit range, so dropping less than one unit of 2^-16 costs under 2^-15 of the value.
TEST(PackedFloat, TruncatesLongMantissasByLessThanOneUnit) {
  for (float v : {0.3f, 0.001f, 3.14159f, 12345.678f, 0.0123f}) {
    const float back = decodePackedFloat(FFF(v));
    EXPECT_LE(back, v);
    EXPECT_LT((v - back) / v, std::ldexp(1.0f, -15)) << v;
  }
}

}  // namespace
}  // namespace vkt
