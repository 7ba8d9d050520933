// The Qt message boxes: a Yes/No question is answered only by its buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>

#include "platform/filefilter.h"
#include "platform/ui/chinesetexts.h"
#include "platform/ui/qtprompter.h"

namespace vkt {
namespace {

// While the question is open: Escape, then the window's close, then a click on `answer`.
// Records whether the box was still open after each of the first two.
struct Answerer {
  explicit Answerer(QMessageBox::StandardButton a) : answer(a) {}
  QMessageBox::StandardButton answer;
  bool openAfterEscape = false;
  bool openAfterClose = false;
  QString yesText;
  void arm() {
    QTimer::singleShot(20, [this] {
      // The question this test asked (other tests may leave windows behind).
      QMessageBox* box = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text() == QStringLiteral("保存否？"))
          box = b;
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

// A short message still leaves its title bar room for the title: the box is at least as
// wide as the title in bold, with room for the title bar's icon and buttons.
TEST(MessageBox, ShortMessageLeavesRoomForItsTitle) {
  QtPrompter prompter;
  int width = 0;
  int titleWidth = 0;
  QTimer::singleShot(20, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text() == QStringLiteral("空！")) {
        QFont bold = b->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(b->windowTitle());
        width = b->width();
        b->button(QMessageBox::Ok)->click();
      }
  });
  prompter.message(QStringLiteral("空！"), kTitleInfo, MsgIcon::None);
  ASSERT_GT(titleWidth, 0) << "no message shown";
  EXPECT_GE(width, titleWidth + 100);
}

// The save dialog reports the filter chosen in it along with the name, as typed.
TEST(FileDialog, SaveChoiceCarriesTheChosenFilter) {
  QTemporaryDir dir;
  const QString filter = QStringLiteral("All files(*.*)|*.*|pxn| *.pxn|*.|*.");
  for (const int pick : {2, 3}) {
    QtPrompter prompter;
    bool seen = false;
    QTimer::singleShot(50, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
          seen = true;
          d->setDirectory(dir.path());
          d->selectNameFilter(qtNameFilters(filter)[pick - 1]);
          auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          if (!name) return;
          name->setText(QStringLiteral("PB9"));
          QTest::keyClick(name, Qt::Key_Return);
        }
    });
    const Prompter::SaveChoice got = prompter.saveFileChoice(QStringLiteral("新文件保存为"), filter, 2, QString());
    ASSERT_TRUE(seen) << pick;
    EXPECT_EQ(got.name, dir.filePath(QStringLiteral("PB9"))) << pick;
    EXPECT_EQ(got.filterIndex, pick);
  }
}

// Qt's texts in Chinese for one test's life: they are removed after it, so that no later
// test in the same process meets them.
struct ChineseForThisTest {
  ChineseForThisTest() { installChineseQtTexts(); }
  ~ChineseForThisTest() { removeChineseQtTexts(); }
  ChineseForThisTest(const ChineseForThisTest&) = delete;
  ChineseForThisTest& operator=(const ChineseForThisTest&) = delete;
};

// Qt's own texts speak Chinese once the texts are installed: standard buttons, the file
// dialog's labels and its "file not found" message.
TEST(ChineseQtTexts, QtWidgetsTextsAreChinese) {
  const ChineseForThisTest chinese;
  QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                  QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围:"));
  EXPECT_TRUE(QCoreApplication::translate("QFileDialog",
                                          "%1\nFile not found.\nPlease verify the correct file name was given.")
                  .contains(QStringLiteral("找不到文件")));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "not a text of Qt's"), QStringLiteral("not a text of Qt's"));
}

// The print dialog speaks Chinese through Qt's own catalogue, which the setup installs.
TEST(ChineseQtTexts, PrintDialogTextsComeFromQtsCatalogue) {
  if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm")))
    GTEST_SKIP() << "Qt's Chinese catalogue is not installed";
  const ChineseForThisTest chinese;
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("打印"));
  EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesDialog", "Printer Properties"), QStringLiteral("打印机属性"));
  // The program's own choices stay first.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("否(&N)"));
}

// Removed, the texts leave Qt's own English behind, the system's words for an error
// included; installed again, they speak Chinese again.
TEST(ChineseQtTexts, RemovedTextsLeaveQtsOwnEnglish) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    installChineseQtTexts();
    installChineseQtTexts();  // once only: one removal takes all
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("否(&N)"));
    removeChineseQtTexts();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&No"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_EQ(qt_error_string(ENOENT), QStringLiteral("No such file or directory"));
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
  }
}

}  // namespace
}  // namespace vkt
