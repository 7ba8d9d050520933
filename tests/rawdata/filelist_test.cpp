// The generated-file list.
#include <gtest/gtest.h>

#include <memory>

#include "rawdata/filelist.h"

namespace vkt {
namespace {

TEST(FileList, ShowsTheRecordedEntriesAndEmptiesOnConfirm) {
  auto ws = std::make_unique<Workspace>();
  Grid g;
  form12DesignGrid(g);
  form12Load(*ws, g);
  // With no entries, the designed grid still has five rows, and its single column is five standard
  // widths wide.
  EXPECT_EQ(g.rows(), 5);
  EXPECT_EQ(g.colWidth(0), 5 * kForm12ColumnWidth);
  EXPECT_EQ(g.text(0, 0), "");

  ws->pileSplit.pileFiles = {QStringLiteral("/d/SZ1.pxn"), QStringLiteral("/d/SZ2.pxn")};
  // fileList holds other names; the grid lists only pileSplit.pileFiles, and confirming leaves
  // fileList alone.
  ws->fileList[1] = QStringLiteral("/d/Qs.emf");  // a picture name: not the list's
  Grid h;
  form12DesignGrid(h);
  form12Load(*ws, h);
  // Two entries give seven rows, so the grid keeps five blank rows after the entries, as it does
  // for an empty list.
  EXPECT_EQ(h.rows(), 7);
  EXPECT_EQ(h.text(0, 0), "/d/SZ1.pxn");
  EXPECT_EQ(h.text(1, 0), "/d/SZ2.pxn");
  EXPECT_EQ(h.text(2, 0), "");

  // Confirm empties pileFiles in the workspace itself, not only in the grid.
  form12Confirm(*ws);
  EXPECT_TRUE(ws->pileSplit.pileFiles.empty());
  EXPECT_EQ(ws->fileList[1], "/d/Qs.emf");
}

}  // namespace
}  // namespace vkt
