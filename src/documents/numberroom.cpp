#include "documents/numberroom.h"

#include <QStringList>
#include <QTextBoundaryFinder>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vkt {

namespace {

constexpr double kNumberSlack = 20;  // twips a number's room keeps beyond its measured width

// The width of a character, in em, in the widest face a word processor puts in place of a
// missing 宋体: DejaVu Sans for Latin text (digits 0.64 em where 宋体 has 0.5 em), Noto Sans
// CJK for Chinese text, whole ems. Letters and marks below U+2000 (Latin-1, Greek: "±", "×",
// "·", "°", "φ") are Latin text wherever they stand. The marks from U+2000 on ("—", "…", "“",
// "‰", "℃", "№", "①", "→") take the face of the text before them, else of the text after
// them (`face`): a dash, a quotation mark or a circled number after Chinese text takes a whole
// em, "‰" 1.34 em after Latin text. No character counts narrower than 0.78 em but the ASCII
// ones, which have widths of their own.
enum class MarkFace { Latin, Chinese, Either };

bool isFaceMark(char16_t u) { return u >= 0x2000 && u < 0x2E80; }

double latinMarkEm(char16_t u) {
  switch (u) {
    case 0x2030: return 1.34;  // ‰
    case 0x2103: return 1.12;  // ℃
    case 0x2116: return 1.09;  // №
    case 0x2109: return 0.95;  // ℉
    default: break;
  }
  if (u >= 0x2013 && u <= 0x2015) return 1.0;  // – — ― (typed for a minus, measured whole)
  if (u == 0x2026 || u == 0x22EF) return 1.0;  // … ⋯
  if (u >= 0x2460 && u <= 0x24FF) return 1.0;  // ① ⑴ ⒈: in a fallback face where DejaVu lacks them
  const QChar c(u);
  if (c.category() == QChar::Symbol_Other) return 1.0;
  return 0.78;
}

double chineseMarkEm(char16_t u) {
  if (u == 0x2116) return 1.09;                                // №
  if (u == 0x2032 || u == 0x2033 || u == 0x2013) return 0.78;  // ′ ″ –
  return 1.0;
}

double substituteEm(char16_t u, MarkFace face = MarkFace::Either) {
  if (u >= 0x2E80) return 1.0;
  if (u >= 0x80) {
    const QChar c(u);
    if (c.category() == QChar::Other_Format) return 0;  // zero-width space, word joiner
    if (isFaceMark(u)) {
      if (face == MarkFace::Latin) return latinMarkEm(u);
      if (face == MarkFace::Chinese) return chineseMarkEm(u);
      return std::max(latinMarkEm(u), chineseMarkEm(u));
    }
    if (u == 0x00B1 || u == 0x00D7 || u == 0x00F7) return 0.84;  // ± × ÷
    if (u >= 0x00BC && u <= 0x00BE) return 0.97;                 // ¼ ½ ¾
    return 0.78;
  }
  if (u >= u'0' && u <= u'9') return 0.64;
  if (QStringView(u".,:;' ilj|").contains(QChar(u))) return 0.34;
  if (QStringView(u"-()[]/frt").contains(QChar(u))) return 0.42;
  if (QStringView(u"mwMW%@").contains(QChar(u))) return 1.0;
  if (QStringView(u"+~#<=>").contains(QChar(u))) return 0.84;
  return 0.78;
}

// The least width of a character, in em, that Writer may set it at where substituteEm counts
// more: the ASCII ones three quarters of their count, the others as DejaVu Sans or a CJK face
// sets them at their narrowest ("·" 0.32 em, "′" 0.23 em, a quotation mark 0.32 em).
double narrowestEm(char16_t u, MarkFace face) {
  if (u >= 0x2E80) return 1.0;
  if (u >= u'0' && u <= u'9') return 0.63;  // DejaVu Sans digits, 0.636 em
  if (u == u' ') return 0.31;
  if (QStringView(u".,:;' ilj|").contains(QChar(u))) return 0.27;
  if (u < 0x80) return substituteEm(u) * 0.75;
  if (QChar(u).category() == QChar::Other_Format) return 0;
  if (u == 0x2032) return 0.23;                                                        // ′
  if (u == 0x2033 || u == 0x2018 || u == 0x2019 || u == 0x00B7 || u == 0x2236) return 0.26;  // ″ ‘ ’ · ∶
  if (isFaceMark(u) && face == MarkFace::Chinese) return u == 0x2013 ? 0.5 : 1.0;
  if (u == 0x201C || u == 0x201D || u == 0x2013 || u == 0x00B0) return 0.5;  // “ ” – °
  return std::min(substituteEm(u, face), 0.84) * 0.6;
}

// The face a character sets the marks after it in: none for blanks, the marks themselves and
// invisible characters.
std::optional<MarkFace> settingFace(QChar c) {
  const char16_t u = c.unicode();
  if (c.isSpace() || isFaceMark(u) || c.category() == QChar::Other_Format || c.isMark()) return std::nullopt;
  return u >= 0x2E80 ? MarkFace::Chinese : MarkFace::Latin;
}

// The width of each character of a text, in em (substituteEm), each mark in the face of the
// text before it, else of the text after it.
std::vector<double> characterEms(QStringView text, bool narrowest = false) {
  const size_t n = size_t(text.size());
  std::vector<std::optional<MarkFace>> after(n + 1);
  for (size_t i = n; i-- > 0;) {
    const std::optional<MarkFace> f = settingFace(text[qsizetype(i)]);
    after[i] = f ? f : after[i + 1];
  }
  std::vector<double> ems(n);
  std::optional<MarkFace> before;
  for (size_t i = 0; i < n; ++i) {
    const QChar c = text[qsizetype(i)];
    const MarkFace face = before ? *before : after[i].value_or(MarkFace::Either);
    ems[i] = narrowest ? narrowestEm(c.unicode(), face) : substituteEm(c.unicode(), face);
    if (const std::optional<MarkFace> f = settingFace(c)) before = f;
  }
  return ems;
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

// The blanks that hang past a line's end: spaces and tabs (an ideographic space takes its em).
bool hangs(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The width of a piece without the blanks at its end that hang past a line's end, in twips at
// `points`; its marks in the faces the text it is part of (`whole`, where given) sets them in.
double pieceWidth(QStringView piece, double points, QStringView whole = {}) {
  qsizetype n = piece.size();
  while (n > 0 && hangs(piece[n - 1])) --n;
  const qsizetype from = piece.data() - whole.data();
  if (whole.isEmpty() || from < 0 || from + n > whole.size() ||
      std::none_of(piece.begin(), piece.begin() + n, [](QChar c) { return isFaceMark(c.unicode()); }))
    return widestSubstituteWidth(piece.left(n), points);
  const std::vector<double> ems = characterEms(whole);
  double em = 0;
  for (qsizetype i = from; i < from + n; ++i) em += ems[size_t(i)];
  return em * points * 20;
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

// A mark: a character that is neither a letter, a digit, a point, a blank, a combining mark
// nor an invisible format character such as a typed zero-width space (hyphens, slashes,
// brackets, Chinese punctuation). Layouts differ around these.
bool isMark(QChar c) {
  return !c.isLetterOrNumber() && halfWidth(c) != u'.' && !c.isSpace() && !c.isMark() && !c.isSurrogate() &&
         c.category() != QChar::Other_Format;
}

// A dash (– — ―), which the rule reads as a hyphen-minus.
bool isDash(QChar c) { return c.unicode() >= 0x2013 && c.unicode() <= 0x2015; }

// A character as the rule sees it: a full-width form as its half-width one, the minus sign
// U+2212 and the dashes – — ― (typed for a minus: "—12.345") as "-", every opening bracket as
// "(" and every closing one as ")" ("［", "｛", "【", "〖", "｟", "]" alike).
QChar ruleForm(QChar c) {
  c = halfWidth(c);
  if (c == QChar(0x2212) || isDash(c)) return u'-';
  if (c.category() == QChar::Punctuation_Open) return u'(';
  if (c.category() == QChar::Punctuation_Close) return u')';
  return c;
}

// The marks a line may break after ("ZH-" / "2023", "K12+" / "345.6~"), and before, in either
// width.
bool breaksAfterMark(QChar c) { return QStringView(u"-/+~,").contains(ruleForm(c)); }

// "±" and "∓", after which a line may break between two numbers ("-12.345±" / "0.05").
bool isPlusMinus(QChar c) { return c == QChar(0x00B1) || c == QChar(0x2213); }

bool breaksBeforeMark(QChar c) { return QStringView(u"+~/").contains(ruleForm(c)); }

// Brackets of every width; closing brackets and punctuation, with which no line begins.
bool isOpeningBracket(QChar c) { return ruleForm(c) == u'('; }
bool isClosingBracket(QChar c) { return ruleForm(c) == u')'; }
bool isClosing(QChar c) {
  return QStringView(u",;:!?)").contains(ruleForm(c)) || QStringView(u"。、”’｡､").contains(c);
}

// A minus or plus sign in any of its forms: "-", "+", "－", "＋", "−" (U+2212), a dash, "±",
// "∓" ("含水率±1.2%"; between two numbers, "-12.345±0.05", a line may break after it where
// the text has no room otherwise).
bool isSignChar(QChar c) {
  return ruleForm(c) == u'-' || ruleForm(c) == u'+' || c == QChar(0x00B1) || c == QChar(0x2213);
}

// Whether text[p - 1] and text[p] are a pair of dashes or of ellipses ("——", "……", "――",
// "⋯⋯"), which a Chinese text writes as one mark and no line parts.
bool pairedMark(QStringView text, qsizetype p) {
  const char16_t u = text[p].unicode();
  return text[p - 1] == text[p] && (u == 0x2014 || u == 0x2015 || u == 0x2026 || u == 0x22EF);
}

// A digit or a point, in either width: what follows a number's sign.
bool beginsDigits(QChar c) { return halfWidth(c).isDigit() || halfWidth(c) == u'.'; }

// text[i] is the sign of an exponent: "1E-05", "3.5e+07".
bool isExponentSign(QStringView text, qsizetype i) {
  return i >= 2 && i + 1 < text.size() && isSignChar(text[i]) &&
         (halfWidth(text[i - 1]) == u'E' || halfWidth(text[i - 1]) == u'e') && beginsDigits(text[i - 2]) &&
         halfWidth(text[i + 1]).isDigit();
}

// A full-width Latin letter, digit or point ("Ｓ", "１", "．"): the rule keeps them together as
// their half-width forms, where Qt and Writer break around each as around an ideograph.
bool isFullWidthWordChar(QChar c) { return c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E && isWordChar(c); }

// The space (em) Writer sets between a full-width letter or digit and a Latin one beside it, a
// fifth of an em at each meeting ("１２．３４５m"), which a number's column is given besides.
double fullWidthSpacing(QStringView text) {
  double em = 0;
  for (qsizetype i = 1; i < text.size(); ++i)
    if (isWordChar(text[i - 1]) && isWordChar(text[i]) && isChinese(text[i - 1]) != isChinese(text[i]) &&
        (isFullWidthWordChar(text[i - 1]) || isFullWidthWordChar(text[i])))
      em += 0.2;
  return em;
}


// Whether a text holds a full-width letter, digit or point beside another letter, digit or
// point ("高程１２３４５６７", "ＰＨＣ５００"): Writer breaks between such characters as between
// ideographs, whatever invisible character is written between them.
bool hasFullWidthWord(QStringView text) {
  for (qsizetype i = 1; i < text.size(); ++i)
    if ((isFullWidthWordChar(text[i - 1]) || isFullWidthWordChar(text[i])) && isWordChar(text[i - 1]) &&
        isWordChar(text[i]))
      return true;
  return false;
}

// Text no layout needs told where to break: letters, digits, points, blanks and CJK
// characters only (every layout breaks around CJK characters and after blanks alike), no
// full-width letter or digit beside another letter, digit or point.
bool hasMarks(QStringView text) { return std::any_of(text.begin(), text.end(), isMark) || hasFullWidthWord(text); }

// Texts with no break anywhere, most of a table's cells, told without the library: letters,
// digits and points only (a code), or marks only on one line ("--", "--:--", which go whole
// as a mark never stands alone).
bool noBreakInside(QStringView text) {
  return std::all_of(text.begin(), text.end(), isWordChar) ||
         std::all_of(text.begin(), text.end(), [](QChar c) { return isMark(c) && c != u'\n'; });
}

// Every piece is too wide: the tightest breaks (lineBreaks' `tight`).
PieceTooWide everyPiece() {
  return [](QStringView) { return true; };
}

// A text with a Latin letter and a digit (either width): "PHC500AB125".
bool hasLetterAndDigit(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return isWordChar(c) && halfWidth(c).isLetter(); }) &&
         std::any_of(text.begin(), text.end(), [](QChar c) { return halfWidth(c).isDigit(); });
}

// A text the rule breaks nowhere (noBreakInside), unless it is a code of letters and digits
// that has no room, which breaks between a letter and a digit where it must.
bool unbroken(QStringView text, const PieceTooWide& tooWide) {
  return text.size() < 2 || (noBreakInside(text) && !(tooWide && hasLetterAndDigit(text)));
}

// A text every layout breaks as the rule does, written as it is: no mark and no full-width
// letter or digit beside another (hasMarks), or no break inside and no full-width form at all.
bool layoutsAgree(QStringView text, const PieceTooWide& tooWide) {
  if (text.size() < 2) return true;
  if (tooWide && hasLetterAndDigit(text)) return false;
  return !hasMarks(text) || (noBreakInside(text) && std::none_of(text.begin(), text.end(), isFullWidthWordChar));
}

// Where the line-breaking library (Qt's, the Unicode algorithm) lets a line begin in the text
// as written (`line`: where Qt's layout breaks it) and in the text as the rule sees it
// (`folded`: every character in its ruleForm, so that a full-width form breaks as its
// half-width one), and where characters (with their combining marks) begin.
struct LibraryBreaks {
  std::vector<char> line, folded, grapheme;
  explicit LibraryBreaks(QStringView text) : grapheme(size_t(text.size()) + 1, 0) {
    const QString s = text.toString();
    line = libraryLineBreaks(s);
    QString f = s;
    for (QChar& c : f) c = isDash(c) ? c : ruleForm(c);  // a dash breaks as a dash, not a hyphen
    folded = f == s ? line : libraryLineBreaks(f);
    QTextBoundaryFinder chars(QTextBoundaryFinder::Grapheme, s);
    for (qsizetype p = chars.toNextBoundary(); p > 0; p = chars.toNextBoundary()) grapheme[size_t(p)] = 1;
  }
  static std::vector<char> libraryLineBreaks(const QString& s) {
    std::vector<char> br(size_t(s.size()) + 1, 0);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, s);
    for (qsizetype p = lines.toNextBoundary(); p > 0; p = lines.toNextBoundary()) br[size_t(p)] = 1;
    return br;
  }
};

// Where a piece with no room even at the least size may also break (lineBreaks' `tooWide`),
// parting no number from its digits or sign and leaving no bracket at the wrong end of a
// line: first (`tier` 1) before a number's sign (not after an opening bracket), after "×",
// "*", "/", "=", "±" or "∓", before an opening bracket and after a closing one; then (`tier` 2), in a
// piece still too wide, after a Latin letter before a digit ("PHC" / "500AB" / "125"; not
// inside an exponent), which parts no number from its unit ("12.345m"); last (`tier` 3), in a
// piece still too wide, after a digit before a letter inside a code that begins with a letter.
// A pair of dashes or ellipses never parts.
bool tightBreak(QStringView text, qsizetype p, int tier) {
  const QChar a = text[p - 1], b = text[p];
  if (isClosing(b) || isOpeningBracket(a) || beginsNumber(text, p - 1) || isExponentSign(text, p - 1) ||
      isExponentSign(text, p) || (p + 1 < text.size() && isExponentSign(text, p + 1)) || pairedMark(text, p))
    return false;
  if (tier >= 2) {
    const QChar x = halfWidth(a), y = halfWidth(b);
    if (!isWordChar(a) || !isWordChar(b)) return false;
    if (tier == 2) return x.isLetter() && y.isDigit();
    // After the digits of a code that begins with a letter ("ZH2023051800012345" / "AB",
    // "φ６００" / "ＣＦＧ"); a number that begins its word keeps its unit ("12.345m").
    if (!x.isDigit() || !y.isUpper()) return false;  // "８００ｍｍ", "500kN": a unit
    qsizetype i = p - 1;
    while (i > 0 && isWordChar(text[i - 1])) --i;
    return halfWidth(text[i]).isLetter();
  }
  return beginsNumber(text, p) || a == QChar(0x00D7) || QStringView(u"*/=").contains(ruleForm(a)) ||
         isOpeningBracket(b) || isClosingBracket(a) ||
         (isPlusMinus(a) && beginsDigits(b));  // "-12.345±" / "0.05"
}

// A mark never stands alone on a line: a piece of marks (and blanks) only goes with the piece
// before it, or with the one after it when it begins the text ("K12+" / "345.6~", not "K12" /
// "+" / "345.6").
void joinLoneMarks(QStringView text, std::vector<char>& br) {
  const qsizetype n = text.size();
  qsizetype from = 0;     // where the piece being judged begins
  qsizetype scanned = 0;  // how far its characters have been looked at, once each
  bool lettered = false, lineEnd = false;
  for (qsizetype p = 1; p <= n; ++p) {
    if (p < n && !br[size_t(p)]) continue;
    for (; scanned < p; ++scanned) {
      lettered = lettered || text[scanned].isLetterOrNumber();
      lineEnd = lineEnd || text[scanned] == u'\n';
    }
    const bool marksOnly = !lineEnd && !lettered;
    if (marksOnly && from > 0 && text[from - 1] != u'\n') {
      br[size_t(from)] = 0;  // joins the piece before; that piece now runs to p
      continue;
    }
    if (marksOnly && p < n && text[p] != u'\n') {
      br[size_t(p)] = 0;  // the text's first piece joins the next
      continue;
    }
    from = p;
    lettered = lineEnd = false;
  }
}

// The report's breaks (see lineBreaks), given the library's; tighter inside the pieces for
// which `tooWide` holds. Without `plusMinus`, no break after "±" or "∓" but in such a piece.
std::vector<char> reportBreaks(QStringView text, const LibraryBreaks& lib, const PieceTooWide& tooWide,
                               bool plusMinus = true) {
  const qsizetype n = text.size();
  std::vector<char> br(size_t(n) + 1, 0);
  for (qsizetype p = 1; p < n; ++p) {
    const QChar a = text[p - 1], b = text[p];
    char& at = br[size_t(p)];
    if (!lib.grapheme[size_t(p)]) at = 0;  // inside a character and its combining marks
    else if (a == u'\n' || b == u'\n') at = 1;
    else if (b.isSpace()) at = 0;  // blanks stay with what they follow
    else if (a.isSpace()) at = 1;
    else if (pairedMark(text, p)) at = 0;
    else if (beginsNumber(text, p - 1) || isExponentSign(text, p - 1) || isExponentSign(text, p)) at = 0;
    else if ((isWordChar(a) && isWordChar(b)) || isClosing(b)) at = 0;
    // A number's sign may begin a line after CJK text, a colon, a closing bracket or other
    // closing punctuation ("+4.250至" / "-26.750", "高:" / "-12.345", "（黄海）" / "-12.345");
    // never after an opening bracket, nor after another mark ("高程＝-12.345" as "高程=-12.345").
    else if (beginsNumber(text, p) && (isIdeograph(a) || isClosing(a))) at = 1;
    else if (beginsNumber(text, p) && isOpeningBracket(a)) at = 0;
    else if ((breaksAfterMark(a) || (plusMinus && isPlusMinus(a))) && p >= 2 && !text[p - 2].isSpace() &&
             (!isMark(b) || (beginsNumber(text, p) && !isDash(a))))
      at = 1;
    else if (breaksBeforeMark(b) && (isWordChar(a) || isClosingBracket(a))) at = 1;
    else at = lib.folded[size_t(p)];
  }
  joinLoneMarks(text, br);
  if (!tooWide) return br;
  // Pieces too wide for their line break tighter inside, in three tiers.
  for (int tier = 1; tier <= 3; ++tier) {
    bool tighter = false;
    for (qsizetype from = 0, p = 1; p <= n; ++p) {
      if (p < n && !br[size_t(p)]) continue;
      if (tooWide(text.mid(from, p - from)))
        for (qsizetype q = from + 1; q < p; ++q)
          if (lib.grapheme[size_t(q)] && !text[q - 1].isSpace() && !text[q].isSpace() && tightBreak(text, q, tier))
            br[size_t(q)] = tighter = true;
      from = p;
    }
    if (tighter) joinLoneMarks(text, br);
  }
  return br;
}

// `text` with a zero-width space where `rule` breaks and `layout` does not, and a word joiner
// where `layout` breaks and `rule` does not (none between two characters for which `noJoiner`
// holds); never inside a character with its combining marks, nor beside a line end or blank.
// The blanks before a place that `layout` breaks and `rule` does not (a mark kept with the
// piece before it: "0.5 ℃", "0.5\t℃", "0.5　℃") are written as no-break spaces, which Qt's
// layout keeps whatever follows them.
QString withMarks(const QString& text, const LibraryBreaks& lib, const std::vector<char>& rule,
                  const std::vector<char>& layout, bool (*noJoiner)(QChar, QChar)) {
  QString out;
  out.reserve(text.size() + 16);
  out += text[0];
  for (qsizetype p = 1; p < text.size(); ++p) {
    const QChar a = text[p - 1], b = text[p];
    if (lib.grapheme[size_t(p)] && a != u'\n' && b != u'\n' && !b.isSpace() && rule[size_t(p)] != layout[size_t(p)]) {
      if (rule[size_t(p)]) {
        if (!a.isSpace()) out += QChar(0x200B);
      } else if (a.isSpace()) {
        // Every blank of the run, a tab or an ideographic space too: Qt breaks after any.
        for (qsizetype k = out.size() - 1; k >= 0 && out[k].isSpace() && out[k] != u'\n'; --k) out[k] = QChar(0x00A0);
      } else if (!a.isSpace() && !noJoiner(a, b)) {
        out += QChar(0x2060);
      }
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
// `may`: also where Writer may break, after a minus or plus sign of any form before a digit
// or point ("高程－" / "0.5", "（＋" / "3.600"); else only where it surely does.
std::vector<char> writerBreaks(QStringView text, const LibraryBreaks& lib, bool may) {
  std::vector<char> br = lib.line;
  for (qsizetype p = 1; p < text.size(); ++p) {
    const QChar a = text[p - 1], b = text[p];
    char& at = br[size_t(p)];
    if (!lib.grapheme[size_t(p)] || a.isSpace() || b.isSpace() || a == u'\n' || b == u'\n') continue;
    if ((a == u'-' || (may && isSignChar(a))) && beginsDigits(b)) at = 1;
    else if (isOpeningBracket(b) && isChinese(b) && !isIdeograph(a) && !isChinese(a)) at = 0;
    else if (isClosing(a) && isChinese(a) && isWordChar(b)) at = 0;
    else if ((a == u'/' && isIdeograph(b)) || (a == u':' && halfWidth(b).isDigit())) at = 0;
  }
  return br;
}

// Where a word joiner does not keep Writer from breaking, or makes it break elsewhere: beside a
// CJK ideograph, Writer breaks by its own rules whatever is written; after an opening bracket
// a joiner makes it break there ("设计（" / "+3.600）"), as it does not where nothing is
// written, nor before a closing bracket or punctuation mark.
bool writerBreaksAtJoiner(QChar a, QChar b) {
  return isIdeograph(a) || isIdeograph(b) || isOpeningBracket(a) || isClosing(b);
}

// Whether the word of Latin letters, digits and points that holds text[i] follows a blank.
bool followsBlank(QStringView text, qsizetype i) {
  while (i > 0 && isWordChar(text[i - 1])) --i;
  return i > 0 && text[i - 1].isSpace();
}

// Whether Writer may refuse a break before text[p] whatever is written there: its Chinese
// rules take none before a hyphen-minus, minus sign or dash in East Asian text, that is after CJK text or a
// full-width form with only marks between ("至" / "-26.750", "标高:" / "-12.345", "（黄海）" /
// "-12.345"); a break there is not counted on.
bool writerRefuses(QStringView text, qsizetype p) {
  const bool dash = text[p] == u'-' || text[p] == QChar(0x2212) || isDash(text[p]);  // - − – — ―
  if (!dash || text[p - 1].isSpace()) return false;
  for (qsizetype i = p - 1; i >= 0; --i) {
    if (isChinese(text[i])) return true;
    if (text[i].isLetterOrNumber() || text[i].isSpace()) return false;
  }
  return false;
}

// The breaks of the rule (reportBreaks) that the Word documents count on: all but those Writer
// may refuse (writerRefuses), and after "±" or "∓" only in a piece with no room (Writer keeps
// "－１．５±０．０５" on one line where it fits at the least size).
std::vector<char> wordBreaks(QStringView text, const LibraryBreaks& lib, const PieceTooWide& tooWide) {
  std::vector<char> br = reportBreaks(text, lib, tooWide, false);
  for (qsizetype p = 1; p < text.size(); ++p)
    if (br[size_t(p)] && writerRefuses(text, p)) br[size_t(p)] = 0;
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

// The pieces of a text as the Word documents count on them (wordBreaks).
std::vector<QStringView> wordPieces(QStringView text, const PieceTooWide& tooWide = {}) {
  if (unbroken(text, tooWide)) return {text};
  return piecesBetween(text, wordBreaks(text, LibraryBreaks(text), tooWide));
}

// The widest piece of a text in the Word documents (wordPieces), per point, in the substitute
// face.
double widestWordPiecePerPoint(QStringView text) {
  double widest = 0;
  for (QStringView piece : wordPieces(text)) widest = std::max(widest, pieceWidth(piece, 1, text));
  return widest;
}

// Where a Word document's cell text breaks tighter: inside its pieces wider than `room` twips
// at `points` in the substitute face; nowhere in a number.
PieceTooWide wordPiecesTooWide(const QString& text, double points, double room) {
  if (text.size() < 2 || isNumberText(text) || !std::isfinite(points) || !std::isfinite(room)) return {};
  return [points, room, whole = QStringView(text)](QStringView piece) { return pieceWidth(piece, points, whole) > room; };
}

// A line without the blanks Writer lets hang past its ends: spaces and tabs. An ideographic
// space ("　") takes its em at a line's end too: Writer wraps it to a line of its own.
QStringView hanging(QStringView line) {
  while (!line.isEmpty() && hangs(line.front())) line = line.mid(1);
  while (!line.isEmpty() && hangs(line.back())) line.chop(1);
  return line;
}

// Whether every line of a text fits `room` twips whole in Writer at `points`.
bool fitsWriterLines(QStringView text, double points, double room) {
  for (QStringView line : text.split(u'\n'))
    if (writerLineWidth(line, points) > room) return false;
  return true;
}

// The width of each character of a line in Writer, with room to spare (twips at `points`): as
// the substitute face measures it, a twentieth more for Latin text but digits, blanks, points
// and "±", "×", "÷" (as wide as DejaVu Sans sets them already) and CJK characters and
// full-width forms (whole ems in any CJK face), and a quarter em where East Asian text meets a
// Latin letter or digit (Writer sets them about a fifth apart).
std::vector<double> writerWidths(QStringView text, double points) {
  const std::vector<double> ems = characterEms(text);
  std::vector<double> widths(ems.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool exact = isChinese(c) || c.isDigit() || QStringView(u" .,±×÷").contains(c);
    double w = ems[size_t(i)] * points * 20 * (exact ? 1 : 1.05);
    auto eastAsianWord = [](QChar x) { return isIdeograph(x) || isFullWidthWordChar(x); };
    auto latinWord = [](QChar x) { return isWordChar(x) && !isChinese(x); };
    if (i > 0 && ((eastAsianWord(text[i - 1]) && latinWord(c)) || (latinWord(text[i - 1]) && eastAsianWord(c))))
      w += 0.25 * points * 20;
    widths[size_t(i)] = w;
  }
  return widths;
}

// Whether a reader takes a line break before text[p]: not between two Latin letters, digits or
// points (either width), after a sign that begins a number or inside an exponent, before a
// closing mark or unit sign ("％", "‰", "℃"), after an opening bracket, or inside a pair of
// dashes or ellipses.
bool readerBreak(QStringView text, qsizetype p) {
  const QChar a = text[p - 1], b = text[p];
  return !(isWordChar(a) && isWordChar(b)) && !beginsNumber(text, p - 1) && !isExponentSign(text, p - 1) &&
         !isExponentSign(text, p) && !isClosing(b) && !QStringView(u"%％‰℃").contains(b) && !isOpeningBracket(a) &&
         !pairedMark(text, p) && !b.isMark();
}

bool hasLetterOrNumber(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Whether Writer, given a text as typed at `points` in a cell whose text area is `slack` twips
// wider than its number room `room`, surely ends each line where `rule` lets a line begin:
// every line, filled as far as it goes with each character as wide as the substitute face
// measures it with room to spare (writerWidths) or as
// narrow as Writer may set it (narrowestEm), ends where Writer surely breaks (`surely`) or
// may break (`may`) within its reach, and every such end is one the rule or a reader takes.
// Then the text is best written as typed.
bool writerEndsLinesAtPieces(QStringView text, const std::vector<char>& rule, const std::vector<char>& may,
                             const std::vector<char>& surely, double points, double room, double slack) {
  const qsizetype n = text.size();
  if (!std::isfinite(points) || !std::isfinite(room) || room <= 0) return false;
  const std::vector<double> least = characterEms(text, true), wide = writerWidths(text, points);
  std::vector<double> narrow(static_cast<size_t>(n));
  for (qsizetype k = 0; k < n; ++k) narrow[size_t(k)] = least[size_t(k)] * points * 20;
  // How far a line from `from` reaches: the end of the last character that fits `length`
  // (blanks hang past the end).
  auto reach = [&](const std::vector<double>& w, qsizetype from, double length) {
    double x = 0;
    qsizetype end = from;
    for (qsizetype i = from; i < n && text[i] != u'\n'; ++i) {
      if (!hangs(text[i])) {
        x += w[size_t(i)];
        if (x > length) break;
      }
      end = i + 1;
    }
    return end;
  };
  // Every place a line may begin, with the widths anywhere between the two measures.
  std::vector<char> seen(size_t(n) + 1, 0);
  std::vector<qsizetype> starts{0};
  while (!starts.empty()) {
    qsizetype from = starts.back();
    starts.pop_back();
    while (from < n && text[from] == u'\n') ++from;
    if (from >= n || seen[size_t(from)]) continue;
    seen[size_t(from)] = 1;
    qsizetype lineEnd = from;
    while (lineEnd < n && text[lineEnd] != u'\n') ++lineEnd;
    // The wide measure keeps its own margin: the line is the whole area but for rounding.
    const qsizetype shortest = reach(wide, from, room + slack - 2), longest = reach(narrow, from, room + slack);
    auto line = [&](qsizetype end) { return text.mid(from, end - from); };
    if (shortest == lineEnd) {  // the rest of the line surely fits
      if (from > 0 && !hasLetterOrNumber(line(lineEnd))) return false;  // a mark alone on a line
      starts.push_back(lineEnd);
      continue;
    }
    // Writer ends the line at the last break it takes within its reach: the last place it
    // surely breaks within the shortest reach, or a later place it may break within the
    // longest, or (where that reaches the line's end) nowhere. Each must be a place the rule
    // or a reader breaks ("桩号：ＳＺ" / "－１", "大桥３" / "＃墩"), leaving no mark alone.
    qsizetype end = shortest;
    while (end > from && !(surely[size_t(end)] && lineEnd > end)) --end;
    if (end <= from) return false;
    std::vector<qsizetype> ends{end};
    for (qsizetype p = end + 1; p <= std::min(longest, lineEnd - 1); ++p)
      if (may[size_t(p)]) ends.push_back(p);
    if (longest >= lineEnd) ends.push_back(lineEnd);
    for (qsizetype e : ends) {
      if (e < lineEnd && !(rule[size_t(e)] || readerBreak(text, e))) return false;
      if (!hasLetterOrNumber(line(e))) return false;
      starts.push_back(e);
    }
  }
  return true;
}

// Whether the breaks `br` keep a text together across a blank ("0.5 ℃": a mark goes with the
// piece before it).
bool joinsAcrossBlank(QStringView text, const std::vector<char>& br) {
  for (qsizetype p = 1; p < text.size(); ++p)
    if (text[p - 1].isSpace() && text[p - 1] != u'\n' && !text[p].isSpace() && text[p] != u'\n' && !br[size_t(p)])
      return true;
  return false;
}

// A text's pieces (`breaks`) set in lines of `room` twips at `points` as Writer surely fits
// them, each line after the first begun with a line break ("\n"); a piece wider than a line
// stands on a line of its own. Blanks stay at the end of the line they follow.
QString withLineEnds(QStringView text, const std::vector<char>& breaks, double points, double room) {
  QString out;
  QString line;
  for (QStringView piece : piecesBetween(text, breaks)) {
    if (piece == u"\n") {
      out += line + u'\n';
      line.clear();
      continue;
    }
    const QString longer = line + piece.toString();
    if (!line.isEmpty() && writerLineWidth(hanging(longer), points) > room) {
      out += line + u'\n';
      line = piece.toString();
    } else {
      line = longer;
    }
  }
  return out + line;
}

}  // namespace

// The width of a text on one line, in twips at `points`, in the widest face a word processor
// puts in place of a missing 宋体 (DejaVu Sans: digits 0.64 em where 宋体 has 0.5 em).
double widestSubstituteWidth(QStringView text, double points) {
  static const AsciiEms ascii;
  double em = 0;
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 128) {
      em += ascii.em[u];
    } else if (isFaceMark(u)) {
      em = 0;  // marks take the face of the text around them
      for (double e : characterEms(text)) em += e;
      break;
    } else {
      em += substituteEm(u);
    }
  }
  return em * points * 20;
}

double writerLineWidth(QStringView line, double points) {
  double width = 0;
  for (double w : writerWidths(line, points)) width += w;
  return width;
}

bool beginsNumber(QStringView text, qsizetype i) {
  if (i < 0 || i + 1 >= text.size() || !isSignChar(text[i]) || !beginsDigits(text[i + 1])) return false;
  if (i > 0 && pairedMark(text, i)) return false;  // "——500": a dash pair is no sign
  return i == 0 || !isWordChar(text[i - 1]);
}

std::vector<char> lineBreaks(QStringView text, const PieceTooWide& tooWide) {
  // A code of letters and digits breaks between a letter and a digit only where it must.
  if (unbroken(text, tooWide)) return std::vector<char>(size_t(text.size()) + 1, 0);
  return reportBreaks(text, LibraryBreaks(text), tooWide);
}

std::vector<char> lineBreaks(QStringView text, bool tight) { return lineBreaks(text, tight ? everyPiece() : nullptr); }

QString withBreakHints(const QString& text, const PieceTooWide& tooWide) {
  if (isNumberText(text) || layoutsAgree(text, tooWide)) return text;
  const LibraryBreaks lib(text);
  const std::vector<char> br = reportBreaks(text, lib, tooWide);
  return withMarks(text, lib, br, lib.line, [](QChar, QChar) { return false; });  // Qt honours a word joiner anywhere
}

QString withBreakHints(const QString& text, bool tight) { return withBreakHints(text, tight ? everyPiece() : nullptr); }

std::vector<QStringView> textPieces(QStringView text, const PieceTooWide& tooWide) {
  return piecesBetween(text, lineBreaks(text, tooWide));
}

std::vector<QStringView> textPieces(QStringView text, bool tight) {
  return piecesBetween(text, lineBreaks(text, tight));
}

namespace {

// wordCellPoints as the substitute face measures the text alone.
double substituteCellPoints(const QString& text, double points, double width, double gap) {
  const double room = width - gap - kNumberSlack;
  const double whole = widestSubstituteWidth(text, 1);
  if (whole * points <= room && !text.contains(u'\n')) return points;
  double perPoint = whole;  // what must fit a line, per point
  double have = room;
  if (!isNumberText(text)) {
    perPoint = widestWordPiecePerPoint(text);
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

// The room (twips) a Word document's cell of `width` with inner margins `gap` gives a line of
// text: its number room less a twip that the written (whole twip) widths may round off.
double wordLineRoom(double width, double gap) { return width - gap - kNumberSlack + 1; }

// Whether a text goes on one line in a Word document's cell of `room` twips at `points`: where
// it surely does in Writer (fitsWriterLines), and at the least size where it fits in the
// substitute face (there is no smaller size at which it surely fits).
bool oneWordLine(const QString& text, double points, double room) {
  if (text.contains(u'\n')) return false;
  return fitsWriterLines(text, points, room) ||
         (points <= kLeastTextPoints && widestSubstituteWidth(text, points) <= room);
}

}  // namespace

double wordCellPoints(const QString& text, double points, double width, double gap) {
  if (!std::isfinite(points) || points <= 0) return kLeastTextPoints;
  const double fitted = substituteCellPoints(text, points, width, gap);
  const double room = wordLineRoom(width, gap);
  // A text that fits one line in the substitute face but may not in Writer's fonts, and would
  // be written with break marks for the lines it may take, goes a little smaller, where that
  // keeps it surely on one line: written as it was typed, Find finds it.
  if (isNumberText(text) || text.contains(u'\n') || !std::isfinite(room) ||
      widestSubstituteWidth(text, fitted) > room || fitsWriterLines(text, fitted, room) ||
      wordCellText(text, fitted, width, gap) == text)
    return fitted;
  for (double smaller = std::floor(fitted * 2 - 1e-9) / 2; smaller >= kLeastTextPoints; smaller -= 0.5)
    if (fitsWriterLines(text, smaller, room)) return smaller;
  return std::min(fitted, kLeastTextPoints);  // as written at the least size (oneWordLine)
}

QString wordCellText(const QString& text, double points, double width, double gap) {
  const double room = wordLineRoom(width, gap);
  if (layoutsAgree(text, {}) || isNumberText(text) || oneWordLine(text, points, room)) return text;
  const LibraryBreaks lib(text);
  std::vector<char> rule = wordBreaks(text, lib, wordPiecesTooWide(text, points, room));
  const std::vector<char> may = writerBreaks(text, lib, true), surely = writerBreaks(text, lib, false);
  // A full-width opening bracket after a word that follows a blank ("0.8 m〔圆板〕"): Writer
  // may end a line after the bracket and then draws no bracket at all; a break written before
  // it keeps the bracket with what it opens.
  std::vector<char> bracket(rule.size(), 0);
  bool brackets = false;
  for (qsizetype p = 1; p < text.size(); ++p)
    if (isOpeningBracket(text[p]) && isChinese(text[p]) && isWordChar(text[p - 1]) && followsBlank(text, p - 1))
      rule[size_t(p)] = bracket[size_t(p)] = brackets = true;
  // Where Writer surely ends every line between pieces anyway, the text goes as typed: Find
  // finds it, and Writer fills its lines as it would.
  if (!brackets && writerEndsLinesAtPieces(text, rule, may, surely, points, room, kNumberSlack - 1)) return text;
  // Writer breaks full-width letters and digits anywhere, whatever is written between them,
  // and at a blank before a mark, word joiner or not: such a text goes in lines of its own,
  // each ended where the rule or a reader breaks ("桩号：ＳＺ" / "－１").
  if (hasFullWidthWord(text) || joinsAcrossBlank(text, rule)) {
    std::vector<char> ends = rule;
    for (qsizetype p = 1; p < text.size(); ++p)
      if (lib.grapheme[size_t(p)] && !text[p].isSpace() && text[p - 1] != u'\n' && readerBreak(text, p))
        ends[size_t(p)] = 1;
    joinLoneMarks(text, ends);
    return withLineEnds(text, ends, points, room);
  }
  // Where Writer may break and the rule does not, a word joiner. Where the rule breaks and
  // Writer does not surely break, a zero-width space, but only when the pieces between the
  // breaks both surely make may be too wide for the cell in Writer (it would break one
  // between characters): marks only where they change the layout keep most texts findable as
  // typed.
  std::vector<char> both(rule.size(), 0);
  for (size_t p = 0; p < rule.size(); ++p) both[p] = rule[p] && surely[p];
  double widest = 0;
  for (QStringView piece : piecesBetween(text, both))
    widest = std::max(widest, writerLineWidth(hanging(piece), points));
  // Before a number's sign Writer's own breaks depend on what precedes ("－0.5高程" / "－0.5",
  // but "高程－" / "0.5" after a signed number): a break the rule makes there is always written.
  std::vector<char> writer(rule.size(), 0);
  for (qsizetype p = 1; p < text.size(); ++p) {
    const size_t i = size_t(p);
    writer[i] = rule[i] ? (surely[i] || widest <= room) && !beginsNumber(text, p) && !bracket[i] : may[i];
  }
  return withMarks(text, lib, rule, writer, writerBreaksAtJoiner);
}

double substituteLineHeight(QStringView text, double points) {
  const bool chinese = std::any_of(text.begin(), text.end(), [](QChar c) { return isChinese(c); });
  return points * 20 * (chinese ? 1.45 : 1.17);
}

int substituteLineCount(const QString& text, double points, double width) {
  int lines = 1;
  double x = 0;  // how far the current line is filled
  for (QStringView piece : wordPieces(text, wordPiecesTooWide(text, points, width))) {
    if (piece == u"\n") {
      ++lines;
      x = 0;
      continue;
    }
    const double w = pieceWidth(piece, points, text);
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
      for (QStringView piece : wordPieces(cell.text))
        if (std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); }))
          need[k] = std::max(need[k], pieceWidth(piece, least, cell.text) +
                                          fullWidthSpacing(piece) * least * 20 + gap + kNumberSlack);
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
