#pragma once
// A report document of one table of one row: the given cell texts and column widths (twips)
// in 宋体 at `points`, every line drawn. The Word documents' tests read how it is written.
#include <QStringList>

#include <vector>

#include "documents/reportdocument.h"

namespace vkt {

inline ReportDocument oneRowTable(const QStringList& texts, const std::vector<double>& widths, double points = 10) {
  ReportDocument doc;
  doc.startDoc();
  doc.setFontName(QStringLiteral("宋体"));
  doc.setFontSize(points);
  doc.setTableBorder(ReportDocument::kTableAllLines);
  doc.startTable();
  doc.setTableRows(1);
  doc.setTableCols(int(texts.size()));
  for (int c = 0; c < int(texts.size()); ++c) {
    doc.setColWidth(c + 1, widths[size_t(c)]);
    doc.setCellText(1, c + 1, texts[c]);
  }
  doc.endTable();
  doc.endDoc();
  return doc;
}

}  // namespace vkt
