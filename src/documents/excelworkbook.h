#pragma once
// A small Excel workbook (.xlsx) writer on libxlsxwriter, for the program's workbook export.
// Sheets are added at the end, cells addressed by row and column from 1. Every cell is
// written as a string (never a number or a formula); data cells get the text format "@"
// and are centred; autoFit() fits the column widths to the texts written so far.
//
//   ExcelWorkbook wb;
//   int s = wb.addSheet("数据汇总表");
//   wb.setHeader(s, 1, 1, "荷载(KN)");
//   wb.autoFit(s);
//   wb.setData(s, 2, 1, "1200");
//   wb.save(path, &error);
#include <QDateTime>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace vkt {

struct ExcelCell {
  QString text;
  bool data = false;  // "@" format and centred
};

struct ExcelSheet {
  QString name;
  std::map<std::pair<int, int>, ExcelCell> cells;  // (row, col) from 1
  std::map<int, double> columnWidths;              // col -> width in characters
  std::map<int, double> rowHeights;                // row -> height in points
};

class ExcelWorkbook {
 public:
  // Appends a sheet; returns its index (from 0). Names are cut to Excel's 31 characters.
  int addSheet(const QString& name);
  int sheetCount() const { return int(sheets_.size()); }
  // Index of the sheet with this name, -1 when none.
  int sheetIndex(const QString& name) const;
  void setHeader(int sheet, int row, int col, const QString& text);
  void setData(int sheet, int row, int col, const QString& text);
  void setRowHeight(int sheet, int row, double points);
  // Fits every used column of the sheet to the widest text it holds now.
  void autoFit(int sheet);
  // The sheet shown when the workbook is opened.
  void setActiveSheet(int sheet) { active_ = sheet; }
  int activeSheet() const { return active_; }
  // The creation time written into the workbook's properties; without one (an invalid
  // time, the default) the time of writing. Two writes of a workbook with a fixed creation
  // time give the same bytes.
  void setCreated(const QDateTime& when) { created_ = when; }

  const ExcelSheet& sheet(int index) const { return sheets_.at(size_t(index)); }

  // Writes the workbook through a temporary file (synced, leaving nothing behind when the
  // program is killed) and a rename; false with a message naming the file and the cause
  // when any part of it fails (the old file, if any, is then left as it was). The
  // library's own temporary files go into a scratch folder of the program's.
  bool save(const QString& path, QString* error) const;

 private:
  ExcelSheet* at(int sheet);
  std::vector<ExcelSheet> sheets_;
  int active_ = 0;
  QDateTime created_;
};

// Column width (in Excel's character units) that shows `text` whole: CJK and other wide
// characters count twice.
double excelTextWidth(const QString& text);

}  // namespace vkt
