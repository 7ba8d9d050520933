// The raw data windows on the example files, through the main window's commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "commands/filecommands.h"
#include "mainwindow/dialogcommands.h"
#include "platform/ui/gridview.h"
#include "rawdata/ui/form12window.h"
#include "rawdata/ui/form13window.h"
#include "rawdata/ui/frmyssjdialog.h"
#include "records/opendatafile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// Four of the shipped example files, covering file kinds with and without the oil column and a
// plate test.
const char* const kExamples[] = {"self-balanced-SZ1.zph", "top-loaded-SY2.zph", "plate-PB1.zph", "legacy-SZ3.wrm"};

// Queues the file name with the prompter before the open command, so the open dialog answers with
// it.
void openExample(FormFixture& x, const char* name) {
  x.prompter.fileNames.push_back(QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath(QString::fromLatin1(name)));
  form2::openFile_Click(x.f);
}

TEST(RawWindows, EachExampleShowsItsRawList) {
  for (const char* name : kExamples) {
    FormFixture x;
    openExample(x, name);
    const int n = x.ws.rawReadingCount;
    ASSERT_GT(n, 0) << name;

    bool wide = false;
    // Any of 5# to 8# in use adds eight gauge columns to the window.
    for (int g = 4; g < 8; ++g) wide = wide || x.ws.gaugeSelected[size_t(g)] == 1;
    FrmYssjDialog yssj(x.f);
    EXPECT_EQ(yssj.windowTitle(), " 原始数据");
    // The window has two heading rows above the n readings; the time column sits one further right
    // when the oil column is present.
    EXPECT_EQ(yssj.fg().rows(), n + 2) << name;
    EXPECT_EQ(yssj.fg().cols(), (x.ws.fileKind == 3 ? 10 : 9) + (wide ? 8 : 0)) << name;
    EXPECT_EQ(yssj.fg().text(2, x.ws.fileKind == 3 ? 3 : 2), "--:--") << name;
    EXPECT_TRUE(yssj.label3(0)->text().startsWith(QStringLiteral("标定系数：")) ||
                yssj.label3(0)->text().startsWith(QStringLiteral("千斤顶缸径：")))
        << name;
    // Opening the window rewrites header fields but leaves the data unmarked as modified.
    EXPECT_FALSE(x.ws.dataModified) << name;

    Form13Window table(x.f);
    // The table has one heading row, and its last row is numbered n.
    EXPECT_EQ(table.Fg2().rows(), n + 1) << name;
    EXPECT_EQ(table.Fg2().text(n, 0), QString::number(n)) << name;
    EXPECT_TRUE(table.label3(2)->text().startsWith(QStringLiteral("试桩编号："))) << name;
  }
}

TEST(RawWindows, HeadingRowsStayInView) {
  FormFixture x;
  openExample(x, kExamples[0]);
  FrmYssjDialog yssj(x.f);
  yssj.show();
  GridView* v = yssj.view();
  ASSERT_NE(v->frozenRows(), nullptr);
  v->scrollToBottom();
  QApplication::processEvents();
  EXPECT_TRUE(v->frozenRows()->isVisible());
  // After scrolling to the bottom, the frozen part stays visible and is exactly as tall as the two
  // heading rows.
  EXPECT_EQ(v->frozenRows()->height(), v->frozenRows()->rowHeight(0) + v->frozenRows()->rowHeight(1));
  EXPECT_EQ(v->frozenRows()->model()->index(0, 1).data().toString(), "荷载(kN)");
  EXPECT_GT(v->verticalScrollBar()->value(), 0);
}

TEST(RawWindows, EscapeClosesTheRawDataTable) {
  FormFixture x;
  openExample(x, kExamples[0]);
  Form13Window table(x.f);
  table.show();
  table.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
  QTest::keyClick(table.view(), Qt::Key_Escape);
  EXPECT_FALSE(table.isVisible());
}

TEST(RawWindows, RawDataTableHeadingsAreNotCut) {
  for (const char* name : kExamples) {
    FormFixture x;
    openExample(x, name);
    Form13Window table(x.f);
    const QFontMetrics metrics(table.view()->font());
    // Each column must fit its heading text plus 6 pixels.
    for (int c = 0; c < table.Fg2().cols(); ++c)
      EXPECT_GE(table.view()->columnWidth(c), metrics.horizontalAdvance(table.Fg2().text(0, c)) + 6)
          << name << " column " << c;
  }
}

TEST(RawWindows, FileListButtonEmptiesTheList) {
  FormFixture x;
  x.ws.pileSplit.pileFiles = {QStringLiteral("a.pxn")};
  Form12Window w(x.f);
  EXPECT_EQ(w.grid().text(0, 0), "a.pxn");
  // The button empties the workspace's pile file list, not only the shown grid.
  w.command1Click();
  EXPECT_TRUE(x.ws.pileSplit.pileFiles.empty());
}

}  // namespace
}  // namespace vkt
