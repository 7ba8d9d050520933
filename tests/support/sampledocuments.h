#pragma once
// Documents of some size for the tests of writing them: a Word document with a table of
// 400 rows and a workbook of 2000 rows, both well beyond a few kilobytes.
#include "documents/excelworkbook.h"
#include "documents/worddocument.h"

namespace vkt {

inline WordDocument sampleWordDocument() {
  WordDocument doc;
  doc.typeText(QStringLiteral("单桩竖向抗压静载试验"));
  doc.typeParagraph();
  const int t = doc.addTable(400, 6);
  for (int r = 1; r <= 400; ++r)
    for (int c = 1; c <= 6; ++c) doc.setCellText(t, r, c, QString::number(r * 7.25 + c, 'f', 2));
  return doc;
}

inline ExcelWorkbook sampleWorkbook() {
  ExcelWorkbook wb;
  const int s = wb.addSheet(QStringLiteral("数据"));
  for (int r = 1; r <= 2000; ++r)
    for (int c = 1; c <= 8; ++c) wb.setData(s, r, c, QString::number(r * 0.01 + c, 'f', 2));
  return wb;
}

}  // namespace vkt
