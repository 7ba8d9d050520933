#pragma once
// Number and text conversions with the rules the stored files and tables rely on:
// numeric test, leading-number reading, whole numbers rounding halves to even with
// range checks, and fixed-decimal formatting done on the shortest decimal form of a
// float (so the text a user sees decides the rounding, never the binary value).
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace vkt {

// True when the text, blanks at either end allowed, reads as a decimal number
// (optional sign, digits with an optional point, optional exponent). Empty is not numeric.
bool isNumeric(const QString& text);

// The number a numeric text reads as; nullopt when it is not numeric.
std::optional<double> parseNumber(const QString& text);

// Reads the leading number of a text the way VB's Val does: blanks are skipped,
// reading stops at the first character that cannot continue the number; 0 when none.
double leadingNumber(const QString& text);

// A numeric text as a single-precision number; nullopt when it is not numeric or beyond
// the range of a float.
std::optional<float> toSingle(const QString& text);

// Whole-number conversions, halves to the even number; nullopt when out of range
// or not finite (the original's conversion would fail there).
std::optional<int16_t> toInt16(double value);
std::optional<int32_t> toInt32(double value);
// The same from a text: nullopt when the text is not numeric or out of range.
std::optional<int16_t> toInt16(const QString& text);
std::optional<int32_t> toInt32(const QString& text);

// The shortest decimal text that reads back as this float, in plain (fixed) notation.
std::string shortestDecimal(float value);
std::string shortestDecimal(double value);

// The same into a buffer of `cap` characters (the result is at most the text's length
// plus decimals plus 3); returns the length written, 0 when it does not fit.
size_t shortestDecimalInto(float value, char* buf, size_t cap);

// Rounds a plain decimal text ("-12.345") to `decimals` decimals, halves away from zero.
std::string roundDecimalText(const std::string& text, int decimals);
size_t roundDecimalInto(const char* text, size_t n, int decimals, char* out, size_t cap);

// Values of this size or more are no reading: a cell shows them empty.
inline constexpr double kLargestShownValue = 1e9;

// The value written with exactly `decimals` decimals, rounded on its shortest decimal
// digits with halves away from zero; at least one digit before the point ("##0.00").
// A result whose digits are all zero carries no minus sign. A value that is not finite,
// or kLargestShownValue or more, gives an empty text: such cells show empty.
QString formatFixed(float value, int decimals);
QString formatFixed(double value, int decimals);
// The number formatFixed shows, read back (0 for a value that is not finite); every
// value, however large, is rounded.
double roundFixed(float value, int decimals);
// The same two on the digits alone; the two above give the same results and take a
// shorter way for a value that lies clearly away from a half (see clearlyRounded).
QString formatFixedByDigits(float value, int decimals);
double roundFixedByDigits(float value, int decimals);

// value x 10^decimals rounded to a whole number, when value lies farther than `margin`
// (plus the float spacing at value) from every half of the last decimal: there every
// rounding of its shortest decimal digits, halves up, away or to even, gives that number.
// Nothing for a value near a half, a large value (1e6 or more), or decimals outside 0 to 4.
std::optional<long long> clearlyRounded(float value, int decimals, double margin = 0);
// The double and the float nearest to n / 10^decimals, as a reader of its decimal text
// gets them; nothing for the float where the quotient cannot be rounded once.
double scaledDown(long long n, int decimals);
std::optional<float> scaledDownToFloat(long long n, int decimals);

// "##0.00": the format of every table value.
inline QString format00(float value) { return formatFixed(value, 2); }

// A number as plain decimal text, as the system writes numbers into text fields
// ("1", "0.1", "120", "-2.5"): the shortest form, no leading blank.
QString numberText(double value);
QString numberText(float value);
QString numberText(int value);

}  // namespace vkt
