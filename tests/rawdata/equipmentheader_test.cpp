// The equipment header of the two raw data windows.
#include <gtest/gtest.h>

#include <memory>

#include "rawdata/equipmentheader.h"

namespace vkt {
namespace {

// Each Header owns its own fresh Workspace, so every loop case below starts from default records
// and earlier cases leave nothing behind.
struct Header {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  DataRecord& row(int i) { return ws->testRecords[i]; }
  // Puts a value into a header record's snapshot field, the field the equipment header lines are
  // built from.
  void snapshot(int i, const QString& v) { row(i).hdrSnapshot = v; }
};

TEST(EquipmentHeader, CoefficientLine) {
  // For each case, stored goes into record 0; yssj is the first line expected in the raw data
  // window and form13 the first line expected in the raw data table. The cases place the switch:
  // 80 still gives the coefficient line with three decimals, while 80.04 already gives the bore
  // line with one decimal. Empty, non-numeric and NUL-filled values all read as 0.
  struct Case {
    QString stored;
    const char* yssj;
    const char* form13;
  } cases[] = {
      {"80", "标定系数：80.", "标定系数：80.000"},
      {"80.04", "千斤顶缸径：80.0", "千斤顶缸径：80.0"},
      {"1.23456", "标定系数：1.235", "标定系数：1.235"},
      {"", "标定系数：0.", "标定系数：0.000"},
      {"abc", "标定系数：0.", "标定系数：0.000"},
      {QString(20, QChar(0)), "标定系数：0.", "标定系数：0.000"},
      {"125.25", "千斤顶缸径：125.3", "千斤顶缸径：125.3"},
  };
  for (const Case& c : cases) {
    Header h;
    h.snapshot(0, c.stored);
    // The window's line keeps a bare trailing point for a whole coefficient ("80."), while the
    // table pads it to three decimals ("80.000").
    EXPECT_EQ(frmYssjHeader(*h.ws).lines[0], QString::fromUtf8(c.yssj)) << c.yssj;
    EXPECT_EQ(form13Header(*h.ws)[0], QString::fromUtf8(c.form13)) << c.form13;
    // The expected value goes through the same FixedText<20> as the record, so both sides are
    // compared in their stored form.
    EXPECT_EQ(h.row(0).hdrSnapshot.str(), FixedText<20>(c.stored).str());  // the record keeps its text
  }
}

TEST(EquipmentHeader, OilPressureSensorLines) {
  Header h;
  h.snapshot(1, "2024-05-01");
  h.snapshot(2, "SZ1");
  h.snapshot(3, "J-7");
  h.snapshot(4, "5000");
  h.snapshot(5, "");
  h.snapshot(6, "S12");
  h.snapshot(7, "60");
  h.snapshot(8, "1.5");
  // Record 9 picks the sensor layout: blank takes the oil-pressure lines, and "0" (next test)
  // takes the load-cell lines.
  h.snapshot(9, "");  // blank: counts as an oil-pressure sensor and becomes "1"
  h.snapshot(10, "2");
  const FrmYssjHeader y = frmYssjHeader(*h.ws);
  // Building the header writes the "1" back into record 9, so the blank does not survive the call.
  EXPECT_EQ(h.row(9).hdrSnapshot.trimmed(), "1");
  EXPECT_EQ(y.lines[1], "测试日期：2024-05-01");
  EXPECT_EQ(y.lines[2], "试桩编号：SZ1");
  EXPECT_EQ(y.lines[3], "千斤顶编号：J-7");
  EXPECT_EQ(y.lines[4], "千斤顶额定出力：5000 kN");
  EXPECT_EQ(y.lines[5], "千斤顶额定油压：");
  EXPECT_EQ(y.lines[6], "油压传感器编号：S12");
  EXPECT_EQ(y.lines[7], "油压传感器量程：60 MPa");
  // Sensitivity is shown with three decimals: 1.5 becomes 1.500.
  EXPECT_EQ(y.lines[8], "油压传感器灵敏度：1.500 mv/V");
  EXPECT_EQ(y.lines[9], "使用千斤顶台数：2 台");
  EXPECT_EQ(y.lines[10], "压力计算方式：计算");
  EXPECT_FALSE(y.plateAreaShown);
  const auto f = form13Header(*h.ws);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(f[size_t(i)], y.lines[size_t(i)]) << i;
}

TEST(EquipmentHeader, LoadCellLines) {
  Header h;
  h.snapshot(9, "0");
  h.snapshot(7, "3000");
  h.snapshot(10, "");
  const FrmYssjHeader y = frmYssjHeader(*h.ws);
  EXPECT_EQ(y.lines[6], "测力传感器编号：");
  EXPECT_EQ(y.lines[7], "测力传感器量程：3000 kN");
  EXPECT_EQ(y.lines[8], "使用千斤顶台数：");
  EXPECT_EQ(y.lines[9], " ");
}

TEST(EquipmentHeader, PressureMethods) {
  struct Case {
    const char* method;
    const char* line;
  } cases[] = {{"", "压力计算方式：计算"}, {"1", "压力计算方式：计算"}, {"2", "压力计算方式：率定"}, {"4", ""}};
  for (const Case& c : cases) {
    Header h;
    // Record 13 chooses the pressure method: empty and "1" both give the calculated method, "2"
    // gives calibration, and "4" gives an empty line.
    h.row(13).hdrLongText = QString::fromUtf8(c.method);
    h.snapshot(4, "500");
    const FrmYssjHeader y = frmYssjHeader(*h.ws);
    EXPECT_EQ(y.lines[10], QString::fromUtf8(c.line)) << c.method;
    EXPECT_EQ(y.lines[4], "千斤顶额定出力：500 kN");
  }
  Header h;
  h.row(13).hdrLongText = QStringLiteral("3");
  h.row(15).hdrLongText = QStringLiteral("x1");
  h.row(16).hdrLongText = QStringLiteral("0.012345678");
  const FrmYssjHeader y = frmYssjHeader(*h.ws);
  EXPECT_EQ(y.lines[10], "压力计算方式：回归方程");
  EXPECT_EQ(y.lines[4], "千斤顶系数a：");
  // The b coefficient is shown with six significant digits: 0.012345678 becomes 0.0123457.
  EXPECT_EQ(y.lines[5], "千斤顶系数b：0.0123457");
  // A coefficient that is not a number is shown empty, and its record is overwritten with 60
  // spaces.
  EXPECT_EQ(h.row(15).hdrLongText.str(), QString(60, u' '));
}

TEST(EquipmentHeader, PlateArea) {
  Header pile;
  pile.snapshot(11, "0.5");
  EXPECT_FALSE(frmYssjHeader(*pile.ws).plateAreaShown);

  Header plate;
  // A plate test needs a non-blank area before the line appears; the value is shown trimmed.
  plate.ws->pileTest = false;
  FrmYssjHeader y = frmYssjHeader(*plate.ws);
  EXPECT_FALSE(y.plateAreaShown);
  EXPECT_EQ(y.lines[11], "");
  plate.snapshot(11, " 0.5 ");
  y = frmYssjHeader(*plate.ws);
  EXPECT_TRUE(y.plateAreaShown);
  EXPECT_EQ(y.lines[11], "压板面积：0.5");
}

TEST(EquipmentHeader, NulFilledFieldsShowEmpty) {
  Header h;
  // NUL-filled fields count as empty: the rated force shows nothing, and record 9 falls to the
  // oil-pressure layout and is rewritten as "1".
  h.snapshot(4, QString(20, QChar(0)));
  h.snapshot(9, QString(20, QChar(0)));
  const FrmYssjHeader y = frmYssjHeader(*h.ws);
  EXPECT_EQ(y.lines[4], "千斤顶额定出力：");
  EXPECT_EQ(y.lines[6].left(5), "油压传感器");
  EXPECT_EQ(h.row(9).hdrSnapshot.trimmed(), "1");
}

}  // namespace
}  // namespace vkt
