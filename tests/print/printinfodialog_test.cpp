// The print-settings dialog as a user drives it: a ticked part box reaches the form and
// the sample page shows it at once; 确定 stores the boxes, writes the print-settings file
// and unloads the form.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

#include "workspace/infofile.h"
#include "print/printforms.h"
#include "print/ui/printinfodialog.h"
#include "print/ui/reportpageview.h"
#include "printfixture.h"

namespace vkt {
namespace {

struct PrintInfoDialogTest : ::testing::Test, PrintFixture {};

QPushButton* button(QWidget& w, const QString& text) {
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

TEST_F(PrintInfoDialogTest, BoxesReachTheSamplePageAndOkStoresThem) {
  ASSERT_TRUE(open("self-balanced-SZ1.zph"));
  PrintInfoDialog d(f);
  d.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("打印设置"));
  EXPECT_EQ(d.tabs()->count(), 5);
  ASSERT_EQ(d.samplePage()->document(), &d.form().vpDemo);

  // "s-lgt s-lgQ曲线" and "s-lgt 曲线" exclude each other, in the boxes as in the form.
  if (d.form().Check1[3].value == 1) d.check1(3)->click();
  d.check1(8)->click();
  EXPECT_EQ(d.form().Check1[8].value, 1);
  EXPECT_TRUE(d.check1(8)->isChecked());
  EXPECT_FALSE(d.check1(3)->isEnabled());
  d.check1(8)->click();
  EXPECT_TRUE(d.check1(3)->isEnabled());

  const int wanted = d.form().Check1[0].value == 1 ? 0 : 1;
  d.check1(0)->click();
  EXPECT_EQ(d.form().Check1[0].value, wanted);
  EXPECT_GT(d.form().vpDemo.pageCount(), 0);

  QPushButton* ok = button(d, QStringLiteral("确定"));
  ASSERT_NE(ok, nullptr);
  ok->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(infoText(ws, info::printRecordTable), QString::number(wanted));
  EXPECT_EQ(printForms(f).printInfoShared(), nullptr);  // unloaded
  PrintState stored;
  ASSERT_TRUE(readInfoFile(stored));
  EXPECT_EQ(infoText(stored, info::printRecordTable), QString::number(wanted));
}

}  // namespace
}  // namespace vkt
