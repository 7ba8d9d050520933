// The page items' storage: small items that name their font and picture, held once by the
// document.
#include <QImage>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "documents/reportdocument.h"

namespace vkt {
namespace {

// A full test's report holds about 140 000 items, nearly all cells: each byte of an item is
// about 140 kB the report holds while it is shown.
TEST(PageItems, AnItemIsSmall) { EXPECT_LE(sizeof(PageItem), 88u); }

ReportFont font(const QString& name, double size, bool bold) {
  ReportFont f;
  f.name = name;
  f.size = size;
  f.bold = bold;
  return f;
}

// The first item on the last page whose text is `text`.
const PageItem* itemWithText(const ReportDocument& doc, const QString& text) {
  for (const PageItem& item : doc.page(doc.currentPage()).items)
    if (item.text == text) return &item;
  return nullptr;
}

// Each kind of item reads back the font it was laid out with: the document's font for
// paragraphs and text boxes, the table's font with the cell's own boldness and size for
// cells; a document started again names only its own fonts.
TEST(PageItems, EachItemReadsBackItsFont) {
  struct Case {
    const char* name;
    std::function<void(ReportDocument&)> compose;
    const char* text;
    ReportFont expected;
  };
  const std::vector<Case> cases = {
      {"paragraph",
       [](ReportDocument& d) {
         d.setFontName(QStringLiteral("宋体"));
         d.setFontSize(18);
         d.setBold(true);
         d.paragraph(QStringLiteral("标题"));
       },
       "标题", font(QStringLiteral("宋体"), 18, true)},
      {"text box after a paragraph in another font",
       [](ReportDocument& d) {
         d.paragraph(QStringLiteral("正文"));
         d.setFontName(QStringLiteral("黑体"));
         d.setFontSize(9);
         d.textBox(QStringLiteral("试   验:"), 1100, 15000, 2000, 1000);
       },
       "试   验:", font(QStringLiteral("黑体"), 9, false)},
      {"cell in the table's font",
       [](ReportDocument& d) {
         d.setFontSize(10.5);
         d.startTable();
         d.setTableRows(2);
         d.setTableCols(2);
         d.setCellText(1, 1, QStringLiteral("荷载"));
         d.setCellBold(1, 2, true);
         d.setCellText(1, 2, QStringLiteral("粗"));
         d.setCellText(2, 1, QStringLiteral("100"));
         d.endTable();
       },
       "100", font(QStringLiteral("Tahoma"), 10.5, false)},
      {"bold cell of a larger size",
       [](ReportDocument& d) {
         d.startTable();
         d.setTableRows(1);
         d.setTableCols(2);
         d.setCellText(1, 1, QStringLiteral("a"));
         d.setCellText(1, 2, QStringLiteral("粗"));
         d.setCellBold(1, 2, true);
         d.setCellFontSize(1, 2, 14);
         d.endTable();
       },
       "粗", font(QStringLiteral("Tahoma"), 14, true)},
      {"document started again",
       [](ReportDocument& d) {
         d.setFontName(QStringLiteral("宋体"));
         d.paragraph(QStringLiteral("旧"));
         d.startDoc();
         d.setFontName(QStringLiteral("Arial"));
         d.setFontSize(12);
         d.paragraph(QStringLiteral("新"));
       },
       "新", font(QStringLiteral("Arial"), 12, false)},
  };
  for (const Case& c : cases) {
    ReportDocument doc;
    doc.startDoc();
    c.compose(doc);
    const PageItem* item = itemWithText(doc, QString::fromUtf8(c.text));
    ASSERT_NE(item, nullptr) << c.name;
    const ReportFont& f = doc.itemFont(*item);
    EXPECT_EQ(f.name, c.expected.name) << c.name;
    EXPECT_EQ(f.size, c.expected.size) << c.name;
    EXPECT_EQ(f.bold, c.expected.bold) << c.name;
    EXPECT_EQ(doc.itemPicture(*item), nullptr) << c.name;
  }
}

// Items of one font name the same entry, and a picture item names its picture.
TEST(PageItems, FontsAreHeldOnceAndPicturesNamedByTheirItems) {
  ReportDocument doc;
  doc.startDoc();
  doc.startTable();
  doc.setTableRows(20);
  doc.setTableCols(5);
  for (int r = 1; r <= 20; ++r)
    for (int c = 1; c <= 5; ++c) doc.setCellText(r, c, QString::number(r * c));
  doc.endTable();
  QImage red(20, 10, QImage::Format_RGB32), blue(30, 10, QImage::Format_RGB32);
  red.fill(Qt::red);
  blue.fill(Qt::blue);
  doc.drawPicture(ReportPicture::fromImage(red), 1500, 9000, QStringLiteral("100%"), QStringLiteral("100%"));
  doc.drawPicture(ReportPicture::fromImage(blue), 1500, 12000, QStringLiteral("100%"), QStringLiteral("100%"));

  std::vector<const ReportPicture*> pictures;
  const ReportFont* cellFont = nullptr;
  for (const PageItem& item : doc.page(0).items) {
    if (item.kind == PageItem::Picture) {
      pictures.push_back(doc.itemPicture(item));
      continue;
    }
    if (!cellFont) cellFont = &doc.itemFont(item);
    EXPECT_EQ(&doc.itemFont(item), cellFont) << item.text.toStdString();
  }
  ASSERT_EQ(pictures.size(), 2u);
  ASSERT_NE(pictures[0], nullptr);
  ASSERT_NE(pictures[1], nullptr);
  EXPECT_EQ(pictures[0]->image.pixel(0, 0), QColor(Qt::red).rgb());
  EXPECT_EQ(pictures[1]->image.pixel(0, 0), QColor(Qt::blue).rgb());
}

// Alignment codes the item cannot hold draw as left, as every unknown code does; the codes
// that mean something are kept.
TEST(PageItems, AlignmentCodesAreKeptOrDrawnAsLeft) {
  const struct {
    int code, kept;
  } cases[] = {
      {ReportDocument::kAlignCentre, ReportDocument::kAlignCentre},
      {ReportDocument::kAlignRight, ReportDocument::kAlignRight},
      {ReportDocument::kAlignLeft, ReportDocument::kAlignLeft},
      {-3, -3},
      {65536 + ReportDocument::kAlignCentre, ReportDocument::kAlignLeft},  // not centred by wrapping
      {-70000, ReportDocument::kAlignLeft},
  };
  for (const auto& c : cases) {
    ReportDocument doc;
    doc.startDoc();
    doc.setTextAlign(c.code);
    doc.paragraph(QStringLiteral("x"));
    EXPECT_EQ(doc.page(0).items.at(0).align, c.kept) << c.code;
  }
}

}  // namespace
}  // namespace vkt
