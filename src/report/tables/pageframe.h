#pragma once
// The page frame of every report document: margins widened by the print settings' margin
// additions, the header and footer, the page number of a page, and the RTF header and
// footer templates handed to a document that is exported to a file.
#include <QRectF>
#include <QString>

#include "documents/reportdocument.h"
#include "workspace/workspace.h"

namespace vkt {

// The document's margins before the additions (twips).
struct BaseMargins {
  int top = ReportDocument::kBaseMargin;
  int bottom = ReportDocument::kBaseMargin;
  int left = ReportDocument::kBaseMargin;
  int right = ReportDocument::kBaseMargin;
};
BaseMargins marginsOf(const ReportDocument& vp);

// Sets each margin to its base value + 20 twips per unit of its addition (entries 41 to 44,
// value fields, read through marginAdditions); an addition that is not a number or is
// negative leaves that margin as it is. Additions are clamped so that the printable area
// keeps at least an inch each way.
void setMargins(const Workspace& ws, ReportDocument& vp, const BaseMargins& base);

// Header and footer font size 11; the header (footer) text when printed, centred ("|T|")
// or at the left ("T||"); the page-border code that goes with them.
void setHeaderFooter(const Workspace& ws, ReportDocument& vp);

// The page-number text for number n and the format code (0 ".n.", 1 "-n-", 2 "n",
// 3 "第 n 页", 4 "第 n 页 共 m 页"; any other: empty).
QString pageNumberText(int formatCode, const QString& number, const QString& total);
// The top-left corner of the page-number box for a position code 0 to 5 ((0, 0) otherwise).
QPointF pageNumberPlace(int positionCode);

// The first page's number (entry 47); 1 when it is not a number or is larger than
// kMostFirstPageNumber either way.
inline constexpr double kMostFirstPageNumber = 1e9;
double firstPageNumberOf(const Workspace& ws);

// Writes firstPageNumber + pageIndex on the current page (or on `page`, 0-based): font
// size 12, a box 3000 x 1000 at the chosen position, with the document's current alignment.
// A page number that would print over the header's or footer's text goes to the next line
// outward (see clearOfHeaderFooter), so both read.
void printPageNumber(const Workspace& ws, ReportDocument& vp, int pageIndex, int page = -1);

// A box for `text` (in the document's current font and alignment) on page `page`
// (0-based), moved where its text does not meet the text of a header or footer part: to
// the line under the footer, or to the line over the header (under it when the page has
// no room above). Unmoved when nothing meets.
QRectF clearOfHeaderFooter(const ReportDocument& vp, const QString& text, const QRectF& box, int page);

// For a document exported to a file with format 4 or higher: builds the RTF footer and
// header groups from its footer, header and header font, with tab stops for the centre and
// right parts, and hands each to the export (footer then header, twice). Texts are escaped
// and filled in one pass, so a user's text can never act as a placeholder or RTF code.
void buildRtfHeaderFooter(ReportDocument& vp);

// One template: "{\header{" or "{\footer{" + prefix + the three parts at their tabs.
QString rtfHeaderFooterGroup(const QString& opening, const QString& prefix, const QString& text);

}  // namespace vkt
