/*
 * Drives the record-range dialog with real key events, and the opener command that shows it.
 * Return in the first box moves focus to the second, and Return there moves it to the confirm
 * button. Confirming writes the range through the scripted file prompt and then deletes the
 * dialog. The opener refuses a test without readings.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "commands/filecommands.h"
#include "records/savedatafile.h"
#include "records/ui/form10dialog.h"
#include "support/formfixture.h"

using namespace vkt;

TEST(Form10Dialog, EnterMovesOnAndConfirmWritesTheRange) {
  FormFixture fx;
  for (int i = 0; i < 10; ++i) fx.addReading("08:00", float(i), {});
  auto* dlg = new Form10Dialog(fx.f);
  dlg->show();
  dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
  dlg->Text1->setFocus();
  QTest::keyClicks(dlg->Text1, "2");
  QTest::keyClick(dlg->Text1, Qt::Key_Return);
  EXPECT_TRUE(dlg->Text2->hasFocus());
  QTest::keyClick(dlg->Text2, Qt::Key_Return);
  EXPECT_TRUE(dlg->Command1->hasFocus());
  dlg->Text2->setText("5");
  const QString out = fx.path("r.pxn");
  fx.prompter.fileNames = {out};
  QPointer<Form10Dialog> guard(dlg);
  dlg->Command1->click();
  // The range 2 to 5 is four readings, yet the file holds 73 records of 311 bytes, the same size
  // the range-save tests get for 1 to 40.
  EXPECT_EQ(FormFixture::fileSize(out), 73 * 311);
  // Deletion is deferred, so the posted DeferredDelete events must be delivered before the
  // QPointer can turn null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());  // closed and unloaded after the save
}

TEST(Form10Dialog, OpenerNeedsReadings) {
  FormFixture fx;
  form2::spLitys_Click(fx.f);
  EXPECT_EQ(fx.prompter.texts().back(), "无数据记录表！");
  EXPECT_FALSE(fx.dialogs.isOpen(DialogId::Form10));
  fx.addReading("08:00", 1, {});
  form2::spLitys_Click(fx.f);
  EXPECT_TRUE(fx.dialogs.isOpen(DialogId::Form10));
  EXPECT_EQ(fx.ws.gridView, 3);
}
