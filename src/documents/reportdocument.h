#pragma once
// ReportDocument: the report's page document. Content is added at the current position
// and laid out at once (flow layout), so the current page is always known; text boxes and
// pictures go at page coordinates on the current page. Lengths in twips (1/1440 inch),
// font sizes in points. A4 portrait, base margins 1440 twips.
//
//   ReportDocument doc;                       // needs a QGuiApplication (fonts are measured)
//   doc.startDoc();                           // new empty document with its first page
//   doc.setFontName("Tahoma");                // "Tahoma", "宋体"... map to an installed CJK font
//   doc.setMarginTop(doc.marginTop() + 200);
//   doc.setHeader("|试桩报告|");              // left|centre|right, "%d" = the page's number
//   doc.setHeaderFooterFontSize(11); doc.setPageBorder(ReportDocument::kBorderHeader);
//   doc.setFontSize(18); doc.setBold(true); doc.setTextAlign(ReportDocument::kAlignCentre);
//   doc.paragraph("自平衡试验汇总表");         // an empty text adds a blank line of this size
//   doc.setTableBorder(ReportDocument::kTableAllLines);
//   doc.startTable();
//   doc.setTableRows(3); doc.setTableCols(4);  // rows and columns count from 1
//   doc.setColWidths(2000); doc.setColWidth(1, 1500); doc.setRowHeights(400);
//   doc.setCellsAlign(ReportDocument::kAlignCentre);
//   doc.setCellColSpan(3, 1, 4); doc.setCellRowSpan(1, 1, 2);
//   doc.setCellText(1, 1, "荷载(kN)");
//   doc.setTableHeaderRows(2);                // rows 1-2 head every page the table runs on
//   doc.setTableKeepWithNext(520);            // the last rows go with what follows (a sign-off)
//   doc.setTableFitAbove(3, 14350);           // rows 3.. shrink so the table ends above 14350
//   doc.endTable();                           // placed at the current position; centred when the
//                                             // text alignment is kAlignCentre
//   doc.textBox("试   验:", 1100, 15000, 2000, 1000);   // page coordinates, current page
//   doc.drawPicture(ReportPicture::fromImage(img), 1500, 3200, "60%", "60%");
//   doc.newPageIfUsed();                      // a new page unless the current one is empty
//   doc.endDoc();                             // writes the export file when one is set
//   doc.writePdf(path);                       // or paintPage()/print() onto any paged device
//
// Flow rules: content that does not fit above the bottom margin goes on a new page; a table
// row (or a group of rows joined by a row span) is never split, and a group taller than
// the printable height is laid out row by row (a single row taller than a page gets a
// page of its own). A table's heading rows (setTableHeaderRows) are repeated at the top of
// every page it continues on and never stay behind without the first row under them; a
// table told what follows it (setTableKeepWithNext) takes its last two rows onto a new page
// with that content rather than leave it alone there. A word wider than its line breaks
// after a hyphen, slash, plus sign, tilde or comma inside it, else between characters, in
// the layout's measure and on the page alike; in a cell, a word may first reach halfway
// into the cell's padding on the side (both sides when centred) its alignment grows it to,
// and is painted there, never past that. A number in a cell (isNumberText: "102.00", "-12.345", "200kPa") never breaks:
// wider than the cell's text area, it reaches into the padding as far as it needs, to
// 30 twips from the cell's lines; wider still, it is drawn smaller, at the largest size at
// which it fits there (the cell's page item names that font). Its row stays one line high.
// A "number" is drawn no smaller than 6 points (kLeastTextPoints): one that would need less
// (a pile number of 20 digits in a narrow cell) is drawn at 6 points and wraps. Another text
// whose piece has no room at 6 points breaks it where no number is parted and no bracket
// left at a line's wrong end (lineBreaks' tooWide); only where no such break gives every
// piece room at 6 points is it drawn smaller, down to 5 points, where that keeps such a piece
// ("（-12.345）") whole.
//
// Tests read the page model: page(i).items (texts, cells with row/col/spans, boxes,
// pictures with their rectangles), pageTexts(i), findText().
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace vkt {

// Maps the face names the report uses ("Tahoma", "宋体", "黑体", "Arial") to an installed
// font with Chinese glyphs; safe to call more than once.
void installReportFontSubstitutions();
// True for the face names the report uses that Linux desktops lack and that are mapped to
// an installed face (the Word copy names WenQuanYi Micro Hei beside them).
bool isSubstitutedReportFace(const QString& name);

struct ReportFont {
  QString name = QStringLiteral("Tahoma");
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// A picture placed on a page: its natural size in twips, a painter that draws it into a
// rectangle (vector pictures stay vector in a PDF), and optionally a raster copy (the RTF
// export embeds a PNG, drawn from `paint` when no image is given).
struct ReportPicture {
  QSizeF naturalSize;                                     // twips
  std::function<void(QPainter&, const QRectF&)> paint;    // fills the target rectangle
  QImage image;

  // An image at its own resolution (dots per metre, 96 dpi when unset).
  static ReportPicture fromImage(const QImage& img);
  // A raster copy for the RTF export: `image` when set, else `paint` at about 150 dpi.
  QImage raster() const;
};

// A picture's length from its size argument: "60%" of the natural length, or a plain
// number of twips; 0 when unreadable.
double pictureLength(const QString& spec, double natural);

// One cell of a table as it was defined (row and column count from 1).
struct ReportCell {
  QString text;
  int align = -1;          // alignment code; -1: the table's cell default
  int bold = -1;           // 1 bold, 0 not, -1: the document's bold at endTable
  double fontSize = 0;     // points; 0: the document's size at endTable
  int rowSpan = 1;
  int colSpan = 1;
  bool covered = false;    // inside another cell's span (not drawn)
};

// A table as defined between startTable() and endTable().
struct ReportTable {
  int rows = 0;
  int cols = 0;
  std::vector<double> colWidths;   // per column; 0 = share of the free width
  std::vector<double> rowHeights;  // per row, minimum heights; 0 = text height
  std::vector<ReportCell> cells;   // rows x cols, row-major
  int cellAlign = 6;               // default cell alignment
  int border = 7;                  // table border code at endTable
  int placement = 6;               // text alignment at endTable: 7 centres the table
  ReportFont font;                 // document font at endTable
  std::vector<int> rowPage;        // page (0-based) each row landed on
  std::vector<double> rowTop;      // top of each row on its page, twips
  std::vector<double> rowHeight;   // laid-out height of each row
  int headerRows = 0;              // leading rows repeated on every continuation page (once
                                   // laid out: with the rows their spans cover; 0 for none)
  double keepWithNext = 0;         // room the content after the table needs beside its end
  int fitFromRow = 0;              // rows from this one on give up height to end the table
  double fitBottom = 0;            // at this page y (0: no such rows)
  std::vector<int> headerRepeatPage;    // pages (0-based) the heading is repeated on
  std::vector<double> headerRepeatTop;  // top of the repeated heading on each of them

  ReportCell& cell(int row, int col) { return cells[size_t((row - 1) * cols + (col - 1))]; }
  const ReportCell& cell(int row, int col) const { return cells[size_t((row - 1) * cols + (col - 1))]; }
  bool valid(int row, int col) const { return row >= 1 && row <= rows && col >= 1 && col <= cols; }
};

// The font of a table cell's text: the table's, with the cell's own bold and size.
ReportFont tableCellFont(const ReportTable& t, const ReportCell& cell);

// One laid-out item on a page, in page coordinates (twips from the top-left corner). A
// full test's report holds well over a hundred thousand, most of them cells, so an item is
// kept small: its font and its picture are held once by the document and named by `ref`
// (ReportDocument::itemFont() and itemPicture() read them), its text shares the characters
// of the table's cell, and narrow values are narrow.
struct PageItem {
  enum Kind : std::uint8_t { Paragraph, Cell, TextBox, Picture, Line };
  QRectF rect;          // the item's box (for a Line: from topLeft to bottomRight)
  QString text;
  // Cells: which table of the document (0-based), row and column (from 1) and spans.
  int table = -1, row = 0, col = 0, rowSpan = 1, colSpan = 1;
  float lineWidth = 0;  // Cell and Line: pen width in twips (whole and half twips are exact)
  // Paragraphs, text boxes and cells: the font's index in the document's fonts; pictures:
  // the picture's index in the document's pictures.
  std::uint32_t ref = 0;
  std::int16_t align = 6;  // an alignment code (codes beyond this width are kept as left)
  Kind kind = Paragraph;
};

struct ReportPage {
  std::vector<PageItem> items;
  bool hasContent() const { return !items.empty(); }
};

// One block of content in the order it was added (the RTF export walks these).
struct FlowBlock {
  enum Kind { Paragraph, Table, PageBreak, TextBox, Picture };
  Kind kind = Paragraph;
  int page = 0;          // page (0-based) where the block starts
  QString text;
  ReportFont font;
  int align = 6;
  // A paragraph whose lines break only between these (their join is `text`); empty: a
  // paragraph that breaks wherever the layout breaks it.
  QStringList pieces;
  int table = -1;        // index into tables()
  QRectF rect;           // text box or picture, page coordinates
  std::shared_ptr<const ReportPicture> picture;
  // A picture the export writes into a table cell (tables() index, row and column from 1)
  // instead of at its page position; -1: at its position.
  int cellTable = -1, cellRow = 0, cellCol = 0;
};

class ReportDocument {
 public:
  // Alignment codes: 6 left, 7 centred (8 right for completeness).
  static constexpr int kAlignLeft = 6;
  static constexpr int kAlignCentre = 7;
  static constexpr int kAlignRight = 8;
  // Table border codes: 7 every cell line, 0 none.
  static constexpr int kTableAllLines = 7;
  static constexpr int kTableNone = 0;
  // Page-border codes: a rule with the footer (1), with the header (2), both (3).
  static constexpr int kBorderNone = 0;
  static constexpr int kBorderFooter = 1;
  static constexpr int kBorderHeader = 2;
  static constexpr int kBorderBoth = 3;
  // Paper and base margins.
  static constexpr int kA4Width = 11906;
  static constexpr int kA4Height = 16838;
  static constexpr int kBaseMargin = 1440;
  // Export format code of the Word copy (RTF).
  static constexpr int kExportRtf = 4;

  ReportDocument();

  // Document.
  void startDoc();          // a new, empty document with one empty page
  bool endDoc();            // layout is final; writes the export file when one is set
                            // (false when that write failed; lastError() says why)
  void newPage();
  void newPageIfUsed();     // a new page only when the current page holds content
  void clear();             // no pages at all; settings stay
  int pageCount() const { return int(pages_.size()); }
  int currentPage() const { return int(pages_.size()) - 1; }  // 0-based; -1 without pages
  bool isOpen() const { return open_; }
  double currentY() const { return y_; }  // the current position on the current page
  int pageWidth() const { return pageWidth_; }
  int pageHeight() const { return pageHeight_; }
  void setPageSize(int width, int height);
  // The page shown by a preview (1-based, 0 without pages); a viewer reads and sets it.
  int shownPage() const { return shownPage_; }
  void setShownPage(int page) { shownPage_ = page; }

  // Margins.
  int marginTop() const { return marginTop_; }
  int marginBottom() const { return marginBottom_; }
  int marginLeft() const { return marginLeft_; }
  int marginRight() const { return marginRight_; }
  void setMarginTop(int twips);
  void setMarginBottom(int twips);
  void setMarginLeft(int twips);
  void setMarginRight(int twips);
  // The text area's left and right x-coordinates.
  int textLeft() const { return marginLeft_; }
  int textRight() const { return pageWidth_ - marginRight_; }

  // Header and footer: three parts split by "|", "%d" = the page's number.
  void setHeader(const QString& text) { header_ = text; }
  void setFooter(const QString& text) { footer_ = text; }
  QString header() const { return header_; }
  QString footer() const { return footer_; }
  void setHeaderFooterFontSize(double points) { headerFont_.size = points; }
  double headerFooterFontSize() const { return headerFont_.size; }
  void setHeaderFooterFont(const ReportFont& f) { headerFont_ = f; }
  const ReportFont& headerFooterFont() const { return headerFont_; }
  void setPageBorder(int code) { pageBorder_ = code; }
  int pageBorder() const { return pageBorder_; }
  // Header or footer text of a page (0-based) with its number put in, split in three.
  static QStringList splitHeaderFooter(const QString& text, int pageNumber);
  // Where the text of a header (footer) part stands on page `page` (0-based) as painted:
  // part 0 left, 1 centre, 2 right. Empty when the document has no such header (footer)
  // or the part no text.
  QRectF headerFooterTextRect(bool footer, int part, int page) const;

  // Text settings.
  void setFontName(const QString& name) { font_.name = name; }
  void setFontSize(double points) { if (points > 0) font_.size = points; }
  void setBold(bool on) { font_.bold = on; }
  QString fontName() const { return font_.name; }
  double fontSize() const { return font_.size; }
  bool bold() const { return font_.bold; }
  const ReportFont& font() const { return font_; }
  void setTextAlign(int code) { align_ = code; }
  int textAlign() const { return align_; }
  // Named formats: recorded only (nothing applies them).
  void addNamedStyle(const QString& name, int flags);
  QStringList namedStyles() const { return namedStyles_; }

  // A paragraph at the current position, wrapped to the text area; an empty text is one
  // blank line of the current size.
  void paragraph(const QString& text);
  // A paragraph of pieces (their join its text) whose lines break only between them, each
  // line as many whole pieces as fit it (blanks at a piece's end hang past the line's end); a
  // piece wider than a line has one to itself and breaks inside. A text that fits one line is
  // laid out as paragraph() lays it out. The page item holds the text with a line end ("\n")
  // where a line ends; the flow block the text, with its pieces.
  void paragraph(const QStringList& pieces);

  // Tables. Rows and columns count from 1; a call naming a cell outside the table is
  // ignored. Setting the row or column count keeps the cells that still fit.
  void setTableBorder(int code) { tableBorder_ = code; }
  int tableBorder() const { return tableBorder_; }
  void startTable();
  void setTableRows(int rows);
  void setTableCols(int cols);
  void setColWidth(int col, double twips);
  void setColWidths(double twips);           // every column
  void setRowHeight(int row, double twips);  // a minimum height
  void setRowHeights(double twips);          // every row
  void setCellText(int row, int col, const QString& text);
  void setCellAlign(int row, int col, int code);
  void setCellsAlign(int code);              // every cell
  void setCellBold(int row, int col, bool on);
  void setCellFontSize(int row, int col, double points);
  void setCellColSpan(int row, int col, int span);
  void setCellRowSpan(int row, int col, int span);
  // The first `rows` rows are the table's heading (a row span inside them takes in the rows
  // it covers): repeated at the top of each page the table continues on.
  void setTableHeaderRows(int rows);
  // `twips` of content follow the table (a sign-off line): when they do not fit below its
  // last row, the table's last two rows (or its last group of rows joined by a span) go to
  // a new page, where that content then follows them.
  void setTableKeepWithNext(double twips);
  // Rows `firstRow` to the last (frames of a set height) give up height, never below their
  // text nor a tenth of their height, so that the table ends at page y `bottom` rather than
  // below it, when it starts on the current page.
  void setTableFitAbove(int firstRow, double bottom);
  bool inTable() const { return inTable_; }
  ReportTable& openTable() { return table_; }  // the table being defined
  void endTable();                           // lays the table out at the current position

  // A text in a box at page coordinates on the current page (or on an earlier page, 0-based),
  // wrapped in the box, with the current font and alignment. Does not move the current
  // position.
  void textBox(const QString& text, double left, double top, double width, double height, int page = -1);
  // A picture at page coordinates on the current page. Width and height are texts: "60%"
  // of the picture's natural size, or a number of twips.
  void drawPicture(const ReportPicture& picture, double left, double top, const QString& width,
                   const QString& height);

  // Export: file name and format code (4 = RTF). RTF header and footer groups handed over
  // by the report replace the export's own header and footer ("{\header" or "{\footer").
  void setExportFile(const QString& path) { exportFile_ = path; }
  QString exportFile() const { return exportFile_; }
  void setExportFormat(int code) { exportFormat_ = code; }
  int exportFormat() const { return exportFormat_; }
  void setExportRtfHeaderFooter(const QString& rtf);
  QStringList exportRtfHeaderFooter() const { return rtfHeaderFooter_; }
  QString lastError() const { return lastError_; }

  // Export adjustments of a laid-out document: a picture block written into a table cell
  // (the RTF export puts it there, at its own size), and a cell's alignment code. Calls
  // naming a block, table or cell that does not exist are ignored.
  void anchorPictureInCell(int block, int table, int row, int col);
  void setLaidOutCellAlign(int table, int row, int col, int code);

  // The page model.
  const std::vector<ReportPage>& pages() const { return pages_; }
  const ReportPage& page(int i) const { return pages_[size_t(i)]; }
  QStringList pageTexts(int i) const;  // every text on the page in order of placement
  const std::vector<ReportTable>& tables() const { return tables_; }
  const std::vector<FlowBlock>& blocks() const { return blocks_; }
  // The first item whose text equals `text` (page set to its page), or nullptr.
  const PageItem* findText(const QString& text, int* page = nullptr) const;
  // The font an item's text is drawn with, and the picture a picture item shows (nullptr
  // for other items).
  const ReportFont& itemFont(const PageItem& item) const;
  const ReportPicture* itemPicture(const PageItem& item) const;

  // Rendering: a page onto a painter whose coordinates are twips of the page (the painter's
  // window is set by the callers below), with its header, footer and page rules.
  void paintPage(QPainter& painter, int page) const;
  // Every page (or pages first..last, 0-based) onto a paged device (QPdfWriter, QPrinter),
  // each page scaled to the device's page. False when the device cannot be painted.
  bool print(QPagedPaintDevice& device, int first = 0, int last = -1) const;
  // Pages first..last (every page by default) into a PDF file. The file is written
  // complete beside the target and replaces it only then; on failure the old file stays
  // as it was and `error`, when given, receives the cause.
  bool writePdf(const QString& path, QString* error = nullptr, int first = 0, int last = -1) const;
  // The RTF text of the document (what the export writes).
  QByteArray toRtf() const;
  bool writeRtf(const QString& path);

  // Text measurement used by the layout (twips).
  static double lineHeight(const ReportFont& font);
  static double textHeight(const ReportFont& font, const QString& text, double width);
  static double textWidth(const ReportFont& font, const QString& text);
  // The same height, where a word may be wider than the line by `slack` before it breaks
  // between characters; `broken` is set when one does, `reaches` when one is wider than
  // the line and stays whole. A table cell's text (`cell`) breaks only between its pieces
  // (lineBreaks), within `width` where its widest piece fits, else within `width` + `slack`
  // (`reaches`); a piece wider still breaks inside its brackets and before a number's sign,
  // then between characters (`broken`).
  static double textHeight(const ReportFont& font, const QString& text, double width, double slack, bool* broken,
                           bool* reaches, bool cell = false);
  // The measurements of the fonts used are cached and owned by the cache; they are
  // released when the application ends (or here), and measured again when next asked for.
  static void releaseFontMeasures();
  static int liveFontMeasures();  // measurement objects alive

 private:
  ReportPage& current();
  bool fits(double height) const { return y_ + height <= bottomLimit() + 0.5; }
  double bottomLimit() const { return pageHeight_ - marginBottom_; }
  double printableHeight() const { return bottomLimit() - marginTop_; }
  void ensurePage();
  void addPage();
  void layoutTable(int index);
  void addParagraph(const QString& text, const QString& laidOut, const QStringList& pieces);
  void splitParagraph(const QString& text, double width);
  // The index of `font` in fonts_ (added when new), for an item's `ref`.
  std::uint32_t fontRef(const ReportFont& font);
  // How a text was laid out in its line width: word-wrapped within it, with a word reaching
  // past it (a cell's text into its padding), with a word broken, or as a number kept on
  // one line in its cell.
  enum class TextFit : std::uint8_t { Wrapped, Reaches, Broken, Number };
  struct TextFitNote {
    TextFit fit;
    float width;  // a Number's width on its line
    // A Broken cell text as it is painted, with its break hints (tighter inside its pieces
    // too wide for the line), decided when it was measured: painting reads it and measures
    // nothing, so pages paint on several threads at once.
    QString painted;
  };
  // textHeight (of a table cell's text with `cell`) that remembers the texts laid
  // out reaching past their line or with a word broken, so painting lays them out alike;
  // fitOf() asks (read only, so pages paint on several threads), and gives a Number's width.
  double measure(const ReportFont& font, const QString& text, double width, double slack, bool cell = false);
  TextFit fitOf(const ReportFont& font, const QString& text, double width, double slack,
                double* oneLineWidth = nullptr, const QString** painted = nullptr) const;
  // The font a cell's text of `font` stands in, in a cell `cellWidth` wide, and whether on
  // one line: its own on one line when it fits the text area; for a number that does not,
  // on one line, its own or the largest smaller one down to kLeastTextPoints at which it
  // fits the cell less its lines' gap, remembered for painting (fitOf with that font says
  // Number); a number that does not fit at that least size wraps at it; another text that
  // does not fit wraps, in the font pieceFont gives it.
  struct CellTextFont {
    ReportFont font;
    bool oneLine;
  };
  CellTextFont cellTextFont(const ReportFont& font, const QString& text, double cellWidth, double slack = 0);
  // A wrapping text's font: its own where its widest piece (textPieces) fits `area` (or
  // reaches `slack` into the padding), else the largest smaller one down to kLeastTextPoints
  // at which it fits `area`; where none does, the largest down to 5 points at which the
  // pieces it then breaks into (lineBreaks' tooWide) fit `area` + `slack`, else the least.
  ReportFont pieceFont(const ReportFont& font, const QString& text, double area, double slack);
  // Painting with the header's line height measured beforehand, so pages can be painted on
  // several threads at once (the measurements are kept for one thread).
  void paintPage(QPainter& painter, int page, double headerLineHeight) const;
  bool print(QPagedPaintDevice& device, int first, int last, double headerLineHeight) const;
  bool drawPdf(QIODevice& out, int first, int last, double headerLineHeight) const;

  int pageWidth_ = kA4Width, pageHeight_ = kA4Height;
  int marginTop_ = kBaseMargin, marginBottom_ = kBaseMargin, marginLeft_ = kBaseMargin,
      marginRight_ = kBaseMargin;
  QString header_, footer_;
  ReportFont headerFont_;
  int pageBorder_ = 0;
  ReportFont font_;
  int align_ = kAlignLeft;
  int tableBorder_ = kTableAllLines;
  QStringList namedStyles_;
  bool inTable_ = false;
  ReportTable table_;
  bool open_ = false;
  double y_ = 0;
  int shownPage_ = 0;
  std::vector<ReportPage> pages_;
  std::vector<ReportTable> tables_;
  std::vector<FlowBlock> blocks_;
  // What the items name by index: the fonts used (with the last one found, which the next
  // item nearly always uses again) and the pictures placed.
  std::vector<ReportFont> fonts_;
  std::uint32_t lastFont_ = 0;
  std::vector<std::shared_ptr<const ReportPicture>> pictures_;
  // Font, width and text of the texts laid out other than word-wrapped within their line.
  std::unordered_map<QString, TextFitNote> unusualTexts_;
  QString exportFile_;
  int exportFormat_ = 0;
  QStringList rtfHeaderFooter_;
  QString lastError_;
};

}  // namespace vkt
