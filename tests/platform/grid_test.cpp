// Rows filled on demand: a grid whose rows are made by a filler reads, writes, resizes
// and clears as if every text had been stored when the filler was set.
#include <gtest/gtest.h>

#include "platform/grid.h"

namespace vkt {
namespace {

// A 6 x 3 grid whose rows 1 to 4 are made by a filler that counts its calls; column 2 is
// left to the stored text.
struct FilledGrid {
  Grid g;
  int calls = 0;
  FilledGrid() {
    g.setCols(3);
    g.setRows(6);
    g.setText(2, 2, QStringLiteral("kept"));
    g.setText(5, 0, QStringLiteral("after"));
    g.setRowFiller(1, 4, [this](int r, int c) -> std::optional<QString> {
      ++calls;
      if (c == 2) return std::nullopt;
      return QStringLiteral("%1,%2").arg(r).arg(c);
    });
  }
};

TEST(GridFiller, ReadsMakeEachCellOnceAndKeepStoredTexts) {
  FilledGrid x;
  EXPECT_EQ(x.calls, 0);
  EXPECT_EQ(x.g.text(3, 1), QStringLiteral("3,1"));
  EXPECT_EQ(x.g.text(3, 1), QStringLiteral("3,1"));
  EXPECT_EQ(x.calls, 1);
  EXPECT_EQ(x.g.text(2, 2), QStringLiteral("kept"));
  EXPECT_EQ(x.g.text(0, 0), QString());  // outside the filled rows
  EXPECT_EQ(x.g.text(5, 0), QStringLiteral("after"));
}

TEST(GridFiller, AWriteWinsOverTheFillerAndLeavesTheRowsOtherCells) {
  FilledGrid x;
  x.g.setText(1, 0, QStringLiteral("typed"));
  EXPECT_EQ(x.g.text(1, 0), QStringLiteral("typed"));
  EXPECT_EQ(x.g.text(1, 1), QStringLiteral("1,1"));
}

TEST(GridFiller, ColumnChangeKeepsTheMadeTextsAndEndsTheFilling) {
  FilledGrid x;
  x.g.setCols(4);
  const int calls = x.calls;
  EXPECT_EQ(x.g.text(4, 1), QStringLiteral("4,1"));
  EXPECT_EQ(x.g.text(2, 2), QStringLiteral("kept"));
  EXPECT_EQ(x.g.text(4, 3), QString());
  EXPECT_EQ(x.calls, calls);
  x.g.setCols(2);
  EXPECT_EQ(x.g.text(3, 0), QStringLiteral("3,0"));
}

TEST(GridFiller, RowsCutAndAddedAgainComeBackEmpty) {
  FilledGrid x;
  x.g.setRows(3);
  x.g.setRows(6);
  EXPECT_EQ(x.g.text(2, 0), QStringLiteral("2,0"));
  EXPECT_EQ(x.g.text(3, 0), QString());
  EXPECT_EQ(x.g.text(4, 1), QString());
  EXPECT_EQ(x.g.text(5, 0), QString());
}

TEST(GridFiller, ClearEmptiesEveryCellAndDropsTheFiller) {
  FilledGrid x;
  EXPECT_EQ(x.g.text(1, 0), QStringLiteral("1,0"));
  x.g.clear();
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(x.g.text(r, c), QString()) << r << "," << c;
  EXPECT_EQ(x.g.rows(), 6);
}

TEST(GridFiller, FillAllRowsStoresWhatReadsWouldShow) {
  FilledGrid x;
  x.g.fillAllRows();
  const int calls = x.calls;
  EXPECT_EQ(x.g.text(4, 0), QStringLiteral("4,0"));
  EXPECT_EQ(x.g.text(2, 2), QStringLiteral("kept"));
  EXPECT_EQ(x.calls, calls);
}

}  // namespace
}  // namespace vkt
