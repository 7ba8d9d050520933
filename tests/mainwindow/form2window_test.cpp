// The main window offscreen: menus, toolbar, start-up through the timer, grid view.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTest>

#include <memory>

#include "mainwindow/menutree.h"
#include "platform/ui/gridview.h"
#include "support/windowfixture.h"

namespace vkt {
namespace {

TEST(Form2Window, MenusToolbarAndStartUp) {
  WindowFixture x;
  QTRY_VERIFY_WITH_TIMEOUT(!x.f.timer3Enabled, 60000);
  EXPECT_EQ(x.w.windowTitle(), QStringLiteral("VKT vadedizerir 1.2.8"));
  QStringList bar;
  for (QAction* a : x.w.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"文件(&F)", "测试控制(&K)", "编辑(&E)", "参数(&R)", "图表(&C)", "等效转换",
                              "千斤顶率定表(&Q)", "帮助(&H)"}));
  EXPECT_EQ(x.w.action("MenuEditInsertLine")->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(x.w.action("wyexch")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
  EXPECT_FALSE(x.w.action("wyexch")->isVisible());
  EXPECT_FALSE(x.w.action("proCtr")->isEnabled());
  EXPECT_TRUE(x.w.action("openFile")->isEnabled());
  EXPECT_FALSE(x.w.action("MenuChart")->isEnabled());
  EXPECT_EQ(x.w.toolButton(11)->toolTip(), QStringLiteral("Q-s曲线"));
  EXPECT_EQ(x.w.toolButton(14)->toolTip(), QStringLiteral("帮助文件"));
  EXPECT_FALSE(x.w.toolButton(3)->isEnabled());
  EXPECT_TRUE(x.w.toolButton(7)->isEnabled());
  EXPECT_FALSE(x.w.toolButton(1)->icon().isNull());
  // The grid view shows the header with its merged cells.
  GridView* g = x.w.gridView();
  EXPECT_EQ(g->model()->rowCount(), 27);
  EXPECT_EQ(g->model()->index(0, 4).data().toString(), QStringLiteral("各表读数(mm)"));
  EXPECT_EQ(g->columnSpan(0, 4), 4);
  EXPECT_EQ(g->rowSpan(0, 0), 2);
  // Toolbar button 6 opens the parameter dialog (tracked until it exists).
  x.w.toolButton(6)->trigger();
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::orm16));
  // Closing without unsaved data: no question.
  x.w.close();
  EXPECT_TRUE(x.prompter.log.empty());
}

// A window set maximised after it was shown small: the start-up waits until the window
// has its maximised size, so the information labels are laid out for the wide panel.
TEST(Form2Window, StartUpWaitsForTheMaximisedSize) {
  FormOnHeap x;
  Form2Window w{x.f};
  w.resize(300, 200);
  w.show();
  QTRY_COMPARE_WITH_TIMEOUT(w.width(), 300, 60000);
  w.setWindowState(w.windowState() | Qt::WindowMaximized);
  w.startTimer3();
  QThread::msleep(50);  // the start-up timer is due before the new size is delivered
  QTRY_VERIFY_WITH_TIMEOUT(!x.f.timer3Enabled, 60000);
  const QSize avail = w.screen()->availableGeometry().size();
  EXPECT_GE(w.frameGeometry().width() * 10, avail.width() * 9);
  const ControlRect& panel = x.f.geometry["Picture1"];
  const ControlRect& label0 = x.f.geometry["Label1_0"];
  EXPECT_NEAR(label0.width, 2 * panel.width / 3, 1.0);
  // The information labels show their texts as typed (no markup).
  const auto labels = w.findChildren<QLabel*>();
  ASSERT_FALSE(labels.isEmpty());
  for (QLabel* l : labels) {
    if (l->parent() && l->parent()->objectName() == QStringLiteral("Picture1")) {
      EXPECT_EQ(l->textFormat(), Qt::PlainText);
    }
  }
}

}  // namespace
}  // namespace vkt
