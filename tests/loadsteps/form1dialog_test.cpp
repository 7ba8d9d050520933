#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "loadsteps/ui/form1dialog.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

QPushButton* button(QWidget& w, const QString& text) {
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

TEST(Form1Dialog, ControlsAndFonts) {
  FormFixture x;
  Form1Dialog d(x.f);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("等效转换"));
  EXPECT_DOUBLE_EQ(d.font().pointSizeF(), 8.25);
  bool title = false;
  for (QLabel* l : d.findChildren<QLabel*>())
    if (l->text() == QStringLiteral("请输入相关参数")) title = l->font().pointSizeF() == 14.25;
  EXPECT_TRUE(title);
  for (const char* t : {"上次信息", "确定", "退出"}) EXPECT_NE(button(d, QString::fromUtf8(t)), nullptr) << t;
}

// Enter in a parameter box presses no button: what was typed stays in the box and the
// dialog stays open.
TEST(Form1Dialog, EnterInABoxPressesNothing) {
  FormFixture x;
  for (int i = 0; i < 5; ++i) x.ws.settings[size_t(71 + i)] = QStringLiteral("9");
  Form1Dialog d(x.f);
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  for (QPushButton* b : d.findChildren<QPushButton*>()) {
    EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
    EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
  }
  d.box(0)->setFocus();
  d.box(0)->clear();
  QTest::keyClicks(d.box(0), "20");
  QTest::keyClick(d.box(0), Qt::Key_Return);
  EXPECT_EQ(d.box(0)->text(), QStringLiteral("20"));
  EXPECT_EQ(d.box(1)->text(), QString());
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(x.prompter.texts().isEmpty());
  // The recall runs only from its own button.
  button(d, QStringLiteral("上次信息"))->click();
  EXPECT_EQ(d.box(4)->text(), QStringLiteral("9"));
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

// A fixed-size dialog box: its size is its contents' (the "m²" unit and the γ row are
// not cut), it has no maximise button, and Escape closes it as 退出 does.
TEST(Form1Dialog, FixedSizeAndEscapeCloses) {
  FormFixture x;
  auto* d = new Form1Dialog(x.f);
  d->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<Form1Dialog> guard(d);
  d->show();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  EXPECT_EQ(d->minimumSize(), d->maximumSize());
  EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->text() == QStringLiteral("m²") || l->text().startsWith(QStringLiteral("修正系数"))) {
      EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    }
  QTest::keyClick(d, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

}  // namespace
}  // namespace vkt
