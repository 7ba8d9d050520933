// The RTF export of a ReportDocument (the Word copy): page size and margins, header and
// footer groups, paragraphs, tables with spans and borders, text boxes and pictures as
// positioned frames. Every character outside ASCII is written as a \uN? escape.
#include <QBuffer>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>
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

QByteArray num(double v) { return QByteArray::number(qint64(std::llround(v))); }
void appendNum(QByteArray& out, double v) { appendNumber(out, qint64(std::llround(v))); }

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

constexpr double kCellGap = 60;  // twips between a cell's border and its text, each side
constexpr double kLineAfterLongTable = 150;  // a text line's space above it after a long table
constexpr double kLeastSpaceAbove = 60;      // what a line keeps of its space above when it gives it up

// Column widths that give every number of the table its room on one line where a word
// processor draws it in a wider face than 宋体 (and the room each column's numbers need).
void giveNumbersRoom(const ReportTable& t, std::vector<double>& w, double gap, std::vector<double>* numberRoom) {
  std::vector<NumberRoomCell> cells;
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.cols; ++c) {
      const ReportCell& cell = t.cell(r, c);
      if (cell.covered || cell.colSpan != 1 || cell.text.isEmpty()) continue;
      cells.push_back({c - 1, cell.text, cell.fontSize > 0 ? cell.fontSize : t.font.size});
    }
  giveNumbersRoom(cells, w, gap, numberRoom);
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
// than kWordReserve, its picture rows give up the difference and their pictures shrink to
// the room left.
constexpr double kWordReserve = 400;
constexpr double kCellPicturePadding = 120;  // a picture row's height above its picture

struct CellPictureFit {
  std::map<std::pair<int, int>, double> rowHeight;  // (table, row from 1)
  std::unordered_map<const FlowBlock*, QSizeF> pictureSize;
};

CellPictureFit fitCellPictures(const std::vector<FlowBlock>& blocks, const std::vector<ReportTable>& tables,
                               double pageBottom) {
  CellPictureFit fit;
  std::map<int, std::map<int, std::vector<const FlowBlock*>>> pictures;  // table -> row -> pictures
  for (const FlowBlock& b : blocks)
    if (b.kind == FlowBlock::Picture && b.picture && b.cellTable >= 0 && b.cellTable < int(tables.size()))
      pictures[b.cellTable][b.cellRow].push_back(&b);
  for (const auto& [index, rows] : pictures) {
    const ReportTable& t = tables[size_t(index)];
    const size_t n = size_t(std::max(0, t.rows));
    if (n == 0 || t.rowPage.size() < n || t.rowTop.size() < n || t.rowHeight.size() < n) continue;
    const int page = t.rowPage.front();
    if (t.rowPage[n - 1] != page) continue;  // a table over several pages is left as it is
    const double pictureTop = t.rowTop[size_t(rows.begin()->first - 1)];
    double limit = pageBottom;
    for (const FlowBlock& b : blocks)
      if (b.kind == FlowBlock::TextBox && b.page == page && b.rect.top() > pictureTop)
        limit = std::min(limit, b.rect.top());
    const double excess = t.rowTop[n - 1] + t.rowHeight[n - 1] + kWordReserve - limit;
    if (excess <= 0) continue;
    double pictureRows = 0;
    for (const auto& [row, list] : rows) pictureRows += t.rowHeight[size_t(row - 1)];
    if (pictureRows <= 0) continue;
    for (const auto& [row, list] : rows) {
      const double h = t.rowHeight[size_t(row - 1)];
      const double fitted = std::max(h / 10, h - excess * h / pictureRows);
      fit.rowHeight[{index, row}] = fitted;
      const double room = fitted - kCellPicturePadding;
      for (const FlowBlock* b : list) {
        QSizeF size = b->rect.size();
        if (room > 0 && size.height() > room) size *= room / size.height();
        fit.pictureSize[b] = size;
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

}  // namespace

QByteArray ReportDocument::toRtf() const {
  FontTable fonts;
  fonts.id(font_.name);
  QByteArray body;

  // Header and footer: the last group of each kind handed over, else the document's own.
  QString rtfHeader, rtfFooter;
  for (const QString& g : rtfHeaderFooter_) {
    if (g.startsWith(QStringLiteral("{\\header"))) rtfHeader = g;
    else if (g.startsWith(QStringLiteral("{\\footer"))) rtfFooter = g;
  }
  const double textW = textRight() - textLeft();
  if (!rtfHeader.isEmpty()) appendRtfSource(body, rtfHeader), body += '\n';
  else if (!header_.isEmpty()) body += ownHeaderFooter("header", header_, fonts, headerFont_, textW);
  if (!rtfFooter.isEmpty()) appendRtfSource(body, rtfFooter), body += '\n';
  else if (!footer_.isEmpty()) body += ownHeaderFooter("footer", footer_, fonts, headerFont_, textW);

  // The pictures are drawn and encoded side by side, each on its own thread (they share
  // nothing), while the text is written; the text waits for a picture where it takes it in.
  const CellPictureFit fit = fitCellPictures(blocks_, tables_, pageHeight_ - marginBottom_);
  std::unordered_map<const FlowBlock*, std::shared_future<QByteArray>> encoding;
  for (const FlowBlock& b : blocks_)
    if (b.kind == FlowBlock::Picture && b.picture) {
      const auto fitted = fit.pictureSize.find(&b);
      const QSizeF size = fitted != fit.pictureSize.end() ? fitted->second : b.rect.size();
      encoding.emplace(&b, runAside([&b, size] { return pictureGroup(*b.picture, size); }).share());
    }
  auto picture = [&encoding](const FlowBlock* b) { return encoding.at(b).get(); };

  auto paragraphRtf = [&](const FlowBlock& b) {
    body += "\\pard\\plain";
    body += alignWord(b.align);
    appendCharFormat(body, fonts, b.font);
    appendText(body, b.text);
    body += "\\par\n";
  };
  // The boxes after a table as lines of the flow: one paragraph per line of boxes, its space
  // before the distance from what stands above it here, each box's text at a tab stop
  // where the box stands (its centre, left or right edge by its alignment). Where the table
  // runs over several pages, the word processor breaks them where it finds room (it keeps no
  // group of rows together), so its last page ends elsewhere: the first line then follows
  // the table at kLineAfterLongTable.
  const std::map<int, std::vector<const FlowBlock*>> afterTables =
      boxesAfterTables(blocks_, tables_, pageHeight_ - marginBottom_);
  std::unordered_set<const FlowBlock*> inFlow;
  for (const auto& [table, boxes] : afterTables) inFlow.insert(boxes.begin(), boxes.end());
  // `growth`: how much taller the word processor may set the table than this document did;
  // the first line's space before gives it up, so the line stays on the table's page.
  auto boxLinesRtf = [&](const ReportTable& t, const std::vector<const FlowBlock*>& boxes, double growth) {
    bool written = false;
    std::map<long long, std::vector<const FlowBlock*>> lines;  // by top, left to right
    for (const FlowBlock* b : boxes)
      if (!b->text.trimmed().isEmpty()) lines[std::llround(b->rect.top())].push_back(b);
    const double bottom = t.rowTop.back() + t.rowHeight.back();
    double above = bottom;
    if (t.rowPage.front() != t.rowPage.back() && !lines.empty())
      above = std::max(above, double(lines.begin()->first) - kLineAfterLongTable);
    else if (!lines.empty())
      above = std::max(above, std::min(bottom + growth, double(lines.begin()->first) - kLeastSpaceAbove));
    for (auto& [top, line] : lines) {
      std::sort(line.begin(), line.end(),
                [](const FlowBlock* a, const FlowBlock* b) { return a->rect.left() < b->rect.left(); });
      body += "\\pard\\plain\\sb";
      appendNum(body, std::max(0.0, double(top) - above));
      QByteArray text;
      double lastStop = 0;
      for (const FlowBlock* b : line) {
        const double left = b->rect.left() - textLeft();
        const bool centred = b->align == kAlignCentre, right = b->align == kAlignRight;
        const double stop = centred ? left + b->rect.width() / 2 : right ? left + b->rect.width() : left;
        const char* kind = centred ? "\\tqc" : right ? "\\tqr" : "";
        if (stop >= lastStop + 1) {  // a stop right of the text before it: the text goes there
          body += kind;
          body += "\\tx";
          appendNum(body, stop);
          text += "\\tab ";
          lastStop = stop;
        } else if (!text.isEmpty()) {
          text += ' ';
        }
        appendText(text, b->text);
      }
      appendCharFormat(body, fonts, line.front()->font);
      body += text;
      body += "\\par\n";
      above = double(top) + lineHeight(line.front()->font);
      written = true;
    }
    return written;
  };
  auto frameRtf = [&](const FlowBlock& b) {
    body += "\\pard\\plain\\pvpg\\phpg\\posx" + num(b.rect.left()) + "\\posy" + num(b.rect.top()) + "\\absw" +
            num(b.rect.width()) + "\\absh-" + num(b.rect.height());
    if (b.kind == FlowBlock::TextBox) {
      body += alignWord(b.align);
      appendCharFormat(body, fonts, b.font);
      appendText(body, b.text);
    } else if (b.picture) {
      body += ' ';
      body += picture(&b);
    }
    body += "\\par\\pard\n";
  };
  // Pictures anchored into cells, by (table, row, column).
  std::map<std::tuple<int, int, int>, std::vector<const FlowBlock*>> cellPictures;
  for (const FlowBlock& b : blocks_)
    if (b.kind == FlowBlock::Picture && b.picture && b.cellTable >= 0)
      cellPictures[{b.cellTable, b.cellRow, b.cellCol}].push_back(&b);
  // A table; `signOff`: a line of boxes follows it (the sign-off line). The word processor
  // keeps the table's last row with that line (\trkeep with \keepn in the row's cells), so a
  // line that no longer fits its page takes the row along instead of standing there alone.
  // The result: how much taller the word processor may set the rows of a table on one page
  // than this document did (each row as tall as the lines its texts take in the widest
  // substitute face at the widths written here); the line's space above gives that up first.
  auto tableRtf = [&](const ReportTable& t, int tableIndex, bool signOff) -> double {
    if (t.rows <= 0 || t.cols <= 0) return 0;
    std::vector<double> x(size_t(t.cols) + 1, 0);
    std::vector<double> numberRoom;  // what each column's widest number needs
    const double textW2 = textRight() - textLeft();
    {
      std::vector<double> w = t.colWidths;
      double fixed = 0;
      int unset = 0;
      for (double v : w) (v > 0 ? fixed += v : ++unset);
      for (double& v : w)
        if (v <= 0) v = std::max(300.0, (textW2 - fixed) / std::max(1, unset));
      giveNumbersRoom(t, w, 2 * kCellGap, &numberRoom);
      for (int c = 0; c < t.cols; ++c) x[size_t(c + 1)] = x[size_t(c)] + w[size_t(c)];
    }
    double left = 0;
    if (t.placement == kAlignCentre) left = (textW2 - x.back()) / 2;
    else if (t.placement == kAlignRight) left = textW2 - x.back();
    // Which cell owns each position (for merges).
    std::vector<std::pair<int, int>> owner(size_t(t.rows * t.cols), {0, 0});
    for (int r = 1; r <= t.rows; ++r)
      for (int c = 1; c <= t.cols; ++c) {
        const ReportCell& cell = t.cell(r, c);
        if (cell.covered) continue;
        for (int rr = r; rr < r + cell.rowSpan && rr <= t.rows; ++rr)
          for (int cc = c; cc < c + cell.colSpan && cc <= t.cols; ++cc)
            owner[size_t((rr - 1) * t.cols + cc - 1)] = {r, c};
      }
    // A cell's width as the word processor reads it from the written (whole twip) positions.
    auto writtenWidth = [&](int c, int span) {
      const double from = left + x[size_t(c - 1)], to = left + x[size_t(std::min(t.cols, c - 1 + span))];
      return double(std::llround(to) - std::llround(from));
    };
    auto cellFont = [&](const ReportCell& o, int c) {
      return wordCopyCellFont(t, o, writtenWidth(c, std::max(1, o.colSpan)), 2 * kCellGap);
    };
    std::vector<double> heights(size_t(t.rows));
    for (int r = 1; r <= t.rows; ++r) {
      double h = r - 1 < int(t.rowHeight.size()) ? t.rowHeight[size_t(r - 1)] : t.rowHeights[size_t(r - 1)];
      if (const auto fitted = fit.rowHeight.find({tableIndex, r}); fitted != fit.rowHeight.end()) h = fitted->second;
      heights[size_t(r - 1)] = std::max(1.0, h);
    }
    double growth = 0;
    if (signOff && !t.rowPage.empty() && t.rowPage.front() == t.rowPage.back()) {
      std::vector<double> need(heights.size(), 0);
      for (int r = 1; r <= t.rows; ++r)
        for (int c = 1; c <= t.cols; ++c) {
          const ReportCell& o = t.cell(r, c);
          if (o.covered || o.text.isEmpty()) continue;
          const ReportFont f = cellFont(o, c);
          const double h = substituteLineCount(o.text, f.size, writtenWidth(c, std::max(1, o.colSpan)) - 2 * kCellGap) *
                           lineHeight(f);
          const int last = std::min(t.rows, r + std::max(1, o.rowSpan) - 1);
          double above = 0;  // what the other rows of a cell spanning rows give it
          for (int rr = r; rr < last; ++rr) above += heights[size_t(rr - 1)];
          need[size_t(last - 1)] = std::max(need[size_t(last - 1)], h - above);
        }
      for (size_t k = 0; k < heights.size(); ++k) growth += std::max(0.0, need[k] - heights[k]);
    }
    const QByteArray border = t.border == kTableNone ? QByteArray()
                                                     : QByteArray("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                                                  "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10");
    for (int r = 1; r <= t.rows; ++r) {
      const bool keep = signOff && r == t.rows;
      QByteArray def =
          "\\trowd\\trgaph" + num(kCellGap) + "\\trleft" + num(left) + "\\trrh" + num(heights[size_t(r - 1)]);
      if (keep) def += "\\trkeep";
      if (t.placement == kAlignCentre) def += "\\trqc";
      if (r <= t.headerRows) def += "\\trhdr";  // heading rows, repeated by Word on each page
      QByteArray cells;
      for (int c = 1; c <= t.cols;) {
        const auto [orow, ocol] = owner[size_t((r - 1) * t.cols + c - 1)];
        const ReportCell& o = t.cell(orow, ocol);
        const int span = orow > 0 ? o.colSpan : 1;
        if (orow > 0 && o.rowSpan > 1) def += orow == r ? "\\clvmgf" : "\\clvmrg";
        def += border;
        def += "\\clvertalc\\cellx";
        appendNum(def, left + x[size_t(std::min(t.cols, c - 1 + span))]);
        cells += keep ? "\\pard\\plain\\intbl\\keepn" : "\\pard\\plain\\intbl";
        if (orow == r && ocol == c) {
          const int align = o.align >= 0 ? o.align : t.cellAlign;
          cells += alignWord(align);
          appendCharFormat(cells, fonts, cellFont(o, c));
          appendText(cells, o.text);
          if (auto it = cellPictures.find({tableIndex, r, c}); it != cellPictures.end())
            for (const FlowBlock* pic : it->second) cells += picture(pic);
        } else {
          ReportFont f = t.font;
          appendCharFormat(cells, fonts, f);
        }
        cells += "\\cell\n";
        c += std::max(1, span);
      }
      body += def;
      body += '\n';
      body += cells;
      body += "\\row\n";
    }
    body += "\\pard\n";
    return growth;
  };

  // Page by page: a page that flow content has not reached yet starts with a hairline
  // paragraph that breaks the page; the page's frames follow it (so they anchor on that
  // page), then its flow. A table that runs on into later pages carries the flow there.
  const QByteArray hairline = "\\pard\\plain\\fs2\\sl-20\\slmult0\\par\n";
  int flowPage = 0;
  bool lastFlowWasTable = false;  // the flow so far ends with a table's last row
  size_t i = 0;
  while (i < blocks_.size()) {
    const int page = blocks_[i].page;
    size_t end = i;
    while (end < blocks_.size() && blocks_[end].page == page) ++end;
    if (page > flowPage) {
      body += "\\pard\\plain\\pagebb\\fs2\\sl-20\\slmult0\\par\n";
      flowPage = page;
      lastFlowWasTable = false;
    }
    bool frames = false, flow = false;
    for (size_t k = i; k < end; ++k)
      if ((blocks_[k].kind == FlowBlock::TextBox && !inFlow.count(&blocks_[k])) ||
          (blocks_[k].kind == FlowBlock::Picture && blocks_[k].cellTable < 0)) {
        frameRtf(blocks_[k]);
        frames = true;
      }
    for (size_t k = i; k < end; ++k) {
      const FlowBlock& b = blocks_[k];
      if (b.kind == FlowBlock::Paragraph) {
        paragraphRtf(b);
        flow = true;
        lastFlowWasTable = false;
      } else if (b.kind == FlowBlock::Table && b.table >= 0) {
        const ReportTable& t = tables_[size_t(b.table)];
        // Heading rows (\trhdr) repeat only as the first rows of their table: a paragraph
        // keeps the table apart from one just before it, or the two would join.
        if (t.headerRows > 0 && lastFlowWasTable) body += hairline;
        const auto boxes = afterTables.find(b.table);
        bool signOff = false;
        if (boxes != afterTables.end())
          for (const FlowBlock* box : boxes->second) signOff |= !box->text.trimmed().isEmpty();
        const double growth = tableRtf(t, b.table, signOff);
        lastFlowWasTable = true;
        if (signOff && boxLinesRtf(t, boxes->second, growth)) lastFlowWasTable = false;
        flow = true;
        if (!t.rowPage.empty()) flowPage = std::max(flowPage, t.rowPage.back());
      }
    }
    if (frames && !flow) body += hairline;
    i = end;
  }

  QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang2052\n{\\fonttbl";
  for (const auto& [name, id] : fonts.ids) {
    out += "{\\f" + QByteArray::number(id) + "\\fnil\\fcharset134 ";
    appendText(out, name);
    if (isSubstitutedReportFace(name)) out += QByteArray("{\\*\\falt ") + kLinuxAlternative + "}";
    out += ";}";
  }
  out += "}\n\\paperw" + num(pageWidth_) + "\\paperh" + num(pageHeight_) + "\\margl" + num(marginLeft_) +
         "\\margr" + num(marginRight_) + "\\margt" + num(marginTop_) + "\\margb" + num(marginBottom_) +
         "\\headery" + num(std::max(300, marginTop_ / 2)) + "\\footery" + num(std::max(300, marginBottom_ / 2)) +
         "\\sectd\n";
  out += body;
  out += "}\n";
  return out;
}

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
