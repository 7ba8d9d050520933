#include "documents/excelworkbook.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/savefile.h"
#include "platform/scratchfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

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

// libxlsxwriter tells its failures on the standard error, naming the file it was given: here
// the name of the save file's descriptor (/proc/self/fd/N), which means nothing to the user.
// While the workbook is written the standard error is led into an unnamed memory file;
// print() then restores it and prints what was caught with the user's file named instead.
class LibraryMessages {
 public:
  LibraryMessages() {
    std::fflush(stderr);
    caught_ = ::memfd_create("vkt-messages", MFD_CLOEXEC);
    if (caught_ < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ < 0 || ::dup2(caught_, STDERR_FILENO) < 0) {
      if (saved_ >= 0) ::close(saved_);
      saved_ = -1;
    }
  }
  ~LibraryMessages() { print({}, {}); }
  LibraryMessages(const LibraryMessages&) = delete;
  LibraryMessages& operator=(const LibraryMessages&) = delete;

  // Restores the standard error and prints what was caught, `from` replaced by `to`.
  void print(const QByteArray& from, const QByteArray& to) {
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
      saved_ = -1;
      QByteArray text;
      char buffer[4096];
      for (off_t at = 0;;) {
        const ssize_t n = ::pread(caught_, buffer, sizeof buffer, at);
        if (n <= 0) break;
        text.append(buffer, n);
        at += n;
      }
      if (!from.isEmpty()) text.replace(from, to);
      for (qsizetype done = 0; done < text.size();) {
        const ssize_t n = ::write(STDERR_FILENO, text.constData() + done, size_t(text.size() - done));
        if (n <= 0) break;
        done += n;
      }
    }
    if (caught_ >= 0) ::close(caught_);
    caught_ = -1;
  }

 private:
  int caught_ = -1;
  int saved_ = -1;  // the standard error as it was
};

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

// True when every part of the workbook file `fileName` is whole: an XML part ends its root
// element, any other part is not empty.
bool isWholeWorkbook(const QByteArray& fileName) {
  int zipError = 0;
  zip_t* za = zip_open(fileName.constData(), ZIP_RDONLY, &zipError);
  if (!za) return false;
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
  zip_discard(za);
  return whole && entries > 0;
}

}  // namespace

bool ExcelWorkbook::save(const QString& path, QString* error) const {
  // The library's own temporary files go into a scratch folder of the program's, which the
  // next start removes when a kill left it.
  ScratchFolder scratch(QStringLiteral("vkt-workbook"));
  if (!scratch.isValid()) {
    if (error) *error = scratch.errorString();
    return false;
  }
  const QByteArray tmpdir = QFile::encodeName(scratch.path());
  // libxlsxwriter writes the file by name: the name of the save file's unnamed temporary
  // file, so that a kill leaves nothing behind.
  bool created = false;
  bool partsCut = false;
  QString cause;
  const bool saved = writeFileThrough(
      path,
      [&](const QString& name) {
        const QByteArray fileName = QFile::encodeName(name);
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE;
        options.tmpdir = const_cast<char*>(tmpdir.constData());
        LibraryMessages messages;
        lxw_workbook* wb = workbook_new_opt(fileName.constData(), &options);
        created = wb != nullptr;
        bool ok = created && writeSheets(wb, sheets_, active_);
        // The library does not see its temporary files fail (a full disk): it then zips
        // empty or cut parts and reports success. Every part must read back whole.
        const int failure = errno;
        partsCut = ok && !isWholeWorkbook(fileName);
        ok = ok && !partsCut;
        messages.print(fileName, QFile::encodeName(path));
        errno = failure;  // the cause of a failure, for the caller
        return ok;
      },
      FileAccess::Default, &cause);
  if (!saved && error) {
    *error = (created ? QStringLiteral("写文件失败 %1") : QStringLiteral("无法创建文件 %1")).arg(path);
    if (!cause.isEmpty()) *error += QStringLiteral(": ") + cause;
    // The parts were cut where the library keeps its temporary files.
    if (partsCut) *error += QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(scratch.path()));
  }
  return saved;
}

}  // namespace vkt
