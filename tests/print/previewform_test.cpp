// The preview form's toolbar: navigation within the pages, the page box, the zoom menu,
// 放大 and 缩小 with their limits, and the commands handed to the window.
#include <gtest/gtest.h>

#include "print/printfixture.h"
#include "print/printforms.h"

namespace vkt {
namespace {

// The fixture is a preview whose document is a chosen number of empty pages, with the page box
// listing "1" to that number and page 1 shown.
struct PreviewFixture : PrintFixture {
  PreviewForm* p = nullptr;
  explicit PreviewFixture(int pages = 7) {
    // With every part off, a loaded preview has no pages, as the last test shows. The document
    // built below is therefore the whole report.
    allPartsOff();
    p = &printForms(f).loadPreview();
    // A document of `pages` empty pages.
    p->vp.startDoc();
    // startDoc opens the first page, so pages - 1 calls to newPage give the requested count. For
    // example, 7 pages take 6 calls.
    for (int i = 1; i < pages; ++i) p->vp.newPage();
    p->vp.endDoc();
    // The entries are rebuilt so that the box matches the document just made.
    p->pageBoxEntries.clear();
    for (int i = 1; i <= pages; ++i) p->pageBoxEntries << QString::number(i);
    p->setPageShown(1);
  }
};

// Empty names are separators between groups. Index 3 is 首页 and index 12 is 页数, whose caption is 第.
TEST(PreviewToolbar, ToolsInOrderWithCaptionsAndHints) {
  QStringList names, captions;
  // The comma operator appends the name and the caption in one statement.
  for (const PreviewTool& t : previewToolbarTools()) names << t.name, captions << t.caption;
  EXPECT_EQ(names.join(QLatin1Char(',')),
            QStringLiteral("打印,导出Word,,首页,上一页,下一页,最后一页,,放大镜,放大,缩小,,页数,共多少页,,退出"));
  EXPECT_EQ(previewToolbarTools()[3].hint, QStringLiteral("第一页"));
  EXPECT_EQ(previewToolbarTools()[12].caption, QStringLiteral("第"));
  QStringList zoom;
  for (const PreviewTool& t : previewZoomMenuTools()) zoom << t.caption;
  EXPECT_EQ(zoom.join(QLatin1Char(',')), QStringLiteral("整页,页宽,两页,最小,,150%,100%,75%,50%,25%"));
}

// The steps show that 上一页 on page 1 and 下一页 on page 7 leave the page unchanged. The page box index
// is always zero-based, one less than the page.
TEST(PreviewToolbar, NavigationStaysWithinThePages) {
  PreviewFixture x(7);
  PreviewForm& p = *x.p;
  const struct {
    const char* tool;
    int page;
  } steps[] = {{"上一页", 1}, {"下一页", 2}, {"最后一页", 7}, {"下一页", 7}, {"上一页", 6}, {"首页", 1}};
  for (const auto& s : steps) {
    p.toolClick(QString::fromUtf8(s.tool));
    EXPECT_EQ(p.pageShown(), s.page) << s.tool;
    EXPECT_EQ(p.pageBoxIndex, s.page - 1) << s.tool;
  }
  p.pageBoxChange(QStringLiteral("3"));
  EXPECT_EQ(p.pageShown(), 3);
  p.pageBoxChange(QStringLiteral("x"));  // not a page number: stays
  EXPECT_EQ(p.pageShown(), 3);
  // A page beyond the last is shown as the last page, here 7.
  p.pageBoxChange(QStringLiteral("99"));
  EXPECT_EQ(p.pageShown(), 7);
}

// With a step of 10, zoom is held between 25 and 150. For example, 145 zoomed in gives 150 rather
// than 155. 30 zoomed out gives 25 rather than 20. 62.5 zoomed out gives 52.5, and the label keeps
// the decimal.
TEST(PreviewToolbar, ZoomStepsAndLimits) {
  PreviewFixture x;
  PreviewForm& p = *x.p;
  p.zoomStep = 10;
  const struct {
    double from;
    const char* tool;
    double to;
    const char* label;
  } cases[] = {{145, "放大", 150, "150%"}, {150, "放大", 150, "150%"}, {180, "放大", 150, "150%"},
               {30, "缩小", 25, "25%"},    {25, "缩小", 25, "25%"},    {20, "缩小", 25, "25%"},
               {100, "放大", 110, "110%"}, {62.5, "缩小", 52.5, "52.5%"}};
  for (const auto& c : cases) {
    // After any 放大 or 缩小 the mode is Percent, whatever zoom the fitted start set.
    p.setFittedZoom(c.from);
    p.toolClick(QString::fromUtf8(c.tool));
    EXPECT_EQ(p.zoom, c.to) << c.from << c.tool;
    EXPECT_EQ(p.zoomMode, ZoomMode::Percent);
    EXPECT_EQ(p.zoomToolLabel(), QString::fromUtf8(c.label));
  }
  // A menu entry chosen by its text "100" sets both the zoom and the tool caption.
  p.toolClick(QStringLiteral("100"));
  EXPECT_EQ(p.zoom, 100);
  EXPECT_EQ(p.zoomToolCaption, QStringLiteral("100%"));
  p.toolClick(QStringLiteral("整页"));
  EXPECT_EQ(p.zoomMode, ZoomMode::WholePage);
  EXPECT_EQ(p.zoomToolLabel(), QStringLiteral("整页"));
  p.toolClick(QStringLiteral("50"));  // the text, not the caption
  EXPECT_EQ(p.zoomToolCaption, QStringLiteral("整页"));
  EXPECT_EQ(p.zoomToolLabel(), QStringLiteral("50%"));
  for (const auto& [tool, mode] : {std::pair{"页宽", ZoomMode::PageWidth}, std::pair{"两页", ZoomMode::TwoPages},
                                   std::pair{"最小", ZoomMode::Thumbnails}}) {
    p.toolClick(QString::fromUtf8(tool));
    EXPECT_EQ(p.zoomMode, mode);
  }
}

// Each handler is stubbed to log its name. 放大镜 and an unknown name reach no handler, so only three
// calls are logged, in click order.
TEST(PreviewToolbar, CommandsReachTheirHandlers) {
  PreviewFixture x;
  QStringList calls;
  x.p->print = [&] { calls << QStringLiteral("print"); };
  x.p->wordCopy = [&] { calls << QStringLiteral("word"); };
  x.p->close = [&] { calls << QStringLiteral("close"); };
  for (const char* t : {"打印", "导出Word", "放大镜", "退出", "nothing"}) x.p->toolClick(QString::fromUtf8(t));
  EXPECT_EQ(calls, (QStringList{QStringLiteral("print"), QStringLiteral("word"), QStringLiteral("close")}));
}

// With only the summary table and the Q-s curve turned on, the report has two pages. After
// unloadPreview, the forms hold no preview.
TEST(PreviewForm, LoadFillsThePageBoxAndCountAndUnloadResetsTheCounter) {
  PrintFixture x;
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  x.allPartsOff();
  x.set(info::printSummaryTable, "1");
  x.set(info::printQsCurve, "1");
  x.set(info::pageNumberScope, "0");
  PreviewForm& p = printForms(x.f).loadPreview();
  EXPECT_EQ(p.pageBoxEntries, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  EXPECT_EQ(p.pageBoxIndex, 0);
  EXPECT_EQ(p.pageCountCaption, QStringLiteral("页 共2页"));
  EXPECT_EQ(p.pageIndex, 2);
  printForms(x.f).unloadPreview();
  EXPECT_EQ(printForms(x.f).preview(), nullptr);

  // The next load composes the report again from the current settings. With every part off, the
  // page box is empty and its index is -1.
  x.allPartsOff();
  PreviewForm& empty = printForms(x.f).loadPreview();
  EXPECT_EQ(empty.pageCountCaption, QStringLiteral("页 共0页"));
  EXPECT_TRUE(empty.pageBoxEntries.isEmpty());
  EXPECT_EQ(empty.pageBoxIndex, -1);
}

}  // namespace
}  // namespace vkt
