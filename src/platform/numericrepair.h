#pragma once
// Replaces a text that does not read as a number by a default, as the readers of
// settings entries and header fields do.
#include <QString>

#include "platform/fixedtext.h"
#include "platform/vbconv.h"

namespace vkt {

inline void numericOr(QString& text, const char* fallback) {
  if (!isNumeric(text)) text = QString::fromUtf8(fallback);
}

template <int N>
void numericOr(FixedText<N>& field, const char* fallback) {
  if (!isNumeric(field.trimmed())) field = fallback;
}

}  // namespace vkt
