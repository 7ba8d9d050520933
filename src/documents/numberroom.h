#pragma once
// Room for numbers and texts in table columns of the Word documents: where 宋体 is missing,
// a word processor draws the digits in a wider face (Writer on Linux takes DejaVu Sans,
// digits 0.64 em where 宋体 has 0.5 em) and breaks a number over two lines ("72.35" / "0"),
// or a code between characters ("ZH-2023-0518-A12345" / "6"), that 宋体 would have kept
// whole. The pieces a line breaks between are one rule for every document (lineBreaks),
// which withBreakHints writes into the text.
#include <QString>
#include <QStringView>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace vkt {

// A length or size as the Word documents write it, a whole number: NaN as 0, the rest
// rounded within ±1e9 (far beyond any page), so no conversion goes out of range.
inline qint64 wholeNumber(double v) { return std::isnan(v) ? 0 : qint64(std::llround(std::clamp(v, -1e9, 1e9))); }

// The width of a text on one line, in twips at `points`, in that widest substitute face: a
// mark from U+2000 on ("—", "“", "‰") as the face of the text before it sets it, else of the
// text after it (a CJK face after Chinese text), the wider of the two with no text around.
double widestSubstituteWidth(QStringView text, double points);

// The width of a line of text in Writer, with room to spare (twips at `points`): the
// substitute face's, a twentieth more for Latin text but digits, blanks and points (CJK
// characters and full-width forms take whole ems in any CJK face), and a quarter em where
// East Asian text meets a Latin letter or digit (Writer sets them about a fifth apart).
double writerLineWidth(QStringView line, double points);

// A number as the tables hold them: "72.350", "-2.90", "2023-05-18", "08:30", "45.0 m",
// "1.5m", "0.5m2", "0.5m²", "100%": digits and separators, then at most one short unit.
bool isNumberText(const QString& text);

// The least size (points) a text is drawn or written at to fit its cell: smaller, nothing
// legible is left. A text that does not fit at it wraps at it.
inline constexpr double kLeastTextPoints = 6;

// Whether text[i] is a minus or plus sign ("-", "+", "－", "＋", "−") that begins a number:
// followed by a digit or a point, and not after a Latin letter, digit or point ("-12.345" at
// the start, "标高:-12.345", "（-12.345）", "（黄海）-12.345", "~-35.000"; not "ZH-2023"). No line
// breaks after it.
bool beginsNumber(QStringView text, qsizetype i);

// Where a line may begin in a text (entry p for 0 < p < size()), one rule for every document.
// Every character counts as its half-width form ("－" as "-", "１" as "1", "＝" as "="), the
// minus sign U+2212 as "-", and every opening and closing bracket, of any width, as "(" and
// ")". The rule is the Unicode line-breaking algorithm as Qt implements it, and further
// - after a hyphen, slash, plus sign, tilde, comma, "±" or "∓" and before a plus sign, tilde
//   or slash between Latin letters and digits ("ZH-" / "2023-", "K12+" / "345.6~", "DK1," / "DK2");
// - before a number's sign after CJK text, a colon, a closing bracket or other closing
//   punctuation ("+4.250至" / "-26.750", "（黄海）" / "-12.345"), never after an opening bracket
//   or another mark ("高程=-12.345");
// - never after a sign that begins a number (beginsNumber) or inside an exponent ("1E-05"),
//   never between two Latin letters, digits or points, never before a closing bracket or
//   punctuation mark (，。：；、！？), never between a character and its combining mark,
//   never inside a pair of dashes or ellipses ("——", "……");
// - a mark never stands alone on a line: it goes with the piece before it.
// `tooWide`: a piece for which it holds (one that has no room even at the least size) also
// breaks where no number is parted from its digits or sign and no bracket is left at the
// wrong end of a line: before a number's sign, after "×", "*", "/", "=", "±" or "∓" (where the
// Word documents take no other break after them), before an opening bracket and after a closing
// one ("0.707×" / "0.707", "-12.345±" / "0.05", "PHC-500" / "(125)AB-"); then after a
// Latin letter before a digit ("PHC" / "500AB"), never between a number and its unit; last,
// where still too wide, after the digits of a code that begins with a letter, before a capital
// ("ZH2023051800012345" / "AB"; not "φ８００" / "ｍｍ"); `tight`: every piece.
using PieceTooWide = std::function<bool(QStringView piece)>;
std::vector<char> lineBreaks(QStringView text, const PieceTooWide& tooWide);
std::vector<char> lineBreaks(QStringView text, bool tight = false);

// A text with the breaks of lineBreaks made plain to Qt's layout: a zero-width space where a
// line may break and a word joiner where it must not, wherever this rule and the library's
// differ (between full-width letters and digits too, which the library breaks as ideographs).
// A number (isNumberText), kept on one line by its size, and a text that has neither marks
// nor full-width letters or digits come back as they are.
QString withBreakHints(const QString& text, const PieceTooWide& tooWide);
QString withBreakHints(const QString& text, bool tight = false);

// The pieces of a text a line breaks between (lineBreaks), in order, blanks kept at the end
// of the piece before them: "ZH-2023-0518-A123456" is "ZH-", "2023-", "0518-", "A123456";
// "-2.000~-35.000" is "-2.000~", "-35.000".
// Word processors break a piece between characters only when it cannot fit a line alone.
std::vector<QStringView> textPieces(QStringView text, const PieceTooWide& tooWide);
std::vector<QStringView> textPieces(QStringView text, bool tight = false);

// The size (points) a table cell's text is written at in a Word document, in a cell `width`
// twips wide (as written) with `gap` twips of inner margins: `points` where it
// fits in the widest substitute face with the room giveNumbersRoom gives a number; else, in
// whole half points, the largest at which a number (isNumberText) keeps one line, or at which
// the widest piece of another text fits a line, so the word processor breaks it only between
// pieces. The pieces are lineBreaks' but for a break before a hyphen-minus in East Asian text
// ("设计-3.600/" is one), which Writer's Chinese rules refuse whatever is written. A text that
// fits one line in the substitute face but not surely in Writer's fonts, and would be written
// with marks (wordCellText), is a little smaller where that keeps it surely on one line; a
// text set in lines of its own only where a piece would not surely fit a line otherwise.
// Never below kLeastTextPoints (nor above `points`): there, a text wraps.
double wordCellPoints(const QString& text, double points, double width, double gap);

// A Word document's cell text at `points` (wordCellPoints) in a cell `width` twips wide with
// `gap`: as it was typed or composed where it goes on one line (with room to spare for
// Writer's own fonts, or at the least size where it fits the substitute face), or where Writer,
// filling each line as far as it goes, surely ends every line between pieces anyway: so Find
// and Replace finds it. Otherwise, where Writer would break inside a piece, the breaks are
// written in: a zero-width space where a line may break and a word joiner where it must not,
// only where Writer would break it elsewhere than the rule (as wordCellPoints counts its
// pieces; tighter where its widest piece has no room); a line break where Writer breaks
// whatever invisible character is written (between full-width letters and digits, at a blank
// before a mark kept with the piece before it), ending lines between pieces as Writer surely
// fits them; and a break before a full-width opening bracket after a blank-separated word,
// which Writer would otherwise leave undrawn at a line's end.
QString wordCellText(const QString& text, double points, double width, double gap);

// The lines a text takes in `width` twips (a cell's text area) at `points` in the widest
// substitute face: broken between its pieces (as wordCellPoints counts them, tighter where a
// piece has no room), a piece wider than the line between characters; blanks at a line's end
// hang past it; "\n" starts a line.
int substituteLineCount(const QString& text, double points, double width);

// The height (twips) of a line of `text` at `points` in the tallest face a word processor
// may set it in: Noto Sans CJK (1.45 em) where it holds CJK characters, DejaVu Sans (1.17 em)
// where not.
double substituteLineHeight(QStringView text, double points);

// A cell of one column (0-based) with its text and font size.
struct NumberRoomCell {
  int column = 0;
  QString text;
  double points = 10;
};

// Column widths (twips) that give every number among `cells` the room it needs on one
// line in the widest substitute face (`gap`: a cell's two inner margins together), and every
// piece of another text that holds a digit its room at the least size. The
// room comes first from columns wider than all their texts, then from columns whose texts
// wrap anyway, last from the others (down to two characters); the table keeps its width.
// Widths stay as they are when no number lacks room. `numberRoom`, when given, receives the
// room each column's widest number needs (0: no number), which a column that has no more to
// give may lack.
void giveNumbersRoom(const std::vector<NumberRoomCell>& cells, std::vector<double>& widths, double gap,
                     std::vector<double>* numberRoom = nullptr);

}  // namespace vkt
