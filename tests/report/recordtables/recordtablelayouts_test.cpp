// The layouts of the record-table pages: widths, columns, spans, headings and what each
// column shows, for every family and for 0 to 4 pile-top gauges.
#include <gtest/gtest.h>

#include "report/recordtables/recordtablelayouts.h"
#include "report/recordtables/rowfixture.h"

namespace vkt::testing {
namespace {

// Linear search; returns the first cell at that row and column, or nullptr when none is there.
const LayoutCell* headingAt(const RecordTableLayout& l, int row, int col) {
  for (const LayoutCell& c : l.headings) {
    if (c.row == row && c.col == col) return &c;
  }
  return nullptr;
}

QString heading(const RecordTableLayout& l, int row, int col) {
  const LayoutCell* c = headingAt(l, row, col);
  return c ? c->text : QStringLiteral("<none>");
}

// Indices 43 and 44 hold the left and right margin additions as text.
void setMargins(Workspace& ws, const char* left, const char* right) {
  ws.infoTable[43].value = QString::fromLatin1(left);
  ws.infoTable[44].value = QString::fromLatin1(right);
}

TEST(TableWidth, FromTheMarginAdditions) {
  RowFixture f;
  setMargins(f.ws, "0", "0");
  EXPECT_DOUBLE_EQ(*recordTableWidth(f.ws), 9300);
  setMargins(f.ws, "10", "0");
  // 9300 - 2.2*10*9 = 9102.
  EXPECT_DOUBLE_EQ(*recordTableWidth(f.ws), 9102);
  // Spaces are trimmed and both additions count: 5 + 2.5 = 7.5, giving 9300 - 148.5 = 9151.5.
  setMargins(f.ws, " 5 ", "2.5");
  EXPECT_DOUBLE_EQ(*recordTableWidth(f.ws), 9300 - 2.2 * 7.5 * 9);
  // Text that is not a number, or empty text, gives no width.
  setMargins(f.ws, "abc", "0");
  EXPECT_FALSE(recordTableWidth(f.ws));
  setMargins(f.ws, "0", "");
  EXPECT_FALSE(recordTableWidth(f.ws));
}

TEST(ProjectTable, WidthsTextsAndTheSpanningThirdRow) {
  RowFixture f;
  f.ws.testRecords[8].hdrText = QStringLiteral(" SZ-1 ");
  f.ws.testRecords[7].hdrLongText = QStringLiteral("某某大桥");
  f.ws.testRecords[57].hdrText = QStringLiteral("慢速维持荷载法");
  ProjectTableLayout p = projectTableLayout(f.ws, 9102, false);
  ASSERT_TRUE(p.widths);
  // b = 9102/8 = 1137.75; the ±100 offsets cancel, so the row still sums to 9102.
  const double b = 9102.0 / 8;
  EXPECT_EQ(*p.widths, (std::array<double, 8>{b, b - 100, b, b + 100, b, b + 100, b, b - 100}));
  // true widens the first two columns by 250 and 150.
  p = projectTableLayout(f.ws, 9300, true);
  EXPECT_DOUBLE_EQ((*p.widths)[0], 9300.0 / 8 + 250);
  EXPECT_DOUBLE_EQ((*p.widths)[1], 9300.0 / 8 + 150);
  ASSERT_EQ(p.cells.size(), 17u);
  EXPECT_EQ(p.cells[0].text, QStringLiteral("试桩编号"));
  // The stored " SZ-1 " comes out trimmed.
  EXPECT_EQ(p.cells[1].text, QStringLiteral("SZ-1"));
  EXPECT_EQ(p.cells[4].text, QStringLiteral("桩径(mm)"));
  EXPECT_EQ(p.cells[11].text, QStringLiteral("某某大桥"));
  EXPECT_EQ(p.cells[15].text, QStringLiteral("慢速维持荷载法"));
  EXPECT_EQ(p.cells[16].colSpan, 8);
  EXPECT_FALSE(projectTableLayout(f.ws, std::nullopt, false).widths);
}

TEST(RecordTableLayouts, TenElevenAndFifteenColumns) {
  // false gives 10 columns of 9300/10 = 930.
  const RecordTableLayout ten = recordTableLayout(9300, false);
  EXPECT_EQ(ten.columns, 10);
  EXPECT_DOUBLE_EQ(*ten.columnWidth, 930);
  EXPECT_EQ(heading(ten, 1, 4), QStringLiteral("间隔(min)"));
  EXPECT_EQ(headingAt(ten, 1, 4)->rowSpan, 2);
  EXPECT_EQ(headingAt(ten, 1, 5)->colSpan, 4);
  EXPECT_EQ(heading(ten, 2, 8), QStringLiteral("表4"));
  EXPECT_EQ(heading(ten, 1, 9), QStringLiteral("位移(mm)"));
  EXPECT_EQ(headingAt(ten, 1, 9)->colSpan, 2);
  EXPECT_EQ(heading(ten, 2, 10), QStringLiteral("向上"));
  // Column 1 draws on no reading field (-1); columns 2 to 10 draw on fields 0 to 8.
  EXPECT_EQ(ten.source, (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}));

  const RecordTableLayout eleven = recordTableLayout(9300, true);
  EXPECT_EQ(eleven.columns, 11);
  // 9300/11 ≈ 845.45.
  EXPECT_NEAR(*eleven.columnWidth, 845.45, 0.01);
  EXPECT_EQ(heading(eleven, 1, 3), QStringLiteral("油压"));
  EXPECT_EQ(headingAt(eleven, 1, 5)->rowSpan, 2);
  EXPECT_EQ(heading(eleven, 1, 6), QStringLiteral("各表读数(mm)"));
  EXPECT_EQ(heading(eleven, 2, 6), QStringLiteral("表1"));
  EXPECT_EQ(heading(eleven, 2, 11), QStringLiteral("向上"));
  EXPECT_EQ(eleven.source.back(), 9);

  const RecordTableLayout fifteen = standard61Layout(9300);
  EXPECT_EQ(fifteen.columns, 15);
  // 9300/15 + 133 = 753.
  EXPECT_DOUBLE_EQ(*fifteen.columnWidth, 9300.0 / 15 + 133);
  EXPECT_EQ(headingAt(fifteen, 1, 6)->colSpan, 6);
  EXPECT_EQ(heading(fifteen, 2, 11), QStringLiteral("表6"));
  EXPECT_EQ(heading(fifteen, 1, 12), QStringLiteral("平均位移"));
  EXPECT_EQ(heading(fifteen, 1, 14), QStringLiteral("桩顶位移"));
  EXPECT_EQ(heading(fifteen, 2, 15), QStringLiteral("表8"));
  EXPECT_EQ(fifteen.source.back(), 13);
  EXPECT_FALSE(standard61Layout(std::nullopt).columnWidth);
}

TEST(RecordTableLayouts, RawTableKeepsTheGeometryAndNamesItsColumns) {
  const RecordTableLayout raw = rawTableLayout(9300);
  const RecordTableLayout ten = recordTableLayout(9300, false);
  EXPECT_EQ(raw.columns, 10);
  // The raw layout must keep the geometry and spans of the ten-column layout; only the texts
  // differ.
  EXPECT_EQ(raw.columnWidth, ten.columnWidth);
  EXPECT_EQ(raw.source, ten.source);
  ASSERT_EQ(raw.headings.size(), ten.headings.size());
  for (size_t i = 0; i < raw.headings.size(); ++i) {
    EXPECT_EQ(raw.headings[i].row, ten.headings[i].row);
    EXPECT_EQ(raw.headings[i].col, ten.headings[i].col);
    EXPECT_EQ(raw.headings[i].rowSpan, ten.headings[i].rowSpan);
    EXPECT_EQ(raw.headings[i].colSpan, ten.headings[i].colSpan);
  }
  EXPECT_EQ(heading(raw, 1, 4), QStringLiteral("表1"));
  EXPECT_EQ(heading(raw, 2, 8), QStringLiteral("变化"));
  EXPECT_EQ(heading(raw, 2, 9), QStringLiteral("平均"));
  EXPECT_EQ(heading(raw, 2, 10), QStringLiteral("累计"));
}

struct PileTopCase {
  std::array<int, 4> selected;  // gauges 5# to 8#
  bool oil;
  int columns;
  double width;
  std::vector<std::pair<const char*, int>> topColumns;  // heading and rows column, from the first pile-top column
};

// gtest prints the parameters with this, so a failure names the format and the gauge flags.
void PrintTo(const PileTopCase& c, std::ostream* os) {
  *os << (c.oil ? "format two" : "format one") << " gauges 5-8 " << c.selected[0] << c.selected[1] << c.selected[2]
      << c.selected[3];
}

class PileTopLayouts : public ::testing::TestWithParam<PileTopCase> {};

TEST_P(PileTopLayouts, ColumnsFollowTheGaugesInUse) {
  const PileTopCase& c = GetParam();
  RowFixture f;
  // gaugeSelected[4] to [7] are gauges 5# to 8#.
  for (int g = 0; g < 4; ++g) f.ws.gaugeSelected[size_t(4 + g)] = c.selected[size_t(g)];
  const RecordTableLayout l = pileTopLayout(f.ws, 9300, c.oil);
  EXPECT_EQ(l.columns, c.columns);
  EXPECT_NEAR(*l.columnWidth, c.width, 0.01);
  ASSERT_EQ(int(l.source.size()), l.columns);
  // Format two adds the oil-pressure column ahead of the pile-top group.
  const int before = c.oil ? 11 : 10;
  // Columns 2 to before map to reading fields 0 to before-2.
  for (int c2 = 2; c2 <= before; ++c2) EXPECT_EQ(l.source[size_t(c2 - 1)], c2 - 2);
  if (c.topColumns.empty()) {
    EXPECT_EQ(l.columns, before);
    EXPECT_EQ(headingAt(l, 1, before + 1), nullptr);
    return;
  }
  EXPECT_EQ(heading(l, 1, before + 1), QStringLiteral("桩顶"));
  EXPECT_EQ(headingAt(l, 1, before + 1)->colSpan, int(c.topColumns.size()));
  for (size_t i = 0; i < c.topColumns.size(); ++i) {
    const int col = before + 1 + int(i);
    EXPECT_EQ(heading(l, 2, col), QString::fromUtf8(c.topColumns[i].first)) << col;
    EXPECT_EQ(l.source[size_t(col - 1)], c.topColumns[i].second) << col;
  }
}

// Three gauges in use still give all four pile-top columns (14). A value of 2 is not in use.
// Format two shifts each pile-top source by one, e.g. 表5 goes from 9 to 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PileTopLayouts,
    ::testing::Values(
        PileTopCase{{0, 0, 0, 0}, false, 10, 930, {}},
        PileTopCase{{0, 0, 1, 0}, false, 11, 845.45, {{"表7", 11}}},
        PileTopCase{{0, 1, 0, 1}, false, 12, 775, {{"表6", 10}, {"表8", 12}}},
        PileTopCase{{1, 1, 0, 1}, false, 14, 664.29, {{"表5", 9}, {"表6", 10}, {"表7", 11}, {"表8", 12}}},
        PileTopCase{{1, 1, 1, 1}, false, 14, 664.29, {{"表5", 9}, {"表6", 10}, {"表7", 11}, {"表8", 12}}},
        PileTopCase{{0, 2, 0, 0}, false, 10, 930, {}},  // only 1 counts as in use
        PileTopCase{{0, 0, 0, 0}, true, 11, 845.45, {}},
        PileTopCase{{1, 0, 0, 0}, true, 12, 775, {{"表5", 10}}},
        PileTopCase{{1, 0, 0, 1}, true, 13, 715.38, {{"表5", 10}, {"表8", 13}}},
        PileTopCase{{0, 1, 1, 1}, true, 15, 620, {{"表5", 10}, {"表6", 11}, {"表7", 12}, {"表8", 13}}}));

TEST(PileTopLayouts, WidthsFollowTheMargins) {
  RowFixture f;
  // Gauges 6# and 7# are in use, giving 12 columns: 9102/12 = 758.5.
  f.selection({1, 1, 1, 1, 0, 1, 1, 0});
  EXPECT_DOUBLE_EQ(*pileTopLayout(f.ws, 9102, false).columnWidth, 758.5);
  EXPECT_FALSE(pileTopLayout(f.ws, std::nullopt, false).columnWidth);
}

TEST(PageTitle, RecordAndRawTables) {
  RowFixture f;
  f.ws.testRecords[13].hdrText = QStringLiteral(" 自平衡试验 ");
  // The trimmed hdrText of record 13 plus the table's suffix.
  EXPECT_EQ(recordPageTitle(f.ws, true), QStringLiteral("自平衡试验记录表"));
  EXPECT_EQ(recordPageTitle(f.ws, false), QStringLiteral("自平衡试验原始数据表"));
}

TEST(SignOff, LabelsByTheFirstAndSeventhFlags) {
  struct Case {
    const char* flags;
    bool record, raw;
  };
  // Per these cases: in a string of seven digits, a 1 first labels the record table and a 1
  // seventh labels the raw table, while 0 or 2 does not. A string that is shorter, empty, or holds
  // a space or letter labels both.
  const Case cases[] = {{"0010000", false, false}, {"1000001", true, true}, {"1000000", true, false},
                        {"0000001", false, true},  {"001", true, true},     {" 010000", true, true},
                        {"", true, true},          {"000000x", true, true},  {"2000000", false, false}};
  for (const Case& c : cases) {
    RowFixture f;
    f.ws.infoTable[50].text = QString::fromLatin1(c.flags);
    EXPECT_EQ(signOffLabelled(f.ws, true), c.record) << c.flags;
    EXPECT_EQ(signOffLabelled(f.ws, false), c.raw) << c.flags;
  }
}

}  // namespace
}  // namespace vkt::testing
