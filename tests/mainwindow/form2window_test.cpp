// The main window offscreen: menus, toolbar, start-up through the timer, grid view.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QTest>

#include <memory>

#include "mainwindow/menutree.h"
#include "mainwindow/ui/form2window.h"
#include "platform/ui/gridview.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

TEST(Form2Window, MenusToolbarAndStartUp) {
  auto ws = std::make_unique<Workspace>();
  ScriptedPrompter prompter;
  DialogHost dialogs;
  Form2 f(*ws, prompter, dialogs);
  Form2Window w(f);
  w.resize(1200, 800);
  w.show();
  w.startTimer3();
  QTRY_VERIFY_WITH_TIMEOUT(!f.timer3Enabled, 2000);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("VKT vadedizerir 1.2.8"));
  QStringList bar;
  for (QAction* a : w.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"文件(&F)", "测试控制(&K)", "编辑(&E)", "参数(&R)", "图表(&C)", "等效转换",
                              "千斤顶率定表(&Q)", "帮助(&H)"}));
  EXPECT_EQ(w.action("MenuEditInsertLine")->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(w.action("wyexch")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
  EXPECT_FALSE(w.action("wyexch")->isVisible());
  EXPECT_FALSE(w.action("proCtr")->isEnabled());
  EXPECT_TRUE(w.action("openFile")->isEnabled());
  EXPECT_FALSE(w.action("MenuChart")->isEnabled());
  EXPECT_EQ(w.toolButton(11)->toolTip(), QStringLiteral("Q-s曲线"));
  EXPECT_EQ(w.toolButton(14)->toolTip(), QStringLiteral("帮助文件"));
  EXPECT_FALSE(w.toolButton(3)->isEnabled());
  EXPECT_TRUE(w.toolButton(7)->isEnabled());
  EXPECT_FALSE(w.toolButton(1)->icon().isNull());
  // The grid view shows the header with its merged cells.
  GridView* g = w.gridView();
  EXPECT_EQ(g->model()->rowCount(), 27);
  EXPECT_EQ(g->model()->index(0, 4).data().toString(), QStringLiteral("各表读数(mm)"));
  EXPECT_EQ(g->columnSpan(0, 4), 4);
  EXPECT_EQ(g->rowSpan(0, 0), 2);
  // Toolbar button 6 opens the parameter dialog (tracked until it exists).
  w.toolButton(6)->trigger();
  EXPECT_TRUE(dialogs.isOpen(DialogId::orm16));
  // Closing without unsaved data: no question.
  bool ended = false;
  w.close();
  (void)ended;
  EXPECT_TRUE(prompter.log.empty());
}

}  // namespace
}  // namespace vkt
