// The grid view: fixed rows and columns stay in place while the table scrolls, a change
// of texts updates the rows without laying the view out again, and columns sized to
// their contents fit their widest text.
#include <gtest/gtest.h>

#include <QBrush>
#include <QCoreApplication>
#include <QImage>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

#include <algorithm>

#include "platform/grid.h"
#include "platform/ui/gridtextdelegate.h"
#include "platform/ui/gridview.h"

namespace vkt {
namespace {

void fill(Grid& g, int rows, int cols) {
  g.setCols(cols);
  g.setRows(rows);
  g.setFixedRows(2);
  g.setFixedCols(1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) g.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

TEST(GridView, FixedRowsAndColumnsStayWhileScrolling) {
  Grid g;
  fill(g, 500, 30);
  GridView v(g);
  v.resize(400, 300);
  v.show();
  v.refresh();
  v.verticalScrollBar()->setValue(200);
  v.horizontalScrollBar()->setValue(10);
  QTableView* top = v.frozenRows();
  ASSERT_TRUE(top->isVisible());
  // The frozen pane shows the heading rows at the top and follows the horizontal scroll.
  EXPECT_EQ(top->rowAt(0), 0);
  EXPECT_EQ(top->rowAt(top->rowHeight(0)), 1);
  EXPECT_EQ(top->columnAt(top->width() - 1), v.columnAt(v.viewport()->width() - 1));
  EXPECT_EQ(top->height(), top->rowHeight(0) + top->rowHeight(1));
  // Below the pane the scrolled rows show.
  const QPoint origin = v.viewport()->mapTo(&v, QPoint(0, 0));
  EXPECT_GE(v.rowAt(top->geometry().bottom() + 1 - origin.y()), 200);

  // A cell brought into view is not left under the pane.
  v.scrollTo(g.rows() > 0 ? v.model()->index(150, 5) : QModelIndex());
  EXPECT_GT(v.visualRect(v.model()->index(150, 5)).translated(origin).top(), top->geometry().bottom());
}

// A heading row taller than the data rows and a fixed column narrower than the data
// columns: however far the table is scrolled, the first row and column that show start
// where the frozen panes end, so no row or column is half hidden under them.
TEST(GridView, ScrolledRowsAndColumnsStartWhereThePanesEnd) {
  Grid g;
  fill(g, 200, 20);
  g.setFixedRows(1);
  g.setRowHeight(0, 390);  // 1.3 times a 300-twip row
  for (int r = 1; r < 200; ++r) g.setRowHeight(r, 300);
  g.setColWidth(0, 500);
  for (int c = 1; c < 20; ++c) g.setColWidth(c, 1300);
  GridView v(g);
  v.resize(400, 300);
  v.show();
  v.refresh();
  QCoreApplication::processEvents();
  // The fixed columns' pane: the tall pane at the left.
  QTableView* left = nullptr;
  for (QTableView* pane : v.findChildren<QTableView*>())
    if (pane != &v && pane->isVisible() && pane->height() > v.frozenRows()->height()) left = pane;
  ASSERT_NE(left, nullptr);
  for (const int step : {0, 1, 5, 37}) {
    v.verticalScrollBar()->setValue(step);
    // (At the very end the last column is shown whole and the first one cut by the edge.)
    v.horizontalScrollBar()->setValue(std::min(step, v.horizontalScrollBar()->maximum() - 1));
    QCoreApplication::processEvents();
    const QPoint origin = v.viewport()->mapTo(&v, QPoint(0, 0));
    const int paneBottom = v.frozenRows()->geometry().bottom();
    const int paneRight = left->geometry().right();
    EXPECT_EQ(v.frozenRows()->height(), v.frozenRows()->rowHeight(0));
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
      const QRect cell = v.visualRect(v.model()->index(r, 5)).translated(origin);
      EXPECT_FALSE(cell.top() <= paneBottom && cell.bottom() > paneBottom) << "row " << r << ", step " << step;
    }
    for (int c = g.fixedCols(); c < g.cols(); ++c) {
      const QRect cell = v.visualRect(v.model()->index(50, c)).translated(origin);
      EXPECT_FALSE(cell.left() <= paneRight && cell.right() > paneRight) << "column " << c << ", step " << step;
    }
  }
}

TEST(GridView, TextChangesUpdateRowsWithoutReset) {
  Grid g;
  fill(g, 300, 10);
  GridView v(g);
  v.resize(400, 300);
  v.refresh();
  const unsigned layout = g.layoutRevision();
  QSignalSpy resets(v.model(), &QAbstractItemModel::modelReset);
  QSignalSpy changed(v.model(), &QAbstractItemModel::dataChanged);
  g.setText(120, 3, QStringLiteral("new"));
  g.setText(121, 4, QStringLiteral("newer"));
  v.refresh();
  EXPECT_EQ(resets.count(), 0);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 120);
  EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 121);
  EXPECT_EQ(g.layoutRevision(), layout);
  EXPECT_EQ(v.model()->index(121, 4).data().toString(), QStringLiteral("newer"));

  g.setRows(301);  // a new shape lays the view out again
  v.refresh();
  EXPECT_EQ(resets.count(), 1);
}

// After an edit the table is brought back to its first row; the columns stay where the
// user scrolled them.
TEST(GridView, RefreshOfAnEditedTableKeepsTheColumnsWhereTheyWere) {
  Grid g;
  fill(g, 500, 30);
  // Heading cells merged as in the data record table.
  for (int c = 0; c < 30; ++c) {
    g.setMergeCol(c, true);
    g.setText(0, c, c < 4 ? QStringLiteral("h%1").arg(c) : QStringLiteral("readings"));
    g.setText(1, c, c < 4 ? QStringLiteral("h%1").arg(c) : QStringLiteral("g%1").arg(c));
  }
  g.setMergeRow(0, true);
  g.setMergeCells(true);
  g.setEditable(2);
  GridView v(g);
  v.resize(400, 300);
  v.show();
  v.enableEditing(g, [](const std::function<void()>& f) { f(); });
  QCoreApplication::processEvents();
  v.horizontalScrollBar()->setValue(12);
  QCoreApplication::processEvents();
  g.setText(300, 14, QStringLiteral("edited"));
  g.setCurrentCell(300, 14);
  g.setTopRow(290);
  v.refresh();
  QCoreApplication::processEvents();
  EXPECT_EQ(v.horizontalScrollBar()->value(), 12);
}

TEST(GridView, CellsShowTheModelsColours) {
  Grid g;
  fill(g, 30, 5);
  GridView v(g);
  v.refresh();
  const QModelIndex fixedCell = v.model()->index(0, 2), cell = v.model()->index(10, 3);
  // Without colours of its own the view's defaults show.
  EXPECT_FALSE(cell.data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(cell.data(Qt::ForegroundRole).isValid());
  Grid::Colors colors;
  colors.cellBack = QColor(128, 128, 128).rgba();
  colors.cellText = QColor(255, 255, 255).rgba();
  g.setColors(colors);
  v.refresh();
  // Every cell but the fixed ones in the model's colours; the fixed cells keep theirs.
  for (int r = 2; r < 30; ++r)
    for (int c = 1; c < 5; ++c) {
      const QModelIndex i = v.model()->index(r, c);
      EXPECT_EQ(i.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(128, 128, 128)) << r << "," << c;
      EXPECT_EQ(i.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 255, 255)) << r << "," << c;
    }
  EXPECT_NE(fixedCell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(128, 128, 128));
  EXPECT_FALSE(fixedCell.data(Qt::ForegroundRole).isValid());
  // Painted so.
  v.resize(400, 300);
  v.show();
  QCoreApplication::processEvents();
  const QModelIndex shown = v.model()->index(4, 3);
  const QImage shot = v.viewport()->grab().toImage();
  const QRect r = v.visualRect(shown);
  ASSERT_TRUE(shot.rect().contains(r.topLeft() + QPoint(3, 3)));
  EXPECT_EQ(QColor(shot.pixel(r.left() + 3, r.top() + 3)), QColor(128, 128, 128));
  int white = 0;  // the text
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= std::min(r.right(), shot.width() - 1); ++x)
      white += qGray(shot.pixel(x, y)) > 200;
  EXPECT_GT(white, 5);
}

TEST(GridView, AutoSizedColumnFitsItsWidestText) {
  Grid g;
  fill(g, 3000, 3);
  g.setText(2500, 2, QStringLiteral("a much longer text than the others"));
  g.autoSize(2);
  GridView v(g);
  v.refresh();
  EXPECT_GE(v.columnWidth(2), v.fontMetrics().horizontalAdvance(g.text(2500, 2)));
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

// The grid's cells painted from kept text layouts are pixel for pixel the cells the style
// paints: every alignment, heading rows and merged headings, the selected cell, Chinese,
// texts too wide for their cell, texts with line ends or outer blanks, word wrap on and off,
// and a repaint from the kept layouts.
TEST(GridView, KeptTextLayoutsPaintTheSamePixels) {
  for (const bool wrap : {false, true}) {
    Grid g;
    g.setCols(6);
    g.setRows(40);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.setWordWrap(wrap);
    g.setMergeCells(true);
    g.setMergeRow(0, true);
    const QStringList samples{QStringLiteral("12.34"), QStringLiteral("荷载(kN)"), QStringLiteral("--"),
                              QStringLiteral("08:30"), QStringLiteral("一个放不下的很长很长的中文说明文字"),
                              QStringLiteral("two\nlines"), QStringLiteral(" 7 "), QStringLiteral("a b c d e f g h i j k"),
                              QString(), QStringLiteral("-0.05")};
    for (int r = 0; r < g.rows(); ++r)
      for (int c = 0; c < g.cols(); ++c) g.setText(r, c, samples[(r * 7 + c * 3) % samples.size()]);
    g.setText(0, 2, QStringLiteral("沉降(mm)"));
    g.setText(0, 3, QStringLiteral("沉降(mm)"));
    g.setColAlignment(1, int(Qt::AlignRight | Qt::AlignVCenter));
    g.setColAlignment(2, int(Qt::AlignHCenter | Qt::AlignVCenter));
    g.setColAlignment(3, int(Qt::AlignLeft | Qt::AlignTop));
    g.setColAlignment(4, int(Qt::AlignRight | Qt::AlignBottom));
    g.setColWidth(5, 400);
    g.setRowHeight(3, 600);
    g.setRowHeight(4, 150);
    GridView v(g);
    v.resize(640, 480);
    v.show();
    v.refresh(true);
    v.setCurrentIndex(v.model()->index(5, 2));
    v.selectionModel()->select(v.model()->index(6, 1), QItemSelectionModel::Select);
    QCoreApplication::processEvents();

    GridTextDelegate::setKeepLayouts(false);
    const QImage byStyle = v.grab().toImage();
    GridTextDelegate::setKeepLayouts(true);
    const QImage kept = v.grab().toImage();
    const QImage again = v.grab().toImage();
    EXPECT_EQ(kept, byStyle) << "wrap " << wrap;
    EXPECT_EQ(again, byStyle) << "wrap " << wrap;
  }
}

}  // namespace
}  // namespace vkt
