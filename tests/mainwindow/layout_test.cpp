// Layout of the main window and of the live-value panels, with worked numbers.
#include <gtest/gtest.h>

#include "mainwindow/layout.h"

namespace vkt {
namespace {

// Tolerance for geometry positions and sizes, in the same units as ControlGeometry.
constexpr float kTol = 0.05f;

TEST(ScreenMeasure, IntegerDivisionOfRoundedOperands) {
  EXPECT_EQ(pixelsOf(1024 * 15, 15), 1024);
  EXPECT_EQ(pixelsOf(768 * 15, 15), 768);
  EXPECT_EQ(pixelsOf(1024 * 12, 12), 1024);
  EXPECT_EQ(pixelsOf(14400, 7.5f), 1800);  // the divisor rounds to 8
  EXPECT_EQ(pixelsOf(100, 0.2f), 0);
}

// Worked numbers for SW 15360: fg2 width = SW / 2 - 100 = 7580; Picture1 starts 20 further, at
// 7600, and its width 7750 ends at 15350 = SW - 10. Both heights are 10500 - 520 - 193.33.
// Label1_0 takes 2/3 of the panel (5166.67), and the right-hand labels take 1/3 (2583.33),
// starting 3 past it.
TEST(MainLayout, GridAndPanelForSW15360) {
  ControlGeometry g = designGeometry();
  layoutMainWindowGeometry(g, 15480, 15360, 10500, 1080);
  EXPECT_NEAR(g["fg2"].left, 0, kTol);
  EXPECT_NEAR(g["fg2"].top, 520, kTol);
  EXPECT_NEAR(g["fg2"].width, 7580, kTol);
  EXPECT_NEAR(g["fg2"].height, 9786.67, kTol);
  EXPECT_NEAR(g["Picture1"].left, 7600, kTol);
  EXPECT_NEAR(g["Picture1"].width, 7750, kTol);
  EXPECT_NEAR(g["Picture1"].height, 9786.67, kTol);
  EXPECT_NEAR(g["Label1_0"].width, 5166.67, kTol);
  EXPECT_NEAR(g["Label1_1"].left, 5169.67, kTol);
  EXPECT_NEAR(g["Label1_4"].left, 5169.67, kTol);
  EXPECT_NEAR(g["Label1_1"].width, 2583.33, kTol);
  EXPECT_NEAR(g["Label1_4"].width, 2583.33, kTol);
  EXPECT_NEAR(g["Label1_3"].left, 2586.33, kTol);
  EXPECT_NEAR(g["Label1_2"].top, 261, kTol);
  EXPECT_NEAR(g["HScroll1"].top, 766, kTol);
  EXPECT_NEAR(g["HScroll2"].top, 766, kTol);
  EXPECT_NEAR(g["HScroll1"].left, 768, kTol);
  EXPECT_NEAR(g["HScroll2"].left, 5760, kTol);
  EXPECT_NEAR(g["Label18"].top, 766, kTol);
}

// The width class follows the first argument, not SW. 11999 gives the narrow layout, with fg2 at
// top 1500 and height 9000 - 2020. 12000 with SW 11900 is already the medium class (top 520). The
// medium frames stay at 5500, because the height rows apply only to the wide class.
TEST(MainLayout, WidthClasses) {
  ControlGeometry narrow = designGeometry();
  layoutMainWindowGeometry(narrow, 11999, 11900, 9000, 768);
  EXPECT_NEAR(narrow["fg2"].top, 1500, kTol);
  EXPECT_NEAR(narrow["fg2"].height, 9000 - 2020, kTol);
  EXPECT_NEAR(narrow["Frame5"].top, 8400, kTol);
  EXPECT_NEAR(narrow["Frame5"].width, 7590, kTol);
  EXPECT_NEAR(narrow["Frame4"].left, 7650, kTol);

  ControlGeometry medium = designGeometry();
  const float SW = 12000;
  layoutMainWindowGeometry(medium, 12120, SW, 9000, 768);
  EXPECT_NEAR(medium["fg2"].top, 520, kTol);
  EXPECT_NEAR(medium["Frame5"].width, 6040, kTol);
  EXPECT_NEAR(medium["Frame4"].width, 6040, kTol);
  EXPECT_NEAR(medium["Frame5"].top, 5500, kTol);  // not 7400: height rows are for the wide class
  EXPECT_NEAR(medium["Frame4"].top, 5500, kTol);
  EXPECT_NEAR(medium["Frame4"].left, 6080, kTol);
  EXPECT_NEAR(medium["Label18"].left, 2270 + SW / 4, kTol);

  ControlGeometry at12000 = designGeometry();
  layoutMainWindowGeometry(at12000, 12000, 11900, 9000, 768);
  EXPECT_NEAR(at12000["fg2"].top, 520, kTol);

  ControlGeometry wide = designGeometry();
  layoutMainWindowGeometry(wide, 15480, 15360, 10500, 768);
  EXPECT_NEAR(wide["Frame5"].width, 7670, kTol);
  EXPECT_NEAR(wide["Frame5"].height, 3930, kTol);
  EXPECT_NEAR(wide["Frame4"].width, 7720, kTol);
  EXPECT_NEAR(wide["Frame4"].left, 7760, kTol);
  EXPECT_NEAR(wide["Frame5"].top, 7400, kTol);
}

// Wide class only. The screen height picks the frame top and the offset in Label18.left = 1920 +
// offset + SW / 4. For example, 768 gives 7400 and 1920 + 1200 + 3840 = 6960. 899 and 900 fall on
// different offsets (1600, 2000); 1050, 1079 and 1080 share one; 720 uses SW / 4 itself as the
// offset.
TEST(MainLayout, WideHeightClasses) {
  struct Case {
    int h;
    float top;
    float offset;  // < 0: SW / 4
  } cases[] = {{600, 5500, 2600}, {768, 7400, 1200}, {800, 7900, 1600}, {899, 8880, 1600}, {900, 8880, 2000},
               {1079, 8880, 2000}, {1080, 8880, 2000}, {1050, 8880, 2000}, {720, 8400, -1}};
  const float SW = 15360;
  for (const Case& c : cases) {
    ControlGeometry g = designGeometry();
    layoutMainWindowGeometry(g, 15480, SW, 10500, c.h);
    EXPECT_NEAR(g["Frame5"].top, c.top, kTol) << c.h;
    EXPECT_NEAR(g["Frame4"].top, c.top, kTol) << c.h;
    const float offset = c.offset < 0 ? SW / 4 : c.offset;
    EXPECT_NEAR(g["Label18"].left, 1920 + offset + SW / 4, kTol) << c.h;
  }
}

TEST(Resize, GridAndPanelFollowTheClientArea) {
  ControlGeometry g = designGeometry();
  g["fg2"].top = 520;
  placeGridAndCurvePanel(g, 12000, 9000);
  EXPECT_NEAR(g["fg2"].left, 0, kTol);
  EXPECT_NEAR(g["fg2"].width, 5900, kTol);
  EXPECT_NEAR(g["fg2"].height, 8286.67, kTol);
  EXPECT_NEAR(g["Picture1"].left, 5920, kTol);
  EXPECT_NEAR(g["Picture1"].top, 520, kTol);
  EXPECT_NEAR(g["Picture1"].width, 6070, kTol);
  EXPECT_NEAR(g["Picture1"].height, 8286.67, kTol);
  // A minimised window: negative sizes are refused, everything stays.
  placeGridAndCurvePanel(g, 0, 0);
  EXPECT_NEAR(g["fg2"].width, 5900, kTol);
  EXPECT_NEAR(g["Picture1"].left, 5920, kTol);
}

// At height 1024 the frames move down 180 (7400 to 7580), and the five value boxes are spaced
// about 1379.45 apart, each 955 wide. After the layout both frames are hidden.
TEST(LivePanels, LargeScreenWorkedExample) {
  ControlGeometry g = designGeometry();
  g["Frame5"].width = 7670;
  g["Frame5"].top = 7400;
  layoutLivePanels(g, 1024);
  EXPECT_NEAR(g["Frame5"].left, 0, kTol);
  EXPECT_NEAR(g["Frame5"].top, 7580, kTol);
  EXPECT_NEAR(g["Frame4"].top, 7580, kTol);
  EXPECT_NEAR(g["Frame2"].width, 5348, kTol);
  EXPECT_NEAR(g["Frame3"].width, 5348, kTol);
  const float boxes[5] = {305.6f, 1685.0f, 3064.5f, 4443.9f, 5823.4f};
  const int idx[5] = {1, 2, 3, 4, 9};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(g[QStringLiteral("Text1_%1").arg(idx[k])].left, boxes[k], 0.1) << k;
    EXPECT_NEAR(g[QStringLiteral("Text1_%1").arg(idx[k])].width, 955, kTol) << k;
  }
  EXPECT_NEAR(g["Label51_9"].left, 5760.9, 0.1);
  EXPECT_NEAR(g["Label40"].left, 5853.4, 0.1);
  EXPECT_NEAR(g["Label24"].left, 5853.4, 0.1);
  EXPECT_NEAR(g["Label40"].width, 955, kTol);
  EXPECT_NEAR(g["Text1_14"].left, 1451.6, 0.1);
  EXPECT_NEAR(g["Label15"].left, 2597.6, 0.1);
  EXPECT_NEAR(g["Label16"].left, 3743.6, 0.1);
  EXPECT_NEAR(g["ProgressBar1"].width, 4393, 0.1);
  EXPECT_NEAR(g["Label13"].left, 4563.6, 0.1);
  EXPECT_NEAR(g["Label20"].left, 1804.6, 0.1);
  EXPECT_NEAR(g["Command3"].left, 4889.6, 0.1);
  EXPECT_NEAR(g["Command3"].width, 775, kTol);
  EXPECT_NEAR(g["Command2"].left, 5742.1, 0.1);
  EXPECT_NEAR(g["Command4"].left, 5742.1, 0.1);
  // Tops of the large-screen rules.
  EXPECT_NEAR(g["Frame2"].top, 965, kTol);
  EXPECT_NEAR(g["Frame3"].top, 1930, kTol);
  EXPECT_NEAR(g["Label51_13"].top, 1235, kTol);
  EXPECT_NEAR(g["Label40"].top, 1475, kTol);
  EXPECT_NEAR(g["Label51_14"].top, 2200, kTol);
  EXPECT_NEAR(g["Label24"].top, 2440, kTol);
  EXPECT_NEAR(g["Label52"].top, 270, kTol);
  EXPECT_NEAR(g["Text1_0"].top, 510, kTol);
  EXPECT_NEAR(g["Label10"].top, 1235, kTol);
  EXPECT_NEAR(g["ProgressBar1"].top, 1490, kTol);
  EXPECT_NEAR(g["Command4"].top, 1320, kTol);
  EXPECT_NEAR(g["Label23"].top, 2200, kTol);
  EXPECT_NEAR(g["Frame4"].height, 2875, kTol);
  EXPECT_FALSE(g["Frame5"].visible);
  EXPECT_FALSE(g["Frame4"].visible);
}

// At height 800 the small rules apply: the frame tops stay at 5500, and the boxes are spaced about
// 1085.15 apart, each 1051.75 wide.
TEST(LivePanels, SmallScreenWorkedExample) {
  ControlGeometry g = designGeometry();
  g["Frame5"].width = 6040;
  g["Frame5"].top = 5500;
  g["Frame4"].top = 5500;
  layoutLivePanels(g, 800);
  EXPECT_NEAR(g["Frame5"].top, 5500, kTol);
  EXPECT_NEAR(g["Frame4"].top, 5500, kTol);
  EXPECT_NEAR(g["Frame2"].width, 4207, kTol);
  const float boxes[5] = {240.4f, 1325.5f, 2410.7f, 3495.8f, 4581.0f};
  const int idx[5] = {1, 2, 3, 4, 9};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(g[QStringLiteral("Text1_%1").arg(idx[k])].left, boxes[k], 0.1) << k;
  EXPECT_NEAR(g["Text1_9"].width, 1051.75, kTol);
  EXPECT_NEAR(g["Text1_10"].left, 2410.7, 0.1);
  EXPECT_NEAR(g["Text1_11"].left, 2410.7, 0.1);
  EXPECT_NEAR(g["Text1_11"].width, 1051.75, kTol);
  EXPECT_NEAR(g["Label40"].left, 4611.0, 0.1);
  EXPECT_NEAR(g["Label24"].width, 1051.75, kTol);
  EXPECT_NEAR(g["Text1_14"].left, 1217.0, 0.1);
  EXPECT_NEAR(g["Label15"].left, 2193.7, 0.1);
  EXPECT_NEAR(g["Label16"].left, 3170.3, 0.1);
  EXPECT_NEAR(g["ProgressBar1"].width, 3681.1, 0.1);
  EXPECT_NEAR(g["Command3"].left, 4071.8, 0.1);
  EXPECT_NEAR(g["Command2"].left, 4924.3, 0.1);
  EXPECT_NEAR(g["Command4"].left, 4924.3, 0.1);
  // Tops of the small-screen rules.
  EXPECT_NEAR(g["Frame1"].height, 825, kTol);
  EXPECT_NEAR(g["Frame2"].top, 825, kTol);
  EXPECT_NEAR(g["Frame3"].top, 1650, kTol);
  EXPECT_NEAR(g["Frame3"].height, 815, kTol);
  EXPECT_NEAR(g["Label51_1"].top, 240, kTol);
  EXPECT_NEAR(g["Text1_8"].top, 440, kTol);
  EXPECT_NEAR(g["Label51_13"].top, 1035, kTol);
  EXPECT_NEAR(g["Label40"].top, 1265, kTol);
  EXPECT_NEAR(g["Label51_14"].top, 1860, kTol);
  EXPECT_NEAR(g["Label24"].top, 2090, kTol);
  EXPECT_NEAR(g["Label12"].top, 240, kTol);
  EXPECT_NEAR(g["Label16"].top, 460, kTol);
  EXPECT_NEAR(g["Command2"].top, 460, kTol);
  EXPECT_NEAR(g["Label13"].top, 1065, kTol);
  EXPECT_NEAR(g["ProgressBar1"].top, 1320, kTol);
  EXPECT_NEAR(g["Command4"].top, 1270, kTol);
  EXPECT_NEAR(g["Label23"].top, 1890, kTol);
  EXPECT_NEAR(g["Frame4"].height, 2465, kTol);
}

// 801 is the first height that takes the large rules: the same +180 shift (5500 to 5680) and
// Frame2 at top 965.
TEST(LivePanels, EightHundredOneTakesTheLargeRules) {
  ControlGeometry g = designGeometry();
  g["Frame5"].width = 6040;
  g["Frame5"].top = 5500;
  layoutLivePanels(g, 801);
  EXPECT_NEAR(g["Frame5"].top, 5680, kTol);
  EXPECT_NEAR(g["Frame4"].top, 5680, kTol);
  EXPECT_NEAR(g["Frame2"].top, 965, kTol);
}

}  // namespace
}  // namespace vkt
