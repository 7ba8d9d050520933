#include "documents/excelworkbook.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QFile>
#include <QFileInfo>

#include "platform/savefile.h"
#include "platform/scratchfolder.h"

#include <algorithm>
#include <cerrno>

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

// What a failed library call left: its return code and the system's error (errno) right
// after it.
struct LibraryFailure {
  lxw_error code = LXW_NO_ERROR;
  int systemError = 0;
};

// Writes the sheets into a new workbook and closes it (the file is written then); the
// first call that failed, or LXW_NO_ERROR. An invalid `created` leaves the library to
// write the time of writing as the creation time.
LibraryFailure writeSheets(lxw_workbook* wb, const std::vector<ExcelSheet>& sheets, int active,
                           const QDateTime& created) {
  LibraryFailure failure;
  auto check = [&](lxw_error code) {
    if (code != LXW_NO_ERROR && failure.code == LXW_NO_ERROR) failure = {code, errno};
    return failure.code == LXW_NO_ERROR;
  };
  if (created.isValid()) {
    lxw_doc_properties properties{};
    // 0 is the library's "now".
    properties.created = std::max<time_t>(1, time_t(created.toSecsSinceEpoch()));
    check(workbook_set_properties(wb, &properties));
  }
  lxw_format* text = workbook_add_format(wb);
  format_set_num_format(text, "@");
  format_set_align(text, LXW_ALIGN_CENTER);

  for (size_t i = 0; i < sheets.size() && failure.code == LXW_NO_ERROR; ++i) {
    const ExcelSheet& s = sheets[i];
    const QByteArray name = s.name.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.isEmpty() ? nullptr : name.constData());
    if (!ws) {
      check(LXW_ERROR_PARAMETER_VALIDATION);
      break;
    }
    for (const auto& [col, width] : s.columnWidths) {
      if (!check(worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr))) break;
    }
    for (const auto& [row, height] : s.rowHeights) {
      if (!check(worksheet_set_row(ws, lxw_row_t(row - 1), height, nullptr))) break;
    }
    for (const auto& [pos, cell] : s.cells) {
      const QByteArray utf8 = cell.text.toUtf8();
      if (!check(worksheet_write_string(ws, lxw_row_t(pos.first - 1), lxw_col_t(pos.second - 1), utf8.constData(),
                                        cell.data ? text : nullptr)))
        break;
    }
    if (int(i) == active) worksheet_activate(ws);
  }
  // Closing writes the file (and frees the workbook) whatever failed before.
  errno = 0;
  check(workbook_close(wb));
  return failure;
}

// True when the library's call failed on one of its files: the workbook or its temporary
// files, all in the scratch folder.
bool failedOnAFile(lxw_error code) {
  switch (code) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return true;
    default:
      return false;
  }
}

// The cause of a failed library call: the system's words for it where the call failed on a
// file ("No space left on device"), else the library's; a failure on a file is told as the
// scratch folder's.
QString causeOf(const LibraryFailure& failure, const ScratchFolder& scratch) {
  if (!failedOnAFile(failure.code)) return QString::fromUtf8(lxw_strerror(failure.code));
  return scratch.failure(failure.systemError != 0 ? qt_error_string(failure.systemError)
                                                  : QString::fromUtf8(lxw_strerror(failure.code)));
}

// True when an XML part's text ends its root element: a part that a failed write of the
// library's temporary files left empty or cut short does not. `head` is the part's start,
// `tail` its last bytes, `whole` true when `head` holds the whole part.
bool endsItsRoot(const QByteArray& head, QByteArray tail, bool whole) {
  qsizetype at = 0;
  while ((at = head.indexOf('<', at)) >= 0 && at + 1 < head.size() && (head[at + 1] == '?' || head[at + 1] == '!')) ++at;
  if (at < 0) return false;
  qsizetype end = at + 1;
  while (end < head.size() && !QByteArrayView(" \t\r\n/>").contains(head[end])) ++end;
  const QByteArray root = head.mid(at + 1, end - at - 1);
  if (root.isEmpty()) return false;
  tail = tail.trimmed();
  // A root without content closes itself (<sst count='0'/>): then it is the part's only tag.
  const bool selfClosing = whole && tail.endsWith("/>") && head.indexOf('<', at + 1) < 0;
  return tail.endsWith("</" + root + ">") || selfClosing;
}

// True when every part of the workbook `bytes` is whole: an XML part ends its root
// element, any other part is not empty.
bool isWholeWorkbook(const QByteArray& bytes) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zipError);
  zip_t* za = source ? zip_open_from_source(source, ZIP_RDONLY, &zipError) : nullptr;
  zip_error_fini(&zipError);
  if (!za) {
    if (source) zip_source_free(source);
    return false;
  }
  bool whole = true;
  const zip_int64_t entries = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < entries && whole; ++i) {
    const QByteArray name(zip_get_name(za, zip_uint64_t(i), 0));
    zip_file_t* part = zip_fopen_index(za, zip_uint64_t(i), 0);
    if (!part) {
      whole = false;
      break;
    }
    // Only the start and the last bytes are kept: the root element's name and its end.
    constexpr qsizetype kKeep = 512;
    QByteArray head, tail;
    qsizetype size = 0;
    char buffer[65536];
    for (zip_int64_t n; (n = zip_fread(part, buffer, sizeof buffer)) > 0;) {
      size += qsizetype(n);
      if (head.size() < kKeep) head.append(buffer, std::min<qsizetype>(qsizetype(n), kKeep - head.size()));
      tail.append(buffer, qsizetype(n));
      if (tail.size() > kKeep) tail.remove(0, tail.size() - kKeep);
    }
    zip_fclose(part);
    const bool xml = name.endsWith(".xml") || name.endsWith(".rels");
    whole = xml ? endsItsRoot(head, tail, size <= kKeep) : size > 0;
  }
  zip_discard(za);  // frees the source too
  return whole && entries > 0;
}

// The library writes the workbook by name, into the file `name` of `scratch`, its
// temporary files beside; the finished file's bytes, or false with the cause (one met in
// the scratch folder told as that folder's).
bool writeWorkbookFile(const ScratchFolder& scratch, const QString& name, const std::vector<ExcelSheet>& sheets,
                       int active, const QDateTime& created, QByteArray* bytes, QString* cause) {
  const QByteArray fileName = QFile::encodeName(scratch.filePath(name));
  const QByteArray tmpdir = QFile::encodeName(scratch.path());
  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  options.tmpdir = const_cast<char*>(tmpdir.constData());
  errno = 0;
  lxw_workbook* wb = workbook_new_opt(fileName.constData(), &options);
  if (!wb) {
    *cause = causeOf({LXW_ERROR_MEMORY_MALLOC_FAILED, errno}, scratch);
    return false;
  }
  if (const LibraryFailure failure = writeSheets(wb, sheets, active, created); failure.code != LXW_NO_ERROR) {
    *cause = causeOf(failure, scratch);
    return false;
  }
  // The library does not see its temporary files fail (a full disk): it then zips empty
  // or cut parts and reports success. Every part must read back whole.
  const int partsError = errno;
  QFile file(QFile::decodeName(fileName));
  if (!file.open(QIODevice::ReadOnly)) {
    *cause = scratch.failure(file.errorString());
    return false;
  }
  *bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    *cause = scratch.failure(file.errorString());
    return false;
  }
  if (!isWholeWorkbook(*bytes)) {
    *cause = scratch.failure(partsError != 0 ? qt_error_string(partsError)
                                             : QStringLiteral("the workbook's parts were cut short"));
    return false;
  }
  return true;
}

}  // namespace

bool ExcelWorkbook::save(const QString& path, QString* error) const {
  // The library writes the workbook by name into a scratch folder of the program's, where
  // its own temporary files go too (the next start removes one that a kill left); the
  // finished file, read back whole, is then written in place as every document is. The
  // library's failures come from its return codes and errno: nothing of the process
  // (its standard error) is redirected, so two saves at once and other threads' messages
  // are not disturbed. A failure in the scratch folder names it after the user's file, so
  // that the user frees room on the right disk.
  QString cause;
  QByteArray bytes;
  bool ok = false;
  {
    ScratchFolder scratch(QStringLiteral("vkt-workbook"));
    if (!scratch.isValid()) {
      cause = scratch.failure();
    } else {
      QString name = QFileInfo(path).fileName();
      if (name.isEmpty()) name = QStringLiteral("workbook.xlsx");
      ok = writeWorkbookFile(scratch, name, sheets_, active_, created_, &bytes, &cause);
    }
  }
  ok = ok && writeWholeFile(path, bytes, FileAccess::Default, &cause);
  if (!ok && error) *error = writeFailedMessage(path, cause);
  return ok;
}

}  // namespace vkt
