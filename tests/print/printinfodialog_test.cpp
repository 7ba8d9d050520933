// The print-settings dialog as a user drives it: a ticked part box reaches the form and
// the sample page shows it at once; 确定 stores the boxes, writes the print-settings file
// and unloads the form; the margin boxes take what is typed key by key.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <vector>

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

// The margin boxes typed into key by key: a sign first, a side number the pair does not yet
// leave room for, and the keys up to a number the pair takes pass without a message; a
// number above 20 is refused at the key that makes it.
TEST(PrintInfoDialogMargins, BoxesTakeTheirKeysOneByOne) {
  const QString above = QStringLiteral("请输入小于 20 的数字！");
  const struct {
    const char *left, *right;  // the side additions stored before the dialog opens
    int box;
    const char* keys;
    std::vector<QString> messages;
    const char* text;
  } cases[] = {
      {"10", "-12", 2, "12", {}, "12"}, {"20", "-20", 2, "18", {}, "18"}, {"0", "0", 3, "-5", {}, "-5"},
      {"0", "0", 2, "-5", {}, "-5"},   {"0", "0", 0, "-5", {}, "-5"},    {"0", "0", 2, "21", {above}, ""},
  };
  for (const auto& c : cases) {
    PrintFixture x;
    x.set(info::leftMarginAdd, c.left);
    x.set(info::rightMarginAdd, c.right);
    PrintInfoDialog d(x.f);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.tabs()->setCurrentIndex(4);
    QLineEdit* box = d.marginBox(c.box);
    box->setFocus();
    box->selectAll();
    const std::string label = std::string(c.left) + " " + c.right + " " + std::to_string(c.box) + ": " + c.keys;
    QTest::keyClicks(box, QString::fromLatin1(c.keys));
    EXPECT_EQ(box->text(), QString::fromLatin1(c.text)) << label;
    EXPECT_EQ(d.form().Text2[size_t(c.box)].text, QString::fromLatin1(c.text)) << label;
    ASSERT_EQ(x.prompter.log.size(), c.messages.size()) << label;
    for (size_t k = 0; k < c.messages.size(); ++k) EXPECT_EQ(x.prompter.log[k].text, c.messages[k]) << label;
    d.close();
  }
}

// Leaving a side box, or clicking 确定, with a number the pair leaves too little room with
// names the range and puts the nearest whole number that leaves it into the box, which gets
// the focus back; the dialog stays open (the click on 确定 judges the box once it is a click,
// not as the focus moves to the button), and the next 确定 stores that number.
TEST(PrintInfoDialogMargins, SideBoxJudgesThePairWhenLeftOrAtOk) {
  const QString message = QStringLiteral("请输入 4 到 20 之间的数字！");
  for (const bool ok : {false, true}) {
    PrintFixture x;
    x.set(info::leftMarginAdd, "10");
    x.set(info::rightMarginAdd, "-12");
    PrintInfoDialog d(x.f);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.tabs()->setCurrentIndex(4);
    QLineEdit* left = d.marginBox(2);
    left->setFocus();
    left->selectAll();
    QTest::keyClicks(left, QStringLiteral("1"));
    ASSERT_TRUE(x.prompter.log.empty()) << ok;
    if (ok)
      QTest::mouseClick(button(d, QStringLiteral("确定")), Qt::LeftButton);
    else
      d.marginBox(0)->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(x.prompter.log.size(), 1u) << ok;
    EXPECT_EQ(x.prompter.log[0].text, message) << ok;
    EXPECT_EQ(left->text(), "4") << ok;
    EXPECT_TRUE(left->hasFocus()) << ok;
    EXPECT_EQ(printForms(x.f).printInfoShared().get(), &d.form()) << ok;  // still open
    QTest::mouseClick(button(d, QStringLiteral("确定")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(x.prompter.log.size(), 1u) << ok;
    EXPECT_EQ(printForms(x.f).printInfoShared(), nullptr) << ok;  // unloaded
    EXPECT_EQ(infoText(x.ws, info::leftMarginAdd), "4") << ok;
    EXPECT_EQ(infoText(x.ws, info::rightMarginAdd), "-12") << ok;
    d.close();
  }
}

}  // namespace
}  // namespace vkt
