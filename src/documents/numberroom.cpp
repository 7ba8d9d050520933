#include "documents/numberroom.h"

#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cmath>

namespace vkt {

namespace {

constexpr double kNumberSlack = 20;  // twips a number's room keeps beyond its measured width

// The width of a character, in em, in the widest face a word processor puts in place of a
// missing 宋体 (DejaVu Sans).
double substituteEm(char16_t u) {
  if (u >= 0x2E80) return 1.0;
  if (u >= u'0' && u <= u'9') return 0.64;
  if (QStringView(u".,:;' ilj|").contains(QChar(u))) return 0.34;
  if (QStringView(u"-()[]/frt").contains(QChar(u))) return 0.42;
  if (QStringView(u"mwMW%@").contains(QChar(u))) return 1.0;
  if (QStringView(u"+~#<=>").contains(QChar(u))) return 0.84;
  return 0.78;
}

// The widths of the ASCII characters, looked up: every number of a full test's tables is
// measured when its document is written.
struct AsciiEms {
  double em[128];
  AsciiEms() {
    for (char16_t u = 0; u < 128; ++u) em[u] = substituteEm(u);
  }
};

}  // namespace

// The width of a text on one line, in twips at `points`, in the widest face a word processor
// puts in place of a missing 宋体 (DejaVu Sans: digits 0.64 em where 宋体 has 0.5 em).
double widestSubstituteWidth(QStringView text, double points) {
  static const AsciiEms ascii;
  double em = 0;
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    em += u < 128 ? ascii.em[u] : substituteEm(u);
  }
  return em * points * 20;
}

namespace {

bool isChinese(QChar c) { return c.unicode() >= 0x2E80; }

// The width of a piece without the blanks at its end (they hang past a line's end), in
// twips at `points`.
double pieceWidth(QStringView piece, double points) {
  qsizetype n = piece.size();
  while (n > 0 && piece[n - 1].isSpace()) --n;
  return widestSubstituteWidth(piece.left(n), points);
}

}  // namespace

namespace {

bool isMark(QChar c) { return QStringView(u"-/+~,").contains(c); }

}  // namespace

bool beginsNumber(QStringView text, qsizetype i) {
  if (i < 0 || i + 1 >= text.size() || (text[i] != u'-' && text[i] != u'+')) return false;
  if (!text[i + 1].isDigit() && text[i + 1] != u'.') return false;
  return i == 0 || text[i - 1].isSpace() || QStringView(u"(=~,/+").contains(text[i - 1]);
}

bool breaksAfter(QStringView text, qsizetype i) {
  if (i < 0 || i + 1 >= text.size()) return false;
  const QChar a = text[i], b = text[i + 1];
  if (a == u'\n' || b == u'\n') return true;
  if (b.isSpace()) return false;  // blanks stay with what they follow
  if (a.isSpace() || isChinese(a) || isChinese(b)) return true;
  // After a mark, but not before another ("--", "+-"), unless that begins a number ("~-35").
  if (isMark(a)) return !beginsNumber(text, i) && (!isMark(b) || beginsNumber(text, i + 1));
  // Before a plus sign, tilde or slash too; not before a hyphen or comma, where a line would
  // begin with what reads as a minus sign, or with a comma.
  return QStringView(u"+~/").contains(b);
}

QString withBreakHints(const QString& text) {
  if (std::none_of(text.begin(), text.end(), isMark) || isNumberText(text)) return text;
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    out += text[i];
    if (i + 1 >= text.size()) break;
    const QChar a = text[i], b = text[i + 1];
    if (beginsNumber(text, i)) {
      if (i > 0) out += QChar(0x2060);  // word joiner: the sign stays with its digits
    } else if ((isMark(a) || isMark(b)) && breaksAfter(text, i) && !a.isSpace() && !isChinese(a) && !isChinese(b) &&
               a != u'\n' && b != u'\n') {
      out += QChar(0x200B);  // zero-width space: a line may break here
    }
  }
  return out;
}

std::vector<QStringView> textPieces(QStringView text) {
  std::vector<QStringView> pieces;
  qsizetype from = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (i + 1 == text.size() || breaksAfter(text, i)) {
      pieces.push_back(text.mid(from, i + 1 - from));
      from = i + 1;
    }
  return pieces;
}

double wordCellPoints(const QString& text, double points, double width, double gap) {
  if (!std::isfinite(points) || points <= 0) return kLeastTextPoints;
  const double room = width - gap - kNumberSlack;
  const double whole = widestSubstituteWidth(text, 1);
  if (whole * points <= room && !text.contains(u'\n')) return points;
  double perPoint = whole;  // what must fit a line, per point
  double have = room;
  if (!isNumberText(text)) {
    perPoint = 0;
    for (QStringView piece : textPieces(text)) perPoint = std::max(perPoint, pieceWidth(piece, 1));
    // giveNumbersRoom may leave a text's column just its room, which the written (whole
    // twip) widths then round off: a twip short is no want of room.
    have += 1;
  }
  // Nothing to fit (blanks, line ends), or no room to measure: the size as it is.
  if (!(perPoint > 0) || !std::isfinite(have) || perPoint * points <= have) return points;
  const double least = std::min(points, kLeastTextPoints);
  const double fits = std::floor(std::max(0.0, have) / perPoint * 2 + 1e-9) / 2;
  return std::clamp(fits, least, points);
}

int substituteLineCount(const QString& text, double points, double width) {
  int lines = 1;
  double x = 0;  // how far the current line is filled
  for (QStringView piece : textPieces(text)) {
    if (piece == u"\n") {
      ++lines;
      x = 0;
      continue;
    }
    const double w = pieceWidth(piece, points);
    const double blanks = widestSubstituteWidth(piece, points) - w;
    if (x + w <= width) {
      x += w;
    } else if (w <= width) {
      ++lines;
      x = w;
    } else {
      for (QChar c : piece.trimmed()) {
        const double cw = widestSubstituteWidth(QStringView(&c, 1), points);
        if (x > 0 && x + cw > width) {
          ++lines;
          x = 0;
        }
        x += cw;
      }
    }
    x += blanks;
  }
  return lines;
}

// A number as the report's cells hold them: "72.350", "-2.90", "2023-05-18", "08:30",
// "45.0 m", "1.5m", "0.5m2", "0.5m²", "100%": digits and separators, then at most one short unit.
bool isNumberText(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  if (i >= t.size() || !t[i].isDigit()) return false;
  while (i < t.size() && (t[i].isDigit() || QStringView(u".,:/-").contains(t[i]))) ++i;
  if (i < t.size() && t[i] == u' ') ++i;
  const qsizetype unit = i;
  // The unit: ASCII letters, "%()²³°", and digits after a letter ("m2").
  while (i < t.size() && ((t[i].unicode() < 0x80 && t[i].isLetter()) || QStringView(u"%()²³°").contains(t[i]) ||
                          (i > unit && t[i].isDigit())))
    ++i;
  return i == t.size() && i - unit <= 4;
}

void giveNumbersRoom(const std::vector<NumberRoomCell>& cells, std::vector<double>& w, double gap,
                     std::vector<double>* numberRoom) {
  const size_t n = w.size();
  std::vector<double> need(n, 0), natural(n, gap), least(n, gap);
  for (const NumberRoomCell& cell : cells) {
    if (cell.column < 0 || size_t(cell.column) >= n) continue;
    double width = 0;
    for (const QString& line : cell.text.split(u'\n'))
      width = std::max(width, widestSubstituteWidth(line, cell.points));
    const size_t k = size_t(cell.column);
    natural[k] = std::max(natural[k], width + gap + kNumberSlack);
    least[k] = std::max(least[k], 2 * cell.points * 20 + gap);
    if (isNumberText(cell.text)) need[k] = std::max(need[k], width + gap + kNumberSlack);
  }
  if (numberRoom) *numberRoom = need;
  double deficit = 0;
  for (size_t k = 0; k < n; ++k) deficit += std::max(0.0, need[k] - w[k]);
  if (deficit <= 0) return;
  std::vector<double> taken(n, 0);
  double found = 0;
  // Three rounds of givers: room to spare; room that makes texts that wrap anyway wrap
  // more; room that makes other texts wrap.
  for (int round = 0; round < 3 && found < deficit; ++round) {
    std::vector<double> spare(n, 0);
    double all = 0;
    for (size_t k = 0; k < n; ++k) {
      const bool wraps = natural[k] > w[k];
      const double keep = std::max(need[k], round == 0 || (round == 1 && !wraps) ? natural[k] : least[k]);
      spare[k] = std::max(0.0, w[k] - taken[k] - keep);
      all += spare[k];
    }
    if (all <= 0) continue;
    const double share = std::min(1.0, (deficit - found) / all);
    for (size_t k = 0; k < n; ++k) {
      taken[k] += spare[k] * share;
      found += spare[k] * share;
    }
  }
  const double given = std::min(1.0, found / deficit);
  for (size_t k = 0; k < n; ++k) w[k] += std::max(0.0, need[k] - w[k]) * given - taken[k];
}

}  // namespace vkt
