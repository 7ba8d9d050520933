// The main window offscreen, end to end: start-up through its timer, then File > 打开 of
// a data file written by the record layer, then the caption, grid and command states.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "platform/ui/gridview.h"
#include "records/recordfile.h"
#include "support/windowfixture.h"

namespace vkt {
namespace {

// A small self-balanced test: an initial reading, two loading steps, gauges 1# to 4#.
QString writeSmallTest(const QString& path) {
  auto owner = std::make_unique<Workspace>();
  Workspace& ws = *owner;
  resetRecordTable(ws.testRecords);
  auto& t = ws.testRecords;
  for (int g = 0; g < 4; ++g) t[31 + g].hdrText = "1";
  for (int r = 21; r <= 28; ++r) t[r].hdrValue = "0";
  t[36].hdrText = "1";
  t[69].hdrLongText = "15";
  t[7].hdrLongText = QStringLiteral("试桩 SZ9");
  struct Row {
    const char* time;
    float load;
    float g1, g2, g3, g4;
  } rows[] = {
      {"--:--", 0, 0, 0, 0, 0},          {"08:30", 0, 0, 0, 0, 0},
      {"--:--", 400, 0, 0, 0, 0},        {"08:33", 401, 0.52f, 0.48f, 0.31f, 0.29f},
      {"08:38", 399, 0.61f, 0.57f, 0.36f, 0.34f}, {"--:--", 800, 0, 0, 0, 0},
      {"08:45", 802, 1.25f, 1.17f, 0.72f, 0.68f},
  };
  int n = 0;
  for (const Row& r : rows) {
    DataRecord& d = t[n++];
    d.readTime = r.time;
    d.rawTime = r.time;
    d.load = d.rawLoad = r.load;
    d.gauge[0] = d.rawGauge[0] = r.g1;
    d.gauge[1] = d.rawGauge[1] = r.g2;
    d.gauge[2] = d.rawGauge[2] = r.g3;
    d.gauge[3] = d.rawGauge[3] = r.g4;
  }
  t[n].readTime = kListEnd;
  t[n].rawTime = kListEnd;
  ws.readingCount = ws.rawReadingCount = n;
  EXPECT_TRUE(writeRecords(ws, path, DataRecord::kFileSize, 73));
  return path;
}

QString cell(GridView* g, int row, int col) { return g->model()->index(row, col).data().toString(); }

TEST(Form2WindowOpen, StartUpThenOpenAFileFromTheMenu) {
  QTemporaryDir dir;
  const QString path = writeSmallTest(dir.filePath("sz9.zph"));

  WindowFixture x;
  QTRY_VERIFY_WITH_TIMEOUT(!x.f.timer3Enabled, 60000);
  // After start-up: no data file, so nothing to save and no table commands.
  EXPECT_EQ(x.w.windowTitle(), QStringLiteral("VKT vadedizerir 1.2.8"));
  EXPECT_FALSE(x.w.action("MenuFileSave")->isEnabled());
  EXPECT_FALSE(x.w.toolButton(10)->isEnabled());

  x.prompter.fileNames.push_back(path);
  x.w.action("openFile")->trigger();

  // The open dialog was shown once, with the program's title and filter index.
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].kind, PromptRecord::OpenDialog);
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("打开文件"));
  EXPECT_EQ(x.prompter.log[0].filterIndex, 2);

  // Caption and state.
  EXPECT_EQ(x.w.windowTitle(), QStringLiteral("VKT vadedizerir 1.2.8  -  ") + path);
  EXPECT_EQ(x.ws.dataFilePath, path);
  EXPECT_EQ(x.ws.readingCount, 7);
  EXPECT_EQ(x.ws.currentFormat, 1);
  EXPECT_EQ(x.ws.fileKind, 2);
  EXPECT_FALSE(x.ws.dataModified);
  EXPECT_EQ(x.ws.gridView, 3);

  // The grid shows the data record table.
  GridView* g = x.w.gridView();
  EXPECT_EQ(g->model()->rowCount(), 9);
  EXPECT_EQ(g->model()->columnCount(), 14);
  EXPECT_EQ(cell(g, 1, 4), QStringLiteral("位移1"));
  EXPECT_EQ(cell(g, 1, 8), QStringLiteral("向下"));
  const QStringList row3 = {"2", "0", "08:30", "0", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
  const QStringList row6 = {"5", "399", "08:38", "5", "0.61", "0.57", "0.36", "0.34", "0.59", "0.35"};
  for (int c = 0; c < row3.size(); ++c) {
    EXPECT_EQ(cell(g, 3, c), row3[c]) << c;
    EXPECT_EQ(cell(g, 6, c), row6[c]) << c;
  }
  EXPECT_EQ(cell(g, 7, 2), QStringLiteral("--:--"));
  EXPECT_EQ(cell(g, 8, 1), QStringLiteral("802"));

  // Command states of a current file with readings.
  for (const char* name : {"MenuFileSave", "aSave", "souDat", "MenuChart", "MenuQScurve", "redYs",
                           "MenuEditInsertLine", "APPFILE", "openFile"})
    EXPECT_TRUE(x.w.action(name)->isEnabled()) << name;
  for (const char* name : {"proCtr", "Canle", "Menuhand"}) EXPECT_FALSE(x.w.action(name)->isEnabled()) << name;
  for (int b : {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(x.w.toolButton(b)->isEnabled()) << b;

  // Toolbar button 9 switches to the summary table: one row per load step.
  x.w.toolButton(9)->trigger();
  EXPECT_EQ(x.ws.gridView, 2);
  EXPECT_EQ(cell(g, 0, 1), QStringLiteral("加载值(kN)"));
  EXPECT_EQ(cell(g, 4, 1), QStringLiteral("800"));
  EXPECT_EQ(cell(g, 4, 5), QStringLiteral("1.21"));

  // Closing without changes asks nothing.
  x.w.close();
  EXPECT_EQ(x.prompter.log.size(), 1u);
}

TEST(Form2WindowOpen, EachOpenStartsAtTheTopLeft) {
  WindowFixture x;
  QTRY_VERIFY_WITH_TIMEOUT(!x.f.timer3Enabled, 60000);
  x.w.show();
  GridView* g = x.w.gridView();
  const QDir examples(QStringLiteral(VKT_EXAMPLES_DIR));
  // Cases: the same file again, and another file of the same table layout.
  for (const char* next : {"self-balanced-SZ1.zph", "legacy-SZ3.wrm"}) {
    SCOPED_TRACE(next);
    x.prompter.fileNames.push_back(examples.filePath(QStringLiteral("self-balanced-SZ1.zph")));
    x.w.action("openFile")->trigger();
    QCoreApplication::processEvents();
    // The user scrolls down and right, and clicks a cell there.
    const QModelIndex far = g->model()->index(g->model()->rowCount() - 1, g->model()->columnCount() - 1);
    g->setCurrentIndex(far);
    g->scrollTo(far);
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum() / 2);
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    ASSERT_GT(g->verticalScrollBar()->value(), 0);
    x.prompter.fileNames.push_back(examples.filePath(QString::fromLatin1(next)));
    x.w.action("openFile")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(g->verticalScrollBar()->value(), 0);
    EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(x.f.fg2.topRow(), x.f.fg2.fixedRows());
  }
  // A cancelled open leaves the scroll position alone.
  g->verticalScrollBar()->setValue(5);
  QCoreApplication::processEvents();
  x.w.action("openFile")->trigger();  // no file name: cancelled
  QCoreApplication::processEvents();
  EXPECT_EQ(g->verticalScrollBar()->value(), 5);
}

}  // namespace
}  // namespace vkt
