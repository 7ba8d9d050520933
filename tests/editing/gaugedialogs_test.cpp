/*
 * Checks the Qt dialogs of gauge correction (FrmWYxzDialog) and gauge swap (Form8Dialog) over a
 * table with one step header at row 2 and one reading at row 3, where gauge g# holds g. The tests
 * type and click as a user would, then read the dialog's controls, the prompts, the grid and the
 * records. They cover key filtering, which boxes exclude each other, what OK does, the refusals,
 * and how each dialog opens and closes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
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

// Record 1 is the reading, and its gauges hold 1 to 8.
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
  // The 'e' is dropped on key press, so 0.5 remains. Ticking box 2 (whole column) then makes 1 +
  // 0.5 show as 1.50 at row 3, column 4.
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
  // With the value box empty, OK returns false, the dialog stays shown, and one prompt asks for a
  // number.
  EXPECT_FALSE(d.command1Click());
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(x.prompter.texts(), QStringList{QStringLiteral("请输入数字！")});
}

// The value box drops characters, not the keys that leave it: Escape closes the dialog as
// 退出 does, Tab moves on to the next control.
TEST(GaugeDialogs, CorrectionDialogEscapeAndTabLeaveTheValueBox) {
  FormFixture x;
  buildShownTable(x);
  FrmWYxzDialog d(x.f);
  d.show();
  d.activateWindow();
  // Key events go through focus handling only once the window is active, so the test waits for
  // activation before pressing Tab and Escape.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  d.text1()->setFocus();
  QTest::keyClick(d.text1(), Qt::Key_Tab);
  EXPECT_FALSE(d.text1()->hasFocus());
  d.text1()->setFocus();
  QTest::keyClick(d.text1(), Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
}

TEST(GaugeDialogs, SwapDialogRefusesTargetsNineToEleven) {
  FormFixture x;
  buildShownTable(x);
  Form8Dialog d(x.f);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("位移交换"));
  EXPECT_EQ(d.command1()->text(), QStringLiteral("确  定"));
  // Option2 indices 4 to 11 stand for gauges 5# to 12#; indices 8 to 10 (9# to 11#) are disabled.
  for (int i = 4; i <= 11; ++i) EXPECT_EQ(d.option2(i)->isEnabled(), i < 8 || i > 10) << i;
  EXPECT_EQ(d.option2(11)->text(), QStringLiteral("12#表"));
  EXPECT_FALSE(d.command1Click());  // nothing chosen
  d.option1(0)->setChecked(true);
  // Source 1# with target 5# swaps their values in record 1 (1 and 5) and sets gaugesSwapped.
  d.option2(4)->setChecked(true);
  EXPECT_TRUE(d.command1Click());
  EXPECT_EQ(x.ws.testRecords[1].gauge[0], 5);
  EXPECT_EQ(x.ws.testRecords[1].gauge[4], 1);
  EXPECT_NE(x.ws.gaugesSwapped, 0);
}

TEST(GaugeDialogs, SwapDialogOkDisabledDuringATest) {
  FormFixture x;
  // With controlState 1, the swap dialog opens with OK disabled.
  x.ws.controlState = 1;
  Form8Dialog d(x.f);
  EXPECT_FALSE(d.command1()->isEnabled());
}

TEST(GaugeDialogs, MenuItemsShowTheDialogsModeless) {
  FormFixture x;
  // runCommand returns while the dialog is still open, and the dialog registry reports it open, so
  // the dialog is modeless.
  EXPECT_TRUE(form2::runCommand(x.f, QStringLiteral("wyxz")));
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::frmWYxz));
  EXPECT_TRUE(form2::runCommand(x.f, QStringLiteral("wyexch")));
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form8));
}

// The captions of both dialogs' controls, their state when they open, and the exit buttons.
QStringList textsOf(const QList<QPushButton*>& list) {
  // The texts come in findChildren order; the exit tests below click index 1 on that same order.
  QStringList out;
  for (auto* w : list) out << w->text();
  return out;
}

TEST(GaugeDialogs, CorrectionDialogCaptionsAndOpeningState) {
  FormFixture x;
  buildShownTable(x);
  FrmWYxzDialog d(x.f);
  const auto frames = d.findChildren<QGroupBox*>();
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0]->title(), QStringLiteral("输入系数"));
  const auto labels = frames[0]->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), QStringLiteral("请输入数值"));
  EXPECT_EQ(d.text1()->parentWidget(), frames[0]);
  EXPECT_TRUE(d.text1()->text().isEmpty());
  EXPECT_EQ(d.option(1)->text(), QStringLiteral("加固定值"));
  EXPECT_EQ(d.option(2)->text(), QStringLiteral("乘以系数"));
  EXPECT_TRUE(d.option(1)->isChecked());
  EXPECT_FALSE(d.option(2)->isChecked());
  const char* checks[] = {"当前行以后的数据", "当前行以前的数据", "选中列的\"全部数据\"", "选中列的\"本级数据\""};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.check2(i)->text(), QString::fromUtf8(checks[i])) << i;
    EXPECT_EQ(d.check2(i)->isChecked(), i == 0) << i;
    EXPECT_EQ(d.check2(i)->parentWidget(), frames[0]) << i;
  }
  // The two buttons lie outside the frame.
  EXPECT_TRUE(frames[0]->findChildren<QPushButton*>().isEmpty());
  // The second button is the exit. Clicking it hides the dialog with no prompt and no change to
  // the data.
  EXPECT_EQ(textsOf(d.findChildren<QPushButton*>()), QStringList({"确定", "退出"}));
  d.show();
  d.findChildren<QPushButton*>()[1]->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_FALSE(x.ws.dataModified);
}

TEST(GaugeDialogs, SwapDialogCaptionsAndOpeningState) {
  FormFixture x;
  buildShownTable(x);
  Form8Dialog d(x.f);
  // The source frame holds option1 0 to 3 (1# to 4#), and the target frame holds option2 4 to 11
  // (5# to 12#).
  const auto frames = d.findChildren<QGroupBox*>();
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0]->title(), QStringLiteral("源位移"));
  EXPECT_EQ(frames[1]->title(), QStringLiteral("目标位移"));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.option1(i)->text(), QStringLiteral("%1#表").arg(i + 1));
    EXPECT_EQ(d.option1(i)->parentWidget(), frames[0]);
    EXPECT_FALSE(d.option1(i)->isChecked());
  }
  for (int i = 4; i <= 11; ++i) {
    EXPECT_EQ(d.option2(i)->text(), QStringLiteral("%1#表").arg(i + 1));
    EXPECT_EQ(d.option2(i)->parentWidget(), frames[1]);
    EXPECT_FALSE(d.option2(i)->isChecked());
  }
  // One source and one target at a time.
  d.option1(0)->setChecked(true);
  d.option2(4)->setChecked(true);
  // The radio buttons exclude each other only within a frame, so choosing source 3# clears 1# but
  // keeps target 5#.
  d.option1(2)->setChecked(true);
  EXPECT_FALSE(d.option1(0)->isChecked());
  EXPECT_TRUE(d.option2(4)->isChecked());
  EXPECT_EQ(textsOf(d.findChildren<QPushButton*>()), QStringList({"确  定", "退  出"}));
  d.show();
  // Exit discards the checked choice: gaugesSwapped stays 0 and gauge 1 of record 1 keeps 1.
  d.findChildren<QPushButton*>()[1]->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(x.ws.gaugesSwapped, 0);
  EXPECT_EQ(x.ws.testRecords[1].gauge[0], 1);
}

}  // namespace
}  // namespace vkt
