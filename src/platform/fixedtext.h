#pragma once
// A text field of fixed width: always exactly N characters in memory, blank-padded,
// and N GBK bytes (blank-padded) in a file. Stored inline so a table of records
// allocates nothing per row.
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gbk.h"

namespace vkt {

template <int N>
class FixedText {
 public:
  static constexpr int width = N;

  FixedText() { chars_.fill(u' '); }
  FixedText(const QString& text) { set(text); }  // NOLINT: assignment from text is the norm
  FixedText(const char* ascii) { setAscii(ascii); }

  // Keeps the first N characters of a longer text, pads a shorter one with blanks.
  void set(const QString& text) {
    const int n = std::min<int>(N, int(text.size()));
    for (int i = 0; i < n; ++i) chars_[i] = text.at(i).unicode();
    for (int i = n; i < N; ++i) chars_[i] = u' ';
  }
  FixedText& operator=(const QString& text) { set(text); return *this; }
  FixedText& operator=(const char* ascii) {
    setAscii(ascii);
    return *this;
  }
  // The same from UTF-8; plain ASCII (the markers, numbers) is copied without a text.
  void setAscii(const char* text) {
    int i = 0;
    for (; i < N && text[i] != '\0'; ++i) {
      if (static_cast<unsigned char>(text[i]) >= 0x80) {
        set(QString::fromUtf8(text));
        return;
      }
      chars_[size_t(i)] = char16_t(text[i]);
    }
    for (; i < N; ++i) chars_[size_t(i)] = u' ';
  }

  // The whole field, N characters with its padding.
  QString str() const { return QString(reinterpret_cast<const QChar*>(chars_.data()), N); }
  // The field with blanks at either end removed, as readers see it.
  QString trimmed() const { return str().trimmed(); }

  // A marker comparison compares the whole field: "11111" matches only a field
  // that holds exactly those characters followed by padding.
  bool operator==(const FixedText& o) const { return chars_ == o.chars_; }
  bool is(const char* ascii) const {
    int i = 0;
    for (; ascii[i] != '\0'; ++i)
      if (i >= N || chars_[size_t(i)] != char16_t(static_cast<unsigned char>(ascii[i]))) return false;
    for (; i < N; ++i)
      if (chars_[size_t(i)] != u' ') return false;
    return true;
  }
  QChar at(int i) const { return QChar(chars_[i]); }

  // File form: N bytes of GBK, cut at a character boundary, padded with 0x20.
  void toBytes(char* out) const {
    if (std::all_of(chars_.begin(), chars_.end(), [](char16_t c) { return c < 0x80; })) {
      for (int i = 0; i < N; ++i) out[i] = char(chars_[i]);  // ASCII: one byte each
      return;
    }
    QByteArray gbk = toGbk(str(), N);
    std::memcpy(out, gbk.constData(), size_t(gbk.size()));
    std::memset(out + gbk.size(), ' ', size_t(N - gbk.size()));
  }
  void fromBytes(const char* in) {
    unsigned char high = 0;  // no early exit: the loops vectorise
    for (int i = 0; i < N; ++i) high |= static_cast<unsigned char>(in[i]);
    if ((high & 0x80) == 0) {
      for (int i = 0; i < N; ++i) chars_[i] = char16_t(in[i]);  // ASCII: one character each
      return;
    }
    set(fromGbk(in, N));
  }

 private:
  std::array<char16_t, N> chars_;
};

}  // namespace vkt
