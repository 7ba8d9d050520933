// The Qt message boxes: a Yes/No question is answered only by its buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/qtprompter.h"

namespace vkt {
namespace {

// While the question is open: Escape, then the window's close, then a click on `answer`.
// Records whether the box was still open after each of the first two.
struct Answerer {
  QMessageBox::StandardButton answer;
  bool openAfterEscape = false;
  bool openAfterClose = false;
  QString yesText;
  void arm() {
    QTimer::singleShot(20, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        ADD_FAILURE() << "no question open";
        return;
      }
      QTest::keyClick(box, Qt::Key_Escape);
      openAfterEscape = box->isVisible();
      box->close();
      openAfterClose = box->isVisible();
      yesText = box->button(QMessageBox::Yes)->text();
      box->button(answer)->click();
    });
  }
};

TEST(YesNoQuestion, EscapeAndCloseDoNotAnswer) {
  for (const bool defaultNo : {false, true}) {
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
      QtPrompter prompter;
      Answerer a{answer};
      a.arm();
      const MsgAnswer got = prompter.askYesNo(QStringLiteral("保存否？"), kTitleInfo, MsgIcon::Question, defaultNo);
      EXPECT_TRUE(a.openAfterEscape) << defaultNo;
      EXPECT_TRUE(a.openAfterClose) << defaultNo;
      EXPECT_EQ(got, answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No) << defaultNo;
      EXPECT_EQ(a.yesText, QStringLiteral("是(&Y)"));
    }
  }
}

}  // namespace
}  // namespace vkt
