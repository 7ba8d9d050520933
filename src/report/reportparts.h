#pragma once
// Pieces every report table page shares: the report title, the title block, the project
// line of the load-settlement and anchor-pile pages, the sign-off boxes and the margin
// additions that narrow the tables.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "documents/reportdocument.h"
#include "workspace/workspace.h"

namespace vkt {

// The report title: header row 13's text, trimmed.
QString reportTitle(const Workspace& ws);

// The title block of a table page: font size 18, an empty paragraph, bold, centred, the
// title, then font size 20 and an empty paragraph. Leaves bold on.
void printTableTitle(ReportDocument& vp, const QString& title);

// The head of the load-settlement and anchor-pile pages: the title block, then the project
// line at 10.5 points, not bold, left-aligned.
void printTitleAndProjectLine(const Workspace& ws, ReportDocument& vp, const QString& title);

// "工程名称:" name, "  试桩编号: " (plate test: "  试点编号: ") number and "检测日期: " date,
// each of the first two padded with blanks to a fixed width.
QString projectLine(const Workspace& ws);
// The project line in the pieces a line of it breaks between: the label with the name's first
// piece (textPieces), the name's other pieces (the last with the padding and the blanks after
// it), the number's label with the number, the date's label with the date.
QStringList projectLinePieces(const Workspace& ws);

// The range every reader takes a margin addition within (units of 20 twips on the report's
// pages, 10 on the sample page).
//
// Left and right: each up to 20, what the print-settings dialog takes (from about 49 the
// word processor splits every curve page of the Word copy in two). How far below 0 they go
// the pair decides. The tables widen by the sum of the two, and stand centred between the
// page's margins; a positive addition widens its own margin (a negative one leaves it as it
// is) and so moves the tables 10 twips a unit towards the other edge. A pair is taken when
// the widest table keeps 5 points from both edges of the paper: with no side above 0, from
// a sum of -10; with one side at 20, the other from -20.
//
// Top and bottom: from -5. The top addition moves the curve pictures down, 10 twips a unit:
// at 400 the full-size one ends 1000 twips above the paper's edge. Top and bottom together
// shorten the curve frames (6 twips a unit) and the sample page's printable height (10): at
// 400 and 800 the frames keep 3300 twips (a reduced page's two 1650 each) and the sample
// page more than an inch.
inline constexpr double kMostSideAddition = 20;
inline constexpr double kLeastTopBottomAddition = -5;
inline constexpr double kMostTopAddition = 400;
inline constexpr double kMostBottomAddition = 800;
// Twips the widest table keeps from the paper's edges (5 points).
inline constexpr double kLeastTableEdgeRoom = 100;

// Twips the widest table of the report keeps from the nearer edge of the paper under side
// additions `left` and `right` (the Word copy's tables are composed as the preview's).
double tableEdgeRoom(double left, double right);

// Whether side additions `left` and `right`, each at most kMostSideAddition, leave the
// widest table kLeastTableEdgeRoom.
bool sideAdditionsFit(double left, double right);

// `left` and `right` as the report takes them: each at most kMostSideAddition; a pair that
// leaves the widest table too little room has its negative additions brought towards 0 in
// proportion, to whole units, until it leaves that room.
std::pair<double, double> fittedSideAdditions(double left, double right);

// The four margin additions (entries 41 to 44, value fields), each within its range above
// (a value beyond it is taken as its bound, a pair of side additions as fittedSideAdditions
// gives it; a side whose partner is not a number is fitted beside 0); nullopt for one that
// is not a number, which leaves what depends on it as the document has it. Every reader of
// the additions reads them here.
struct MarginAdditions {
  std::optional<double> top, bottom, left, right;
};
MarginAdditions marginAdditions(const PrintState& ps);

// The left and right margin additions as numbers; nullopt when either is not a number.
std::optional<std::pair<double, double>> sideMarginAdditions(const Workspace& ws);

// Starts a centred table of `cols` columns and `rows` rows of 400 twips in 10.5-point text
// with all lines; its columns are `width` twips less `perMarginUnit` twips for each unit of
// the left and right margin additions (the width is left alone when they are not numbers).
void startListTable(const Workspace& ws, ReportDocument& vp, int cols, int rows, double width,
                    double perMarginUnit);

// Room between a table's last row and a sign-off line under it.
inline constexpr double kSignOffGap = 150;
// Where the sign-off line of a full-size page stands.
inline constexpr double kSignOffTop = 14500;

// Where a sign-off line meant for height `top` stands on the current page: at `top`, or
// below the last row of a table that reaches past it; on a new page (at its top margin)
// when the current page has no room left below the table for a line of the current font.
double signOffTop(ReportDocument& vp, double top);

// For the table being defined, followed by a sign-off line at `fontSize` points in the
// document's font: the table's last rows go to a new page with the line when it does not
// fit below them, so a sign-off never stands alone on a page.
void keepSignOffWithTable(ReportDocument& vp, double fontSize);

// Text boxes of 2000 x 1000 twips at (left, signOffTop(top)) with the given texts.
struct SignOffBox {
  QString text;
  double left;
};
void printSignOffBoxes(ReportDocument& vp, const std::vector<SignOffBox>& boxes, double top);

// The sign-off labels.
inline const QString kSignTester = QStringLiteral("试   验:");
inline const QString kSignEditor = QStringLiteral("资料整理:");
inline const QString kSignChecker = QStringLiteral("校   核:");

// The unit of loads: "kN" for a pile test, "kPa" for a plate test.
QString loadUnit(const Workspace& ws);

}  // namespace vkt
