#include "documents/numberroom.h"

#include <QStringList>
#include <QTextBoundaryFinder>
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

bool isChinese(QChar c) { return c.unicode() >= 0x2E80; }

// The width of a piece without the blanks at its end (they hang past a line's end), in
// twips at `points`.
double pieceWidth(QStringView piece, double points) {
  qsizetype n = piece.size();
  while (n > 0 && piece[n - 1].isSpace()) --n;
  return widestSubstituteWidth(piece.left(n), points);
}

// The full-width forms of ASCII (U+FF01 to U+FF5E), which a Chinese input method types,
// in their half-width form: "－" is "-", "１" is "1". Other characters as they are.
QChar halfWidth(QChar c) {
  const char16_t u = c.unicode();
  return u >= 0xFF01 && u <= 0xFF5E ? QChar(char16_t(u - 0xFEE0)) : c;
}

// A Latin (or other alphabetic) letter, a digit or a point, in either width: no line breaks
// between two of them. CJK characters are not among them: lines break around each.
bool isWordChar(QChar c) {
  c = halfWidth(c);
  return c == u'.' || (c.isLetterOrNumber() && !isChinese(c));
}

// A CJK character proper (not a full-width Latin letter, digit or mark): every layout breaks
// around each, and Writer breaks beside one even at a word joiner.
bool isIdeograph(QChar c) { return isChinese(c) && c.isLetterOrNumber() && !isWordChar(c); }

// A mark: a character that is neither a letter, a digit, a point, a blank nor a combining
// mark (hyphens, slashes, brackets, Chinese punctuation). Layouts differ around these.
bool isMark(QChar c) {
  return !c.isLetterOrNumber() && halfWidth(c) != u'.' && !c.isSpace() && !c.isMark() && !c.isSurrogate();
}

// The marks a line may break after ("ZH-" / "2023", "K12+" / "345.6~"), and before, in either
// width.
bool breaksAfterMark(QChar c) { return c == QChar(0x2212) || QStringView(u"-/+~,").contains(halfWidth(c)); }
bool breaksBeforeMark(QChar c) { return QStringView(u"+~/").contains(halfWidth(c)); }

// Closing brackets and punctuation: no line begins with one.
bool isClosing(QChar c) { return QStringView(u",;:!?)]}，。：；、！？）】》」』〕〉”’").contains(c); }
bool isClosingBracket(QChar c) { return QStringView(u")]}）】》」』〕〉").contains(c); }
bool isOpeningBracket(QChar c) { return QStringView(u"([{（【《「『〔〈").contains(c); }
bool isColon(QChar c) { return c == u':' || c == u'：'; }

// A minus or plus sign in any of its forms: "-", "+", "－", "＋", "−" (U+2212).
bool isSignChar(QChar c) { return c == QChar(0x2212) || halfWidth(c) == u'-' || halfWidth(c) == u'+'; }

// A digit or a point, in either width: what follows a number's sign.
bool beginsDigits(QChar c) { return halfWidth(c).isDigit() || halfWidth(c) == u'.'; }

// text[i] is the sign of an exponent: "1E-05", "3.5e+07".
bool isExponentSign(QStringView text, qsizetype i) {
  return i >= 2 && i + 1 < text.size() && isSignChar(text[i]) && (text[i - 1] == u'E' || text[i - 1] == u'e') &&
         (text[i - 2].isDigit() || text[i - 2] == u'.') && text[i + 1].isDigit();
}

// Text no layout needs told where to break: letters, digits, points, blanks and CJK
// characters only (every layout breaks around CJK characters and after blanks alike).
bool hasMarks(QStringView text) { return std::any_of(text.begin(), text.end(), isMark); }

// Texts with no break anywhere, most of a table's cells, told without the library: letters,
// digits and points only (a code), or marks only on one line ("--", "--:--", which go whole
// as a mark never stands alone).
bool noBreakInside(QStringView text) {
  return std::all_of(text.begin(), text.end(), isWordChar) ||
         std::all_of(text.begin(), text.end(), [](QChar c) { return isMark(c) && c != u'\n'; });
}

// Where the line-breaking library (Qt's, the Unicode algorithm) lets a line begin, and where
// characters (with their combining marks) begin.
struct LibraryBreaks {
  std::vector<char> line, grapheme;
  explicit LibraryBreaks(QStringView text) : line(size_t(text.size()) + 1, 0), grapheme(size_t(text.size()) + 1, 0) {
    const QString s = text.toString();
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, s);
    for (qsizetype p = lines.toNextBoundary(); p > 0; p = lines.toNextBoundary()) line[size_t(p)] = 1;
    QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, s);
    for (qsizetype p = chars.toNextBoundary(); p > 0; p = chars.toNextBoundary()) grapheme[size_t(p)] = 1;
  }
};

// The report's breaks (see lineBreaks), given the library's.
std::vector<char> reportBreaks(QStringView text, const LibraryBreaks& lib, bool tight) {
  const qsizetype n = text.size();
  std::vector<char> br(size_t(n) + 1, 0);
  for (qsizetype p = 1; p < n; ++p) {
    const QChar a = text[p - 1], b = text[p];
    char& at = br[size_t(p)];
    if (!lib.grapheme[size_t(p)]) at = 0;  // inside a character and its combining marks
    else if (a == u'\n' || b == u'\n') at = 1;
    else if (b.isSpace()) at = 0;  // blanks stay with what they follow
    else if (a.isSpace()) at = 1;
    else if (beginsNumber(text, p - 1) || isExponentSign(text, p - 1) || isExponentSign(text, p)) at = 0;
    else if ((isWordChar(a) && isWordChar(b)) || isClosing(b)) at = 0;
    // A number's sign may begin a line after CJK text, a colon or a closing bracket
    // ("+4.250至" / "-26.750", "高:" / "-12.345", "（黄海）" / "-12.345"); never after an opening one.
    else if (beginsNumber(text, p) && (isChinese(a) || isColon(a) || isClosingBracket(a)))
      at = !isOpeningBracket(a);
    else if (breaksAfterMark(a) && p >= 2 && !text[p - 2].isSpace() && (!isMark(b) || beginsNumber(text, p)))
      at = 1;
    else if (breaksBeforeMark(b) && (isWordChar(a) || isClosingBracket(a))) at = 1;
    else at = lib.line[size_t(p)];
  }
  // A mark never stands alone on a line: a piece of marks (and blanks) only goes with the
  // piece before it, or with the one after it when it begins the text ("K12+" / "345.6~",
  // not "K12" / "+" / "345.6").
  qsizetype from = 0;
  for (qsizetype p = 1; p <= n; ++p) {
    if (p < n && !br[size_t(p)]) continue;
    const QStringView piece = text.mid(from, p - from);
    const bool marksOnly = !piece.contains(u'\n') && std::none_of(piece.begin(), piece.end(), [](QChar c) {
      return c.isLetterOrNumber();
    });
    if (marksOnly && from > 0 && text[from - 1] != u'\n') {
      br[size_t(from)] = 0;  // joins the piece before; that piece now runs to p
      continue;
    }
    if (marksOnly && p < n && text[p] != u'\n') {
      br[size_t(p)] = 0;  // the text's first piece joins the next
      continue;
    }
    from = p;
  }
  // A piece with no room even at the least size breaks first inside its brackets and before
  // a number's sign, so that the number stays whole: "（" / "-12.345" / "）", "高:" / "-12.345".
  if (tight)
    for (qsizetype p = 1; p < n; ++p)
      if (lib.grapheme[size_t(p)] && !text[p].isSpace() && !text[p - 1].isSpace() &&
          (isOpeningBracket(text[p - 1]) || isClosingBracket(text[p]) || beginsNumber(text, p)))
        br[size_t(p)] = 1;
  return br;
}

// `text` with a zero-width space where `rule` breaks and `layout` does not, and a word joiner
// where `layout` breaks and `rule` does not (none beside a character for which `noJoiner`
// holds); never inside a character with its combining marks, nor beside a line end or blank.
QString withMarks(const QString& text, const LibraryBreaks& lib, const std::vector<char>& rule,
                  const std::vector<char>& layout, bool (*noJoiner)(QChar)) {
  QString out;
  out.reserve(text.size() + 16);
  out += text[0];
  for (qsizetype p = 1; p < text.size(); ++p) {
    const QChar a = text[p - 1], b = text[p];
    if (lib.grapheme[size_t(p)] && a != u'\n' && b != u'\n' && !b.isSpace() && !a.isSpace() &&
        rule[size_t(p)] != layout[size_t(p)]) {
      if (rule[size_t(p)]) out += QChar(0x200B);
      else if (!noJoiner(a) && !noJoiner(b)) out += QChar(0x2060);
    }
    out += b;
  }
  return out;
}

// Where Writer breaks a text written without marks: the library's rule, but also after a
// hyphen-minus before a digit or point, a number's sign included ("-" / "12.345", "至-" /
// "26.750"), and not before a full-width opening bracket after a letter, digit or mark
// ("12.345（黄"), after full-width closing punctuation before a letter or digit ("Φ800，C30"),
// after a slash before a CJK character ("3.600/实") or after a colon before a digit ("期:2023").
std::vector<char> writerBreaks(QStringView text, const LibraryBreaks& lib) {
  std::vector<char> br = lib.line;
  for (qsizetype p = 1; p < text.size(); ++p) {
    const QChar a = text[p - 1], b = text[p];
    char& at = br[size_t(p)];
    if (!lib.grapheme[size_t(p)] || a.isSpace() || b.isSpace() || a == u'\n' || b == u'\n') continue;
    if (a == u'-' && beginsDigits(b)) at = 1;
    else if (isOpeningBracket(b) && isChinese(b) && !isIdeograph(a) && !isChinese(a)) at = 0;
    else if (isClosing(a) && isChinese(a) && isWordChar(b)) at = 0;
    else if ((a == u'/' && isIdeograph(b)) || (a == u':' && halfWidth(b).isDigit())) at = 0;
  }
  return br;
}

// The pieces of a text between the breaks `br`.
std::vector<QStringView> piecesBetween(QStringView text, const std::vector<char>& br) {
  std::vector<QStringView> pieces;
  qsizetype from = 0;
  for (qsizetype p = 1; p <= text.size(); ++p)
    if (p == text.size() || br[size_t(p)]) {
      pieces.push_back(text.mid(from, p - from));
      from = p;
    }
  return pieces;
}

// The widest piece of a text, per point, in the substitute face.
double widestPiecePerPoint(QStringView text, bool tight) {
  double widest = 0;
  for (QStringView piece : textPieces(text, tight)) widest = std::max(widest, pieceWidth(piece, 1));
  return widest;
}

// Whether every line of a text fits `room` twips whole at `points` in the substitute face.
bool fitsLines(QStringView text, double points, double room) {
  for (QStringView line : text.split(u'\n'))
    if (widestSubstituteWidth(line, points) > room) return false;
  return true;
}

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

bool beginsNumber(QStringView text, qsizetype i) {
  if (i < 0 || i + 1 >= text.size() || !isSignChar(text[i]) || !beginsDigits(text[i + 1])) return false;
  return i == 0 || !isWordChar(text[i - 1]);
}

std::vector<char> lineBreaks(QStringView text, bool tight) {
  if (text.size() < 2 || noBreakInside(text)) return std::vector<char>(size_t(text.size()) + 1, 0);
  return reportBreaks(text, LibraryBreaks(text), tight);
}

QString withBreakHints(const QString& text, bool tight) {
  if (text.size() < 2 || !hasMarks(text) || noBreakInside(text) || isNumberText(text)) return text;
  const LibraryBreaks lib(text);
  const std::vector<char> br = reportBreaks(text, lib, tight);
  return withMarks(text, lib, br, lib.line, [](QChar) { return false; });  // Qt honours a word joiner anywhere
}

std::vector<QStringView> textPieces(QStringView text, bool tight) {
  return piecesBetween(text, lineBreaks(text, tight));
}

bool piecesTooWide(const QString& text, double points, double room) {
  if (text.size() < 2 || isNumberText(text) || !std::isfinite(points) || !std::isfinite(room)) return false;
  return widestPiecePerPoint(text, false) * points > room;
}

double wordCellPoints(const QString& text, double points, double width, double gap) {
  if (!std::isfinite(points) || points <= 0) return kLeastTextPoints;
  const double room = width - gap - kNumberSlack;
  const double whole = widestSubstituteWidth(text, 1);
  if (whole * points <= room && !text.contains(u'\n')) return points;
  double perPoint = whole;  // what must fit a line, per point
  double have = room;
  if (!isNumberText(text)) {
    perPoint = widestPiecePerPoint(text, false);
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

QString wordCellText(const QString& text, double points, double width, double gap, bool* westernBreaks) {
  if (westernBreaks) *westernBreaks = false;
  const double room = width - gap - kNumberSlack + 1;
  if (text.size() < 2 || !hasMarks(text) || noBreakInside(text) || isNumberText(text) ||
      fitsLines(text, points, room))
    return text;
  const LibraryBreaks lib(text);
  const std::vector<char> rule = reportBreaks(text, lib, piecesTooWide(text, points, room));
  std::vector<char> writer = writerBreaks(text, lib);
  // Where Writer breaks and the rule does not, a word joiner. Where the rule breaks and Writer
  // does not, a zero-width space, but only when the pieces between the breaks both make are
  // too wide for the cell (Writer would break one between characters).
  std::vector<char> both(rule.size(), 0);
  for (size_t p = 0; p < rule.size(); ++p) both[p] = rule[p] && writer[p];
  double widest = 0;
  for (QStringView piece : piecesBetween(text, both)) widest = std::max(widest, pieceWidth(piece, points));
  if (widest <= room)
    for (size_t p = 0; p < rule.size(); ++p) writer[p] = writer[p] || rule[p];
  // Writer's Chinese rules break before no hyphen-minus after CJK text, whatever is written;
  // its Western rules break at a zero-width space there.
  if (westernBreaks)
    for (qsizetype p = 1; p < text.size(); ++p)
      if (rule[size_t(p)] && !writer[size_t(p)] && text[p] == u'-' && isChinese(text[p - 1])) *westernBreaks = true;
  return withMarks(text, lib, rule, writer, isIdeograph);
}

double substituteLineHeight(QStringView text, double points) {
  const bool chinese = std::any_of(text.begin(), text.end(), [](QChar c) { return isChinese(c); });
  return points * 20 * (chinese ? 1.45 : 1.17);
}

int substituteLineCount(const QString& text, double points, double width) {
  int lines = 1;
  double x = 0;  // how far the current line is filled
  for (QStringView piece : textPieces(text, piecesTooWide(text, points, width))) {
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
// "45.0 m", "1.5m", "0.5m2", "0.5m²", "100%": digits and separators, then at most one short
// unit. One number only: "12.345/-0.500" and "1.5-2.0" are two, which may go on two lines.
bool isNumberText(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  if (i >= t.size() || !t[i].isDigit()) return false;
  int parts = 1;  // parts between slashes and hyphens ("2023-05-18" has three)
  bool decimal = false;
  for (; i < t.size() && (t[i].isDigit() || QStringView(u".,:/-").contains(t[i])); ++i) {
    if (t[i] == u'.') decimal = true;
    if (t[i] != u'/' && t[i] != u'-') continue;
    ++parts;
    if (!t[i - 1].isDigit() || i + 1 >= t.size() || !t[i + 1].isDigit()) return false;  // "/-", "--", "5-"
  }
  // Parts of a date ("2023-05-18") or a range of whole numbers ("3-5"), not of decimals
  // ("1.5-2.0") nor after a sign ("-1-1"): those are several numbers.
  if (parts > 1 && (decimal || parts > 3 || t[0] == u'-' || t[0] == u'+')) return false;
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
    if (isNumberText(cell.text)) {
      need[k] = std::max(need[k], width + gap + kNumberSlack);
    } else {
      // A piece of another text that holds a number ("高:-12.345", "（-12.345）") keeps one line
      // at the least size, so that no layout breaks the number.
      const double least = std::min(cell.points, kLeastTextPoints);
      for (QStringView piece : textPieces(cell.text))
        if (std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); }))
          need[k] = std::max(need[k], pieceWidth(piece, least) + gap + kNumberSlack);
    }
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
