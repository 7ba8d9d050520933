/*
 * Builds a Word (.docx) document in memory and writes it as a zip package. WordDocument holds a
 * list of blocks, paragraphs and tables, plus a current font and alignment that later runs,
 * paragraphs and cells take. Tables are addressed by a 1-based number through stored block
 * indices, and cells by 1-based row and column. On saving, packageParts renders every block to
 * WordprocessingML through one XmlWriter, which also gathers each picture as a media part with its
 * relationship id. zipParts then writes the parts with libzip into a temporary file, which is
 * renamed onto the target.
 */
#include "platform/worddocument.h"

#include <zip.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryFile>

#include "platform/filemode.h"
#include <QtEndian>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vkt {

namespace {

// 11906 twips of A4 width less two 1440-twip margins gives 9026, the same page size and margins
// kDocumentClose writes.
constexpr int kTextWidthTwips = 9026;  // A4 with 1440-twip margins at both sides
// Drawing extents are in EMU: 100 points gives 1,270,000.
constexpr double kEmuPerPoint = 12700;
// The text area of the page less room for a title and a few table rows, in points.
constexpr double kMaxPictureWidthPt = kTextWidthTwips / 20.0;
constexpr double kMaxPictureHeightPt = 560;

// Text as XML character data: escaped, characters XML 1.0 forbids dropped.
void appendEscaped(QString& out, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    // A complete surrogate pair is copied as it stands; only an unpaired half is dropped.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += c;
      out += text[++i];
      continue;
    }
    if (c.isSurrogate()) continue;  // a lone half of a pair
    // Control characters other than tab, line feed and carriage return are invalid in XML 1.0 and
    // are skipped, as are U+FFFE and U+FFFF.
    if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) continue;
    if (u == 0xFFFE || u == 0xFFFF) continue;
    switch (u) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      // Quotes are escaped too, so the result can sit inside an attribute value, as the font name
      // does in runProperties.
      case '"': out += QLatin1String("&quot;"); break;
      default: out += c;
    }
  }
}

QString escaped(const QString& text) {
  QString out;
  appendEscaped(out, text);
  return out;
}

// The document's default run: 宋体 at 10 points, regular. Runs in it carry no properties.
const WordFont kDefaultFont{};

// Returns nothing when the font matches the default in name, size and bold, so such runs use the
// docDefaults in kStyles. Otherwise only the properties that differ are written, and bold is
// written only when set.
QString runProperties(const WordFont& f) {
  if (f.name == kDefaultFont.name && f.size == kDefaultFont.size && f.bold == kDefaultFont.bold) return {};
  QString rpr = QStringLiteral("<w:rPr>");
  if (f.name != kDefaultFont.name) {
    rpr += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:eastAsia=\"%1\" w:cs=\"%1\"/>")
               .arg(escaped(f.name));
  }
  if (f.bold) rpr += QLatin1String("<w:b/><w:bCs/>");
  if (f.size != kDefaultFont.size) {
    // Word measures sizes in half points: 10.5 pt gives 21 and 12 pt gives 24.
    const int halfPoints = int(std::lround(f.size * 2));
    rpr += QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(halfPoints);
  }
  rpr += QLatin1String("</w:rPr>");
  return rpr;
}

// One run of text; tabs and line ends become Word's own elements.
void appendRun(QString& out, const WordRun& run) {
  out += QLatin1String("<w:r>");
  out += runProperties(run.font);
  // Plain characters collect here, so each stretch between tabs and line ends becomes a single w:t
  // element.
  QString pending;
  auto flush = [&] {
    if (pending.isEmpty()) return;
    out += QLatin1String("<w:t xml:space=\"preserve\">");
    appendEscaped(out, pending);
    out += QLatin1String("</w:t>");
    pending.clear();
  };
  for (QChar c : run.text) {
    if (c == QLatin1Char('\t')) {
      flush();
      out += QLatin1String("<w:tab/>");
    } else if (c == QLatin1Char('\n')) {
      flush();
      out += QLatin1String("<w:br/>");
    } else if (c != QLatin1Char('\r')) {
      pending += c;
    }
  }
  flush();
  out += QLatin1String("</w:r>");
}

// One picture part of the package, named and given a relationship id in document order.
struct Media {
  QString name;  // "image3.png"
  QString relId;
  // Points at the picture bytes inside the document's blocks; it stays valid only while those
  // blocks live, and packageParts copies the bytes before returning.
  const QByteArray* data;
};

// One writer serves a whole document body: its media list and drawing counter grow across every
// paragraph and table, so picture names, relationship ids and drawing ids stay unique within the
// package.
class XmlWriter {
 public:
  std::vector<Media> media;
  int drawingId = 0;

  // A paragraph always carries a w:pPr, empty when it has neither 1.5-line spacing nor centring.
  void paragraph(QString& out, const WordParagraph& p) {
    out += QLatin1String("<w:p><w:pPr>");
    if (p.oneAndHalfLines) out += QLatin1String("<w:spacing w:line=\"360\" w:lineRule=\"auto\"/>");
    if (p.align == WordAlign::Center) out += QLatin1String("<w:jc w:val=\"center\"/>");
    out += QLatin1String("</w:pPr>");
    for (const WordInline& item : p.items) {
      if (const auto* run = std::get_if<WordRun>(&item)) {
        appendRun(out, *run);
      } else if (const auto* pic = std::get_if<WordPicture>(&item)) {
        picture(out, *pic);
      } else {
        out += QLatin1String("<w:r><w:br w:type=\"page\"/></w:r>");
      }
    }
    out += QLatin1String("</w:p>");
  }

  void picture(QString& out, const WordPicture& pic) {
    // An empty picture writes nothing and uses no media number.
    if (pic.data.isEmpty()) return;
    double w = pic.widthPt, h = pic.heightPt;
    // A given width and height are used exactly. Otherwise the natural size is scaled down to fit:
    // 902.6 × 300 pt gives fit = min(1, 451.3/902.6, 560/300) = 0.5, so 451.3 × 150 pt.
    if (w <= 0 || h <= 0) {
      // At its natural size, made smaller when it would not fit the page's text area (as a
      // word processor does when a picture is inserted).
      pictureNaturalSize(pic, &w, &h);
      // A picture whose size cannot be read is left out.
      if (w <= 0 || h <= 0) return;
      const double fit = std::min({1.0, kMaxPictureWidthPt / w, kMaxPictureHeightPt / h});
      w *= fit;
      h *= fit;
    }
    // Media are numbered from 1 in the order met. Any extension other than emf (in any case) gets
    // a .png name, so [Content_Types] has a type for it.
    const int n = int(media.size()) + 1;
    const QString ext = pic.extension.toLower() == QLatin1String("emf") ? QStringLiteral("emf")
                                                                         : QStringLiteral("png");
    media.push_back({QStringLiteral("image%1.%2").arg(n).arg(ext), QStringLiteral("rIdImg%1").arg(n),
                     &pic.data});
    const qint64 cx = qint64(std::llround(w * kEmuPerPoint));
    const qint64 cy = qint64(std::llround(h * kEmuPerPoint));
    // Each drawing gets its own docPr id, counted across the whole document.
    const int id = ++drawingId;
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
               .arg(cx)
               .arg(cy)
               .arg(id)
               .arg(media.back().name, media.back().relId);
  }

  // A centred table with automatic overall width and single borders on every outer and inner edge.
  // Fixed layout, so Word keeps the grid widths from columnWidths.
  void table(QString& out, const WordTable& t) {
    out += QLatin1String(
        "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:jc w:val=\"center\"/><w:tblBorders>");
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
      out += QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>")
                 .arg(QLatin1String(side));
    }
    out += QLatin1String("</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>");
    for (int w : t.columnWidths) out += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(w);
    out += QLatin1String("</w:tblGrid>");
    for (int r = 1; r <= t.rows; ++r) {
      out += QLatin1String("<w:tr>");
      for (int c = 1; c <= t.cols; ++c) {
        const WordCell& cell = t.at(r, c);
        // A cell covered by a horizontal merge writes no w:tc; the gridSpan of the cell it belongs
        // to stands for its columns.
        if (cell.coveredLeft) continue;
        int width = 0;
        // The cell width is the sum of the columns it spans, stopping at the table edge. A span of
        // 2 over columns of 2256 twips gives 4512.
        for (int k = 0; k < cell.span && c - 1 + k < t.cols; ++k) width += t.columnWidths[size_t(c - 1 + k)];
        out += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(width);
        if (cell.span > 1) out += QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(cell.span);
        // Vertically merged cells are still written, one per row, with restart on the top cell and
        // a bare vMerge below.
        if (cell.vmerge == WordCell::VMerge::Restart) out += QLatin1String("<w:vMerge w:val=\"restart\"/>");
        if (cell.vmerge == WordCell::VMerge::Continue) out += QLatin1String("<w:vMerge/>");
        if (cell.verticalCenter) out += QLatin1String("<w:vAlign w:val=\"center\"/>");
        out += QLatin1String("</w:tcPr>");
        for (const WordParagraph& p : cell.paragraphs) paragraph(out, p);
        out += QLatin1String("</w:tc>");
      }
      out += QLatin1String("</w:tr>");
    }
    out += QLatin1String("</w:tbl>");
  }
};

// Parts are typed by extension for rels, xml, png and emf; document.xml and styles.xml get their
// own overrides.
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

// The section is A4 in twips (11906 × 16838) with 1440-twip margins on all four sides.
const char kDocumentClose[] =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"851\" "
    "w:footer=\"992\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";

struct Part {
  QString name;
  QByteArray bytes;
  // Only parts with this flag set skip deflate compression.
  bool store = false;  // pictures are stored uncompressed
};

// The parts of the package, in the order they are zipped.
std::vector<Part> packageParts(const std::vector<WordBlock>& blocks) {
  // The body is rendered first, so the writer's media list is complete before the relationships
  // and media parts are built from it.
  XmlWriter w;
  QString body = QString::fromUtf8(kDocumentOpen);
  for (const WordBlock& b : blocks) {
    if (const auto* p = std::get_if<WordParagraph>(&b)) {
      w.paragraph(body, *p);
    } else {
      w.table(body, std::get<WordTable>(b));
    }
  }
  body += QString::fromUtf8(kDocumentClose);

  // The styles relationship has a fixed id; image ids are the rIdImgN values the drawings name in
  // r:embed.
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
  // The content types part is added first, then the package and document relationships, then the
  // document, styles and media.
  parts.push_back({QStringLiteral("[Content_Types].xml"), QByteArray(kContentTypes)});
  parts.push_back({QStringLiteral("_rels/.rels"), QByteArray(kRootRels)});
  parts.push_back({QStringLiteral("word/document.xml"), body.toUtf8()});
  parts.push_back({QStringLiteral("word/styles.xml"), QByteArray(kStyles)});
  parts.push_back({QStringLiteral("word/_rels/document.xml.rels"), rels.toUtf8()});
  for (const Media& m : w.media) {
    // Dereferencing m.data copies the bytes into the part. Only names ending in .png are stored
    // uncompressed; EMF parts are deflated.
    parts.push_back({QStringLiteral("word/media/") + m.name, *m.data, m.name.endsWith(".png")});
  }
  return parts;
}

// Zips the parts into a file; false (and the file removed) on any failure.
bool zipParts(const std::vector<Part>& parts, const QString& path, QString* error) {
  int err = 0;
  // ZIP_TRUNCATE makes libzip start from an empty archive even when the file already exists.
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) {
    if (error) *error = QStringLiteral("无法创建文件 %1").arg(path);
    return false;
  }
  // ZIP's DOS timestamps cannot go earlier than 1980, so this is the lowest time a member can
  // carry.
  constexpr time_t kFixedTime = 315532800;  // 1980-01-01: the same bytes for the same document
  for (const Part& p : parts) {
    // The source reads the part's bytes in place and adds them at zip_close, so `parts` must
    // outlive the close, which it does here.
    zip_source_t* src = zip_source_buffer(za, p.bytes.constData(), zip_uint64_t(p.bytes.size()), 0);
    if (!src) {
      zip_discard(za);
      if (error) *error = QStringLiteral("写文件失败 %1").arg(path);
      return false;
    }
    const zip_int64_t idx =
        zip_file_add(za, p.name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      // A source that zip_file_add rejects still belongs to the caller and has to be freed here;
      // an added one belongs to the archive.
      zip_source_free(src);
      zip_discard(za);
      if (error) *error = QStringLiteral("写文件失败 %1").arg(path);
      return false;
    }
    zip_file_set_mtime(za, zip_uint64_t(idx), kFixedTime, 0);
    // Pictures are stored; the text parts take the fast deflate level (large tables
    // compress well at any level).
    zip_set_file_compression(za, zip_uint64_t(idx), p.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, p.store ? 0 : 1);
  }
  // Everything is written at zip_close. On failure the archive is still open, so it is discarded
  // and the partial file removed.
  if (zip_close(za) != 0) {
    zip_discard(za);
    QFile::remove(path);
    if (error) *error = QStringLiteral("写文件失败 %1").arg(path);
    return false;
  }
  return true;
}

}  // namespace

// Only runs contribute text; pictures and page breaks add nothing.
QString WordParagraph::text() const {
  QString t;
  for (const WordInline& item : items) {
    if (const auto* run = std::get_if<WordRun>(&item)) t += run->text;
  }
  return t;
}

// A cell's paragraphs are joined with line feeds, without a trailing one.
QString WordCell::text() const {
  QStringList parts;
  for (const WordParagraph& p : paragraphs) parts << p.text();
  return parts.join(QLatin1Char('\n'));
}

// The document starts with one empty paragraph, and no method removes blocks, so blocks_ is never
// empty and back() is always valid.
WordDocument::WordDocument() { blocks_.emplace_back(WordParagraph{}); }

WordParagraph& WordDocument::current() {
  // A table at the end gets a fresh paragraph after it; addTable already appends one, so this only
  // guards the rule.
  if (!std::holds_alternative<WordParagraph>(blocks_.back())) blocks_.emplace_back(WordParagraph{});
  WordParagraph& p = std::get<WordParagraph>(blocks_.back());
  return p;
}

// Only text typed or set in cells afterwards takes the new font; existing runs keep theirs.
void WordDocument::setFont(const QString& name, double sizePt, bool bold) {
  font_ = WordFont{name, sizePt, bold};
}

void WordDocument::setAlignment(WordAlign align) {
  align_ = align;
  // The current paragraph takes the alignment at once, even before it has any text.
  current().align = align;
}

void WordDocument::typeText(const QString& text) {
  // Empty text adds no run and leaves the paragraph's alignment as it was.
  if (text.isEmpty()) return;
  WordParagraph& p = current();
  p.align = align_;
  p.items.emplace_back(WordRun{text, font_});
}

// Closes the current paragraph with the current alignment and opens the next with the same
// alignment.
void WordDocument::typeParagraph() {
  current().align = align_;
  WordParagraph next;
  next.align = align_;
  blocks_.emplace_back(next);
}

void WordDocument::insertPageBreak() {
  // The break goes at the end of the current paragraph, and the text after it starts a new
  // paragraph.
  current().items.emplace_back(WordPageBreak{});
  typeParagraph();
}

// paragraphNumber counts top-level paragraphs from 1, skipping tables and paragraphs inside cells;
// a number outside that range changes nothing.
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

// Rows and columns are raised to at least 1. Widths split the text width evenly: 4 columns give
// 9026/4 = 2256 twips each. Returns the new table's number, counted from 1.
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
  // When the last block is an empty paragraph, the table takes its place and the paragraph that
  // follows keeps its alignment; otherwise the table comes after the paragraph with content.
  if (std::holds_alternative<WordParagraph>(blocks_.back()) &&
      std::get<WordParagraph>(blocks_.back()).isEmpty()) {
    after.align = std::get<WordParagraph>(blocks_.back()).align;
    blocks_.back() = std::move(t);
  } else {
    blocks_.emplace_back(std::move(t));
  }
  // Block indices stay valid because blocks are only appended or replaced in place, never inserted
  // before or removed.
  tableBlocks_.push_back(blocks_.size() - 1);
  blocks_.emplace_back(after);
  return int(tableBlocks_.size());
}

int WordDocument::tableCount() const { return int(tableBlocks_.size()); }

WordTable* WordDocument::tableAt(int number) {
  // Numbers outside 1 to tableCount give null, and every cell setter below then does nothing.
  if (number < 1 || number > int(tableBlocks_.size())) return nullptr;
  return &std::get<WordTable>(blocks_[tableBlocks_[size_t(number - 1)]]);
}

const WordTable& WordDocument::table(int number) const {
  // The number is checked by at(), which throws std::out_of_range when there is no such table.
  return std::get<WordTable>(blocks_[tableBlocks_.at(size_t(number - 1))]);
}

namespace {
bool inside(const WordTable* t, int row, int col) {
  return t && row >= 1 && row <= t->rows && col >= 1 && col <= t->cols;
}
}  // namespace

void WordDocument::setColumnWidth(int table, int col, int twips) {
  WordTable* t = tableAt(table);
  // Only the column is checked against the table; zero or negative widths are ignored.
  if (!inside(t, 1, col) || twips <= 0) return;
  t->columnWidths[size_t(col - 1)] = twips;
}

// All of the cell's paragraphs, pictures included, give way to a single paragraph. It keeps the
// first paragraph's alignment and takes the current font; empty text leaves that paragraph empty.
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
  // The new paragraph copies the alignment of the cell's last paragraph.
  p.align = t->at(row, col).paragraphs.back().align;
  t->at(row, col).paragraphs.push_back(p);
}

void WordDocument::addCellPicture(int table, int row, int col, const WordPicture& picture) {
  WordTable* t = tableAt(table);
  if (!inside(t, row, col) || picture.data.isEmpty()) return;
  // The picture goes at the end of the cell's last paragraph.
  t->at(row, col).paragraphs.back().items.emplace_back(picture);
}

namespace {
// Moves the non-empty paragraphs of `from` to the end of `into`.
void absorb(WordCell& into, WordCell& from) {
  // Empty paragraphs are skipped. When `into` holds only one empty paragraph, the first moved
  // paragraph replaces it instead of following it. `from` is left with a single empty paragraph.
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

// `count` counts cells, not columns. Starting at a cell of span 1 with count 2, where the next
// cell spans 1 and the one after spans 2, column 2 and then columns 3 and 4 are covered, and the
// span becomes 4. Merging stops at the table edge.
void WordDocument::mergeRight(int table, int row, int col, int count) {
  WordTable* t = tableAt(table);
  if (!inside(t, row, col) || count <= 0) return;
  WordCell& first = t->at(row, col);
  // A cell already covered by a merge to its left cannot start one.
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
  // The merge is clipped to the last row; starting on the last row does nothing.
  int last = std::min(t->rows, row + count);
  if (last == row) return;
  // A cell that already starts or continues a vertical merge keeps that mark, so a merge can be
  // extended.
  if (first.vmerge == WordCell::VMerge::None) first.vmerge = WordCell::VMerge::Restart;
  for (int r = row + 1; r <= last; ++r) {
    WordCell& below = t->at(r, col);
    absorb(first, below);
    below.vmerge = WordCell::VMerge::Continue;
    below.span = first.span;
    // Each row below takes the top cell's span and covers the same columns, so the merged block
    // stays rectangular.
    for (int k = 1; k < first.span && col + k <= t->cols; ++k) t->at(r, col + k).coveredLeft = true;
  }
}

// Builds the whole package and returns just the document part; packageParts always contains that
// part.
QByteArray WordDocument::documentXml() const {
  for (const Part& p : packageParts(blocks_)) {
    if (p.name == QLatin1String("word/document.xml")) return p.bytes;
  }
  return {};
}

bool WordDocument::save(const QString& path, QString* error) const {
  const QFileInfo info(path);
  // The temporary file sits in the target's directory, so the rename stays within one file system
  // and replaces the target in one step.
  QTemporaryFile tmp(info.absoluteDir().filePath(QStringLiteral(".~") + info.fileName() + QStringLiteral("XXXXXX")));
  if (!tmp.open()) {
    if (error) *error = QStringLiteral("无法创建文件 %1").arg(path);
    return false;
  }
  const QString tmpPath = tmp.fileName();
  // Closed so libzip can truncate and write the path itself. QTemporaryFile still owns the file
  // and removes it when destroyed, which cleans up after a zip failure.
  tmp.close();
  if (!zipParts(packageParts(blocks_), tmpPath, error)) return false;
  if (std::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(tmpPath);
    if (error) *error = QStringLiteral("写文件失败 %1").arg(path);
    return false;
  }
  // The file now lives at `path`, so the temporary file object must not try to remove it.
  tmp.setAutoRemove(false);
  applyUmaskPermissions(path);
  return true;
}

// Builds the same package through a temporary file and reads it back; any failure gives an empty
// array.
QByteArray WordDocument::toDocx() const {
  QTemporaryFile tmp;
  if (!tmp.open()) return {};
  const QString path = tmp.fileName();
  tmp.close();
  if (!zipParts(packageParts(blocks_), path, nullptr)) return {};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Both sizes stay 0 when the size cannot be read, and picture() then leaves the picture out.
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
    // The first EMF record must be the header, of type 1. Its frame rectangle lies at offsets 24
    // to 36: a frame from 0 to 21000 gives 210 mm, which is 595.3 pt.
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
  // Dots per metre become DPI. An image without a resolution counts as 96 DPI, so 960 pixels give
  // 720 pt.
  double dpiX = img.dotsPerMeterX() * 0.0254, dpiY = img.dotsPerMeterY() * 0.0254;
  if (dpiX < 1) dpiX = 96;
  if (dpiY < 1) dpiY = 96;
  *widthPt = img.width() * 72.0 / dpiX;
  *heightPt = img.height() * 72.0 / dpiY;
}

WordPicture readWordPicture(const QString& path) {
  WordPicture pic;
  QFile f(path);
  // A file that cannot be opened gives a picture with no data, which addPicture and addCellPicture
  // ignore.
  if (!f.open(QIODevice::ReadOnly)) return pic;
  pic.data = f.readAll();
  pic.extension = QFileInfo(path).suffix().toLower();
  return pic;
}

}  // namespace vkt
