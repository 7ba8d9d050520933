#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "editing/ui/form8dialog.h"
#include "editing/ui/frmwyxzdialog.h"
#include "loadsteps/recompute.h"
#include "mainwindow/commanddispatch.h"
#include "loadsteps/testbuilder.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

void buildShownTable(FormFixture& x) {
  TestBuilder(x.ws).step(100).reading("08:00", {1, 2, 3, 4, 5, 6, 7, 8}, 100).finish();
  form2::souDat_Click(x.f, 1024);
}

TEST(GaugeDialogs, CorrectionDialogFiltersKeysAndCorrects) {
  FormFixture x;
  buildShownTable(x);
  x.f.fg2.setCurrentCell(3, 4);
  x.ws.gridCol = 4;
  FrmWYxzDialog d(x.f);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("位移修正"));
  EXPECT_TRUE(d.option(1)->isChecked());
  EXPECT_TRUE(d.check2(0)->isChecked());
  QTest::keyClicks(d.text1(), QStringLiteral("0.5e"));
  EXPECT_EQ(d.text1()->text(), QStringLiteral("0.5"));
  d.check2(2)->click();  // ticking one unticks the others
  EXPECT_FALSE(d.check2(0)->isChecked());
  EXPECT_TRUE(d.check2(2)->isChecked());
  EXPECT_TRUE(d.command1Click());
  EXPECT_EQ(x.f.fg2.text(3, 4), QStringLiteral("1.50"));
  EXPECT_EQ(x.ws.testRecords[1].gauge[0], 1.5f);
}

TEST(GaugeDialogs, CorrectionDialogStaysOpenWithoutANumber) {
  FormFixture x;
  buildShownTable(x);
  FrmWYxzDialog d(x.f);
  d.show();
  EXPECT_FALSE(d.command1Click());
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(x.prompter.texts(), QStringList{QStringLiteral("请输入数字！")});
}

TEST(GaugeDialogs, SwapDialogRefusesTargetsNineToEleven) {
  FormFixture x;
  buildShownTable(x);
  Form8Dialog d(x.f);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("位移交换"));
  EXPECT_EQ(d.command1()->text(), QStringLiteral("确  定"));
  for (int i = 4; i <= 11; ++i) EXPECT_EQ(d.option2(i)->isEnabled(), i < 8 || i > 10) << i;
  EXPECT_EQ(d.option2(11)->text(), QStringLiteral("12#表"));
  EXPECT_FALSE(d.command1Click());  // nothing chosen
  d.option1(0)->setChecked(true);
  d.option2(4)->setChecked(true);
  EXPECT_TRUE(d.command1Click());
  EXPECT_EQ(x.ws.testRecords[1].gauge[0], 5);
  EXPECT_EQ(x.ws.testRecords[1].gauge[4], 1);
  EXPECT_NE(x.ws.gaugesSwapped, 0);
}

TEST(GaugeDialogs, SwapDialogOkDisabledDuringATest) {
  FormFixture x;
  x.ws.controlState = 1;
  Form8Dialog d(x.f);
  EXPECT_FALSE(d.command1()->isEnabled());
}

TEST(GaugeDialogs, MenuItemsShowTheDialogsModeless) {
  FormFixture x;
  EXPECT_TRUE(form2::runCommand(x.f, QStringLiteral("wyxz")));
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::frmWYxz));
  EXPECT_TRUE(form2::runCommand(x.f, QStringLiteral("wyexch")));
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form8));
}

}  // namespace
}  // namespace vkt
