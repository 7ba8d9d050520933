#pragma once
// A small Word document (.docx) writer: what the program's Word report needs and nothing
// more. The document is a list of blocks (paragraphs and tables) written at its end, the
// way a typist works: set the font and the alignment, type text, end the paragraph, add a
// table and fill its cells by row and column, merge cells, insert pictures (embedded).
//
//   WordDocument doc;
//   doc.setFont("宋体", 16, true);
//   doc.setAlignment(WordAlign::Center);
//   doc.typeText("汇总表");
//   doc.typeParagraph();
//   int t = doc.addTable(4, 6);              // tables are numbered from 1, rows/columns too
//   doc.setCellText(t, 1, 1, "试桩名称:");
//   doc.mergeRight(t, 1, 1, 3);              // cells (1,1)..(1,4) become one
//   doc.save("/path/report.docx", &error);
//
// Texts are XML-escaped; characters XML forbids are dropped; blanks are kept.
#include <QByteArray>
#include <QString>

#include <variant>
#include <vector>

namespace vkt {

enum class WordAlign { Left, Center };

struct WordFont {
  QString name = QStringLiteral("宋体");
  double size = 10;  // points
  bool bold = false;
};

struct WordRun {
  QString text;
  WordFont font;
};

struct WordPicture {
  QByteArray data;      // the file's bytes
  QString extension;    // "png" or "emf"
  double widthPt = 0;   // displayed size in points; 0 = the picture's natural size
  double heightPt = 0;
};

struct WordPageBreak {};

using WordInline = std::variant<WordRun, WordPicture, WordPageBreak>;

struct WordParagraph {
  std::vector<WordInline> items;
  WordAlign align = WordAlign::Left;
  bool oneAndHalfLines = false;
  bool isEmpty() const { return items.empty(); }
  QString text() const;  // the runs' texts joined (for tests and checks)
};

struct WordCell {
  std::vector<WordParagraph> paragraphs{WordParagraph{}};
  int span = 1;             // columns this cell covers (horizontal merge)
  bool coveredLeft = false; // covered by a cell to its left
  enum class VMerge { None, Restart, Continue } vmerge = VMerge::None;
  bool verticalCenter = false;
  QString text() const;
};

struct WordTable {
  int rows = 0;
  int cols = 0;
  std::vector<int> columnWidths;  // twips
  std::vector<WordCell> cells;    // row-major, rows * cols
  int headingRows = 0;            // the first rows, repeated on every page the table runs on
  WordCell& at(int row, int col) { return cells[size_t((row - 1) * cols + (col - 1))]; }
  const WordCell& at(int row, int col) const {
    return cells[size_t((row - 1) * cols + (col - 1))];
  }
};

using WordBlock = std::variant<WordParagraph, WordTable>;

class WordDocument {
 public:
  WordDocument();

  // Font and alignment for what is typed next (the current paragraph takes the alignment).
  void setFont(const QString& name, double sizePt, bool bold);
  const WordFont& font() const { return font_; }
  void setAlignment(WordAlign align);
  // Appends text to the current paragraph in the current font.
  void typeText(const QString& text);
  // Ends the current paragraph; the next one takes the current alignment.
  void typeParagraph();
  // A page break; what follows starts on a new page.
  void insertPageBreak();
  // One and a half line spacing for paragraph n of the body (from 1, tables not counted).
  void setLineSpacingOneAndHalf(int paragraphNumber);
  // Appends a picture (PNG or EMF file contents) to the current paragraph.
  void addPicture(const WordPicture& picture);

  // Adds a table at the current position (the current paragraph is empty: it takes the
  // table's place and follows it); its cells take the current alignment. Returns the
  // table's number, from 1.
  int addTable(int rows, int cols);
  int tableCount() const;
  // Sets the width of a column of a table (twips); columns share the text width by default.
  void setColumnWidth(int table, int col, int twips);
  // The first `rows` rows of a table are its heading: a word processor repeats them at the
  // top of every page the table runs on.
  void setHeadingRows(int table, int rows);
  // Writes text into a cell (row, col from 1) in the current font; replaces what it held.
  void setCellText(int table, int row, int col, const QString& text);
  // Sets the alignment of the paragraphs of a cell.
  void setCellAlignment(int table, int row, int col, WordAlign align);
  void setCellVerticalCenter(int table, int row, int col);
  // Starts a new (empty) paragraph at the end of a cell.
  void appendCellParagraph(int table, int row, int col);
  // Appends a picture to a cell's last paragraph.
  void addCellPicture(int table, int row, int col, const WordPicture& picture);
  // Merges cell (row, col) with the `count` cells to its right / below it. The texts of the
  // merged cells are kept as further paragraphs of the first one, as a word processor does.
  void mergeRight(int table, int row, int col, int count);
  void mergeDown(int table, int row, int col, int count);

  // The model, for checks.
  const std::vector<WordBlock>& blocks() const { return blocks_; }
  const WordTable& table(int number) const;

  // Writes the .docx (through a temporary file and a rename). False with a message naming
  // the file and the cause when it cannot be written; the old file, if any, is then left
  // as it was.
  bool save(const QString& path, QString* error) const;
  // The zipped document, for tests and benchmarks; empty on failure.
  QByteArray toDocx() const;
  // The WordprocessingML body part (word/document.xml).
  QByteArray documentXml() const;

 private:
  WordParagraph& current();
  WordTable* tableAt(int number);

  std::vector<WordBlock> blocks_;
  std::vector<size_t> tableBlocks_;  // block index of table n at [n - 1]
  WordFont font_;
  WordAlign align_ = WordAlign::Left;
};

// Natural size in points of a PNG or EMF picture (0, 0 when it cannot be read).
void pictureNaturalSize(const WordPicture& picture, double* widthPt, double* heightPt);
// Reads a picture file (PNG or EMF, by its extension); empty data when it cannot be read.
WordPicture readWordPicture(const QString& path);

}  // namespace vkt
