#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <string>

#include "platform/fixedtext.h"
#include "platform/filefilter.h"
#include "platform/gbk.h"
#include "platform/vbconv.h"
#include "records/timehelpers.h"
#include "support/scriptedprompter.h"

using namespace vkt;

TEST(Gbk, EncodesChineseAndCutsAtCharacterBoundary) {
  EXPECT_EQ(toGbk(QStringLiteral("试桩名称")), QByteArray::fromHex("CAD4D7AEC3FBB3C6"));
  // Three bytes left: the second Chinese character does not fit and is dropped whole.
  EXPECT_EQ(toGbk(QStringLiteral("a试桩"), 4), QByteArray::fromHex("61CAD4"));
  EXPECT_EQ(fromGbk(QByteArray::fromHex("CAD4D7AE")), QStringLiteral("试桩"));
  // A lone lead byte at the end does not break decoding.
  EXPECT_EQ(fromGbk(QByteArray::fromHex("41CA")).size(), 2);
}

// A typed euro sign is the single byte 0x80, as the Chinese Windows code page writes it,
// and reads back as typed: before a Chinese character, alone, and as a field's last byte.
TEST(Gbk, EuroSignIsOneByteAndReadsBack) {
  EXPECT_EQ(toGbk(QStringLiteral("€桩")), QByteArray::fromHex("80D7AE"));
  for (const QString& typed : {QStringLiteral("€桩"), QStringLiteral("€"), QStringLiteral("12€"),
                               QStringLiteral("桩€€1")})
    EXPECT_EQ(fromGbk(toGbk(typed)), typed);
  FixedText<4> field;
  field = QStringLiteral("桩1€");
  char bytes[4];
  field.toBytes(bytes);
  EXPECT_EQ(QByteArray(bytes, 4), QByteArray::fromHex("D7AE3180"));
  FixedText<4> back;
  back.fromBytes(bytes);
  EXPECT_EQ(back.trimmed(), QStringLiteral("桩1€"));
}

TEST(FixedText, KeepsWidthInMemoryAndBytesInFile) {
  FixedText<20> t;
  t = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");  // 20 Chinese characters
  EXPECT_EQ(t.str().size(), 20);
  char bytes[20];
  t.toBytes(bytes);
  FixedText<20> back;
  back.fromBytes(bytes);
  EXPECT_EQ(back.trimmed(), QStringLiteral("一二三四五六七八九十"));  // only 10 fit the 20 bytes
  FixedText<5> m("11111");
  EXPECT_TRUE(m.is("11111"));
  m = "1111";
  EXPECT_FALSE(m.is("11111"));
  m = "111111";  // cut to 5
  EXPECT_TRUE(m.is("11111"));
  EXPECT_FALSE(m.is("111111"));
  FixedText<4> c("桩径ab");  // UTF-8 text: characters, not bytes, cut to the width
  EXPECT_EQ(c.str(), QStringLiteral("桩径ab"));
  c = "ab";
  EXPECT_EQ(c.str(), QStringLiteral("ab  "));
  EXPECT_TRUE(c.is("ab"));
  EXPECT_FALSE(c.is("a"));
}

TEST(Numbers, NumericTestAndLeadingNumber) {
  for (auto s : {"1", " 2.5 ", "-3", "+4", ".5", "5.", "1e3", "1.5E-2"}) EXPECT_TRUE(isNumeric(s)) << s;
  for (auto s : {"", "   ", "abc", "1a", "+", "-", ".", "1 2", "1e"}) EXPECT_FALSE(isNumeric(s)) << s;
  EXPECT_DOUBLE_EQ(leadingNumber(" 1 2ab"), 12.0);
  EXPECT_DOUBLE_EQ(leadingNumber("30.5x"), 30.5);
  EXPECT_DOUBLE_EQ(leadingNumber("cd"), 0.0);
}

TEST(Numbers, WholeNumbersRoundHalfToEvenWithRangeCheck) {
  struct Case { double in; int out; } cases[] = {{12.5, 12}, {13.5, 14}, {-2.5, -2}, {2.4999, 2}, {32767.4, 32767}};
  for (auto c : cases) EXPECT_EQ(*toInt16(c.in), c.out) << c.in;
  EXPECT_FALSE(toInt16(32767.5).has_value());
  EXPECT_FALSE(toInt16(-40000.0).has_value());
  EXPECT_FALSE(toInt16(QStringLiteral("abc")).has_value());
  EXPECT_FALSE(toInt32(1e12).has_value());
  EXPECT_EQ(*toInt16(QStringLiteral("2.5")), 2);
}

TEST(Numbers, FixedDecimalsFromShortestDigits) {
  EXPECT_EQ(format00(1.005f), "1.01");  // shortest form 1.005 rounds up, the binary value would not
  EXPECT_EQ(format00(0.0f), "0.00");
  EXPECT_EQ(format00(-0.001f), "0.00");
  EXPECT_EQ(format00(-1.235f), "-1.24");
  EXPECT_EQ(format00(99.995f), "100.00");
  EXPECT_EQ(formatFixed(2.0f, 3), "2.000");
  EXPECT_EQ(numberText(0.1f), "0.1");
  EXPECT_EQ(numberText(120.0f), "120");
}

TEST(FileFilter, ProgramFiltersBecomeNameFilters) {
  const auto f = parseFileFilter("All files(*.*)|*.*|zph| *.zph|*.|*.");
  ASSERT_EQ(f.size(), 3);
  EXPECT_EQ(f[1].description, "zph");
  EXPECT_EQ(f[1].patterns, QStringList{"*.zph"});
  EXPECT_TRUE(matchesFilter(f[2], "noext"));
  EXPECT_FALSE(matchesFilter(f[2], "a.zph"));
  const auto open = parseFileFilter("All files(*.*)|*.*|vkt , wrm , zph|*.vkt;*.wrm; *.zph");
  EXPECT_EQ(open[1].patterns, (QStringList{"*.vkt", "*.wrm", "*.zph"}));
  EXPECT_EQ(qtNameFilters("zph| *.zph").front(), "zph (*.zph)");
  // A description that already names its patterns is not given them twice.
  EXPECT_EQ(qtNameFilters(QStringLiteral("JPEG 文件格式(*.JPEG)|*.JPEG|BMP 文件格式 (*.BMP)|*.BMP|All files(*.*)|*.*")),
            (QStringList{QStringLiteral("JPEG 文件格式(*.JPEG)"), QStringLiteral("BMP 文件格式 (*.BMP)"), "All files(*.*)"}));
  EXPECT_EQ(qtNameFilters("Pictures(*.png)|*.bmp").front(), "Pictures(*.png) (*.bmp)");
}

TEST(FileFilter, PlainNameGetsTheChosenFiltersExtension) {
  const QString filter = QStringLiteral("All files(*.*)|*.*|pxn| *.pxn|*.|*.");
  const struct {
    const char* path;
    int filterIndex;
    const char* result;
  } cases[] = {
      {"/d/PB9", 2, "/d/PB9.pxn"},          // the "pxn" filter adds its extension
      {"/d/PB9.pxn", 2, "/d/PB9.pxn"},
      {"/d/PB9.zph", 2, "/d/PB9.zph"},      // a typed extension stays
      {"/d/PB9.", 2, "/d/PB9."},
      {"/d.x/PB9", 2, "/d.x/PB9.pxn"},      // a dot in the folder is no extension
      {"/d/PB9", 1, "/d/PB9"},              // "All files" names no extension
      {"/d/PB9", 3, "/d/PB9"},              // "*." asks for a name without one
      {"/d/PB9", 0, "/d/PB9"},              // no filter known
      {"/d/PB9", 4, "/d/PB9"},
      {"", 2, ""},                          // a cancelled dialog stays cancelled
  };
  for (const auto& c : cases)
    EXPECT_EQ(withFilterExtension(QString::fromUtf8(c.path), filter, c.filterIndex), QString::fromUtf8(c.result))
        << c.path << " " << c.filterIndex;
  EXPECT_EQ(withFilterExtension("/d/a", "vkt , zph|*.vkt;*.zph", 1), "/d/a");  // two extensions: none chosen
  EXPECT_EQ(withFilterExtension("/d/a", "x|*.p?n", 1), "/d/a");
}

namespace vkt {
namespace {

// A wild reading (not a number, infinite, or far beyond any field) shows as an empty
// cell, never as "0.00" or as a 38-digit text; what stays in range keeps its digits.
TEST(Numbers, WildValuesShowEmpty) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float v : {nan, inf, -inf, 1e38f, -1e38f, 1e9f, 3.4e38f}) {
    EXPECT_EQ(format00(v), QString()) << v;
    EXPECT_EQ(formatFixed(double(v), 2), QString()) << v;
  }
  EXPECT_EQ(format00(12345678.0f), QStringLiteral("12345678.00"));
  EXPECT_EQ(format00(-0.004f), QStringLiteral("0.00"));
  EXPECT_EQ(format00(1.005f), QStringLiteral("1.01"));
  // The value a cell shows, as a number: rounding on the shortest digits.
  EXPECT_EQ(roundFixed(1.005f, 2), 1.01);
  EXPECT_EQ(roundFixed(nan, 2), 0.0);
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

// The shorter way of the table roundings must give exactly what the digits give, for
// readings of every size and above all for values at and near the halves.
TEST(RoundingShortWay, AgreesWithTheDigitsEverywhere) {
  std::mt19937 gen(20261213);
  std::vector<float> values;
  std::uniform_real_distribution<double> unit(-1, 1);
  for (double scale : {0.01, 1.0, 30.0, 1000.0, 70000.0, 999999.0})
    for (int i = 0; i < 40000; ++i) values.push_back(float(unit(gen) * scale));
  // Decimal texts of 1 to 5 decimals and their neighbouring floats: the ties and the
  // values a hair off them.
  std::uniform_int_distribution<int> whole(-20000, 20000), frac(0, 99999);
  for (int i = 0; i < 60000; ++i) {
    const int places = 1 + i % 5;
    int f = frac(gen);
    for (int k = places; k < 5; ++k) f /= 10;
    const std::string text = std::to_string(whole(gen) / (i % 3 == 0 ? 1 : 100)) + "." +
                             QString::number(f).rightJustified(places, '0').toStdString();
    const float v = std::stof(text);
    values.push_back(v);
    values.push_back(std::nextafter(v, INFINITY));
    values.push_back(std::nextafter(v, -INFINITY));
  }
  for (float v : {0.0f, -0.0f, 0.005f, -0.005f, 0.0049999f, 1.125f, 1.135f, 2.5f, 999999.5f, 65536.125f})
    values.push_back(v);
  int mismatches = 0;
  for (float v : values) {
    for (int d : {0, 1, 2, 3, 4}) {
      if (formatFixed(v, d) != formatFixedByDigits(v, d) || roundFixed(v, d) != roundFixedByDigits(v, d)) {
        if (++mismatches < 10) ADD_FAILURE() << std::setprecision(9) << v << " to " << d << " decimals";
      }
    }
    for (int16_t code : {int16_t(0), int16_t(61), int16_t(22)}) {
      const float a = roundHalfEven(v, code), b = roundHalfEvenByDigits(v, code);
      if (std::memcmp(&a, &b, sizeof a) != 0 && ++mismatches < 10)
        ADD_FAILURE() << std::setprecision(9) << v << " code " << code << ": " << a << " vs " << b;
      const float c = roundHalfEvenTo2(v, code), e = float(roundFixedByDigits(b, 2));
      if (std::memcmp(&c, &e, sizeof c) != 0 && ++mismatches < 10)
        ADD_FAILURE() << std::setprecision(9) << v << " code " << code << " to 2: " << c << " vs " << e;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace vkt
