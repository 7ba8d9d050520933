// Number patterns.
#include <gtest/gtest.h>

#include "platform/vbformat.h"

namespace vkt {
namespace {

// Optional places that come out zero drop their digits but keep the point (5 gives "5."), halves
// here round up (125.25 gives "125.3"), a value rounding to zero loses its sign (-0.001 gives
// "0.00"), and a whole part wider than the pattern stays whole.
TEST(FormatPattern, Table) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {5, "#0.###", "5."},         {80, "#0.###", "80."},        {1.23456, "#0.###", "1.235"},
      {80, "#0.000", "80.000"},    {125.25, "##0.0", "125.3"},   {0.5, "##0.0", "0.5"},
      {0.012345678, "0.#######", "0.0123457"}, {3, "0.#######", "3."}, {234.5, "##0", "235"},
      {-0.5, "##0.00", "-0.50"},   {-0.001, "##0.00", "0.00"},  {1234.5, "##0.00", "1234.50"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatPattern(c.value, QString::fromLatin1(c.pattern)), c.text) << c.text;
  // Text that reads as no number comes back as it is; spaces around a number are trimmed first.
  EXPECT_EQ(formatPattern(QStringLiteral("abc"), QStringLiteral("#0.000")), "abc");
  EXPECT_EQ(formatPattern(QStringLiteral(" 1.5 "), QStringLiteral("#0.000")), "1.500");
}

}  // namespace
}  // namespace vkt
