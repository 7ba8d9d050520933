// Title blocks, the full-size placements and the reduced curve page on the page model.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include "report/curves/curvedrawings.h"
#include "report/curves/curvepages.h"
#include "report/curves/drawingfixture.h"
#include "support/longtexts.h"

namespace vkt {
namespace {

using testing::DrawingFixture;

struct PageFixture : DrawingFixture {
  ReportDocument doc;
  PageFixture() {
    installReportFontSubstitutions();
    doc.startDoc();
    ws.testRecords[13].hdrText = "自平衡试验";
    ws.testRecords[7].hdrLongText = "邕江大桥SZ1";
    ws.testRecords[8].hdrText = "SZ1";
    ws.testRecords[9].hdrText = "2023-05-18";
    ws.testRecords[10].hdrText = "1.5";
    ws.testRecords[11].hdrText = "45.0";
    ws.testRecords[51].hdrText = "南宁";
    ws.testRecords[53].hdrText = "钻孔灌注桩";
    ws.testRecords[55].hdrText = "72.350";
    ws.infoTable[50].text = "0010000";
    steps({{400, 1, 0.5f, 0}, {800, 2, 1, 0}});
    readings({{0, 5, 0.5f, 0.2f}, {1, 5, 1.5f, 0.8f}});
  }
  std::vector<PageItem> items(PageItem::Kind kind) const {
    std::vector<PageItem> out;
    for (const PageItem& it : doc.page(doc.currentPage()).items)
      if (it.kind == kind) out.push_back(it);
    return out;
  }
};

TEST(CurvePageHeader, FullSizeTableWithItsFrameRow) {
  PageFixture x;
  printCurvePageHeader(x.ws, x.doc);
  EXPECT_TRUE(x.doc.findText(QStringLiteral("自平衡试验曲线图")));
  ASSERT_EQ(x.doc.tables().size(), 1u);
  const ReportTable& t = x.doc.tables()[0];
  EXPECT_EQ(t.rows, 3);
  EXPECT_EQ(t.cols, 10);
  const std::vector<double> widths = {980, 650, 1100, 700, 980, 700, 1250, 700, 980, 1200};
  EXPECT_EQ(t.colWidths, widths);
  EXPECT_EQ(t.rowHeights[2], 10500);
  EXPECT_EQ(t.cell(1, 2).colSpan, 3);
  EXPECT_EQ(t.cell(1, 2).text, QStringLiteral("邕江大桥SZ1"));
  EXPECT_EQ(t.cell(1, 2).align, ReportDocument::kAlignLeft);
  EXPECT_EQ(t.cell(1, 6).text, QStringLiteral("南宁"));
  EXPECT_EQ(t.cell(2, 8).text, QStringLiteral("72.350"));
  EXPECT_EQ(t.cell(2, 10).text, QStringLiteral("2023-05-18"));
  EXPECT_EQ(t.cell(3, 1).colSpan, 10);
  EXPECT_TRUE(x.items(PageItem::TextBox).empty());  // sign-off flag 5 is off
  EXPECT_EQ(x.doc.namedStyles(), QStringList{QStringLiteral("Title 7")});
}

TEST(CurvePageHeader, MarginsOmittedHeaderAndSignOff) {
  PageFixture x;
  x.ws.infoTable[43].value = "1";
  x.ws.infoTable[44].value = "1";
  x.ws.infoTable[41].value = "2";
  x.ws.infoTable[50].text = "0000100";
  x.ws.pileTest = false;  // the full-size block keeps its pile labels
  printCurvePageHeader(x.ws, x.doc);
  const ReportTable& t = x.doc.tables()[0];
  EXPECT_NEAR(t.colWidths[0], 980 - 10.8, 1e-9);
  EXPECT_NEAR(t.colWidths[9], 1200 - 10.8, 1e-9);
  EXPECT_EQ(t.rowHeights[2], 10500 - 12);
  EXPECT_EQ(t.cell(2, 3).text, QStringLiteral("桩径(mm)"));
  const auto boxes = x.items(PageItem::TextBox);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].text, QStringLiteral("资料整理:"));
  EXPECT_EQ(boxes[1].rect, QRectF(4500, 14500, 2000, 1000));

  PageFixture omitted;
  omitted.ws.infoTable[10].value = "1";
  omitted.ws.infoTable[50].text = "0000100";
  printCurvePageHeader(omitted.ws, omitted.doc);
  EXPECT_TRUE(omitted.doc.tables().empty());
  EXPECT_FALSE(omitted.doc.findText(QStringLiteral("自平衡试验曲线图")));
  EXPECT_EQ(omitted.items(PageItem::TextBox).size(), 3u);
  EXPECT_EQ(omitted.doc.tableBorder(), ReportDocument::kTableNone);

  // a margin addition that is not a number leaves the sizes it feeds at their defaults
  PageFixture broken;
  broken.ws.infoTable[43].value = "x";
  printCurvePageHeader(broken.ws, broken.doc);
  EXPECT_EQ(broken.doc.tables()[0].colWidths, std::vector<double>(10, 0));
  EXPECT_EQ(broken.doc.tables()[0].rowHeights[2], 10500);
}

TEST(CurvePageHeader, ReducedBlockForOneTwoAndThreeCurves) {
  struct Case {
    int count, rows, cols;
    double colWidth;
    std::vector<double> frameHeights;
  } cases[] = {{1, 3, 3, 3000, {10500}}, {2, 4, 3, 3000, {5250, 5250}}, {3, 4, 8, 1125, {5250, 5250}}};
  for (const Case& c : cases) {
    PageFixture x;
    x.ws.infoTable[50].text = "0000100";
    printReducedCurvePageHeader(x.ws, x.doc, c.count);
    const ReportTable& t = x.doc.tables()[0];
    EXPECT_EQ(t.rows, c.rows) << c.count;
    EXPECT_EQ(t.cols, c.cols) << c.count;
    EXPECT_EQ(t.colWidths[0], c.colWidth) << c.count;
    EXPECT_EQ(t.rowHeights[0], 500) << c.count;
    for (size_t f = 0; f < c.frameHeights.size(); ++f) EXPECT_EQ(t.rowHeights[2 + f], c.frameHeights[f]) << c.count;
    EXPECT_EQ(t.cell(1, 1).text, QStringLiteral("工程名称:邕江大桥SZ1")) << c.count;
    const int dateCol = c.count == 3 ? 6 : 3;
    EXPECT_EQ(t.cell(2, dateCol).text, QStringLiteral("检测日期: 2023-05-18")) << c.count;
    if (c.count == 3) {
      EXPECT_EQ(t.cell(3, 5).colSpan, 4);
      EXPECT_EQ(t.cell(4, 1).colSpan, 4);
      EXPECT_EQ(t.cell(2, 4).text, QStringLiteral("桩长: 45.0"));
    } else {
      EXPECT_EQ(t.cell(3, 1).colSpan, 3);
      EXPECT_EQ(t.cell(1, 3).text, QStringLiteral("试桩编号: SZ1"));
    }
    const auto boxes = x.items(PageItem::TextBox);
    ASSERT_EQ(boxes.size(), 2u) << c.count;
    EXPECT_EQ(boxes[1].rect, QRectF(7000, 14200, 2000, 1000));
  }
  PageFixture plate;
  plate.ws.pileTest = false;
  plate.ws.infoTable[10].value = "1";
  printReducedCurvePageHeader(plate.ws, plate.doc, 2);
  EXPECT_EQ(plate.doc.tables()[0].cell(2, 1).text, QStringLiteral("设计荷载: 1.5"));
  EXPECT_EQ(plate.doc.tables()[0].cell(2, 2).text, QStringLiteral("压板面积: 45.0"));
  EXPECT_EQ(plate.doc.tables()[0].border, ReportDocument::kTableNone);  // still printed, without lines
  EXPECT_TRUE(plate.doc.findText(QStringLiteral("自平衡试验曲线图")));
}

// Long texts make the title table's text rows taller (the Chinese pile type wraps to five
// lines, the project name to three, a pile number of 20 characters without a blank
// breaks): its frame rows then give up that height, so the frame ends above the sign-off
// line by the gap a table keeps from it (or above the bottom margin without a sign-off
// line), and the curves stay inside it. With the usual texts the frames keep their heights.
TEST(CurvePageHeader, FramesEndAboveTheSignOffLineHoweverTallTheTextRows) {
  struct Case {
    const char* what;
    int curves;  // 0: the full-size block, else the reduced block for 1 to 3 curves
    bool signOff, longTexts;
  } cases[] = {{"full size", 0, true, true},        {"full size, no sign-off", 0, false, true},
               {"full size, usual texts", 0, true, false}, {"reduced 1", 1, true, true},
               {"reduced 2", 2, true, true},         {"reduced 3", 3, true, true},
               {"reduced 3, no sign-off", 3, false, true}};
  for (const Case& c : cases) {
    PageFixture x;
    x.ws.infoTable[50].text = c.signOff ? "0000100" : "0000000";
    if (c.longTexts) longProjectTexts(x.ws);
    if (c.curves == 0) {
      printCurvePageHeader(x.ws, x.doc);
    } else {
      printReducedCurvePageHeader(x.ws, x.doc, c.curves);
    }
    const ReportTable& t = x.doc.tables().back();
    ASSERT_EQ(t.rowPage.back(), 0) << c.what;
    const double bottom = t.rowTop.back() + t.rowHeight.back();
    const double signOffTop = c.curves == 0 ? 14500 : 14200;
    const double limit = c.signOff ? signOffTop - 150 : x.doc.pageHeight() - x.doc.marginBottom();
    EXPECT_LE(bottom, limit + 1e-6) << c.what;
    if (!c.longTexts) {
      EXPECT_EQ(t.rowHeight.back(), 10500) << c.what;
      continue;
    }
    // the frames give up only what the text rows took: the table reaches down to its limit
    if (c.signOff) EXPECT_NEAR(bottom, limit, 1e-6) << c.what;
    for (int r = 3; r <= t.rows; ++r) EXPECT_GT(t.rowHeight[size_t(r - 1)], 3000) << c.what << r;
  }

  // The curves of a full-size page with long texts stand inside the shortened frame.
  PageFixture x;
  x.ws.infoTable[50].text = "0000100";
  longProjectTexts(x.ws);
  for (int e : {2, 3, 4, 54}) x.ws.infoTable[size_t(e)].value = "1";
  x.ws.convertedPoints = {ConvertedPoint{400.f, 1.f, 400.f}, ConvertedPoint{800.f, 2.f, 800.f}};
  DrawSurface surface;
  EXPECT_EQ(composeCurvePages(x.ws, x.doc, surface, CurvePagesOptions{}).pages, 4);
  for (int p = 0; p < x.doc.pageCount(); ++p) {
    const ReportTable& t = x.doc.tables()[size_t(p)];
    const double bottom = t.rowTop.back() + t.rowHeight.back();
    EXPECT_LE(bottom, 14500 - 150 + 1e-6) << p;
    for (const PageItem& it : x.doc.page(p).items)
      if (it.kind == PageItem::Picture) EXPECT_LE(it.rect.bottom(), bottom + 1e-6) << p;
  }
}

TEST(CurveLayout, CodeFromTheThreeSettings) {
  struct Case {
    const char *q, *s, *c;
    std::optional<int> code;
  } cases[] = {{"0", "0", "0", 0}, {"1", "0", "0", 1}, {"0", "1", "0", 1}, {"0", "0", "1", 1},
               {"1", "1", "1", 2}, {"1", "1", "0", 3}, {"1", "0", "1", 4}, {"0", "1", "1", 5},
               {"2", "0", "0", 0}, {"2", "-1", "0", 1}, {"x", "0", "0", std::nullopt}, {"", "1", "1", std::nullopt}};
  for (const Case& c : cases) {
    DrawingFixture x;
    x.ws.infoTable[2].value = c.q;
    x.ws.infoTable[3].value = c.s;
    x.ws.infoTable[4].value = c.c;
    EXPECT_EQ(curveLayoutCode(x.ws), c.code) << c.q << c.s << c.c;
  }
}

TEST(CurvePlacement, FullSizePicturesMoveWithTheMargins) {
  PageFixture x;
  x.ws.infoTable[41].value = "3";
  x.ws.infoTable[43].value = "2";
  DrawSurface surface;
  for (auto place : {placeQsCurve, placeUpliftCurve, placeSlgtSlgQCurves, placeConvertedCurve, placeSlgtCurve})
    EXPECT_TRUE(place(x.ws, x.doc, surface));
  const auto pictures = x.items(PageItem::Picture);
  ASSERT_EQ(pictures.size(), 5u);
  for (const PageItem& p : pictures) EXPECT_EQ(p.rect, QRectF(1520, 3230, 0.6 * kPictureTwips, 0.6 * kPictureTwips));
  EXPECT_TRUE(surface.calls().contains(QStringLiteral("text 550 1160 45 s-lgt 曲线")));  // the last drawing stays

  x.steps({{400, std::nanf(""), 0, 0}});
  EXPECT_FALSE(placeUpliftCurve(x.ws, x.doc, surface));
  EXPECT_EQ(x.items(PageItem::Picture).size(), 5u);
}

TEST(CurvePlacement, ReducedSlotsPositionsAndFiles) {
  struct Case {
    const char* flags;  // entries 2, 3, 4
    std::vector<QRectF> rects;
    std::vector<QString> titles;  // the drawing saved in temp1, temp2, temp3
  };
  const double k32 = 0.32 * kPictureTwips, k34 = 0.34 * kPictureTwips, k30 = 0.30 * kPictureTwips;
  const Case cases[] = {
      {"000", {}, {}},
      {"001", {QRectF(4010, 5020, k32, k34)}, {QStringLiteral("s-lgQ 曲线")}},
      {"010", {QRectF(4010, 5020, k32, k34)}, {QStringLiteral("s-lgt 曲线")}},
      {"111",
       {QRectF(1710, 3520, k30, k34), QRectF(6010, 3520, k30, k34), QRectF(1710, 8520, k30, k34)},
       {QStringLiteral("Q-s 曲线"), QStringLiteral("s-lgQ 曲线"), QStringLiteral("s-lgt 曲线")}},
      {"110", {QRectF(4010, 3520, k32, k32), QRectF(4010, 8520, k32, k32)},
       {QStringLiteral("Q-s 曲线"), QStringLiteral("s-lgt 曲线")}},
      {"101", {QRectF(4010, 3520, k32, k32), QRectF(4010, 8520, k32, k32)},
       {QStringLiteral("Q-s 曲线"), QStringLiteral("s-lgQ 曲线")}},
      {"011", {QRectF(4010, 3520, k32, k32), QRectF(4010, 8520, k32, k32)},
       {QStringLiteral("s-lgt 曲线"), QStringLiteral("s-lgQ 曲线")}},
  };
  for (const Case& c : cases) {
    PageFixture x;
    x.ws.infoTable[9].value = "1";
    x.ws.infoTable[41].value = "4";
    x.ws.infoTable[43].value = "2";
    for (int i = 0; i < 3; ++i) x.ws.infoTable[size_t(2 + i)].value = QString(QChar::fromLatin1(c.flags[i]));
    QTemporaryDir dir;
    DrawSurface surface;
    const ReducedCurves r = placeReducedCurves(x.ws, x.doc, surface, dir.path());
    EXPECT_TRUE(r.ok) << c.flags;
    const auto pictures = x.items(PageItem::Picture);
    ASSERT_EQ(pictures.size(), c.rects.size()) << c.flags;
    for (size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(pictures[i].rect, c.rects[i]) << c.flags << i;
    ASSERT_EQ(r.files.size(), qsizetype(c.titles.size())) << c.flags;
    for (qsizetype i = 0; i < r.files.size(); ++i) {
      EXPECT_EQ(QFileInfo(r.files[i]).fileName(), QStringLiteral("temp%1.bmp").arg(i + 1));
      EXPECT_EQ(QImageReader(r.files[i]).format(), QByteArray("bmp"));
    }
    if (!c.titles.empty()) {
      EXPECT_TRUE(testing::textOp(surface, c.titles.back())) << c.flags;
    }
  }
}

TEST(CurvePlacement, ReducedPageSettingsAndFailures) {
  // reducedCurves off: nothing drawn, placed or written
  {
    PageFixture x;
    x.ws.infoTable[2].value = "1";
    QTemporaryDir dir;
    DrawSurface surface;
    const ReducedCurves r = placeReducedCurves(x.ws, x.doc, surface, dir.path());
    EXPECT_TRUE(r.ok && r.files.isEmpty());
    EXPECT_TRUE(surface.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
  }
  // the uplift set with the s-t switch: the s-lgt slot draws s-t, the third slot δ-lgU
  {
    PageFixture x;
    x.ws.infoTable[9].value = "1";
    x.ws.infoTable[11].value = "1";
    x.ws.infoTable[7].value = "1";
    x.ws.infoTable[3].value = "1";
    DrawSurface surface;
    placeReducedCurves(x.ws, x.doc, surface);
    EXPECT_TRUE(testing::textOp(surface, QStringLiteral("s-t 曲线")));
    x.ws.infoTable[3].value = "0";
    x.ws.infoTable[4].value = "1";
    placeReducedCurves(x.ws, x.doc, surface);
    EXPECT_TRUE(testing::textOp(surface, QStringLiteral("δ-lgU 曲线")));
  }
  // a U-δ slot that fails is left out; the other slots follow
  {
    PageFixture x;
    x.ws.infoTable[9].value = "1";
    x.ws.infoTable[11].value = "1";
    for (int e : {2, 3, 4}) x.ws.infoTable[size_t(e)].value = "1";
    x.steps({{400, std::nanf(""), 0, 0}});
    QTemporaryDir dir;
    DrawSurface surface;
    const ReducedCurves r = placeReducedCurves(x.ws, x.doc, surface, dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(x.items(PageItem::Picture).size(), 2u);
    EXPECT_EQ(r.files.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("temp1.bmp"))));
  }
  // a layout setting that is not a whole number: nothing placed, reported
  {
    PageFixture x;
    x.ws.infoTable[9].value = "1";
    x.ws.infoTable[2].value = "abc";
    DrawSurface surface;
    EXPECT_FALSE(placeReducedCurves(x.ws, x.doc, surface).ok);
    EXPECT_TRUE(x.items(PageItem::Picture).empty());
  }
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

TEST(CurvePages, PreviewAndWordCopyComposeTheSelectedPages) {
  struct Case {
    const char* what;
    std::vector<int> on;  // settings switched on
    bool wordCopy;
    int pages;
    std::vector<const char*> files;
  } cases[] = {
      {"defaults, preview", {2, 3}, false, 2, {}},
      {"all four, Word copy", {2, 3, 4, 54}, true, 4, {"tempsq.bmp", "tempslgt.bmp", "tempsq4.bmp", "tempslgt5.bmp"}},
      {"none", {}, false, 0, {}},
      {"reduced, Word copy", {9, 2, 3, 4}, true, 1, {"temp1.bmp", "temp2.bmp", "temp3.bmp"}},
      {"reduced, preview", {9, 2, 4}, false, 1, {}},
  };
  for (const Case& c : cases) {
    PageFixture x;
    for (int e : c.on) x.ws.infoTable[size_t(e)].value = "1";
    QTemporaryDir dir;
    DrawSurface surface;
    int numbered = 0;
    CurvePagesOptions options;
    options.wordCopy = c.wordCopy;
    options.pictureFolder = dir.path();
    options.afterPage = [&] { ++numbered; };
    const CurvePagesResult r = composeCurvePages(x.ws, x.doc, surface, options);
    EXPECT_TRUE(r.ok) << c.what;
    EXPECT_EQ(r.pages, c.pages) << c.what;
    EXPECT_EQ(numbered, c.pages) << c.what;
    EXPECT_EQ(x.doc.pageCount(), std::max(1, c.pages)) << c.what;  // one page per curve page
    ASSERT_EQ(r.files.size(), qsizetype(c.files.size())) << c.what;
    for (size_t i = 0; i < c.files.size(); ++i)
      EXPECT_EQ(QFileInfo(r.files[qsizetype(i)]).fileName(), QString::fromLatin1(c.files[i])) << c.what;
    if (!c.wordCopy) {
      EXPECT_TRUE(QDir(dir.path()).isEmpty()) << c.what;
    }
  }
  // the reduced page of the Word copy carries the reduced title block for its layout
  PageFixture x;
  for (int e : {9, 2, 3, 4}) x.ws.infoTable[size_t(e)].value = "1";
  DrawSurface surface;
  CurvePagesOptions options;
  options.wordCopy = true;
  composeCurvePages(x.ws, x.doc, surface, options);
  EXPECT_EQ(x.doc.tables()[0].cols, 8);
}

TEST(CurvePages, ACurvePageAfterOtherContentStartsAPage) {
  for (int reduced : {0, 1}) {
    PageFixture x;
    x.ws.infoTable[2].value = "1";
    x.ws.infoTable[9].value = QString::number(reduced);
    x.doc.paragraph(QStringLiteral("汇总表"));
    DrawSurface surface;
    EXPECT_EQ(composeCurvePages(x.ws, x.doc, surface, CurvePagesOptions{}).pages, 1);
    EXPECT_EQ(x.doc.pageCount(), 2) << reduced;
    EXPECT_EQ(x.items(PageItem::Picture).size(), 1u) << reduced;
  }
}

TEST(CurvePages, AFailingCurveLeavesItsPageAndTheRestFollows) {
  PageFixture x;
  for (int e : {2, 3, 11}) x.ws.infoTable[size_t(e)].value = "1";
  x.steps({{400, std::nanf(""), 0, 0}});  // U-δ cannot be drawn
  DrawSurface surface;
  const CurvePagesResult r = composeCurvePages(x.ws, x.doc, surface, CurvePagesOptions{});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.pages, 2);
  EXPECT_EQ(x.doc.pageCount(), 2);
  EXPECT_TRUE(x.items(PageItem::Picture).size() == 1u);  // the s-lgt s-lgQ page
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

// Texts that wrap in the title table: row 2 grows to five lines with this pile type.
void longTitleTexts(Workspace& ws) {
  ws.testRecords[53].hdrText = "预应力高强混凝土管桩";
  ws.testRecords[8].hdrText = "A&B<C>\"D'E&amp;";
  ws.testRecords[7].hdrLongText = "ABCDEFGHIJ0123456789abcdefghij0123456789";
}

// How far down its frame (0 top, 1 bottom) a drawing's topmost line, circle or text lies.
double firstInk(const DrawSurface& d) {
  double top = 1;
  for (const DrawSurface::Op& op : d.ops()) {
    const double r = op.kind == DrawSurface::Op::Circle ? op.x2 : 0;
    for (double y : {op.y1 - r, op.y1 + r, op.kind == DrawSurface::Op::Line ? op.y2 : op.y1})
      top = std::min(top, std::clamp((y - d.frameTop()) / d.frameHeight(), 0.0, 1.0));
  }
  return top;
}

// Top of the title table's frame row and the table's bottom, on the current page.
std::pair<double, double> frameRow(const ReportDocument& doc) {
  const ReportTable& t = doc.tables().back();
  return {t.rowTop[2], t.rowTop.back() + t.rowHeight.back()};
}

// Each full-size curve stands below the title table's text rows, however tall they grow:
// its first ink (the caption) keeps clear of row 2's lower border, and the picture stays
// inside the frame row, shrunk about its centre line where the room is short. With the
// usual texts every picture stays where the placement puts it.
TEST(CurvePlacement, FullSizePicturesStandClearOfTheTitleTable) {
  using Place = bool (*)(Workspace&, ReportDocument&, DrawSurface&);
  const std::pair<const char*, Place> placements[] = {{"Q-s", placeQsCurve},
                                                      {"U-δ", placeUpliftCurve},
                                                      {"s-lgt s-lgQ", placeSlgtSlgQCurves},
                                                      {"converted", placeConvertedCurve},
                                                      {"s-lgt", placeSlgtCurve}};
  struct Case {
    const char* what;
    bool longTexts;
    const char* bottomAdd;  // millimetres: shortens the frame row by 6 twips each
    bool shrinks;
  } cases[] = {{"usual texts", false, "0", false},
               {"long texts", true, "0", false},
               {"long texts, short frame row", true, "800", true}};
  const double side = 0.6 * kPictureTwips;
  for (const Case& c : cases) {
    for (const auto& [name, place] : placements) {
      PageFixture x;
      if (c.longTexts) longTitleTexts(x.ws);
      x.ws.infoTable[42].value = c.bottomAdd;
      x.ws.convertedPoints = {ConvertedPoint{400.f, 1.f, 400.f}, ConvertedPoint{800.f, 2.f, 800.f}};
      printCurvePageHeader(x.ws, x.doc);
      DrawSurface surface;
      ASSERT_TRUE(place(x.ws, x.doc, surface)) << c.what << name;
      const auto pictures = x.items(PageItem::Picture);
      ASSERT_EQ(pictures.size(), 1u) << c.what << name;
      const QRectF r = pictures[0].rect;
      const auto [frameTop, frameBottom] = frameRow(x.doc);
      if (!c.longTexts) {
        EXPECT_EQ(r, QRectF(1500, 3200, side, side)) << c.what << name;
        continue;
      }
      const double ink = r.top() + firstInk(surface) * r.height();
      EXPECT_GE(ink, frameTop + 150) << c.what << name;
      EXPECT_LE(r.bottom(), frameBottom + 1e-6) << c.what << name;
      EXPECT_NEAR(r.center().x(), 1500 + side / 2, 1e-6) << c.what << name;
      EXPECT_NEAR(r.width(), r.height(), 1e-6) << c.what << name;
      if (c.shrinks) {
        EXPECT_LT(r.height(), side) << c.what << name;
      } else {
        EXPECT_EQ(r.size(), QSizeF(side, side)) << c.what << name;
      }
    }
  }
}

// The preview's reduced page carries the full-size title block: its slots move down
// together, so the layout keeps its arrangement, and the upper curves clear the table.
TEST(CurvePlacement, ReducedSlotsMoveTogetherBelowAGrownTitleTable) {
  std::vector<QRectF> usual;
  for (bool longTexts : {false, true}) {
    PageFixture x;
    if (longTexts) longTitleTexts(x.ws);
    for (int e : {9, 2, 3, 4}) x.ws.infoTable[size_t(e)].value = "1";
    DrawSurface surface;
    composeCurvePages(x.ws, x.doc, surface, CurvePagesOptions{});
    std::vector<QRectF> rects;
    for (const PageItem& p : x.items(PageItem::Picture)) rects.push_back(p.rect);
    ASSERT_EQ(rects.size(), 3u) << longTexts;
    if (!longTexts) {
      usual = rects;
      continue;
    }
    const double shift = rects[0].top() - usual[0].top();
    EXPECT_GT(shift, 0);
    for (size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(rects[i], usual[i].translated(0, shift)) << i;
    DrawSurface qs;
    drawQsCurve(x.ws, qs);  // the upper left slot
    EXPECT_GE(rects[0].top() + firstInk(qs) * rects[0].height(), frameRow(x.doc).first + 150);
  }
}

// A converted curve whose points lie far beyond its axes (a test with one or two readings
// leaves the converted scales at 1 kN and 1 mm) ends at its picture's edge: the page
// around the picture stays blank.
TEST(CurvePlacement, ACurveBeyondItsAxesStaysInsideItsPicture) {
  PageFixture x;
  x.ws.convertedPoints = {ConvertedPoint{5000.f, 3.f, 2500.f}, ConvertedPoint{9000.f, 6.f, 4500.f}};
  x.ws.convertedLoadScale = 1;
  x.ws.convertedScale = 1;
  DrawSurface surface;
  ASSERT_TRUE(placeConvertedCurve(x.ws, x.doc, surface));
  const QRectF r = x.items(PageItem::Picture).at(0).rect;
  constexpr double k = 20;  // twips per pixel
  QImage page(int(x.doc.pageWidth() / k), int(x.doc.pageHeight() / k), QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    p.setWindow(0, 0, x.doc.pageWidth(), x.doc.pageHeight());
    p.setViewport(page.rect());
    x.doc.paintPage(p, 0);
  }
  int inside = 0, outside = 0;
  for (int py = int(r.top() / k) + 1; py < int(r.bottom() / k) - 1; ++py)
    for (int px = 0; px < page.width(); ++px) {
      if (qGray(page.pixel(px, py)) >= 160) continue;
      if (px > int(r.right() / k) + 1) ++outside;
      else ++inside;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace vkt
