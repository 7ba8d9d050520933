// Title blocks of the curve pages.
#include "platform/vbconv.h"
#include "workspace/infotable.h"
#include "report/curves/curvepages.h"
#include "report/reportparts.h"
#include "records/timehelpers.h"

namespace vkt {

namespace {

// Header text of record `row`, trimmed so that surrounding spaces never reach a cell or the title.
QString header(const Workspace& ws, int row) { return ws.testRecords[row].hdrText.trimmed(); }

// Sign-off boxes print on curve pages only when the curve sign-off flag is the character '1'; any
// other character turns them off.
bool signOffOn(const Workspace& ws) { return signOffChar(ws, kSignOffCurves) == u'1'; }

// Where the sign-off line stands on a reduced curve page (kSignOffTop on a full-size one).
constexpr double kReducedSignOffTop = 14200;

// The frame rows, from `firstFrameRow` on, end above the sign-off line, or above the bottom
// margin without one, however tall long texts make the rows above them.
void fitFramesAbove(const Workspace& ws, ReportDocument& doc, int firstFrameRow, double signOffTop) {
  // Without sign-off boxes, the frames may reach the page height minus the bottom margin.
  doc.setTableFitAbove(firstFrameRow, signOffOn(ws) ? signOffTop - kSignOffGap : doc.pageHeight() - doc.marginBottom());
}

// The margin additions in millimetres; one that is not a number is nullopt, so the sizes
// that use it keep the document's defaults.
struct MarginAdds {
  std::optional<double> T, B, L, R;
};
MarginAdds marginAdds(const Workspace& ws) {
  const MarginAdditions add = marginAdditions(ws);
  // The field order top, bottom, left, right must match the bindings [T, B, L, R] in both header
  // functions.
  return {add.top, add.bottom, add.left, add.right};
}

// Both the full and the reduced page use this title: header 13 followed by the fixed suffix.
QString curvePageTitle(const Workspace& ws) { return header(ws, 13) + QStringLiteral("曲线图"); }

}  // namespace

// Writes the full-size page top: a bold title, then a 3-row, 10-column table whose rows 1 and 2
// hold labels and values and whose row 3 spans all columns as the curve frame. The sign-off text
// boxes come last and print even when the header is omitted.
void printCurvePageHeader(const Workspace& ws, ReportDocument& doc) {
  const auto [T, B, L, R] = marginAdds(ws);
  doc.addNamedStyle(QStringLiteral("Title"), 7);
  doc.setFontSize(18);
  doc.setBold(true);
  doc.setTextAlign(ReportDocument::kAlignCentre);
  // With the header omitted, the border is switched off and neither the title nor the table is
  // written; the font settings below still apply to the sign-off boxes.
  if (infoOn(ws, info::omitCurveHeader)) {
    doc.setTableBorder(ReportDocument::kTableNone);
  } else {
    doc.setTableBorder(ReportDocument::kTableAllLines);
    doc.paragraph(curvePageTitle(ws));
    doc.setFontSize(9);
    doc.paragraph(QString());

    doc.startTable();
    doc.setTableRows(3);
    doc.setTableCols(10);
    if (L && R) {
      // Widths are set only when both L and R are numbers. With L = R = 0, W = 9000: the default
      // column width is 980, and columns 4, 3, 8, 7, 6, 2 and 10 become 700, 1100, 700, 1250, 700,
      // 650 and 1200. Each millimetre of left or right addition takes 54 from W.
      const double W = 9 * (800 - 6 * *L - 6 * *R) + 1800;
      doc.setColWidths((W + 800) / 10);
      doc.setColWidth(4, W / 10 - 200);
      doc.setColWidth(3, W / 10 + 200);
      doc.setColWidth(8, W / 10 - 200);
      doc.setColWidth(7, W / 10 + 350);
      doc.setColWidth(6, W / 10 - 200);
      doc.setColWidth(2, W / 10 - 250);
      doc.setColWidth(10, W / 10 + 300);
    }
    doc.setRowHeights(700);
    doc.setBold(false);
    doc.setFontSize(10);
    doc.setCellsAlign(ReportDocument::kAlignCentre);
    // These spans match the null entries in `cells`: columns 2–4 and 6–8 of row 1 each form one
    // cell, and row 3 is the single frame cell.
    doc.setCellColSpan(1, 2, 3);
    doc.setCellAlign(1, 2, ReportDocument::kAlignLeft);
    doc.setCellColSpan(1, 6, 3);
    doc.setCellAlign(1, 6, ReportDocument::kAlignLeft);
    doc.setCellColSpan(3, 1, 10);

    // A default-constructed QString is null, so the {} entries mark cells covered by the spans,
    // and the loop leaves them untouched.
    const QString cells[2][10] = {
        {QStringLiteral("试桩名称"), ws.testRecords[7].hdrLongText.trimmed(), {}, {}, QStringLiteral("工程地点"),
         header(ws, 51), {}, {}, QStringLiteral("试桩编号"), header(ws, 8)},
        {QStringLiteral("桩型"), header(ws, 53), QStringLiteral("桩径(mm)"), header(ws, 10), QStringLiteral("桩长(m)"),
         header(ws, 11), QStringLiteral("桩顶高程(m)"), header(ws, 55), QStringLiteral("测试日期"), testDateText(ws)},
    };
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 10; ++c)
        if (!cells[r][c].isNull()) doc.setCellText(r + 1, c + 1, cells[r][c]);
    // The frame height is 10500 less 6 per millimetre of top and bottom addition; for example, T =
    // 2 and B = 3 give 10470. When either value is not a number, the row keeps the 700 set above.
    if (T && B) doc.setRowHeight(3, 10500 - 6 * *T - 6 * *B);
    // The fit comes after all row heights are set and before endTable, with row 3 as the first
    // frame row.
    fitFramesAbove(ws, doc, 3, kSignOffTop);
    doc.endTable();
  }

  doc.setBold(false);
  doc.setFontSize(14);
  doc.setTextAlign(ReportDocument::kAlignCentre);
  // Three centred boxes, each 2000 by 1000, sit at x 1100, 4500 and 7500 on the full-size sign-off
  // line.
  if (signOffOn(ws)) {
    doc.textBox(QStringLiteral("试   验:"), 1100, kSignOffTop, 2000, 1000);
    doc.textBox(QStringLiteral("资料整理:"), 4500, kSignOffTop, 2000, 1000);
    doc.textBox(QStringLiteral("校   核:"), 7500, kSignOffTop, 2000, 1000);
  }
}

// Reduced page top: the title, then a table laid out by curveCount. One or two curves use three
// columns with one or two frame rows; three curves use eight columns with four frame cells. Other
// counts get no rows or cells set.
void printReducedCurvePageHeader(const Workspace& ws, ReportDocument& doc, int curveCount) {
  const auto [T, B, L, R] = marginAdds(ws);
  doc.setFontSize(13);
  doc.paragraph(QString());
  doc.addNamedStyle(QStringLiteral("Title"), 7);
  doc.setFontSize(18);
  doc.setBold(true);
  doc.setTextAlign(ReportDocument::kAlignCentre);

  const QString name = QStringLiteral("工程名称:") + ws.testRecords[7].hdrLongText.trimmed();
  const QString date = QStringLiteral("检测日期: ") + testDateText(ws);
  // pileTest switches only the labels between pile and plate wording; the values still come from
  // headers 8, 10 and 11.
  const QString number = (ws.pileTest ? QStringLiteral("试桩编号: ") : QStringLiteral("试点编号: ")) + header(ws, 8);
  const QString diameter = (ws.pileTest ? QStringLiteral("桩径: ") : QStringLiteral("设计荷载: ")) + header(ws, 10);
  const QString length = (ws.pileTest ? QStringLiteral("桩长: ") : QStringLiteral("压板面积: ")) + header(ws, 11);

  doc.paragraph(curvePageTitle(ws));
  doc.setFontSize(20);
  doc.paragraph(QString());
  doc.setFontSize(10.5);
  // Here omitCurveHeader only removes the borders; the title and table are still written.
  doc.setTableBorder(infoOn(ws, info::omitCurveHeader) ? ReportDocument::kTableNone : ReportDocument::kTableAllLines);

  doc.startTable();
  doc.setFontSize(10.5);
  if (curveCount == 1 || curveCount == 2) {
    doc.setTableRows(curveCount == 1 ? 3 : 4);
    doc.setTableCols(3);
    // Three columns of 3000 less 6 per millimetre of left and right addition; for example, L = R =
    // 1 gives 2988 each.
    if (L && R) doc.setColWidths(3000 - 6 * *L - 6 * *R);
    doc.setRowHeights(500);
    doc.setCellColSpan(1, 1, 2);
    doc.setCellText(1, 1, name);
    doc.setCellText(1, 3, number);
    doc.setCellText(2, 1, diameter);
    doc.setCellText(2, 2, length);
    doc.setCellText(2, 3, date);
    doc.setCellColSpan(3, 1, 3);
    if (curveCount == 1) {
      if (T && B) doc.setRowHeight(3, 10500 - 6 * *T - 6 * *B);
    } else {
      doc.setCellColSpan(4, 1, 3);
      if (T && B) {
        // The two frames share the single frame's 10500 and its margin reduction: each is 5250
        // less 3 per millimetre.
        doc.setRowHeight(3, 5250 - 3 * *T - 3 * *B);
        doc.setRowHeight(4, 5250 - 3 * *T - 3 * *B);
      }
    }
  } else if (curveCount == 3) {
    doc.setTableRows(4);
    doc.setTableCols(8);
    // With no additions, eight columns of 1125 make 9000, the same width as three columns of 3000.
    if (L && R) doc.setColWidths(1125 - 2 * *L - 2 * *R);
    doc.setRowHeights(500);
    doc.setCellColSpan(1, 1, 5);
    doc.setCellText(1, 1, name);
    doc.setCellColSpan(1, 6, 3);
    doc.setCellText(1, 6, number);
    doc.setCellColSpan(2, 1, 3);
    doc.setCellText(2, 1, diameter);
    doc.setCellColSpan(2, 4, 2);
    doc.setCellText(2, 4, length);
    doc.setCellColSpan(2, 6, 3);
    doc.setCellText(2, 6, date);
    // Rows 3 and 4 each become two 4-column frame cells side by side.
    for (int r : {3, 4})
      for (int c : {1, 5}) doc.setCellColSpan(r, c, 4);
    if (T && B) {
      doc.setRowHeight(3, 5250 - 3 * *T - 3 * *B);
      doc.setRowHeight(4, 5250 - 3 * *T - 3 * *B);
    }
  }
  // Both layouts share this fit, measured against the reduced sign-off line at 14200.
  fitFramesAbove(ws, doc, 3, kReducedSignOffTop);
  doc.endTable();

  doc.setBold(false);
  doc.setFontSize(14);
  doc.setTextAlign(ReportDocument::kAlignLeft);
  if (signOffOn(ws)) {
    // Only two sign-off boxes here, at x 2000 and 7000, left-aligned.
    doc.textBox(QStringLiteral("试   验:"), 2000, kReducedSignOffTop, 2000, 1000);
    doc.textBox(QStringLiteral("校   核:"), 7000, kReducedSignOffTop, 2000, 1000);
  }
}

}  // namespace vkt
