/*
 * Lays out the frame of a report page: margins, header and footer, page numbers, and RTF header
 * and footer groups for a document exported to a file. setMargins adds the workspace's margin
 * additions to given base margins, clamping each against the opposite margin so the printable area
 * keeps kMinPrintable twips. setHeaderFooter stores texts in a three-part "left|centre|right"
 * form, which rtfHeaderFooterGroup splits again for RTF tab stops. printPageNumber places a number
 * at one of six points and moves it off header or footer text through clearOfHeaderFooter.
 * buildRtfHeaderFooter reads the header and footer back from the document, so it sees only what
 * was set before it runs.
 */
#include "report/tables/pageframe.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

#include "platform/vbconv.h"
#include "report/reportparts.h"
#include "workspace/infotable.h"

namespace vkt {

namespace {
// 1440 twips make one inch.
constexpr int kMinPrintable = 1440;  // twips the printable area keeps each way
}  // namespace

BaseMargins marginsOf(const ReportDocument& vp) {
  return {vp.marginTop(), vp.marginBottom(), vp.marginLeft(), vp.marginRight()};
}

void setMargins(const Workspace& ws, ReportDocument& vp, const BaseMargins& base) {
  const double h = vp.pageHeight(), w = vp.pageWidth();
  // The result is clamped to 0..most and then rounded; most is floored at 0, so a page too small
  // for the other margin gives 0, not a negative margin.
  auto clampTo = [](double v, double most) { return int(std::lround(std::clamp(v, 0.0, std::max(0.0, most)))); };
  const MarginAdditions add = marginAdditions(ws);
  // Top and left additions must also stay below the page size less 300. Bottom and right additions
  // are limited only by the clamp.
  if (const auto& a = add.top; a && *a >= 0 && *a < h - 300)
    vp.setMarginTop(clampTo(base.top + 20 * *a, h - vp.marginBottom() - kMinPrintable));
  if (const auto& b = add.bottom; b && *b >= 0)
    vp.setMarginBottom(clampTo(base.bottom + 20 * *b, h - vp.marginTop() - kMinPrintable));
  if (const auto& c = add.left; c && *c >= 0 && *c < w - 300)
    vp.setMarginLeft(clampTo(base.left + 20 * *c, w - vp.marginRight() - kMinPrintable));
  if (const auto& d = add.right; d && *d >= 0)
    vp.setMarginRight(clampTo(base.right + 20 * *d, w - vp.marginLeft() - kMinPrintable));
}

void setHeaderFooter(const Workspace& ws, ReportDocument& vp) {
  vp.setHeaderFooterFontSize(11);
  const bool header = infoOn(ws, info::printHeader);
  const bool footer = infoOn(ws, info::printFooter);
  // The '|' separators split the text into left, centre and right parts: "|T|" puts T in the
  // centre part, and "T||" puts it in the left part.
  auto placed = [](const QString& t, bool centred) {
    return centred ? QStringLiteral("|") + t + QStringLiteral("|") : t + QStringLiteral("||");
  };
  if (header) vp.setHeader(placed(infoText(ws, info::headerText), infoOn(ws, info::headerCentred)));
  if (footer) vp.setFooter(placed(infoText(ws, info::footerText), infoOn(ws, info::footerCentred)));
  vp.setPageBorder(header && footer ? ReportDocument::kBorderBoth
                   : header         ? ReportDocument::kBorderHeader
                   : footer         ? ReportDocument::kBorderFooter
                                    : ReportDocument::kBorderNone);
}

QString pageNumberText(int formatCode, const QString& n, const QString& m) {
  switch (formatCode) {
    case 0: return QStringLiteral(".") + n + QStringLiteral(".");
    case 1: return QStringLiteral("-") + n + QStringLiteral("-");
    case 2: return n;
    case 3: return QStringLiteral("第 ") + n + QStringLiteral(" 页");
    case 4: return QStringLiteral("第 ") + n + QStringLiteral(" 页 共 ") + m + QStringLiteral(" 页");
    default: return {};
  }
}

QPointF pageNumberPlace(int code) {
  // Codes 0 to 2 lie at y 15600 and codes 3 to 5 at y 300, with the same three x values, 8800,
  // 1500 and 4800.
  static const QPointF places[6] = {{8800, 15600}, {1500, 15600}, {4800, 15600},
                                    {8800, 300},   {1500, 300},   {4800, 300}};
  return code >= 0 && code <= 5 ? places[code] : QPointF(0, 0);
}

double firstPageNumberOf(const Workspace& ws) {
  const auto first = infoNumber(ws, info::firstPageNumber);
  // fabs rejects large negative values as well; a small negative such as -5 is kept, so page
  // numbers run -5, -4 and so on.
  return first && std::fabs(*first) <= kMostFirstPageNumber ? *first : 1;
}

void printPageNumber(const Workspace& ws, ReportDocument& vp, int pageIndex, int page) {
  // With a first page number of 3 and pageIndex 2, the text holds 5.
  const QString n = numberText(firstPageNumberOf(ws) + pageIndex);
  const int format = infoCode(ws, info::pageNumberFormat, 0, 4);
  const int position = infoCode(ws, info::pageNumberPosition, 0, 5);
  const QString text = pageNumberText(format, n, infoText(ws, info::totalPages));
  const QPointF at = pageNumberPlace(position);
  vp.setFontSize(12);
  // A page that is negative or past the current page falls back to the current page for measuring,
  // while textBox still receives the original page argument.
  const int onPage = page < 0 || page > vp.currentPage() ? vp.currentPage() : page;
  const QRectF box = clearOfHeaderFooter(vp, text.trimmed(), QRectF(at.x(), at.y(), 3000, 1000), onPage);
  vp.textBox(text.trimmed(), box.left(), box.top(), box.width(), box.height(), page);
}

namespace {

// Where a text stands in a box with the document's current font and alignment.
QRectF textRectIn(const ReportDocument& vp, const QString& text, const QRectF& box) {
  const double w = std::min(ReportDocument::textWidth(vp.font(), text), box.width());
  const double h = std::min(ReportDocument::textHeight(vp.font(), text, box.width()), box.height());
  const int align = vp.textAlign();
  // With centre alignment the ink box sits halfway across: a box 3000 wide holding text 1000 wide
  // starts 1000 in from box.left().
  const double x = align == ReportDocument::kAlignCentre ? box.left() + (box.width() - w) / 2
                   : align == ReportDocument::kAlignRight ? box.right() - w
                                                          : box.left();
  return QRectF(x, box.top(), w, h);
}

}  // namespace

QRectF clearOfHeaderFooter(const ReportDocument& vp, const QString& text, const QRectF& box, int page) {
  // An empty text has no ink, so its box is never moved.
  if (text.isEmpty()) return box;
  QRectF out = box;
  const QRectF ink = textRectIn(vp, text, box);
  // In each part the footer is checked before the header, and the first hit returns, so a box that
  // meets both moves under the footer.
  for (int part = 0; part < 3; ++part) {
    const QRectF footer = vp.headerFooterTextRect(true, part, page);
    if (!footer.isEmpty() && footer.intersects(ink)) {
      out.moveTop(footer.bottom());  // the line under the footer
      return out;
    }
    const QRectF header = vp.headerFooterTextRect(false, part, page);
    if (!header.isEmpty() && header.intersects(ink)) {
      // The line over the header, or under it when the page has no room above.
      out.moveTop(header.top() >= ink.height() ? header.top() - ink.height() : header.bottom());
      return out;
    }
  }
  return out;
}

namespace {

// Backslashes and braces escaped; "%d" becomes the page-number field.
QString escapedPart(const QString& part) {
  QString out;
  // "Page %d" splits into "Page " and "", which rebuild as "Page " followed by the PAGE field.
  // Each "%d" becomes one field.
  const QStringList pieces = part.split(QStringLiteral("%d"));
  for (int k = 0; k < pieces.size(); ++k) {
    if (k > 0) out += QStringLiteral("{\\field{\\*\\fldinst PAGE}}");
    for (QChar ch : pieces[k]) {
      if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) out += QLatin1Char('\\');
      out += ch;
    }
  }
  return out;
}

}  // namespace

QString rtfHeaderFooterGroup(const QString& opening, const QString& prefix, const QString& text) {
  // A missing part gives an empty string, and parts after the third are ignored.
  const QStringList parts = text.split(QLatin1Char('|'));
  auto part = [&parts](int i) { return i < parts.size() ? escapedPart(parts[i]) : QString(); };
  return opening + prefix + QStringLiteral(" ") + part(0) + QStringLiteral(" \\tab ") + part(1) +
         QStringLiteral(" \\tab ") + part(2) + QStringLiteral("\\par }}");
}

void buildRtfHeaderFooter(ReportDocument& vp) {
  // A group is built only when the document is exported to a file in a format at or above
  // kExportRtf.
  if (vp.exportFile().isEmpty()) return;
  if (vp.exportFormat() < ReportDocument::kExportRtf) return;
  const double l = vp.textLeft(), r = vp.textRight();
  // Tab stops are measured from the text's left edge: with l 1440 and r 10440, centre is 4500 and
  // right is 9000.
  const qint64 centre = qint64(std::nearbyint((l + r) / 2)) - qint64(l);
  const qint64 right = qint64(std::nearbyint(r - l));
  const ReportFont& font = vp.headerFooterFont();
  // \fs takes half-points, so a size of 11 is written as 22.
  QString prefix = QStringLiteral("\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033 ") + QStringLiteral("{\\fonttbl{\\f999 ") +
                   font.name + QStringLiteral(";}}\\li0\\tqc\\tx") + QString::number(centre) +
                   QStringLiteral("\\tqr\\tx") + QString::number(right) + QStringLiteral("\\f999\\fs") +
                   QString::number(qint64(std::nearbyint(font.size * 2)));
  if (font.bold) prefix += QStringLiteral("\\b");
  if (font.italic) prefix += QStringLiteral("\\i");
  if (font.underline) prefix += QStringLiteral("\\ul");
  const QString footer = vp.footer();
  const QString header = vp.header();
  // Each pass hands the footer group before the header group, so each is handed over twice, and an
  // empty text is skipped.
  for (int pass = 0; pass < 2; ++pass) {
    if (!footer.isEmpty()) vp.setExportRtfHeaderFooter(rtfHeaderFooterGroup(QStringLiteral("{\\footer{"), prefix, footer));
    if (!header.isEmpty()) vp.setExportRtfHeaderFooter(rtfHeaderFooterGroup(QStringLiteral("{\\header{"), prefix, header));
  }
}

}  // namespace vkt
