#pragma once
// Number patterns of the kind "##0.00", "#0.###", "0.#######": '0' a digit always
// written, '#' a digit written only when it is not a leading or trailing zero; the value
// rounded to the pattern's last digit (on its shortest decimal digits, halves away from
// zero) and the decimal point always written when the pattern has one ("#0.###" writes
// 5 as "5.").
#include <QString>

namespace vkt {

QString formatPattern(double value, const QString& pattern);
// A text that reads as a number is formatted; any other text is returned unchanged.
QString formatPattern(const QString& text, const QString& pattern);

}  // namespace vkt
