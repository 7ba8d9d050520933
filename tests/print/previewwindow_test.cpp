// The preview window as a user drives it: the toolbar pages through the composed report,
// the page box and the view follow, the zoom menu changes the view, and 退出 closes it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

#include "print/printforms.h"
#include "print/ui/previewwindow.h"
#include "print/ui/reportpageview.h"
#include "printfixture.h"

namespace vkt {
namespace {

struct PreviewWindowTest : ::testing::Test, PrintFixture {};

TEST_F(PreviewWindowTest, ToolbarPagesThroughTheReportAndTheViewFollows) {
  ASSERT_TRUE(open("self-balanced-SZ1.zph"));
  PreviewWindow w(f);
  w.show();
  QCoreApplication::processEvents();
  const int pages = w.form().vp.pageCount();
  ASSERT_GE(pages, 3);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("打印预览"));
  EXPECT_EQ(w.pageBox()->count(), pages);
  EXPECT_EQ(w.view()->document(), &w.form().vp);
  EXPECT_EQ(w.view()->page(), 1);

  w.tool(QStringLiteral("下一页"))->click();
  EXPECT_EQ(w.view()->page(), 2);
  EXPECT_EQ(w.pageBox()->currentText(), QStringLiteral("2"));
  w.tool(QStringLiteral("最后一页"))->click();
  EXPECT_EQ(w.view()->page(), pages);
  w.tool(QStringLiteral("下一页"))->click();  // stays on the last page
  EXPECT_EQ(w.view()->page(), pages);
  w.tool(QStringLiteral("首页"))->click();
  EXPECT_EQ(w.view()->page(), 1);

  // A page typed into the page box; a text that is no page number changes nothing.
  w.pageBox()->setEditText(QStringLiteral("2"));
  emit w.pageBox()->textActivated(QStringLiteral("2"));
  EXPECT_EQ(w.view()->page(), 2);
  emit w.pageBox()->textActivated(QStringLiteral("x"));
  EXPECT_EQ(w.view()->page(), 2);
}

TEST_F(PreviewWindowTest, ZoomToolsChangeTheViewAndExitCloses) {
  ASSERT_TRUE(open("top-loaded-SY2.zph"));
  PreviewWindow w(f);
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.view()->zoomMode(), ZoomMode::WholePage);

  w.clickTool(QStringLiteral("100"));
  EXPECT_EQ(w.view()->zoomMode(), ZoomMode::Percent);
  EXPECT_DOUBLE_EQ(w.view()->effectiveZoom(), 100);
  w.tool(QStringLiteral("放大"))->click();
  EXPECT_GT(w.view()->effectiveZoom(), 100);
  w.clickTool(QStringLiteral("两页"));
  EXPECT_EQ(w.view()->zoomMode(), ZoomMode::TwoPages);
  EXPECT_EQ(w.view()->pagesAcross(), 2);

  w.tool(QStringLiteral("退出"))->click();
  EXPECT_TRUE(w.isVisible());  // closed once the click's handler has returned
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace vkt
