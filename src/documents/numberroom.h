#pragma once
// Room for numbers in table columns of the Word documents: where 宋体 is missing, a word
// processor draws the digits in a wider face (Writer on Linux takes DejaVu Sans, digits
// 0.64 em where 宋体 has 0.5 em) and breaks a number over two lines ("72.35" / "0") that
// 宋体 would have kept on one.
#include <QString>

#include <vector>

namespace vkt {

// The width of a text on one line, in twips at `points`, in that widest substitute face.
double widestSubstituteWidth(const QString& text, double points);

// A number as the tables hold them: "72.350", "-2.90", "2023-05-18", "08:30", "45.0 m",
// "1.5m", "0.5m2", "0.5m²", "100%": digits and separators, then at most one short unit.
bool isNumberText(const QString& text);

// The size (points, in whole half points, at most `points`) at which a number keeps one
// line in a cell `width` twips wide in the widest substitute face, with the room
// giveNumbersRoom gives it (`gap`: the cell's two inner margins together): where its column
// has no more room to give, the number is written smaller instead of broken. `points` for a
// text that is no number or that fits; never below 1 point.
double numberFitPoints(const QString& text, double points, double width, double gap);

// The lines a text takes in `width` twips (a cell's text area) at `points` in the widest
// substitute face: Chinese characters break anywhere, other words at blanks, and a word
// wider than the line between characters; "\n" starts a line.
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
