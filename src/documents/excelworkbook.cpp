#include "documents/excelworkbook.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/savefile.h"

#include <algorithm>
#include <cstdio>

namespace vkt {

int ExcelWorkbook::addSheet(const QString& name) {
  ExcelSheet s;
  s.name = name.left(31);
  sheets_.push_back(std::move(s));
  return int(sheets_.size()) - 1;
}

int ExcelWorkbook::sheetIndex(const QString& name) const {
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i].name == name) return int(i);
  }
  return -1;
}

ExcelSheet* ExcelWorkbook::at(int sheet) {
  if (sheet < 0 || sheet >= int(sheets_.size())) return nullptr;
  return &sheets_[size_t(sheet)];
}

void ExcelWorkbook::setHeader(int sheet, int row, int col, const QString& text) {
  if (ExcelSheet* s = at(sheet); s && row >= 1 && col >= 1) s->cells[{row, col}] = {text, false};
}

void ExcelWorkbook::setData(int sheet, int row, int col, const QString& text) {
  if (ExcelSheet* s = at(sheet); s && row >= 1 && col >= 1) s->cells[{row, col}] = {text, true};
}

void ExcelWorkbook::setRowHeight(int sheet, int row, double points) {
  if (ExcelSheet* s = at(sheet); s && row >= 1 && points > 0) s->rowHeights[row] = points;
}

double excelTextWidth(const QString& text) {
  double units = 0;
  for (QChar c : text) units += c.unicode() < 0x1100 ? 1.0 : 2.0;
  // A little room for the cell's padding, never narrower than Excel's default column.
  return std::max(8.43, units + 1.0);
}

void ExcelWorkbook::autoFit(int sheet) {
  ExcelSheet* s = at(sheet);
  if (!s) return;
  std::map<int, double> widths;
  for (const auto& [pos, cell] : s->cells) {
    double& w = widths[pos.second];
    w = std::max(w, excelTextWidth(cell.text));
  }
  s->columnWidths = std::move(widths);
}

namespace {

// Writes the sheets into a new workbook and closes it (the file is written then); false
// when any part failed.
bool writeSheets(lxw_workbook* wb, const std::vector<ExcelSheet>& sheets, int active) {
  lxw_format* text = workbook_add_format(wb);
  format_set_num_format(text, "@");
  format_set_align(text, LXW_ALIGN_CENTER);

  bool ok = true;
  for (size_t i = 0; i < sheets.size() && ok; ++i) {
    const ExcelSheet& s = sheets[i];
    const QByteArray name = s.name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.isEmpty() ? nullptr : name.constData());
    if (!ws) {
      ok = false;
      break;
    }
    for (const auto& [col, width] : s.columnWidths) {
      ok = ok && worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr) ==
                     LXW_NO_ERROR;
    }
    for (const auto& [row, height] : s.rowHeights) {
      ok = ok && worksheet_set_row(ws, lxw_row_t(row - 1), height, nullptr) == LXW_NO_ERROR;
    }
    for (const auto& [pos, cell] : s.cells) {
      const QByteArray utf8 = cell.text.toUtf8();
      ok = ok && worksheet_write_string(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1),
                                        utf8.constData(), cell.data ? text : nullptr) == LXW_NO_ERROR;
    }
    if (int(i) == active) worksheet_activate(ws);
  }
  const lxw_error closed = workbook_close(wb);
  return ok && closed == LXW_NO_ERROR;
}

}  // namespace

bool ExcelWorkbook::save(const QString& path, QString* error) const {
  // libxlsxwriter writes the file by name: the name of the save file's unnamed temporary
  // file, so that a kill leaves nothing behind.
  bool created = false;
  const bool saved = writeFileThrough(path, [&](const QString& scratch) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(scratch).constData(), &options);
    created = wb != nullptr;
    return created && writeSheets(wb, sheets_, active_);
  });
  if (!saved && error)
    *error = (created ? QStringLiteral("写文件失败 %1") : QStringLiteral("无法创建文件 %1")).arg(path);
  return saved;
}

}  // namespace vkt
