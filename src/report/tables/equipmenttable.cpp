// The equipment table of the Word copy.
#include "platform/vbconv.h"
#include "workspace/infotable.h"
#include "report/reportparts.h"
#include "report/tables/reporttables.h"

namespace vkt {

void printEquipmentTable(const Workspace& ws, ReportDocument& vp) {
  const auto& t = ws.testRecords;
  printTableTitle(vp, reportTitle(ws) + QStringLiteral("设备信息表"));
  vp.setTableBorder(ReportDocument::kTableAllLines);
  vp.setFontSize(12);
  // A margin addition that is not a number ends the part here.
  const auto lr = sideMarginAdditions(ws);
  if (!lr) return;
  vp.startTable();
  vp.setTableCols(4);
  vp.setTableRows(9);
  vp.setColWidths(2250 - 5 * lr->first - 5 * lr->second);
  vp.setRowHeights(500);
  vp.setCellsAlign(ReportDocument::kAlignCentre);
  for (int r : {1, 4})
    for (int c : {1, 3}) vp.setCellColSpan(r, c, 2);

  // The sensor type is read as "0" when it is not a number; the record is not changed.
  const QString typeText = t[12].hdrLongText.trimmed();
  const bool oilSensor = isNumeric(typeText) && parseNumber(typeText).value_or(0) == 1;

  vp.setFontSize(10.5);
  const struct {
    int row, col;
    const char* text;
  } headings[] = {{1, 1, "仪器信息"}, {1, 3, "位移信息"}, {4, 1, "千斤顶信息"}, {4, 3, "传感器信息"}};
  for (const auto& h : headings) {
    vp.setCellText(h.row, h.col, QString::fromUtf8(h.text));
    vp.setCellBold(h.row, h.col, true);
  }
  vp.setBold(false);
  // Identity cells: only the instrument number has a header row of its own (48); the rows
  // the other five would read hold reading intervals and project items, so they stay empty.
  const struct {
    int row, col;
    QString text;
  } cells[] = {
      {2, 1, QStringLiteral("仪器编号")},      {2, 2, t[48].hdrText.trimmed()},
      {2, 3, QStringLiteral("位移编号")},      {2, 4, QString()},
      {3, 1, QStringLiteral("仪器型号")},      {3, 2, QString()},
      {3, 3, QStringLiteral("位移型号")},      {3, 4, QString()},
      {5, 1, QStringLiteral("千斤顶编号")},    {5, 2, t[12].hdrText.trimmed()},
      {5, 3, QStringLiteral("传感器编号")},    {5, 4, t[9].hdrLongText.trimmed()},
      {6, 1, QStringLiteral("千斤顶型号")},    {6, 2, QString()},
      {6, 3, QStringLiteral("传感器型号")},    {6, 4, QString()},
      {7, 1, QStringLiteral("额定油压(MPa)")}, {7, 2, t[14].hdrText.trimmed()},
      {7, 3, oilSensor ? QStringLiteral("传感器量程(MPa)") : QStringLiteral("传感器量程(kN)")},
      {7, 4, t[10].hdrLongText.trimmed()},
      {8, 1, QStringLiteral("额定出力(kN)")},  {8, 2, t[15].hdrText.trimmed()},
      {8, 3, oilSensor ? QStringLiteral("传感器灵敏度(mv/V)") : QStringLiteral("传感器系数 ")},
      {8, 4, t[11].hdrLongText.trimmed()},
      {9, 1, QStringLiteral("千斤顶并联台数")}, {9, 2, t[6].hdrText.trimmed()},
      {9, 3, QStringLiteral("传感器类型")},
      {9, 4, oilSensor ? QStringLiteral("油压传感器") : QStringLiteral("测力传感器")},
  };
  for (const auto& c : cells) vp.setCellText(c.row, c.col, c.text);
  vp.endTable();

  vp.setFontSize(14);
  vp.setTextAlign(ReportDocument::kAlignCentre);
  // A sign-off character that is not a digit ends the part here.
  const QChar flag = signOffChar(ws, kSignOffEquipment);
  if (!flag.isDigit() || flag.unicode() > 0x7f) return;
  const bool labelled = flag == QLatin1Char('1');
  printSignOffBoxes(vp, {{labelled ? kSignTester : QString(), 2000}, {labelled ? kSignChecker : QString(), 7000}},
                    14200);
  vp.textBox(QString(), 7000, 15000, 2000, 1000);
}

}  // namespace vkt
