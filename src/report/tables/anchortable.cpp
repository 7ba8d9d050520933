// The anchor-pile uplift table.
#include <algorithm>

#include "platform/vbconv.h"
#include "workspace/infotable.h"
#include "report/rowrules.h"
#include "report/reportparts.h"
#include "report/tables/reporttables.h"

namespace vkt {

RecordRows buildAnchorRows(Workspace& ws) {
  // Without a current data file, a default RecordRows comes back and no row is read.
  if (ws.dataFilePath.isEmpty()) return RecordRows();
  const int n = readingListRows(ws);
  // Column 0 holds the load, column 1 the time and columns 2 to 9 gauges 5# to 12#; column 10 is
  // never set here.
  RecordRows rows(11);
  // Gauges 5# to 12#: the field of the reading row and the header row of its in-use flag.
  const auto value = [](const DataRecord& r, int g) {
    // Cases 0 to 3 fall to the default and read gauge[4 + g], so g = 2 reads gauge[6], gauge 7#.
    switch (g) {
      case 4: return r.downDisp;   // 9#
      case 5: return r.upDisp;     // 10#
      case 6: return r.topDisp;    // 11#
      case 7: return r.gauge12;    // 12#
      default: return r.gauge[size_t(4 + g)];  // 5# to 8#
    }
  };
  for (int r = 0; r < n; ++r) {
    rows.holdRow(r);
    const DataRecord& rec = ws.testRecords[r];
    rows.set(0, r, loadCell(ws, rec.load));
    // A step header row gets its header text and "--" in every gauge column, without consulting
    // the flags.
    if (rec.readTime.is(kStepHeader)) {
      rows.set(1, r, kStepHeaderText);
      for (int g = 0; g < 8; ++g) rows.set(2 + g, r, kNotShown);
      continue;
    }
    rows.set(1, r, rec.readTime.str());
    for (int g = 0; g < 8; ++g) {
      // The flags for gauges 5# to 12# come from the values of header rows 21 to 28.
      const bool shown = gaugeFlagShows(ws.testRecords[21 + g].hdrValue.trimmed());
      rows.set(2 + g, r, shown ? format00(value(rec, g)) : kNotShown);
    }
  }
  return rows;
}

void printAnchorTable(const Workspace& ws, ReportDocument& vp, int first, int count, const RecordRows& rows) {
  printTitleAndProjectLine(ws, vp, QStringLiteral("锚 桩 上 拔 数 据 记 录 表"));

  // A negative count leaves only the two heading rows.
  count = std::max(0, count);
  startListTable(ws, vp, 12, count + 2, 750, 1.7);
  vp.setCellText(1, 1, QStringLiteral("序 号"));
  vp.setCellText(1, 2, QStringLiteral("荷 载 (") + loadUnit(ws) + QStringLiteral(")"));
  vp.setCellText(1, 3, QStringLiteral("读 数 时 间"));
  vp.setCellText(1, 4, QStringLiteral("上  拔  量 (mm)"));
  vp.setCellText(1, 12, QStringLiteral("备 注"));
  for (int c : {1, 2, 3, 12}) vp.setCellRowSpan(1, c, 2);
  vp.setCellColSpan(1, 4, 8);
  for (int g = 0; g < 8; ++g) vp.setCellText(2, 4 + g, QStringLiteral("表 %1").arg(5 + g));
  for (int i = 1; i <= count; ++i) {
    vp.setCellText(i + 2, 1, QString::number(first + i));
    // Table row i + 2 shows record row first + i - 1, so with first 30 and i = 1 it shows record
    // 30 numbered 31; the remark column stays empty.
    for (int c = 0; c < 10; ++c) vp.setCellText(i + 2, c + 2, rows.cell(c, first + i - 1));
  }
  vp.endTable();

  vp.setFontSize(14);
  if (signOffSet(ws, kSignOffAnchorTable, true))
    printSignOffBoxes(vp, {{kSignTester, 2000}, {kSignChecker, 7000}}, 14200);
}

}  // namespace vkt
