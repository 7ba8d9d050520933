#pragma once
// A test in memory for the report tables: a load-settlement list and reading rows built
// row by row, header rows, and the print settings the tables read.
#include <QStringList>

#include <memory>

#include "documents/reportdocument.h"
#include "workspace/infotable.h"
#include "records/recordfile.h"
#include "workspace/workspace.h"

namespace vkt {

struct ReportFixture {
  std::unique_ptr<Workspace> wsPtr = std::make_unique<Workspace>();
  Workspace& ws = *wsPtr;

  ReportFixture() {
    resetRecordTable(ws.testRecords);
    ws.dataFilePath = QStringLiteral("/tmp/test.zph");
    ws.fileKind = 2;
    applyPrintDefaults(ws);
    ws.testRecords[13].hdrText = QStringLiteral("自平衡试验");
    endList();
  }

  // One row of the load-settlement list: load, minutes text, downward displacement (also
  // the listed settlement), upward and pile-top displacement.
  void listRow(float load, const char* minutes, float down, float up = 0, float top = 0) {
    DataRecord& r = ws.testRecords[ws.loadSettlementRowCount];
    r.lsLoad = load;
    r.lsMinutes = minutes;
    r.settlement = down;
    r.downDisp = down;
    r.upDisp = up;
    r.topDisp = top;
    ++ws.loadSettlementRowCount;
    endList();
  }
  void endList() { ws.testRecords[ws.loadSettlementRowCount].lsMinutes = kLsListEnd; }

  // One row of the reading list (time "--:--" for a step header).
  void reading(const char* time, float load, std::initializer_list<float> gauges = {}) {
    DataRecord& r = ws.testRecords[ws.readingCount];
    r.readTime = time;
    r.load = load;
    int g = 0;
    for (float v : gauges) {
      if (g < 8) r.gauge[size_t(g)] = v;
      else if (g == 8) r.downDisp = v;
      else if (g == 9) r.upDisp = v;
      else if (g == 10) r.topDisp = v;
      else r.gauge12 = v;
      ++g;
    }
    ws.testRecords[++ws.readingCount].readTime = kListEnd;
  }

  // Texts of the cells of table `t` of a document in row order: "row,col:text".
  static QStringList cells(const ReportDocument& doc, int table) {
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
      for (const PageItem& it : doc.page(p).items)
        if (it.kind == PageItem::Cell && it.table == table)
          out << QStringLiteral("%1,%2:%3").arg(it.row).arg(it.col).arg(it.text);
    return out;
  }
  static const PageItem* cell(const ReportDocument& doc, int table, int row, int col) {
    for (int p = 0; p < doc.pageCount(); ++p)
      for (const PageItem& it : doc.page(p).items)
        if (it.kind == PageItem::Cell && it.table == table && it.row == row && it.col == col) return &it;
    return nullptr;
  }
  static QStringList boxes(const ReportDocument& doc) {
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
      for (const PageItem& it : doc.page(p).items)
        if (it.kind == PageItem::TextBox)
          out << QStringLiteral("%1@%2,%3").arg(it.text).arg(it.rect.left()).arg(it.rect.top());
    return out;
  }
};

}  // namespace vkt
