/*
 * Tests the command that closes and reopens the curve panel. Closing sets curvePanelClosed,
 * relabels the command, disables the Q-s, s-lgQ and s-lgt commands and tb11 to tb13, and clears
 * the canvas. Reopening enables them again and redraws the combined chart only when a curve was
 * shown. Curve commands draw nothing while the panel is closed.
 */
#include <gtest/gtest.h>

#include "curves/canvascalls.h"
#include "curves/panelswitch.h"
#include "curves/combinedcurves.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::printed;

TEST(PanelSwitch, ClosingClearsAndDisablesTheCurveCommands) {
  FormFixture x;
  form2::CLOSECURVE_Click(x.f);
  EXPECT_TRUE(x.ws.curvePanelClosed);
  EXPECT_EQ(x.f.command("CLOSECURVE").caption, QStringLiteral("打开曲线"));
  for (const char* n : {"MenuQScurve", "MenuSLgQcurve", "MenuSLgtcurve", "tb11", "tb12", "tb13"})
    EXPECT_FALSE(x.f.isEnabled(QString::fromLatin1(n))) << n;
  // It stays enabled, yet the last test shows it draws nothing while the panel is closed.
  EXPECT_TRUE(x.f.isEnabled(QStringLiteral("MenulgQcurve")));
  EXPECT_TRUE(x.f.Picture1.calls().contains(QStringLiteral("cls")));
  EXPECT_TRUE(x.f.labels["Label18"].isEmpty());
}

TEST(PanelSwitch, ReopeningRedrawsTheCombinedChartWithAnEmptyTitle) {
  FormFixture x;
  x.ws.slgCurveShown = true;
  form2::CLOSECURVE_Click(x.f);
  // Clearing the calls keeps only what reopening draws.
  x.f.Picture1.clearCalls();
  form2::CLOSECURVE_Click(x.f);
  EXPECT_FALSE(x.ws.curvePanelClosed);
  EXPECT_EQ(x.f.command("CLOSECURVE").caption, QStringLiteral("关闭曲线"));
  for (const char* n : {"MenuQScurve", "MenuSLgQcurve", "MenuSLgtcurve", "tb11", "tb12", "tb13"})
    EXPECT_TRUE(x.f.isEnabled(QString::fromLatin1(n))) << n;
  EXPECT_TRUE(printed(x.f.Picture1, QStringLiteral("s-lgt s-lgQ 曲线")));
  // The title label stays empty even after the combined chart is redrawn.
  EXPECT_TRUE(x.f.labels["Label18"].isEmpty());  // emptied after the redraw
}

TEST(PanelSwitch, ReopeningWithNoShownCurveLeavesThePanelEmpty) {
  FormFixture x;
  form2::CLOSECURVE_Click(x.f);
  x.f.Picture1.clearCalls();
  form2::CLOSECURVE_Click(x.f);
  EXPECT_TRUE(x.f.Picture1.calls().isEmpty());
}

TEST(PanelSwitch, CurveCommandsDoNothingWhileClosed) {
  FormFixture x;
  form2::CLOSECURVE_Click(x.f);
  x.f.Picture1.clearCalls();
  form2::MenulgQcurve_Click(x.f);
  EXPECT_TRUE(x.f.Picture1.calls().isEmpty());
  EXPECT_FALSE(x.ws.slgCurveShown);
}

}  // namespace
}  // namespace vkt
