#include "documents/worddocument.h"

#include <zip.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "documents/numberroom.h"
#include "platform/savefile.h"
#include <QtEndian>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace vkt {

namespace {

constexpr int kTextWidthTwips = 9026;  // A4 with 1440-twip margins at both sides
constexpr double kEmuPerPoint = 12700;
// The text area of the page less room for a title and a few table rows, in points.
constexpr double kMaxPictureWidthPt = kTextWidthTwips / 20.0;
constexpr double kMaxPictureHeightPt = 560;
constexpr int kCellMarginTwips = 108;  // a table cell's default left and right text margin

// The parts are written as UTF-8 bytes straight away: a full test's body runs to tens of
// megabytes, and building it as UTF-16 text first doubled the memory touched and the work.
// (std::string: its appends grow the buffer geometrically.)
using Bytes = std::string;

void appendLatin1(Bytes& out, const char* s) { out.append(s); }

void appendNumber(Bytes& out, qint64 v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, size_t(r.ptr - buf));
}

void appendCodePoint(Bytes& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(char(u));
  } else if (u < 0x800) {
    out.push_back(char(0xC0 | (u >> 6)));
    out.push_back(char(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(char(0xE0 | (u >> 12)));
    out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(char(0x80 | (u & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (u >> 18)));
    out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(char(0x80 | (u & 0x3F)));
  }
}

// Text as XML character data: escaped, characters XML 1.0 forbids dropped; characters
// from `from` to `to` of `text`.
void appendEscaped(Bytes& out, const QString& text, qsizetype from, qsizetype to) {
  const QChar* d = text.constData();
  for (qsizetype i = from; i < to; ++i) {
    const QChar c = d[i];
    const char16_t u = c.unicode();
    if (c.isHighSurrogate() && i + 1 < to && d[i + 1].isLowSurrogate()) {
      appendCodePoint(out, QChar::surrogateToUcs4(c, d[i + 1]));
      ++i;
      continue;
    }
    if (c.isSurrogate()) continue;  // a lone half of a pair
    if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) continue;
    if (u == 0xFFFE || u == 0xFFFF) continue;
    switch (u) {
      case '&': appendLatin1(out, "&amp;"); break;
      case '<': appendLatin1(out, "&lt;"); break;
      case '>': appendLatin1(out, "&gt;"); break;
      case '"': appendLatin1(out, "&quot;"); break;
      default: appendCodePoint(out, u);
    }
  }
}

void appendEscaped(Bytes& out, const QString& text) { appendEscaped(out, text, 0, text.size()); }

// The document's default run: 宋体 at 10 points, regular. Runs in it carry no properties.
const WordFont kDefaultFont{};

Bytes runProperties(const WordFont& f) {
  if (f.name == kDefaultFont.name && f.size == kDefaultFont.size && f.bold == kDefaultFont.bold) return {};
  Bytes rpr = "<w:rPr>";
  if (f.name != kDefaultFont.name) {
    Bytes name;
    appendEscaped(name, f.name);
    rpr += "<w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:eastAsia=\"" + name + "\" w:cs=\"" + name +
           "\"/>";
  }
  if (f.bold) rpr += "<w:b/><w:bCs/>";
  if (f.size != kDefaultFont.size) {
    const qint64 halfPoints = wholeNumber(f.size * 2);
    rpr += "<w:sz w:val=\"";
    appendNumber(rpr, halfPoints);
    rpr += "\"/><w:szCs w:val=\"";
    appendNumber(rpr, halfPoints);
    rpr += "\"/>";
  }
  rpr += "</w:rPr>";
  return rpr;
}

// The run properties of the fonts met so far (a report uses a handful).
class RunPropertiesCache {
 public:
  const Bytes& of(const WordFont& f) {
    for (const auto& [font, rpr] : known_)
      if (font.size == f.size && font.bold == f.bold && font.name == f.name) return rpr;
    known_.emplace_back(f, runProperties(f));
    return known_.back().second;
  }

 private:
  std::vector<std::pair<WordFont, Bytes>> known_;
};

// One run of text; tabs and line ends become Word's own elements. In a table cell
// `cellWidth` twips wide the text's breaks are written in (wordCellText), so the word
// processor breaks it only between its pieces, as its size assumes.
void appendRun(Bytes& out, const WordRun& run, RunPropertiesCache& properties, int cellWidth) {
  appendLatin1(out, "<w:r>");
  out += properties.of(run.font);
  const QString text =
      cellWidth > 0 ? wordCellText(run.text, run.font.size, cellWidth, 2 * kCellMarginTwips) : run.text;
  // Pieces between tabs and line ends; carriage returns are dropped from them.
  qsizetype pieceStart = 0;
  bool pending = false;  // the piece holds a character other than a carriage return
  auto flush = [&](qsizetype end) {
    if (pending) {
      appendLatin1(out, "<w:t xml:space=\"preserve\">");
      qsizetype from = pieceStart;
      for (qsizetype i = pieceStart; i < end; ++i)
        if (text[i] == QLatin1Char('\r')) {
          appendEscaped(out, text, from, i);
          from = i + 1;
        }
      appendEscaped(out, text, from, end);
      appendLatin1(out, "</w:t>");
    }
    pending = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
      flush(i);
      appendLatin1(out, c == QLatin1Char('\t') ? "<w:tab/>" : "<w:br/>");
      pieceStart = i + 1;
    } else if (c != QLatin1Char('\r')) {
      pending = true;
    }
  }
  flush(text.size());
  appendLatin1(out, "</w:r>");
}

struct Media {
  QString name;  // "image3.png"
  QString relId;
  const QByteArray* data;
};

class XmlWriter {
 public:
  std::vector<Media> media;
  RunPropertiesCache properties;

  // `cellWidth`: the width (twips) of the table cell the paragraph stands in; 0 outside tables.
  void paragraph(Bytes& out, const WordParagraph& p, int cellWidth = 0) {
    appendLatin1(out, "<w:p><w:pPr>");
    if (p.oneAndHalfLines) appendLatin1(out, "<w:spacing w:line=\"360\" w:lineRule=\"auto\"/>");
    if (p.align == WordAlign::Center) appendLatin1(out, "<w:jc w:val=\"center\"/>");
    appendLatin1(out, "</w:pPr>");
    const double fitted = cellWidth > 0 ? cellPoints(p, cellWidth) : 0;
    for (const WordInline& item : p.items) {
      if (const auto* run = std::get_if<WordRun>(&item)) {
        if (fitted > 0 && run->font.size > fitted) {
          WordRun smaller = *run;
          smaller.font.size = fitted;
          appendRun(out, smaller, properties, cellWidth);
          continue;
        }
        appendRun(out, *run, properties, cellWidth);
      } else if (const auto* pic = std::get_if<WordPicture>(&item)) {
        picture(out, *pic);
      } else {
        appendLatin1(out, "<w:r><w:br w:type=\"page\"/></w:r>");
      }
    }
    appendLatin1(out, "</w:p>");
  }

  // A cell paragraph whose text a word processor would break inside a number or a piece
  // (wordCellPoints: its column has no more room for it): the size at which it does not, no
  // smaller than the least (its runs are written no larger); 0 when it fits as it is.
  static double cellPoints(const WordParagraph& p, int cellWidth) {
    const WordRun* only = nullptr;
    double points = 0;
    int runs = 0;
    for (const WordInline& item : p.items)
      if (const auto* run = std::get_if<WordRun>(&item)) {
        only = run;
        points = std::max(points, run->font.size);
        ++runs;
      }
    if (runs == 0) return 0;
    const QString text = runs == 1 ? only->text : p.text();
    const double fitted = wordCellPoints(text, points, cellWidth, 2 * kCellMarginTwips);
    return fitted < points ? fitted : 0;
  }

  void picture(Bytes& out, const WordPicture& pic) {
    const auto it = placed.find(&pic);
    if (it == placed.end()) return;
    const Placed& p = it->second;
    const Media& m = media[size_t(p.number - 1)];
    out += QStringLiteral(
               "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
               "<wp:extent cx=\"%1\" cy=\"%2\"/><wp:docPr id=\"%3\" name=\"Picture %3\"/>"
               "<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
               "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
               "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"%3\" name=\"%4\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"%5\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%1\" cy=\"%2\"/></a:xfrm>"
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
               "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
               .arg(p.cx)
               .arg(p.cy)
               .arg(p.number)
               .arg(m.name, m.relId)
               .toStdString();
  }

  // Numbers the pictures of the document in their order and sizes them, before the body
  // is written (the relationships part names them all).
  void placePictures(const std::vector<WordBlock>& blocks) {
    double widthPt = kMaxPictureWidthPt;  // the room of the paragraph's line
    auto inParagraph = [&](const WordParagraph& p) {
      for (const WordInline& item : p.items)
        if (const auto* pic = std::get_if<WordPicture>(&item)) place(*pic, widthPt);
    };
    for (const WordBlock& b : blocks) {
      if (const auto* p = std::get_if<WordParagraph>(&b)) {
        inParagraph(*p);
        continue;
      }
      const WordTable& t = std::get<WordTable>(b);
      for (int r = 1; r <= t.rows; ++r)
        for (int c = 1; c <= t.cols; ++c) {
          const WordCell& cell = t.at(r, c);
          if (cell.coveredLeft) continue;
          // A picture in a cell fits between the cell's text margins.
          int width = 0;
          for (int k = 0; k < cell.span && c - 1 + k < t.cols; ++k) width += t.columnWidths[size_t(c - 1 + k)];
          widthPt = std::max(1, width - 2 * kCellMarginTwips) / 20.0;
          for (const WordParagraph& p : cell.paragraphs) inParagraph(p);
        }
      widthPt = kMaxPictureWidthPt;
    }
  }

 private:
  struct Placed {
    int number;  // from 1, in document order: the media file's and the drawing's number
    qint64 cx, cy;
  };
  std::unordered_map<const WordPicture*, Placed> placed;

  // `roomPt`: the width the picture may take (the text area, or a cell's).
  void place(const WordPicture& pic, double roomPt) {
    if (pic.data.isEmpty()) return;
    double w = pic.widthPt, h = pic.heightPt;
    if (w <= 0 || h <= 0) {
      // At its natural size, made smaller when it would not fit the page's text area (as a
      // word processor does when a picture is inserted).
      pictureNaturalSize(pic, &w, &h);
      if (w <= 0 || h <= 0) return;
      const double fit = std::min({1.0, kMaxPictureWidthPt / w, kMaxPictureHeightPt / h});
      w *= fit;
      h *= fit;
    }
    // Wider than its room (a half-width cell): made smaller, keeping its proportions.
    if (w > roomPt) {
      h *= roomPt / w;
      w = roomPt;
    }
    const int n = int(media.size()) + 1;
    const QString ext = pic.extension.toLower() == QLatin1String("emf") ? QStringLiteral("emf")
                                                                         : QStringLiteral("png");
    media.push_back({QStringLiteral("image%1.%2").arg(n).arg(ext), QStringLiteral("rIdImg%1").arg(n),
                     &pic.data});
    placed[&pic] = Placed{n, wholeNumber(w * kEmuPerPoint), wholeNumber(h * kEmuPerPoint)};
  }

 public:
  // The columns of the table being written: its widths, widened where a number needs the
  // room.
  std::vector<int> columnWidths;

  static std::vector<int> roomyWidths(const WordTable& t) {
    std::vector<NumberRoomCell> cells;
    for (int r = 1; r <= t.rows; ++r)
      for (int c = 1; c <= t.cols; ++c) {
        const WordCell& cell = t.at(r, c);
        if (cell.coveredLeft || cell.span != 1 || cell.vmerge == WordCell::VMerge::Continue) continue;
        double points = 0;
        for (const WordParagraph& p : cell.paragraphs)
          for (const WordInline& item : p.items)
            if (const auto* run = std::get_if<WordRun>(&item)) points = std::max(points, run->font.size);
        if (points > 0) cells.push_back({c - 1, cell.text(), points});
      }
    std::vector<double> w(t.columnWidths.begin(), t.columnWidths.end());
    giveNumbersRoom(cells, w, 2 * kCellMarginTwips);
    std::vector<int> out;
    for (double v : w) out.push_back(int(wholeNumber(v)));
    return out;
  }

  void tableHead(Bytes& out, const WordTable& t) {
    columnWidths = roomyWidths(t);
    appendLatin1(out, "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:jc w:val=\"center\"/><w:tblBorders>");
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
      appendLatin1(out, "<w:");
      appendLatin1(out, side);
      appendLatin1(out, " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>");
    }
    appendLatin1(out, "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>");
    for (int w : columnWidths) {
      appendLatin1(out, "<w:gridCol w:w=\"");
      appendNumber(out, w);
      appendLatin1(out, "\"/>");
    }
    appendLatin1(out, "</w:tblGrid>");
  }

  void tableRow(Bytes& out, const WordTable& t, int r) {
    // A heading row repeats at the top of every page the table runs on.
    appendLatin1(out, r <= t.headingRows ? "<w:tr><w:trPr><w:tblHeader/></w:trPr>" : "<w:tr>");
    for (int c = 1; c <= t.cols; ++c) {
      const WordCell& cell = t.at(r, c);
      if (cell.coveredLeft) continue;
      int width = 0;
      for (int k = 0; k < cell.span && c - 1 + k < t.cols; ++k) width += columnWidths[size_t(c - 1 + k)];
      appendLatin1(out, "<w:tc><w:tcPr><w:tcW w:w=\"");
      appendNumber(out, width);
      appendLatin1(out, "\" w:type=\"dxa\"/>");
      if (cell.span > 1) {
        appendLatin1(out, "<w:gridSpan w:val=\"");
        appendNumber(out, cell.span);
        appendLatin1(out, "\"/>");
      }
      if (cell.vmerge == WordCell::VMerge::Restart) appendLatin1(out, "<w:vMerge w:val=\"restart\"/>");
      if (cell.vmerge == WordCell::VMerge::Continue) appendLatin1(out, "<w:vMerge/>");
      if (cell.verticalCenter) appendLatin1(out, "<w:vAlign w:val=\"center\"/>");
      appendLatin1(out, "</w:tcPr>");
      for (const WordParagraph& p : cell.paragraphs) paragraph(out, p, width);
      appendLatin1(out, "</w:tc>");
    }
    appendLatin1(out, "</w:tr>");
  }

  static void tableTail(Bytes& out) { appendLatin1(out, "</w:tbl>"); }
};

const char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>";

const char kRootRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

const char kStyles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"宋体\" w:hAnsi=\"宋体\" "
    "w:eastAsia=\"宋体\" w:cs=\"宋体\"/><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>"
    "<w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>"
    "</w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "</w:styles>";

const char kDocumentOpen[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>";

const char kDocumentClose[] =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"851\" "
    "w:footer=\"992\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";

// The body part (word/document.xml) written piece by piece: the opening, each paragraph,
// each table's head, rows and end, the closing. A full test's body runs to tens of
// megabytes; it is zipped as it is written, in a small buffer, never held whole.
class BodyWriter {
 public:
  BodyWriter(const std::vector<WordBlock>& blocks, XmlWriter& xml) : blocks_(blocks), xml_(xml) {}
  void restart() {
    started_ = done_ = false;
    block_ = 0;
    row_ = 0;
  }
  // Appends the next piece to `out`; false when the body is complete.
  bool next(Bytes& out) {
    if (!started_) {
      appendLatin1(out, kDocumentOpen);
      started_ = true;
      return true;
    }
    if (block_ == blocks_.size()) {
      if (done_) return false;
      appendLatin1(out, kDocumentClose);
      done_ = true;
      return true;
    }
    const WordBlock& b = blocks_[block_];
    if (const auto* p = std::get_if<WordParagraph>(&b)) {
      xml_.paragraph(out, *p);
      ++block_;
      return true;
    }
    const WordTable& t = std::get<WordTable>(b);
    if (row_ == 0) {
      xml_.tableHead(out, t);
    } else if (row_ <= t.rows) {
      xml_.tableRow(out, t, row_);
    } else {
      XmlWriter::tableTail(out);
      row_ = 0;
      ++block_;
      return true;
    }
    ++row_;
    return true;
  }

 private:
  const std::vector<WordBlock>& blocks_;
  XmlWriter& xml_;
  bool started_ = false, done_ = false;
  size_t block_ = 0;
  int row_ = 0;  // of the table being written: 0 its head, then its rows, then its end
};

// The body as a source of bytes for the zip writer: its length is counted in a first
// pass, so the entry's header is the one a buffer of the same bytes gets.
class BodySource {
 public:
  BodySource(const std::vector<WordBlock>& blocks, XmlWriter& xml) : writer_(blocks, xml) {
    zip_error_init(&error_);
    Bytes piece;
    while (writer_.next(piece)) {
      size_ += piece.size();
      piece.clear();
    }
  }
  ~BodySource() { zip_error_fini(&error_); }
  zip_uint64_t size() const { return size_; }

  static zip_int64_t callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    return static_cast<BodySource*>(state)->command(data, len, cmd);
  }

 private:
  zip_int64_t command(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
        writer_.restart();
        buffer_.clear();
        offset_ = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        while (buffer_.size() - offset_ < len && writer_.next(buffer_)) {
        }
        const size_t n = std::min<size_t>(len, buffer_.size() - offset_);
        std::memcpy(data, buffer_.data() + offset_, n);
        offset_ += n;
        if (offset_ == buffer_.size()) {
          buffer_.clear();
          offset_ = 0;
        } else if (offset_ > kCompactAt) {
          buffer_.erase(0, offset_);
          offset_ = 0;
        }
        return zip_int64_t(n);
      }
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_STAT: {
        // What a buffer of the same bytes reports.
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        st->size = st->comp_size = size_;
        st->comp_method = ZIP_CM_STORE;
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(*st);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, len);
      case ZIP_SOURCE_FREE:
        return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default:
        zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  static constexpr size_t kCompactAt = 1 << 16;
  BodyWriter writer_;
  zip_error_t error_;
  zip_uint64_t size_ = 0;
  Bytes buffer_;
  size_t offset_ = 0;
};

struct Part {
  QString name;
  QByteArray bytes;
  bool store = false;  // pictures are stored uncompressed
  BodySource* body = nullptr;  // the body part: written as it is zipped
};

// The parts of the package, in the order they are zipped; the body part reads from `body`.
std::vector<Part> packageParts(const XmlWriter& w, BodySource* body) {
  QString rels = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rIdStyles\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
      "Target=\"styles.xml\"/>");
  for (const Media& m : w.media) {
    rels += QStringLiteral(
                "<Relationship Id=\"%1\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                "Target=\"media/%2\"/>")
                .arg(m.relId, m.name);
  }
  rels += QLatin1String("</Relationships>");

  std::vector<Part> parts;
  parts.push_back({QStringLiteral("[Content_Types].xml"), QByteArray(kContentTypes)});
  parts.push_back({QStringLiteral("_rels/.rels"), QByteArray(kRootRels)});
  parts.push_back({QStringLiteral("word/document.xml"), {}, false, body});
  parts.push_back({QStringLiteral("word/styles.xml"), QByteArray(kStyles)});
  parts.push_back({QStringLiteral("word/_rels/document.xml.rels"), rels.toUtf8()});
  for (const Media& m : w.media) {
    parts.push_back({QStringLiteral("word/media/") + m.name, *m.data, m.name.endsWith(".png")});
  }
  return parts;
}

// The parts zipped in memory; empty on any failure.
QByteArray zipParts(const std::vector<Part>& parts) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* archive = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_error_fini(&err);
  if (!archive) return {};
  zip_source_keep(archive);  // read back after zip_close()
  zip_error_init(&err);
  zip_t* za = zip_open_from_source(archive, ZIP_CREATE | ZIP_TRUNCATE, &err);
  zip_error_fini(&err);
  if (!za) {
    // Not taken by a failed open: both references (creation and keep) are ours.
    zip_source_free(archive);
    zip_source_free(archive);
    return {};
  }
  const auto fail = [&]() -> QByteArray {
    zip_discard(za);
    zip_source_free(archive);
    return {};
  };
  constexpr time_t kFixedTime = 315532800;  // 1980-01-01: the same bytes for the same document
  for (const Part& p : parts) {
    zip_source_t* src = p.body ? zip_source_function(za, &BodySource::callback, p.body)
                               : zip_source_buffer(za, p.bytes.constData(), zip_uint64_t(p.bytes.size()), 0);
    if (!src) return fail();
    const zip_int64_t idx =
        zip_file_add(za, p.name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      zip_source_free(src);
      return fail();
    }
    zip_file_set_mtime(za, zip_uint64_t(idx), kFixedTime, 0);
    // Pictures are stored; the text parts take the fast deflate level (large tables
    // compress well at any level).
    zip_set_file_compression(za, zip_uint64_t(idx), p.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, p.store ? 0 : 1);
  }
  if (zip_close(za) != 0) return fail();
  QByteArray out;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(archive, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(archive) == 0) {
    out.resize(qsizetype(st.size));
    if (zip_source_read(archive, out.data(), st.size) != zip_int64_t(st.size)) out.clear();
    zip_source_close(archive);
  }
  zip_source_free(archive);
  return out;
}

}  // namespace

QString WordParagraph::text() const {
  QString t;
  for (const WordInline& item : items) {
    if (const auto* run = std::get_if<WordRun>(&item)) t += run->text;
  }
  return t;
}

QString WordCell::text() const {
  QStringList parts;
  for (const WordParagraph& p : paragraphs) parts << p.text();
  return parts.join(QLatin1Char('\n'));
}

WordDocument::WordDocument() { blocks_.emplace_back(WordParagraph{}); }

WordParagraph& WordDocument::current() {
  if (!std::holds_alternative<WordParagraph>(blocks_.back())) blocks_.emplace_back(WordParagraph{});
  WordParagraph& p = std::get<WordParagraph>(blocks_.back());
  return p;
}

void WordDocument::setFont(const QString& name, double sizePt, bool bold) {
  font_ = WordFont{name, sizePt, bold};
}

void WordDocument::setAlignment(WordAlign align) {
  align_ = align;
  current().align = align;
}

void WordDocument::typeText(const QString& text) {
  if (text.isEmpty()) return;
  WordParagraph& p = current();
  p.align = align_;
  p.items.emplace_back(WordRun{text, font_});
}

void WordDocument::typeParagraph() {
  current().align = align_;
  WordParagraph next;
  next.align = align_;
  blocks_.emplace_back(next);
}

void WordDocument::insertPageBreak() {
  current().items.emplace_back(WordPageBreak{});
  typeParagraph();
}

void WordDocument::setLineSpacingOneAndHalf(int paragraphNumber) {
  int n = 0;
  for (WordBlock& b : blocks_) {
    auto* p = std::get_if<WordParagraph>(&b);
    if (p && ++n == paragraphNumber) {
      p->oneAndHalfLines = true;
      return;
    }
  }
}

void WordDocument::addPicture(const WordPicture& picture) {
  if (picture.data.isEmpty()) return;  // a missing picture leaves its place empty
  WordParagraph& p = current();
  p.align = align_;
  p.items.emplace_back(picture);
}

int WordDocument::addTable(int rows, int cols) {
  rows = std::max(rows, 1);
  cols = std::max(cols, 1);
  WordTable t;
  t.rows = rows;
  t.cols = cols;
  t.columnWidths.assign(size_t(cols), kTextWidthTwips / cols);
  t.cells.resize(size_t(rows) * size_t(cols));
  for (WordCell& cell : t.cells) cell.paragraphs.front().align = align_;
  // The empty paragraph at the insertion point takes the table's place and follows it.
  WordParagraph after;
  after.align = align_;
  if (std::holds_alternative<WordParagraph>(blocks_.back()) &&
      std::get<WordParagraph>(blocks_.back()).isEmpty()) {
    after.align = std::get<WordParagraph>(blocks_.back()).align;
    blocks_.back() = std::move(t);
  } else {
    blocks_.emplace_back(std::move(t));
  }
  tableBlocks_.push_back(blocks_.size() - 1);
  blocks_.emplace_back(after);
  return int(tableBlocks_.size());
}

int WordDocument::tableCount() const { return int(tableBlocks_.size()); }

WordTable* WordDocument::tableAt(int number) {
  if (number < 1 || number > int(tableBlocks_.size())) return nullptr;
  return &std::get<WordTable>(blocks_[tableBlocks_[size_t(number - 1)]]);
}

const WordTable& WordDocument::table(int number) const {
  return std::get<WordTable>(blocks_[tableBlocks_.at(size_t(number - 1))]);
}

namespace {
bool inside(const WordTable* t, int row, int col) {
  return t && row >= 1 && row <= t->rows && col >= 1 && col <= t->cols;
}
}  // namespace

void WordDocument::setColumnWidth(int table, int col, int twips) {
  WordTable* t = tableAt(table);
  if (!inside(t, 1, col) || twips <= 0) return;
  t->columnWidths[size_t(col - 1)] = twips;
}

void WordDocument::setHeadingRows(int table, int rows) {
  WordTable* t = tableAt(table);
  if (t && rows >= 0) t->headingRows = std::min(rows, t->rows);
}

void WordDocument::setCellText(int table, int row, int col, const QString& text) {
  WordTable* t = tableAt(table);
  if (!inside(t, row, col)) return;
  WordCell& cell = t->at(row, col);
  const WordAlign align = cell.paragraphs.front().align;
  WordParagraph p;
  p.align = align;
  if (!text.isEmpty()) p.items.emplace_back(WordRun{text, font_});
  cell.paragraphs = {p};
}

void WordDocument::setCellAlignment(int table, int row, int col, WordAlign align) {
  WordTable* t = tableAt(table);
  if (!inside(t, row, col)) return;
  for (WordParagraph& p : t->at(row, col).paragraphs) p.align = align;
}

void WordDocument::setCellVerticalCenter(int table, int row, int col) {
  WordTable* t = tableAt(table);
  if (!inside(t, row, col)) return;
  t->at(row, col).verticalCenter = true;
}

void WordDocument::appendCellParagraph(int table, int row, int col) {
  WordTable* t = tableAt(table);
  if (!inside(t, row, col)) return;
  WordParagraph p;
  p.align = t->at(row, col).paragraphs.back().align;
  t->at(row, col).paragraphs.push_back(p);
}

void WordDocument::addCellPicture(int table, int row, int col, const WordPicture& picture) {
  WordTable* t = tableAt(table);
  if (!inside(t, row, col) || picture.data.isEmpty()) return;
  t->at(row, col).paragraphs.back().items.emplace_back(picture);
}

namespace {
// Moves the non-empty paragraphs of `from` to the end of `into`.
void absorb(WordCell& into, WordCell& from) {
  for (WordParagraph& p : from.paragraphs) {
    if (p.isEmpty()) continue;
    if (into.paragraphs.size() == 1 && into.paragraphs.front().isEmpty()) {
      into.paragraphs.front() = std::move(p);
    } else {
      into.paragraphs.push_back(std::move(p));
    }
  }
  from.paragraphs = {WordParagraph{}};
}
}  // namespace

void WordDocument::mergeRight(int table, int row, int col, int count) {
  WordTable* t = tableAt(table);
  if (!inside(t, row, col) || count <= 0) return;
  WordCell& first = t->at(row, col);
  if (first.coveredLeft) return;
  // The cells passed over, counted by the columns they cover.
  int c = col + first.span;
  int covered = 0;
  while (covered < count && c <= t->cols) {
    WordCell& next = t->at(row, c);
    absorb(first, next);
    const int span = next.span;
    for (int k = 0; k < span && c + k <= t->cols; ++k) t->at(row, c + k).coveredLeft = true;
    first.span += span;
    c += span;
    ++covered;
  }
}

void WordDocument::mergeDown(int table, int row, int col, int count) {
  WordTable* t = tableAt(table);
  if (!inside(t, row, col) || count <= 0) return;
  WordCell& first = t->at(row, col);
  if (first.coveredLeft) return;
  int last = std::min(t->rows, row + count);
  if (last == row) return;
  if (first.vmerge == WordCell::VMerge::None) first.vmerge = WordCell::VMerge::Restart;
  for (int r = row + 1; r <= last; ++r) {
    WordCell& below = t->at(r, col);
    absorb(first, below);
    below.vmerge = WordCell::VMerge::Continue;
    below.span = first.span;
    for (int k = 1; k < first.span && col + k <= t->cols; ++k) t->at(r, col + k).coveredLeft = true;
  }
}

namespace {
// The document's parts zipped: the bytes of the .docx file; empty on a failure.
QByteArray zipDocument(const std::vector<WordBlock>& blocks) {
  XmlWriter xml;
  xml.placePictures(blocks);
  BodySource body(blocks, xml);
  return zipParts(packageParts(xml, &body));
}
}  // namespace

QByteArray WordDocument::documentXml() const {
  XmlWriter xml;
  xml.placePictures(blocks_);
  BodyWriter writer(blocks_, xml);
  Bytes body;
  while (writer.next(body)) {
  }
  return QByteArray(body.data(), qsizetype(body.size()));
}

bool WordDocument::save(const QString& path, QString* error) const {
  // Composed in memory and written whole: a kill leaves no temporary file. A failed
  // write names its cause ("No space left on device").
  const QByteArray docx = zipDocument(blocks_);
  QString cause;
  if (!docx.isEmpty() && writeWholeFile(path, docx, FileAccess::Default, &cause)) return true;
  if (error) *error = writeFailedMessage(path, cause);
  return false;
}

QByteArray WordDocument::toDocx() const { return zipDocument(blocks_); }

void pictureNaturalSize(const WordPicture& picture, double* widthPt, double* heightPt) {
  *widthPt = 0;
  *heightPt = 0;
  if (picture.extension.compare(QLatin1String("emf"), Qt::CaseInsensitive) == 0) {
    // The header's frame rectangle, in hundredths of a millimetre.
    if (picture.data.size() < 40) return;
    auto i32 = [&](int off) {
      qint32 v;
      std::memcpy(&v, picture.data.constData() + off, 4);
      return qFromLittleEndian(v);
    };
    if (i32(0) != 1) return;
    const double wmm = (i32(32) - i32(24)) / 100.0;
    const double hmm = (i32(36) - i32(28)) / 100.0;
    if (wmm <= 0 || hmm <= 0) return;
    *widthPt = wmm / 25.4 * 72;
    *heightPt = hmm / 25.4 * 72;
    return;
  }
  QBuffer buf;
  buf.setData(picture.data);
  QImageReader reader(&buf);
  const QImage img = reader.read();
  if (img.isNull()) return;
  double dpiX = img.dotsPerMeterX() * 0.0254, dpiY = img.dotsPerMeterY() * 0.0254;
  if (dpiX < 1) dpiX = 96;
  if (dpiY < 1) dpiY = 96;
  *widthPt = img.width() * 72.0 / dpiX;
  *heightPt = img.height() * 72.0 / dpiY;
}

WordPicture readWordPicture(const QString& path) {
  WordPicture pic;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return pic;
  pic.data = f.readAll();
  pic.extension = QFileInfo(path).suffix().toLower();
  return pic;
}

}  // namespace vkt
