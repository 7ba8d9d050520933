// The page setup window over its form, offscreen: its frames and captions, the rules of
// the automatic-scale box and the page-number format, 确  定 storing what was typed and
// 退  出 storing nothing.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "workspace/infotable.h"
#include "print/printfixture.h"
#include "platform/ui/gridview.h"
#include "print/ui/pagesetupdialog.h"

namespace vkt {
namespace {

TEST(PageSetupDialog, FramesAndCaptions) {
  PrintFixture x;
  PageSetupDialog d(x.f);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("页面设置"));
  QStringList frames;
  // The frames are compared in findChildren order, so the expected list fixes the order in which
  // they are created.
  for (const QGroupBox* g : d.findChildren<QGroupBox*>()) frames << g->title();
  EXPECT_EQ(frames, (QStringList{"页眉、页脚设置", "页码设置", "打印边距调整", "页码打印范围设置", "试验、校核 打印设置",
                                 "坐标设置"}));
  QStringList labels;
  for (const QLabel* l : d.findChildren<QLabel*>()) labels << l->text();
  // Captions need only appear somewhere among the labels; their order is not checked.
  for (const char* caption : {"页眉", "页脚", "页码格式", "页码位置", "起始页码", "总 页 数", "上边距增加(毫米)",
                              "下边距增加(毫米)", "左边距增加(毫米)", "右边距增加(毫米)", "X轴单位坐标", "Y轴单位坐标"})
    EXPECT_TRUE(labels.contains(QString::fromUtf8(caption))) << caption;
  EXPECT_EQ(d.printBox(0)->text(), QStringLiteral("打印"));
  EXPECT_EQ(d.printBox(3)->text(), QStringLiteral("居中"));
  EXPECT_EQ(d.scopeGroup()->button(1)->text(), QStringLiteral("汇总表及曲线打印"));
  EXPECT_EQ(d.signOffGroup()->button(1)->text(), QStringLiteral("仅汇总表打印"));
  EXPECT_EQ(d.automaticScale()->text(), QStringLiteral("系统自动调整"));
  EXPECT_EQ(d.okButton()->text(), QStringLiteral("确  定"));
  EXPECT_EQ(d.exitButton()->text(), QStringLiteral("退  出"));
  EXPECT_EQ(d.formatList()->count(), 5);
  EXPECT_EQ(d.positionList()->count(), 6);
  // The two scopes show the form's selections.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(d.signOffGroup()->button(i)->isChecked(), d.form().signOffOption[size_t(i)]) << i;
    EXPECT_EQ(d.scopeGroup()->button(i)->isChecked(), d.form().scopeOption[size_t(i)]) << i;
  }
  // The width is set in twips, here 6900, and converted through the dialog's horizontal
  // resolution.
  EXPECT_EQ(d.width(), twipsToPixelsX(&d, 6900));
}

TEST(PageSetupDialog, AutomaticScaleAndTotalPagesEnabling) {
  PrintFixture x;
  // With the manual scale off, the automatic box starts checked and the unit boxes start disabled.
  x.ws.manualAxisScale = false;
  PageSetupDialog d(x.f);
  d.show();
  EXPECT_TRUE(d.automaticScale()->isChecked());
  EXPECT_FALSE(d.xUnitBox()->isEnabled());
  // Unchecking the automatic box enables both unit boxes.
  d.automaticScale()->click();
  EXPECT_TRUE(d.xUnitBox()->isEnabled());
  EXPECT_TRUE(d.yUnitBox()->isEnabled());
  // Only the format with a total, index 4, enables the total-pages box; index 2 disables it again.
  d.formatList()->setCurrentIndex(4);  // "第 1 页 共 10 页"
  EXPECT_TRUE(d.textBox(3)->isEnabled());
  d.formatList()->setCurrentIndex(2);
  EXPECT_FALSE(d.textBox(3)->isEnabled());
}

TEST(PageSetupDialog, OkStoresWhatWasTypedAndExitNothing) {
  PrintFixture x;
  // Both dialogs get the same edits, so only the closing button differs between the two runs.
  auto type = [](PageSetupDialog& d) {
    d.textBox(0)->setText(QStringLiteral(" 某工程 "));
    d.printBox(0)->setChecked(true);
    d.marginBox(0)->setText(QStringLiteral("abc"));
    d.marginBox(1)->setText(QStringLiteral("7"));
    d.scopeGroup()->button(3)->setChecked(true);
  };
  {
    PageSetupDialog d(x.f);
    type(d);
    d.exitButton()->click();
    EXPECT_NE(x.ws.infoTable[41].text, QStringLiteral("某工程"));
  }
  PageSetupDialog d(x.f);
  type(d);
  d.positionList()->setCurrentIndex(5);
  d.automaticScale()->setChecked(false);
  d.xUnitBox()->setText(QStringLiteral("300"));
  d.yUnitBox()->setText(QStringLiteral("2.5"));
  d.okButton()->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The header text is stored trimmed.
  EXPECT_EQ(x.ws.infoTable[41].text, QStringLiteral("某工程"));
  // The checked print box is stored as "1", the position index as "5", and the scope button index
  // as "3".
  EXPECT_EQ(x.ws.infoTable[43].text, QStringLiteral("1"));
  EXPECT_EQ(x.ws.infoTable[46].text, QStringLiteral("5"));
  EXPECT_EQ(x.ws.infoTable[49].text, QStringLiteral("3"));
  // A margin that is not a number is stored as "0".
  EXPECT_EQ(infoText(x.ws, {41, InfoField::Value}), QStringLiteral("0"));
  EXPECT_EQ(infoText(x.ws, {42, InfoField::Value}), QStringLiteral("7"));
  EXPECT_TRUE(x.ws.manualAxisScale);
  EXPECT_EQ(x.ws.loadScale, 300.0f);
  // A typed 2.5 is stored as 2.0.
  EXPECT_EQ(x.ws.settlementScale, 2.0f);  // whole units, halves to even
}

}  // namespace
}  // namespace vkt
