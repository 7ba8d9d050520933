// The curve marks dialog and the curve panel's zoom bars in the main window, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "curves/curvecommands.h"
#include "curves/ui/form15dialog.h"
#include "loadsteps/testbuilder.h"
#include "mainwindow/ui/form2window.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// The dialog fills box(i) from testRecords[50 + i], and an unset record shows "0". Ticking the
// clear box resets the numeric boxes to "0" and the text boxes to empty at once. confirm writes
// the boxes back to records 50 onwards, marks the data modified and closes Form15. Record 52 ends
// empty because the reset cleared its box before the box was unticked.
TEST(Form15Dialog, FieldsCheckBoxAndOk) {
  FormFixture x;
  x.ws.testRecords[50].hdrLongText = "120";
  x.ws.testRecords[52].hdrLongText = "mark one";
  x.dialogs.show(DialogId::Form15, false);
  Form15Dialog d(x.f);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("标记编辑"));
  EXPECT_EQ(d.box(0)->text(), QStringLiteral("120"));
  EXPECT_EQ(d.box(1)->text(), QStringLiteral("0"));
  EXPECT_EQ(d.box(2)->text(), QStringLiteral("mark one"));
  // Ticking and unticking the box resets the fields at once.
  d.clearBox()->setChecked(true);
  EXPECT_EQ(d.box(0)->text(), QStringLiteral("0"));
  EXPECT_EQ(d.box(2)->text(), QString());
  d.clearBox()->setChecked(false);
  d.box(3)->setText(QStringLiteral("300"));
  d.box(4)->setText(QStringLiteral("4.5"));
  d.box(5)->setText(QStringLiteral("peak"));
  d.confirm();
  EXPECT_EQ(x.ws.testRecords[53].hdrLongText.trimmed(), QStringLiteral("300"));
  EXPECT_EQ(x.ws.testRecords[55].hdrLongText.trimmed(), QStringLiteral("peak"));
  EXPECT_EQ(x.ws.testRecords[52].hdrLongText.trimmed(), QString());
  EXPECT_TRUE(x.ws.dataModified);
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::Form15));
}

// exit closes without writing, so record 50 keeps its default "0" and nothing is marked modified.
TEST(Form15Dialog, ExitStoresNothing) {
  FormFixture x;
  Form15Dialog d(x.f);
  d.box(0)->setText(QStringLiteral("500"));
  d.exit();
  EXPECT_EQ(x.ws.testRecords[50].hdrLongText.trimmed(), QStringLiteral("0"));
  EXPECT_FALSE(x.ws.dataModified);
}

// OK redraws the Q-s curve and the main window shows it at once.
TEST(Form15Dialog, OkShowsTheRedrawnCurveInTheMainWindow) {
  FormFixture x;
  // One 400 kN step gives the redraw after OK a curve to draw.
  testing::TestBuilder(x.ws).step(400).reading("08:00", {2, 2}, 400).finish();
  Form2Window w(x.f);
  w.resize(1200, 800);
  // Emptying the label first makes label18() start false. syncFromModel then copies the model's
  // labels into the window's QLabel widgets.
  x.f.labels["Label18"] = QString();
  w.syncFromModel();
  auto label18 = [&] {
    for (QLabel* l : w.findChildren<QLabel*>())
      if (l->text() == QStringLiteral("自平衡试验曲线 ")) return true;
    return false;
  };
  ASSERT_FALSE(label18());
  // The main window is the parent, so that confirm can refresh it. The dialog is deleted by hand
  // before the window goes away.
  auto* d = new Form15Dialog(x.f, &w);
  d->box(0)->setText(QStringLiteral("400"));
  d->confirm();
  EXPECT_TRUE(x.ws.qsCurveShown);
  EXPECT_TRUE(label18());
  delete d;
}

// The settlement bar's position is ten times the unit minus one, so 1.5 mm sits at 14. The first
// change of each bar only moves the bar to the unit in force. Only later changes set a unit, and
// each of them redraws.
TEST(CurvePanelWindow, ZoomBarsRunTheirChangeEvents) {
  FormFixture x;
  testing::TestBuilder(x.ws).step(400).reading("08:00", {2, 2}, 400).finish();
  Form2Window w(x.f);
  w.resize(1200, 800);
  x.ws.settlementScale = 1.5f;
  x.ws.loadScale = 100;
  w.run([&] { form2::MenuQScurve_Click(x.f); });
  auto* bar1 = w.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
  auto* bar2 = w.findChild<QScrollBar*>(QStringLiteral("HScroll2"));
  ASSERT_TRUE(bar1 && bar2);
  EXPECT_EQ(bar1->maximum(), 600);
  EXPECT_EQ(bar2->maximum(), 10000);
  EXPECT_EQ(bar2->value(), 10);
  // The first move synchronises the bar with the unit in force.
  bar1->setValue(bar1->value() + 1);
  EXPECT_TRUE(x.ws.hScroll1Moved);
  // The user's step to 11 is overridden: the bar jumps to 14, which is the position of 1.5.
  EXPECT_EQ(bar1->value(), 14);
  EXPECT_FLOAT_EQ(x.ws.settlementScale, 1.5f);
  bar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_FLOAT_EQ(x.ws.settlementScale, 1.6f);
  bar2->setValue(250);
  // The automatic load unit is the largest load over four, here 400 / 4 = 100. The first move
  // lands there and ignores the 250 it was given.
  EXPECT_EQ(bar2->value(), 100);  // synchronised to the automatic unit 400 / 4
  bar2->setValue(250);
  EXPECT_EQ(x.ws.loadScale, 250);
  EXPECT_EQ(bar2->singleStep(), 10);
  // The combined s-lg drawing hides the load bar.
  x.f.geometry["HScroll2"].visible = false;
  // The bar is hidden only through the model's geometry entry, which syncFromModel applies to the
  // widget.
  w.syncFromModel();
  EXPECT_TRUE(bar2->isHidden());
}

}  // namespace
}  // namespace vkt
