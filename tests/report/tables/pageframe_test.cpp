// The page frame: margins, header and footer, page numbers and the RTF templates.
#include <gtest/gtest.h>

#include <memory>

#include "workspace/infotable.h"
#include "report/tables/pageframe.h"
#include "report/tables/tablereport.h"
#include "workspace/workspace.h"

namespace vkt {
namespace {

// Each test starts a document and sets the four margin additions to 0. The cases read base as top,
// bottom, left and right margins before additions.
struct FrameFixture : ::testing::Test {
  std::unique_ptr<Workspace> wsPtr = std::make_unique<Workspace>();
  Workspace& ws = *wsPtr;
  ReportDocument doc;
  const BaseMargins base{1000, 1100, 1200, 1300};

  void SetUp() override {
    doc.startDoc();
    for (InfoKey k : {info::topMarginAdd, info::bottomMarginAdd, info::leftMarginAdd, info::rightMarginAdd})
      setInfo(ws, k, QStringLiteral("0"));
  }
  // Writes the additions as texts, so cases can pass padded, negative or unreadable values.
  void additions(const char* t, const char* b, const char* l, const char* r) {
    setInfo(ws, info::topMarginAdd, QString::fromUtf8(t));
    setInfo(ws, info::bottomMarginAdd, QString::fromUtf8(b));
    setInfo(ws, info::leftMarginAdd, QString::fromUtf8(l));
    setInfo(ws, info::rightMarginAdd, QString::fromUtf8(r));
  }
};

// Each unit adds 20 twips to its base margin: 10 on the top gives 1000 + 200 = 1200, and 2.5 gives
// 1050.
TEST_F(FrameFixture, MarginsAddTwentyTwipsPerUnit) {
  const struct {
    const char *t, *b, *l, *r;
    int top, bottom, left, right;
  } cases[] = {
      {"0", "0", "0", "0", 1000, 1100, 1200, 1300},
      {"10", "0", "0", "10", 1200, 1100, 1200, 1500},
      {"2.5", " 1 ", "0", "0", 1050, 1120, 1200, 1300},
      {"-1", "5", "abc", "1", 1440, 1200, 1440, 1320},  // unreadable or negative: keeps the value
  };
  for (const auto& c : cases) {
    ReportDocument d;
    d.startDoc();
    additions(c.t, c.b, c.l, c.r);
    // A negative or unreadable addition leaves the margin the started document already had, 1440
    // in the last case, instead of using base. A second call gives the same result as one, so
    // additions do not pile up.
    setMargins(ws, d, base);
    setMargins(ws, d, base);  // twice: the same as once
    EXPECT_EQ(d.marginTop(), c.top) << c.t;
    EXPECT_EQ(d.marginBottom(), c.bottom) << c.b;
    EXPECT_EQ(d.marginLeft(), c.left) << c.l;
    EXPECT_EQ(d.marginRight(), c.right) << c.r;
  }
}

// Additions of 800 and 500 units would ask for 16000 and 10000 twips. The test still requires at
// least 1440 twips of text height and of text width.
TEST_F(FrameFixture, HugeAdditionsKeepAPrintableArea) {
  additions("800", "800", "500", "500");
  setMargins(ws, doc, base);
  EXPECT_GE(doc.pageHeight() - doc.marginTop() - doc.marginBottom(), 1440);
  EXPECT_GE(doc.textRight() - doc.textLeft(), 1440);
}

// Header and footer are stored as left|centre|right: a plain header text goes to the left part
// trimmed, and a centred footer text to the middle. The border code is 2 for a header alone, 1 for
// a footer alone and 3 for both, and a flag of 1.0 counts as on.
TEST_F(FrameFixture, HeaderAndFooterTextsAndPageBorder) {
  setInfo(ws, info::printHeader, QStringLiteral("1"));
  setInfo(ws, info::headerText, QStringLiteral("  报告标题  "));
  setHeaderFooter(ws, doc);
  EXPECT_EQ(doc.header(), QStringLiteral("报告标题||"));
  EXPECT_EQ(doc.footer(), QString());
  EXPECT_EQ(doc.pageBorder(), 2);
  EXPECT_EQ(doc.headerFooterFontSize(), 11);

  ReportDocument d;
  setInfo(ws, info::printHeader, QStringLiteral("0"));
  setInfo(ws, info::printFooter, QStringLiteral("1.0"));
  setInfo(ws, info::footerCentred, QStringLiteral("1"));
  setInfo(ws, info::footerText, QStringLiteral("脚注"));
  setHeaderFooter(ws, d);
  EXPECT_EQ(d.header(), QString());
  EXPECT_EQ(d.footer(), QStringLiteral("|脚注|"));
  EXPECT_EQ(d.pageBorder(), 1);
  setInfo(ws, info::printHeader, QStringLiteral("1"));
  setHeaderFooter(ws, d);
  EXPECT_EQ(d.pageBorder(), 3);
}

// Formats 0 to 4 give .n., -n-, the bare number, 第 n 页 and 第 n 页 共 t 页, and format 9 gives empty
// text. n is the first page number plus the index, so 5 at index 3 prints 8. Positions 0 to 2 sit
// at y 15600 and 3 to 5 at y 300, with x 8800, 1500 and 4800 in turn. Position 7 goes to the
// origin. Each box is 3000 by 1000 in a 12-point font.
TEST_F(FrameFixture, PageNumberTextsAndPlaces) {
  const struct {
    const char *format, *position, *first, *total;
    int index;
    const char* text;
    double left, top;
  } cases[] = {
      {"4", "0", "1", "10", 0, "第 1 页 共 10 页", 8800, 15600},
      {"2", "2", "5", "1", 3, "8", 4800, 15600},
      {"0", "5", "1", "1", 1, ".2.", 4800, 300},
      {"1", "1", "1", "1", 0, "-1-", 1500, 15600},
      {"3", "4", "1", "1", 0, "第 1 页", 1500, 300},
      {"9", "3", "1", "1", 0, "", 8800, 300},
      {"2", "7", "1", "1", 0, "1", 0, 0},
  };
  for (const auto& c : cases) {
    ReportDocument d;
    d.startDoc();
    setInfo(ws, info::pageNumberFormat, QString::fromUtf8(c.format));
    setInfo(ws, info::pageNumberPosition, QString::fromUtf8(c.position));
    setInfo(ws, info::firstPageNumber, QString::fromUtf8(c.first));
    setInfo(ws, info::totalPages, QString::fromUtf8(c.total));
    printPageNumber(ws, d, c.index);
    ASSERT_EQ(d.page(0).items.size(), 1u);
    const PageItem& box = d.page(0).items[0];
    EXPECT_EQ(box.kind, PageItem::TextBox);
    EXPECT_EQ(box.text, QString::fromUtf8(c.text)) << c.format;
    EXPECT_EQ(box.rect, QRectF(c.left, c.top, 3000, 1000)) << c.position;
    EXPECT_EQ(d.fontSize(), 12);
  }
}

// A page number that would print over the footer's (header's) text takes the line under
// the footer (over the header), so both read; elsewhere it stays at its place.
TEST_F(FrameFixture, PageNumberClearsTheHeaderAndFooterTexts) {
  // Each case gives header and footer parts, a position and a top margin. It also names where the
  // number must land: at its place, right under the footer text, or above its place while still on
  // the page.
  const struct {
    const char *header, *footer, *position;
    int marginTop;
    const char* expect;  // "place", "under footer", "over header"
  } cases[] = {
      {"", "|中文页脚：某某工程检测有限公司|", "2", 1440, "under footer"},
      {"", "|中|", "2", 1440, "under footer"},
      {"", "页脚在左边||", "2", 1440, "place"},
      {"", "|中文页脚：某某工程检测有限公司|", "0", 1440, "place"},
      {"", "||右边的页脚文字右边的页脚", "0", 1440, "under footer"},
      {"|单桩竖向抗压静载试验报告|", "", "5", 700, "over header"},
      {"|单桩竖向抗压静载试验报告|", "", "5", 1440, "place"},
      {"", "", "2", 1440, "place"},
  };
  setInfo(ws, info::pageNumberFormat, QStringLiteral("3"));
  setInfo(ws, info::firstPageNumber, QStringLiteral("1"));
  for (const auto& c : cases) {
    ReportDocument d;
    d.startDoc();
    d.setMarginTop(c.marginTop);
    d.setHeaderFooterFontSize(11);
    d.setHeader(QString::fromUtf8(c.header));
    d.setFooter(QString::fromUtf8(c.footer));
    d.setTextAlign(ReportDocument::kAlignCentre);
    setInfo(ws, info::pageNumberPosition, QString::fromUtf8(c.position));
    printPageNumber(ws, d, 0);
    ASSERT_EQ(d.page(0).items.size(), 1u);
    const QRectF box = d.page(0).items[0].rect;
    const QPointF place = pageNumberPlace(QString::fromUtf8(c.position).toInt());
    const QString expect = QString::fromUtf8(c.expect);
    const QString label = QString::fromUtf8(c.footer) + QString::fromUtf8(c.header);
    if (expect == QStringLiteral("place")) {
      EXPECT_EQ(box.topLeft(), place) << label.toStdString();
    } else if (expect == QStringLiteral("under footer")) {
      // Under the footer, the box's top meets the bottom of the centre part's text, or of the
      // right part's text when the centre is empty. The number's line must still end within the
      // page.
      EXPECT_DOUBLE_EQ(box.top(), d.headerFooterTextRect(true, 1, 0).isEmpty() ? d.headerFooterTextRect(true, 2, 0).bottom()
                                                                                : d.headerFooterTextRect(true, 1, 0).bottom())
          << label.toStdString();
      EXPECT_LE(box.top() + ReportDocument::lineHeight(d.font()), d.pageHeight()) << label.toStdString();
    } else {
      EXPECT_LT(box.top(), place.y()) << label.toStdString();
      EXPECT_GE(box.top(), 0) << label.toStdString();
    }
    // Whatever the place, the number's text and every header and footer part do not meet.
    const double w = ReportDocument::textWidth(d.font(), d.page(0).items[0].text);
    // The inked area is the text's width centred on the box, one line high, checked against all
    // three parts of both header and footer.
    const QRectF ink(box.center().x() - w / 2, box.top(), w, ReportDocument::lineHeight(d.font()));
    for (bool footer : {false, true})
      for (int part = 0; part < 3; ++part)
        EXPECT_FALSE(d.headerFooterTextRect(footer, part, 0).intersects(ink)) << label.toStdString() << part;
  }
}

// Unreadable or out-of-range settings fall back. A first number that is unreadable or beyond 32
// bits prints as 1, though 1e9 prints in full. An unknown position puts the box at the origin, and
// an unknown format prints no number at all.
TEST_F(FrameFixture, PageNumbersOutOfRangeFallBack) {
  const struct {
    const char *first, *format, *position, *scope;
    const char* text;  // of the first page's number; none when empty
    // The position 4294967298 is 2 more than 2 to the 32nd, yet it still lands at the origin
    // rather than at position 2.
    QPointF at;
    // The scope code is the scope's own number for 0, 1 and 4, and -1 for 5 and for huge, infinite
    // or negative texts.
    int scopeCode;
  } cases[] = {
      {"7", "2", "1", "0", "7", {1500, 15600}, 0},
      {"2.5", "0", "4", "4", ".2.5.", {1500, 300}, 4},
      {"1e9", "2", "0", "1", "1000000000", {8800, 15600}, 1},
      {"1e38", "2", "0", "1", "1", {8800, 15600}, 1},
      {"-1e38", "1", "0", "1", "-1-", {8800, 15600}, 1},
      {"1e999", "2", "0", "1", "1", {8800, 15600}, 1},
      {"-5e9", "2", "0", "1", "1", {8800, 15600}, 1},
      {"x", "2", "0", "1", "1", {8800, 15600}, 1},
      {"1", "2", "1e38", "1e38", "1", {0, 0}, -1},
      {"1", "2", "-1e38", "-1e38", "1", {0, 0}, -1},
      {"1", "2", "-1e999", "1e999", "1", {0, 0}, -1},
      {"1", "2", "4294967298", "-5e9", "1", {0, 0}, -1},
      {"1", "2", "6", "5", "1", {0, 0}, -1},
      {"1", "1e38", "0", "0", "", {}, 0},
      {"1", "-1e38", "0", "0", "", {}, 0},
      {"1", "1e999", "0", "0", "", {}, 0},
      {"1", "-5e9", "0", "0", "", {}, 0},
      {"1", "5", "0", "0", "", {}, 0},
  };
  for (const auto& c : cases) {
    ReportDocument d;
    d.startDoc();
    setInfo(ws, info::firstPageNumber, QString::fromUtf8(c.first));
    setInfo(ws, info::pageNumberFormat, QString::fromUtf8(c.format));
    setInfo(ws, info::pageNumberPosition, QString::fromUtf8(c.position));
    setInfo(ws, info::pageNumberScope, QString::fromUtf8(c.scope));
    const std::string label = std::string(c.first) + " " + c.format + " " + c.position + " " + c.scope;
    printPageNumber(ws, d, 0);
    std::vector<PageItem> numbers;
    for (const PageItem& it : d.page(0).items)
      if (it.kind == PageItem::TextBox && !it.text.isEmpty()) numbers.push_back(it);
    // An empty expected text means no text box with text may appear.
    if (*c.text == 0) {
      EXPECT_TRUE(numbers.empty()) << label;
    } else {
      ASSERT_EQ(numbers.size(), 1u) << label;
      EXPECT_EQ(numbers[0].text, QString::fromUtf8(c.text)) << label;
      EXPECT_EQ(numbers[0].rect.topLeft(), c.at) << label;
    }
    EXPECT_EQ(pageNumberScopeCode(ws), c.scopeCode) << label;
  }
}

// ---- RTF templates ----

struct RtfFixture : ::testing::Test {
  // bounds turns a right edge into a right margin measured from the page width, so the text spans
  // left to right. exportTo sets the export file and format that buildRtfHeaderFooter needs before
  // it writes anything.
  ReportDocument doc;
  void bounds(int left, int right) {
    doc.setMarginLeft(left);
    doc.setMarginRight(doc.pageWidth() - right);
  }
  void exportTo(int format = ReportDocument::kExportRtf) {
    doc.setExportFile(QStringLiteral("/tmp/copy.doc"));
    doc.setExportFormat(format);
  }
};

// The text spans 901 − 100 = 801 twips, so the right tab sits at 801 and the centre tab at 400.5,
// taken to the even 400. The 11-point size becomes \fs22 in half points. Only a header is set, and
// the list holds its template twice.
TEST_F(RtfFixture, WorkedExample) {
  exportTo();
  bounds(100, 901);
  doc.setHeaderFooterFontSize(11);
  doc.setHeader(QStringLiteral("|ABC|"));
  buildRtfHeaderFooter(doc);
  const QString one = QStringLiteral(
      "{\\header{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033 {\\fonttbl{\\f999 Tahoma;}}\\li0\\tqc\\tx400"
      "\\tqr\\tx801\\f999\\fs22  \\tab ABC \\tab \\par }}");
  EXPECT_EQ(doc.exportRtfHeaderFooter(), (QStringList{one, one}));
}

// No template is built without an export file or with format 3, while format 5 builds the pair.
TEST_F(RtfFixture, NothingWithoutAnExportFileOrBelowFormatFour) {
  doc.setHeader(QStringLiteral("|A|"));
  buildRtfHeaderFooter(doc);
  EXPECT_TRUE(doc.exportRtfHeaderFooter().isEmpty());
  exportTo(3);
  buildRtfHeaderFooter(doc);
  EXPECT_TRUE(doc.exportRtfHeaderFooter().isEmpty());
  exportTo(5);
  buildRtfHeaderFooter(doc);
  EXPECT_EQ(doc.exportRtfHeaderFooter().size(), 2);
}

TEST_F(RtfFixture, TabStopsRoundHalvesToEven) {
  exportTo();
  doc.setFooter(QStringLiteral("x"));
  // Text widths of 800 and 802 give centre stops of 400 and 401 and right stops of 800 and 802.
  // Each case builds its own document with format 4.
  for (auto [right, centre, far] : {std::tuple{900, 400, 800}, std::tuple{902, 401, 802}}) {
    ReportDocument d;
    d.setExportFile(QStringLiteral("/tmp/a.doc"));
    d.setExportFormat(4);
    d.setMarginLeft(100);
    d.setMarginRight(d.pageWidth() - right);
    d.setFooter(QStringLiteral("x"));
    buildRtfHeaderFooter(d);
    ASSERT_EQ(d.exportRtfHeaderFooter().size(), 2);
    EXPECT_TRUE(d.exportRtfHeaderFooter()[0].contains(QStringLiteral("\\tqc\\tx%1\\tqr\\tx%2").arg(centre).arg(far)));
  }
}

// A footer without bars is all left part. In the header, a backslash is doubled, braces are
// escaped, %d becomes a PAGE field and a fourth part is dropped. Templates come footer first, then
// header, and the pair repeats.
TEST_F(RtfFixture, PartsEscapesAndPageField) {
  exportTo();
  doc.setFooter(QStringLiteral("only"));
  doc.setHeader(QStringLiteral("a\\b|{{center}}{x}|第%d页|dropped"));
  buildRtfHeaderFooter(doc);
  const QStringList t = doc.exportRtfHeaderFooter();
  ASSERT_EQ(t.size(), 4);
  EXPECT_TRUE(t[0].startsWith(QStringLiteral("{\\footer{")));
  EXPECT_TRUE(t[0].endsWith(QStringLiteral(" only \\tab  \\tab \\par }}")));
  EXPECT_TRUE(t[1].startsWith(QStringLiteral("{\\header{")));
  EXPECT_TRUE(t[1].endsWith(QStringLiteral(
      " a\\\\b \\tab \\{\\{center\\}\\}\\{x\\} \\tab 第{\\field{\\*\\fldinst PAGE}}页\\par }}")));
  EXPECT_FALSE(t[1].contains(QStringLiteral("dropped"))) << t[1].toStdString();
  EXPECT_EQ(t[2], t[0]);
  EXPECT_EQ(t[3], t[1]);
}

TEST_F(RtfFixture, BoldUnderlinedHeaderFont) {
  exportTo();
  ReportFont f;
  f.name = QStringLiteral("宋体");
  f.size = 10.5;
  f.bold = true;
  f.underline = true;
  doc.setHeaderFooterFont(f);
  doc.setHeader(QStringLiteral("h"));
  buildRtfHeaderFooter(doc);
  ASSERT_FALSE(doc.exportRtfHeaderFooter().isEmpty());
  EXPECT_TRUE(doc.exportRtfHeaderFooter()[0].contains(QStringLiteral("{\\f999 宋体;}")));
  EXPECT_TRUE(doc.exportRtfHeaderFooter()[0].contains(QStringLiteral("\\f999\\fs21\\b\\ul ")));
}

}  // namespace
}  // namespace vkt
