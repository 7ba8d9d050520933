// The RTF export of a ReportDocument (the Word copy): page size and margins, header and
// footer groups, paragraphs, tables with spans and borders, text boxes and pictures as
// positioned frames. Every character outside ASCII is written as a \uN? escape.
#include <QBuffer>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "documents/numberroom.h"
#include "documents/reportdocument.h"
#include "platform/savefile.h"
#include "platform/sidetask.h"

namespace vkt {

namespace {

void appendNumber(QByteArray& out, qint64 v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, qsizetype(r.ptr - buf));
}

// A character outside ASCII as a signed 16-bit \uN? escape.
void appendUnicodeEscape(QByteArray& out, char16_t u) {
  out += "\\u";
  appendNumber(out, int16_t(u));
  out += '?';
}

// Text for the body: "\", "{" and "}" escaped, line breaks as \line, the rest of the
// characters outside ASCII as signed 16-bit \uN? escapes.
void appendText(QByteArray& out, const QString& text) {
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += char(u);
    } else if (u == u'\n') {
      out += "\\line ";
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u >= 0x20 && u < 0x80) {
      out += char(u);
    } else if (u >= 0x80) {
      appendUnicodeEscape(out, u);
    }
  }
}

// An RTF text handed over whole (a header or footer group): its ASCII stays as it is,
// characters outside ASCII become \uN? escapes.
void appendRtfSource(QByteArray& out, const QString& rtf) {
  for (QChar ch : rtf) {
    const char16_t u = ch.unicode();
    if (u < 0x80) out += char(u);
    else appendUnicodeEscape(out, u);
  }
}

QByteArray num(double v) { return QByteArray::number(wholeNumber(v)); }
void appendNum(QByteArray& out, double v) { appendNumber(out, wholeNumber(v)); }

const char* alignWord(int code) {
  switch (code) {
    case ReportDocument::kAlignCentre: return "\\qc";
    case ReportDocument::kAlignRight: return "\\qr";
    default: return "\\ql";
  }
}

struct FontTable {
  std::map<QString, int> ids;
  int id(const QString& name) {
    auto it = ids.find(name);
    if (it != ids.end()) return it->second;
    const int n = int(ids.size());
    ids.emplace(name, n);
    return n;
  }
};

// The face the PDF draws the missing faces with: the font table names it beside them
// (\falt) for the word processor that opens the copy.
constexpr char kLinuxAlternative[] = "WenQuanYi Micro Hei";

constexpr int kAlignCentre = ReportDocument::kAlignCentre;
constexpr int kAlignRight = ReportDocument::kAlignRight;
constexpr int kTableNone = ReportDocument::kTableNone;

constexpr double kCellGap = 60;  // twips between a cell's border and its text, each side
constexpr double kLineWidth = 10;  // a table line's width, twips
constexpr char kLine[] = "\\clbrdrt\\brdrs\\brdrw10";  // a cell's line above
// An empty paragraph one point tall (a page break, the end of the document): its line set
// to exactly a point, its font at the least size any text has.
constexpr char kPointLine[] = "\\fs12\\sl-20\\slmult0";
constexpr double kLineAfterLongTable = 150;  // a text line's space above it after a long table
constexpr double kLeastSpaceAbove = 60;      // what a line keeps of its space above when it gives it up

// Column widths that give every number of the table its room on one line where a word
// processor draws it in a wider face than 宋体 (and the room each column's numbers need).
void giveNumbersRoom(const ReportTable& t, std::vector<double>& w, double gap) {
  std::vector<NumberRoomCell> cells;
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.cols; ++c) {
      const ReportCell& cell = t.cell(r, c);
      if (cell.covered || cell.colSpan != 1 || cell.text.isEmpty()) continue;
      cells.push_back({c - 1, cell.text, cell.fontSize > 0 ? cell.fontSize : t.font.size});
    }
  giveNumbersRoom(cells, w, gap);
}

void appendCharFormat(QByteArray& out, FontTable& fonts, const ReportFont& f) {
  out += "\\f";
  appendNumber(out, fonts.id(f.name));
  out += "\\fs";
  appendNum(out, f.size * 2);
  if (f.bold) out += "\\b";
  if (f.italic) out += "\\i";
  if (f.underline) out += "\\ul";
  out += ' ';
}

QByteArray pictureGroup(const ReportPicture& pic, const QSizeF& size) {
  const QImage img = pic.raster();
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                   QByteArray::number(img.height()) + "\\picwgoal" + num(size.width()) + "\\pichgoal" +
                   num(size.height()) + "\n";
  const QByteArray hex = png.toHex();
  for (qsizetype i = 0; i < hex.size(); i += 128) {
    out += hex.mid(i, 128);
    out += '\n';
  }
  out += '}';
  return out;
}

// A header or footer text of the document in three parts at tab stops; "%d" becomes the
// page-number field.
QByteArray ownHeaderFooter(const char* word, const QString& text, FontTable& fonts, const ReportFont& font,
                           double width) {
  QByteArray out = QByteArray("{\\") + word + "\\pard\\plain\\tqc\\tx" + num(width / 2) + "\\tqr\\tx" + num(width);
  appendCharFormat(out, fonts, font);
  QStringList parts = text.split(QLatin1Char('|'));
  while (parts.size() < 3) parts.append(QString());
  for (int i = 0; i < 3; ++i) {
    if (i > 0) out += "\\tab ";
    const QStringList pieces = parts[i].split(QStringLiteral("%d"));
    for (int k = 0; k < pieces.size(); ++k) {
      if (k > 0) out += "{\\field{\\*\\fldinst PAGE}}";
      appendText(out, pieces[k]);
    }
  }
  out += "\\par}\n";
  return out;
}

// A table with pictures in its cells (a curve page's title table) is laid out again by the
// word processor, whose fonts may set its text rows taller than this document does; with
// the rows pushed down, the table and the line under it (the sign-off line) no longer fit
// its page. Where the table comes closer to the boxes below it (or to the bottom margin)
// than kWordReserve, or than its text rows may grow (`growth`, by table) and the sign-off's
// least space above, its picture rows give up the difference and their pictures shrink to
// the room left. A picture
// wider than its cell's text area (`cellRoom`, from its block; wide side margins) shrinks to
// it too: the word processor would cut it off at the cell's edge.
constexpr double kWordReserve = 400;
constexpr double kCellPicturePadding = 120;  // a picture row's height above its picture

struct CellPictureFit {
  std::map<std::pair<int, int>, double> rowHeight;  // (table, row from 1)
  std::unordered_map<const FlowBlock*, QSizeF> pictureSize;
};

CellPictureFit fitCellPictures(const std::vector<FlowBlock>& blocks, const std::vector<ReportTable>& tables,
                               double pageBottom, const std::function<double(int)>& growth,
                               const std::function<double(const FlowBlock&)>& cellRoom) {
  CellPictureFit fit;
  std::map<int, std::map<int, std::vector<const FlowBlock*>>> pictures;  // table -> row -> pictures
  for (const FlowBlock& b : blocks)
    if (b.kind == FlowBlock::Picture && b.picture && b.cellTable >= 0 && b.cellTable < int(tables.size()))
      pictures[b.cellTable][b.cellRow].push_back(&b);
  for (const auto& [index, rows] : pictures) {
    const ReportTable& t = tables[size_t(index)];
    const size_t n = size_t(std::max(0, t.rows));
    double excess = 0;  // what the picture rows give up
    double pictureRows = 0;
    if (n > 0 && t.rowPage.size() >= n && t.rowTop.size() >= n && t.rowHeight.size() >= n &&
        t.rowPage[n - 1] == t.rowPage.front()) {  // a table over several pages is left as it is
      const int page = t.rowPage.front();
      const double pictureTop = t.rowTop[size_t(rows.begin()->first - 1)];
      double limit = pageBottom;
      for (const FlowBlock& b : blocks)
        if (b.kind == FlowBlock::TextBox && b.page == page && b.rect.top() > pictureTop)
          limit = std::min(limit, b.rect.top());
      const double reserve = std::max(kWordReserve, growth(index) + kLeastSpaceAbove);
      excess = t.rowTop[n - 1] + t.rowHeight[n - 1] + reserve - limit;
      for (const auto& [row, list] : rows) pictureRows += t.rowHeight[size_t(row - 1)];
    }
    for (const auto& [row, list] : rows) {
      double room = std::numeric_limits<double>::infinity();
      if (excess > 0 && pictureRows > 0) {
        const double h = t.rowHeight[size_t(row - 1)];
        const double fitted = std::max(h / 10, h - excess * h / pictureRows);
        fit.rowHeight[{index, row}] = fitted;
        room = fitted - kCellPicturePadding;
      }
      for (const FlowBlock* b : list) {
        QSizeF size = b->rect.size();
        if (room > 0 && size.height() > room) size *= room / size.height();
        if (const double across = cellRoom(*b); across > 0 && size.width() > across) size *= across / size.width();
        if (size != b->rect.size()) fit.pictureSize[b] = size;
      }
    }
  }
  return fit;
}

// Text boxes that stand below a table's last row on its page, with no other flow content
// between (a sign-off line), by the table they follow. A word processor sets a table's rows
// taller than this document does; at its fixed place such a box would then cover the last
// rows, so the export writes it after the table in the flow instead.
std::map<int, std::vector<const FlowBlock*>> boxesAfterTables(const std::vector<FlowBlock>& blocks,
                                                             const std::vector<ReportTable>& tables,
                                                             double pageBottom) {
  std::map<int, std::vector<const FlowBlock*>> out;
  const FlowBlock* flow = nullptr;  // the last flow block before the current one
  for (const FlowBlock& b : blocks) {
    if (b.kind == FlowBlock::Picture) continue;
    if (b.kind != FlowBlock::TextBox) {
      flow = &b;
      continue;
    }
    if (!flow || flow->kind != FlowBlock::Table || flow->table < 0 || flow->table >= int(tables.size())) continue;
    const ReportTable& t = tables[size_t(flow->table)];
    if (t.rowPage.empty() || t.rowPage.size() != t.rowTop.size() || t.rowHeight.size() != t.rowTop.size()) continue;
    const double bottom = t.rowTop.back() + t.rowHeight.back();
    if (b.page == t.rowPage.back() && b.rect.top() >= bottom - 0.5 && b.rect.top() < pageBottom)
      out[flow->table].push_back(&b);
  }
  return out;
}

// The columns of a table as the Word copy writes them: each column's left edge from the
// table's left (widened where a number needs the room in the word processor's face) and the
// table's left from the text area's.
struct TableColumns {
  std::vector<double> x;
  double left = 0;

  double right() const { return left + x.back(); }
  // A cell's width as the word processor reads it from the written (whole twip) positions.
  double writtenWidth(int cols, int c, int span) const {
    const double from = left + x[size_t(c - 1)], to = left + x[size_t(std::min(cols, c - 1 + span))];
    return double(wholeNumber(to) - wholeNumber(from));
  }
};

TableColumns tableColumns(const ReportTable& t, double textWidth) {
  TableColumns out;
  out.x.assign(size_t(t.cols) + 1, 0);
  std::vector<double> w = t.colWidths;
  double fixed = 0;
  int unset = 0;
  for (double v : w) (v > 0 ? fixed += v : ++unset);
  for (double& v : w)
    if (v <= 0) v = std::max(300.0, (textWidth - fixed) / std::max(1, unset));
  giveNumbersRoom(t, w, 2 * kCellGap);
  for (int c = 0; c < t.cols; ++c) out.x[size_t(c + 1)] = out.x[size_t(c)] + w[size_t(c)];
  if (t.placement == kAlignCentre) out.left = (textWidth - out.x.back()) / 2;
  else if (t.placement == kAlignRight) out.left = textWidth - out.x.back();
  return out;
}

// A row's preferred width, the table's own: without it Writer stretches a table wider than
// the text area to the paper's edges, and lays a nested row narrower than its cell.
QByteArray preferredWidth(const TableColumns& cols) {
  return "\\trftsWidth3\\trwWidth" + num(cols.x.back());
}

// The font a cell's text is written in: the table's, with the cell's own bold and size, at
// the size at which a number keeps one line, and another text's widest piece fits, in the
// word processor's face (wordCellPoints: never below 6 points).
ReportFont cellFont(const ReportTable& t, const TableColumns& cols, const ReportCell& o, int c) {
  ReportFont f = tableCellFont(t, o);
  f.size = wordCellPoints(o.text, f.size, cols.writtenWidth(t.cols, c, std::max(1, o.colSpan)), 2 * kCellGap);
  return f;
}

// How much taller the word processor may set the rows of a table than this document did:
// each row as tall as the lines its texts take in the widest substitute face, each line as
// tall as the tallest (substituteLineHeight), in the text areas of the widths written.
double tallerInWordProcessor(const ReportTable& t, const TableColumns& cols, const std::vector<double>& heights) {
  std::vector<double> need(heights.size(), 0);
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.cols; ++c) {
      const ReportCell& o = t.cell(r, c);
      if (o.covered || o.text.isEmpty()) continue;
      const ReportFont f = cellFont(t, cols, o, c);
      // The text area is the cell's less its gaps and, where it has lines, their width.
      const double cellWidth = cols.writtenWidth(t.cols, c, std::max(1, o.colSpan));
      const double width = cellWidth - 2 * kCellGap - (t.border != kTableNone ? kLineWidth : 0);
      const double line = std::max(ReportDocument::lineHeight(f), substituteLineHeight(o.text, f.size));
      // A text written in lines of its own (wordCellText ends them where Writer's wider measure
      // wants them ended) takes the lines written.
      const QString written = wordCellText(o.text, f.size, cellWidth, 2 * kCellGap);
      const QString& counted = written.count(u'\n') > o.text.count(u'\n') ? written : o.text;
      const double h = substituteLineCount(counted, f.size, width) * line;
      const int last = std::min(t.rows, r + std::max(1, o.rowSpan) - 1);
      double above = 0;  // what the other rows of a cell spanning rows give it
      for (int rr = r; rr < last; ++rr) above += heights[size_t(rr - 1)];
      need[size_t(last - 1)] = std::max(need[size_t(last - 1)], h - above);
    }
  double growth = 0;
  for (size_t k = 0; k < heights.size(); ++k) growth += std::max(0.0, need[k] - heights[k]);
  return growth;
}

// A table as the Word copy writes it: its columns, which cell owns each position (for
// merges) and each row's height.
struct TableRows {
  TableColumns cols;
  std::vector<std::pair<int, int>> owner;
  std::vector<double> heights;
  int firstNested = 0;  // the first of the rows written nested with the sign-off (0: none)
};

// The first row of the table's last group: the last row and every row a cell spanning into
// the group's rows starts on (a load cell spanning the last readings).
int lastGroupStart(const ReportTable& t, const TableRows& rows) {
  int first = t.rows;
  for (int r = t.rows; r >= first; --r)
    for (int c = 1; c <= t.cols; ++c)
      if (const int owner = rows.owner[size_t((r - 1) * t.cols + c - 1)].first; owner > 0)
        first = std::min(first, owner);
  return first;
}

// A paragraph of `pieces` (FlowBlock::pieces) as the Word copy writes it in lines `room` twips
// wide: as it is where it surely fits one line; else each line as many whole pieces as surely
// fit it, ended with a line end. Writer breaks beside CJK characters and between full-width
// letters and digits whatever invisible mark stands there, so only a written line end keeps
// it from parting a label or a number.
QString writerLines(const QStringList& pieces, double points, double room) {
  const QString text = pieces.join(QString());
  if (text.contains(u'\n') || writerLineWidth(text, points) <= room) return text;
  const auto trimmedEnd = [](QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
  };
  QStringList lines;
  QString line;
  for (const QString& piece : pieces) {
    const QString longer = line + piece;
    if (!line.trimmed().isEmpty() && writerLineWidth(trimmedEnd(longer), points) > room) {
      lines << trimmedEnd(line);
      line = piece;
    } else {
      line = longer;
    }
  }
  lines << trimmedEnd(line);
  return lines.join(u'\n');
}

// Writes a ReportDocument as RTF, block by block and page by page.
class RtfWriter {
 public:
  explicit RtfWriter(const ReportDocument& doc);
  QByteArray write();

 private:
  const ReportDocument& doc_;
  FontTable fonts_;
  QByteArray body_;
  CellPictureFit fit_;
  std::unordered_map<const FlowBlock*, std::shared_future<QByteArray>> encoding_;
  std::map<std::tuple<int, int, int>, std::vector<const FlowBlock*>> cellPictures_;  // (table, row, col)
  std::map<int, std::vector<const FlowBlock*>> afterTables_;
  std::unordered_set<const FlowBlock*> inFlow_;
  std::map<int, double> pageGrowth_;  // by page: how much taller the word processor sets its tables so far

  double textWidth() const { return doc_.textRight() - doc_.textLeft(); }
  QByteArray picture(const FlowBlock* b) const { return encoding_.at(b).get(); }
  void headerAndFooter();
  void paragraph(const FlowBlock& b);
  void frame(const FlowBlock& b);
  bool table(const ReportTable& t, int index);
  void row(const ReportTable& t, int index, const TableRows& rows, int r, bool nested);
  void signOffLines(const ReportTable& t, const TableColumns& cols, const std::vector<const FlowBlock*>& boxes,
                    double growth);
  QByteArray document() const;
};

RtfWriter::RtfWriter(const ReportDocument& doc) : doc_(doc) {
  fonts_.id(doc.font().name);
  const std::vector<FlowBlock>& blocks = doc.blocks();
  // The pictures are drawn and encoded side by side, each on its own thread (they share
  // nothing), while the text is written; the text waits for a picture where it takes it in.
  const auto growth = [&](int index) {
    const ReportTable& t = doc.tables()[size_t(index)];
    std::vector<double> heights(size_t(t.rows), 1);
    for (int r = 1; r <= t.rows && r - 1 < int(t.rowHeight.size()); ++r)
      heights[size_t(r - 1)] = std::max(1.0, t.rowHeight[size_t(r - 1)]);
    return tallerInWordProcessor(t, tableColumns(t, textWidth()), heights);
  };
  const auto cellRoom = [&](const FlowBlock& b) {
    const ReportTable& t = doc.tables()[size_t(b.cellTable)];
    if (!t.valid(b.cellRow, b.cellCol)) return 0.0;
    const int span = std::max(1, t.cell(b.cellRow, b.cellCol).colSpan);
    return tableColumns(t, textWidth()).writtenWidth(t.cols, b.cellCol, span) - 2 * kCellGap;
  };
  fit_ = fitCellPictures(blocks, doc.tables(), doc.pageHeight() - doc.marginBottom(), growth, cellRoom);
  for (const FlowBlock& b : blocks)
    if (b.kind == FlowBlock::Picture && b.picture) {
      const auto fitted = fit_.pictureSize.find(&b);
      const QSizeF size = fitted != fit_.pictureSize.end() ? fitted->second : b.rect.size();
      encoding_.emplace(&b, runAside([&b, size] { return pictureGroup(*b.picture, size); }).share());
      if (b.cellTable >= 0) cellPictures_[{b.cellTable, b.cellRow, b.cellCol}].push_back(&b);
    }
  afterTables_ = boxesAfterTables(blocks, doc.tables(), doc.pageHeight() - doc.marginBottom());
  for (const auto& [index, boxes] : afterTables_) inFlow_.insert(boxes.begin(), boxes.end());
}

// Header and footer: the last group of each kind handed over, else the document's own.
void RtfWriter::headerAndFooter() {
  QString rtfHeader, rtfFooter;
  for (const QString& g : doc_.exportRtfHeaderFooter()) {
    if (g.startsWith(QStringLiteral("{\\header"))) rtfHeader = g;
    else if (g.startsWith(QStringLiteral("{\\footer"))) rtfFooter = g;
  }
  if (!rtfHeader.isEmpty()) appendRtfSource(body_, rtfHeader), body_ += '\n';
  else if (!doc_.header().isEmpty())
    body_ += ownHeaderFooter("header", doc_.header(), fonts_, doc_.headerFooterFont(), textWidth());
  if (!rtfFooter.isEmpty()) appendRtfSource(body_, rtfFooter), body_ += '\n';
  else if (!doc_.footer().isEmpty())
    body_ += ownHeaderFooter("footer", doc_.footer(), fonts_, doc_.headerFooterFont(), textWidth());
}

void RtfWriter::paragraph(const FlowBlock& b) {
  body_ += "\\pard\\plain";
  body_ += alignWord(b.align);
  appendCharFormat(body_, fonts_, b.font);
  appendText(body_, b.pieces.isEmpty() ? b.text : writerLines(b.pieces, b.font.size, textWidth()));
  body_ += "\\par\n";
}

void RtfWriter::frame(const FlowBlock& b) {
  body_ += "\\pard\\plain\\pvpg\\phpg\\posx" + num(b.rect.left()) + "\\posy" + num(b.rect.top()) + "\\absw" +
           num(b.rect.width()) + "\\absh-" + num(b.rect.height());
  if (b.kind == FlowBlock::TextBox) {
    body_ += alignWord(b.align);
    appendCharFormat(body_, fonts_, b.font);
    appendText(body_, b.text);
  } else if (b.picture) {
    body_ += ' ';
    body_ += picture(&b);
  }
  body_ += "\\par\\pard\n";
}

// A table, and the line of boxes that follows it (the sign-off line). The word processor
// must never leave the sign-off alone on a page: it keeps no paragraph with a table that runs
// on from an earlier page, nor one row with the next, but it never splits a row that is
// marked unsplittable (\trkeep). So the table's last group of rows (its last row, with the
// rows a load cell spanning into it starts on) and the sign-off go into one such row: the
// group as a table of its own inside it (same columns, lines and merges, every row with the
// table's preferred width so that Writer lays it where the rows above stand), the sign-off
// under it. True when a sign-off was written.
bool RtfWriter::table(const ReportTable& t, int index) {
  if (t.rows <= 0 || t.cols <= 0) return false;
  TableRows rows;
  rows.cols = tableColumns(t, textWidth());
  const auto boxes = afterTables_.find(index);
  bool signOff = false;
  if (boxes != afterTables_.end())
    for (const FlowBlock* box : boxes->second) signOff |= !box->text.trimmed().isEmpty();
  rows.owner.assign(size_t(t.rows * t.cols), {0, 0});
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.cols; ++c) {
      const ReportCell& cell = t.cell(r, c);
      if (cell.covered) continue;
      for (int rr = r; rr < r + cell.rowSpan && rr <= t.rows; ++rr)
        for (int cc = c; cc < c + cell.colSpan && cc <= t.cols; ++cc)
          rows.owner[size_t((rr - 1) * t.cols + cc - 1)] = {r, c};
    }
  rows.heights.resize(size_t(t.rows));
  for (int r = 1; r <= t.rows; ++r) {
    double h = r - 1 < int(t.rowHeight.size()) ? t.rowHeight[size_t(r - 1)] : t.rowHeights[size_t(r - 1)];
    if (const auto fitted = fit_.rowHeight.find({index, r}); fitted != fit_.rowHeight.end()) h = fitted->second;
    rows.heights[size_t(r - 1)] = std::max(1.0, h);
  }
  rows.firstNested = signOff ? lastGroupStart(t, rows) : 0;
  for (int r = 1; r <= (signOff ? rows.firstNested - 1 : t.rows); ++r) row(t, index, rows, r, false);
  // How much lower the word processor may set the table's end than this document: as much as
  // it sets taller the rows of the tables before it on the page and its own.
  const bool onePage = !t.rowPage.empty() && t.rowPage.front() == t.rowPage.back();
  double growth = 0;
  if (onePage) {
    double& page = pageGrowth_[t.rowPage.front()];
    page += tallerInWordProcessor(t, rows.cols, rows.heights);
    growth = page;
  }
  if (signOff) {
    // The row's gap as the rows above have it (Writer takes a table's cell margins from its
    // last row), its cell without padding, so the nested rows stand where the rows above
    // stand. The cell's line above stands where theirs below does, and goes with the nested
    // rows to the next page.
    QByteArray outer = "\\trowd\\trgaph" + num(kCellGap) + "\\trleft" + num(rows.cols.left) + "\\trkeep" +
                       preferredWidth(rows.cols);
    if (t.placement == kAlignCentre) outer += "\\trqc";
    outer += "\\clpadl0\\clpadfl3\\clpadr0\\clpadfr3\\clpadt0\\clpadft3\\clpadb0\\clpadfb3";
    if (t.border != kTableNone) outer += kLine;
    outer += "\\cellx";
    appendNum(outer, rows.cols.right());
    body_ += outer;
    body_ += '\n';
    for (int r = rows.firstNested; r <= t.rows; ++r) row(t, index, rows, r, true);
    signOffLines(t, rows.cols, boxes->second, growth);
    body_ += outer;
    body_ += "\\row\n";
  }
  body_ += "\\pard\n";
  return signOff;
}

// Row `r` of a table; `nested`: as a table of its own inside the cell of an enclosing row
// (its positions from that cell's left, its cells \nestcell, its row \nestrow).
void RtfWriter::row(const ReportTable& t, int index, const TableRows& rows, int r, bool nested) {
  // A cell's lines: all four, or none above (the first nested row: the enclosing cell's line
  // stands there).
  static const QByteArray kLines[2] = {"\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                       "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10",
                                       "\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"};
  const TableColumns& cols = rows.cols;
  const double left = nested ? 0 : cols.left;
  // The first nested row stands under the enclosing cell's line: its height gives that up.
  const bool underLine = nested && r == rows.firstNested && t.border != kTableNone;
  QByteArray def = "\\trowd\\trgaph" + num(kCellGap) + "\\trleft" + num(left) + "\\trrh" +
                   num(rows.heights[size_t(r - 1)] - (underLine ? kLineWidth : 0)) + preferredWidth(cols);
  if (!nested && t.placement == kAlignCentre) def += "\\trqc";
  if (!nested && r <= t.headerRows) def += "\\trhdr";  // heading rows, repeated by Word on each page
  const QByteArray paragraph = nested ? "\\pard\\plain\\intbl\\itap2" : "\\pard\\plain\\intbl";
  const char* cellEnd = nested ? "\\nestcell\n" : "\\cell\n";
  QByteArray cells;
  for (int c = 1; c <= t.cols;) {
    const auto [orow, ocol] = rows.owner[size_t((r - 1) * t.cols + c - 1)];
    const ReportCell& o = t.cell(orow, ocol);
    const int span = orow > 0 ? o.colSpan : 1;
    // A cell that spans rows is merged with the rows below it (no span crosses into the
    // nested rows: they begin a group).
    if (orow > 0 && o.rowSpan > 1) def += orow == r ? "\\clvmgf" : "\\clvmrg";
    if (t.border != kTableNone) def += kLines[underLine ? 1 : 0];
    def += "\\clvertalc\\cellx";
    appendNum(def, left + cols.x[size_t(std::min(t.cols, c - 1 + span))]);
    cells += paragraph;
    if (orow == r && ocol == c) {
      const int align = o.align >= 0 ? o.align : t.cellAlign;
      cells += alignWord(align);
      const ReportFont font = cellFont(t, cols, o, c);
      appendCharFormat(cells, fonts_, font);
      appendText(cells,
                 wordCellText(o.text, font.size, cols.writtenWidth(t.cols, c, std::max(1, o.colSpan)), 2 * kCellGap));
      if (auto it = cellPictures_.find({index, r, c}); it != cellPictures_.end())
        for (const FlowBlock* pic : it->second) cells += picture(pic);
    } else {
      appendCharFormat(cells, fonts_, t.font);
    }
    cells += cellEnd;
    c += std::max(1, span);
  }
  if (nested) {
    body_ += cells;
    body_ += "{\\*\\nesttableprops" + def + "\\nestrow}{\\nonesttables\\par}\n";
  } else {
    body_ += def;
    body_ += '\n';
    body_ += cells;
    body_ += "\\row\n";
  }
}

// The boxes after a table as lines of the enclosing row's cell, under the table's last row:
// each line's space before is its distance from what stands above it here, each box's text
// at a tab stop where the box stands (its centre, left or right edge by its alignment),
// within the table's width. Where the table runs over several pages, the word processor
// breaks it where it finds room, so its last page ends elsewhere: the first line then
// follows the table at kLineAfterLongTable. `growth`: how much taller the word processor may
// set the table than this document did; the first line's space before gives it up, so the
// line stays on the table's page.
void RtfWriter::signOffLines(const ReportTable& t, const TableColumns& cols,
                             const std::vector<const FlowBlock*>& boxes, double growth) {
  std::map<long long, std::vector<const FlowBlock*>> lines;  // by top, left to right
  for (const FlowBlock* b : boxes)
    if (!b->text.trimmed().isEmpty()) lines[wholeNumber(b->rect.top())].push_back(b);
  const double bottom = t.rowTop.back() + t.rowHeight.back();
  double above = bottom;
  if (lines.empty()) {
    body_ += QByteArray("\\pard\\plain\\intbl\\itap1") + kPointLine + "\\cell\n";
    return;
  }
  if (t.rowPage.front() != t.rowPage.back())
    above = std::max(above, double(lines.begin()->first) - kLineAfterLongTable);
  else
    above = std::max(above, std::min(bottom + growth, double(lines.begin()->first) - kLeastSpaceAbove));
  const double room = cols.x.back();  // the enclosing cell's text, from the table's left
  size_t n = 0;
  for (auto& [top, line] : lines) {
    std::sort(line.begin(), line.end(),
              [](const FlowBlock* a, const FlowBlock* b) { return a->rect.left() < b->rect.left(); });
    body_ += "\\pard\\plain\\intbl\\itap1\\sb";
    appendNum(body_, std::max(0.0, double(top) - above));
    QByteArray text;
    double lastStop = 0;
    for (const FlowBlock* b : line) {
      const double left = b->rect.left() - doc_.textLeft() - cols.left;
      const bool centred = b->align == kAlignCentre, right = b->align == kAlignRight;
      // Within the row: a centred text keeps half its width from either end, a right-aligned
      // one its width from the left.
      const double width = std::min(room, widestSubstituteWidth(b->text, b->font.size));
      const double stop = centred ? std::clamp(left + b->rect.width() / 2, width / 2, room - width / 2)
                          : right ? std::clamp(left + b->rect.width(), width, room)
                                  : std::clamp(left, 0.0, room - width);
      const char* kind = centred ? "\\tqc" : right ? "\\tqr" : "";
      if (stop >= lastStop + 1) {  // a stop right of the text before it: the text goes there
        body_ += kind;
        body_ += "\\tx";
        appendNum(body_, stop);
        text += "\\tab ";
        lastStop = stop;
      } else if (!text.isEmpty()) {
        text += ' ';
      }
      appendText(text, b->text);
    }
    appendCharFormat(body_, fonts_, line.front()->font);
    body_ += text;
    body_ += ++n == lines.size() ? "\\cell\n" : "\\par\n";
    above = double(top) + ReportDocument::lineHeight(line.front()->font);
  }
}

QByteArray RtfWriter::write() {
  headerAndFooter();
  // Page by page: a page that flow content has not reached yet starts with a hairline
  // paragraph that breaks the page; the page's frames follow it (so they anchor on that
  // page), then its flow. A table that runs on into later pages carries the flow there.
  const QByteArray hairline = QByteArray("\\pard\\plain") + kPointLine + "\\par\n";
  const std::vector<FlowBlock>& blocks = doc_.blocks();
  int flowPage = 0;
  bool lastFlowWasTable = false;  // the flow so far ends with a table's last row
  bool signedOff = false;         // ... and that row is a sign-off line
  size_t i = 0;
  while (i < blocks.size()) {
    const int page = blocks[i].page;
    size_t end = i;
    while (end < blocks.size() && blocks[end].page == page) ++end;
    if (page > flowPage) {
      body_ += QByteArray("\\pard\\plain\\pagebb") + kPointLine + "\\par\n";
      flowPage = page;
      lastFlowWasTable = false;
    }
    bool frames = false, flow = false;
    for (size_t k = i; k < end; ++k)
      if ((blocks[k].kind == FlowBlock::TextBox && !inFlow_.count(&blocks[k])) ||
          (blocks[k].kind == FlowBlock::Picture && blocks[k].cellTable < 0)) {
        frame(blocks[k]);
        frames = true;
      }
    for (size_t k = i; k < end; ++k) {
      const FlowBlock& b = blocks[k];
      if (b.kind == FlowBlock::Paragraph) {
        paragraph(b);
        flow = true;
        lastFlowWasTable = false;
      } else if (b.kind == FlowBlock::Table && b.table >= 0) {
        const ReportTable& t = doc_.tables()[size_t(b.table)];
        // Heading rows (\trhdr) repeat only as the first rows of their table, and a sign-off
        // line ends its table: a paragraph keeps the table apart from one just before it, or
        // the two would join.
        if (lastFlowWasTable && (t.headerRows > 0 || signedOff)) body_ += hairline;
        signedOff = table(t, b.table);
        lastFlowWasTable = true;
        flow = true;
        if (!t.rowPage.empty()) flowPage = std::max(flowPage, t.rowPage.back());
      }
    }
    if (frames && !flow) body_ += hairline;
    i = end;
  }
  // A document cannot end in a table: the word processor adds a paragraph after it, which
  // must not need a page of its own.
  if (lastFlowWasTable) body_ += QByteArray("\\plain") + kPointLine + "\\par\n";
  return document();
}

// The font table, the page and the body.
QByteArray RtfWriter::document() const {
  QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang2052\\deflangfe2052\n{\\fonttbl";
  for (const auto& [name, id] : fonts_.ids) {
    out += "{\\f" + QByteArray::number(id) + "\\fnil\\fcharset134 ";
    appendText(out, name);
    if (isSubstitutedReportFace(name)) out += QByteArray("{\\*\\falt ") + kLinuxAlternative + "}";
    out += ";}";
  }
  out += "}\n\\paperw" + num(doc_.pageWidth()) + "\\paperh" + num(doc_.pageHeight()) + "\\margl" +
         num(doc_.marginLeft()) + "\\margr" + num(doc_.marginRight()) + "\\margt" + num(doc_.marginTop()) +
         "\\margb" + num(doc_.marginBottom()) + "\\headery" + num(std::max(300, doc_.marginTop() / 2)) +
         "\\footery" + num(std::max(300, doc_.marginBottom() / 2)) + "\\sectd\n";
  out += body_;
  out += "}\n";
  return out;
}

}  // namespace

QByteArray ReportDocument::toRtf() const { return RtfWriter(*this).write(); }

void ReportDocument::anchorPictureInCell(int block, int table, int row, int col) {
  if (block < 0 || block >= int(blocks_.size()) || blocks_[size_t(block)].kind != FlowBlock::Picture) return;
  if (table < 0 || table >= int(tables_.size()) || !tables_[size_t(table)].valid(row, col)) return;
  FlowBlock& b = blocks_[size_t(block)];
  b.cellTable = table;
  b.cellRow = row;
  b.cellCol = col;
}

void ReportDocument::setLaidOutCellAlign(int table, int row, int col, int code) {
  if (table < 0 || table >= int(tables_.size()) || !tables_[size_t(table)].valid(row, col)) return;
  tables_[size_t(table)].cell(row, col).align = code;
}

bool ReportDocument::writeRtf(const QString& path) {
  return writeWholeFile(path, toRtf(), FileAccess::Default, &lastError_);
}

}  // namespace vkt
