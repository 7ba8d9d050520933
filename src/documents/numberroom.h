#pragma once
// Room for numbers and texts in table columns of the Word documents: where 宋体 is missing,
// a word processor draws the digits in a wider face (Writer on Linux takes DejaVu Sans,
// digits 0.64 em where 宋体 has 0.5 em) and breaks a number over two lines ("72.35" / "0"),
// or a code between characters ("ZH-2023-0518-A12345" / "6"), that 宋体 would have kept
// whole. The pieces a line breaks between are the report's too (the PDF breaks alike).
#include <QString>
#include <QStringView>

#include <vector>

namespace vkt {

// The width of a text on one line, in twips at `points`, in that widest substitute face.
double widestSubstituteWidth(QStringView text, double points);

// A number as the tables hold them: "72.350", "-2.90", "2023-05-18", "08:30", "45.0 m",
// "1.5m", "0.5m2", "0.5m²", "100%": digits and separators, then at most one short unit.
bool isNumberText(const QString& text);

// The least size (points) a text is drawn or written at to fit its cell: smaller, nothing
// legible is left. A text that does not fit at it wraps at it.
inline constexpr double kLeastTextPoints = 6;

// Whether a line may break after text[i] inside a word: after a hyphen, slash, plus sign,
// tilde or comma ("ZH-2023-" / "0518-", "K123+" / "456.789~") that follows no blank and
// precedes another character that is no blank. A leading sign ("-12.345") stays.
bool breaksAfterMark(QStringView text, qsizetype i);

// Whether a line may break between text[i] and text[i + 1]: after a mark (breaksAfterMark),
// after a blank, before and after each Chinese character, and around a line end.
bool breaksAfter(QStringView text, qsizetype i);

// The pieces of a text a line breaks between (breaksAfter), in order, blanks kept at the end
// of the piece before them: "ZH-2023-0518-A123456" is "ZH-", "2023-", "0518-", "A123456".
// Word processors break a piece between characters only when it cannot fit a line alone.
std::vector<QStringView> textPieces(QStringView text);

// The size (points) a table cell's text is written at in a Word document, in a cell `width`
// twips wide (as written) with `gap` twips of inner margins: `points` where it
// fits in the widest substitute face with the room giveNumbersRoom gives a number; else, in
// whole half points, the largest at which a number (isNumberText) keeps one line, or at which
// the widest piece of another text (textPieces) fits a line, so the word processor breaks it
// only between pieces. Never below kLeastTextPoints (nor above `points`): there, a text wraps.
double wordCellPoints(const QString& text, double points, double width, double gap);

// The lines a text takes in `width` twips (a cell's text area) at `points` in the widest
// substitute face: broken between its pieces (textPieces), a piece wider than the line
// between characters; blanks at a line's end hang past it; "\n" starts a line.
int substituteLineCount(const QString& text, double points, double width);

// A cell of one column (0-based) with its text and font size.
struct NumberRoomCell {
  int column = 0;
  QString text;
  double points = 10;
};

// Column widths (twips) that give every number among `cells` the room it needs on one
// line in the widest substitute face (`gap`: a cell's two inner margins together). The
// room comes first from columns wider than all their texts, then from columns whose texts
// wrap anyway, last from the others (down to two characters); the table keeps its width.
// Widths stay as they are when no number lacks room. `numberRoom`, when given, receives the
// room each column's widest number needs (0: no number), which a column that has no more to
// give may lack.
void giveNumbersRoom(const std::vector<NumberRoomCell>& cells, std::vector<double>& widths, double gap,
                     std::vector<double>* numberRoom = nullptr);

}  // namespace vkt
