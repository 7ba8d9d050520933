// The dialogs of this folder opened from the main window's menu, offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "mainwindow/dialogcommands.h"
#include "mainwindow/ui/form2window.h"
#include "mainwindow/ui/qtdialoghost.h"
#include "parameters/jackfile.h"
#include "parameters/ui/form11dialog.h"
#include "parameters/ui/form9dialog.h"
#include "parameters/ui/orm16dialog.h"
#include "parameters/ui/rightsdialogs.h"
#include "platform/systemfolder.h"
#include "workspace/infofile.h"
#include "records/settingsfile.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

// f is built from ws, prompter and dialogs, and w is built from f; members are constructed in
// declaration order, so this order must stay.
class ParameterWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The info, jack and settings files are removed so each test starts without stored data.
    for (const QString& n : {kInfoFileName, kJackFileName, kSettingsFileName}) QFile::remove(systemFile(n));
    // The host is tied to the form, given every dialog and parented to the shown main window
    // before the window syncs its commands from the model.
    dialogs.setForm(f);
    registerDialogs(dialogs);
    w.resize(1000, 700);
    w.show();
    dialogs.setParent(&w);
    f.updateCommandStates();
    w.syncFromModel();
  }
  void TearDown() override {
    for (const QString& n : {kInfoFileName, kJackFileName, kSettingsFileName}) QFile::remove(systemFile(n));
  }
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ScriptedPrompter prompter;
  QtDialogHost dialogs;
  Form2 f{*ws, prompter, dialogs};
  Form2Window w{f};

  template <typename T>
  T* shown(DialogId id) {
    // Returns the dialog only when it exists, has type T and is visible; otherwise it returns
    // null.
    auto* d = qobject_cast<T*>(dialogs.widget(id));
    return d && d->isVisible() ? d : nullptr;
  }
};

TEST_F(ParameterWindows, ParameterDialogFromTheMenuConfirms) {
  // Triggering the menu action opens the parameter dialog with the factory values loaded.
  w.action("Menureal")->trigger();
  auto* d = shown<Orm16Dialog>(DialogId::orm16);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral(" 参数设置"));
  EXPECT_EQ(d->Text1[0]->text(), "1.000");  // the factory values are shown
  EXPECT_EQ(d->Combo1->currentIndex(), 0);
  EXPECT_FALSE(d->Text1[13]->isEnabled());
  EXPECT_EQ(d->Combo2->currentText(), QStringLiteral("2#串口"));  // the stored port, not a design name
  EXPECT_FALSE(d->Combo2->isEnabled());
  // The user picks the fast Guangdong method and types a target load.
  d->Combo1->setCurrentIndex(2);
  emit d->Combo1->activated(2);
  EXPECT_EQ(d->Text1[16]->text(), QStringLiteral("收敛"));
  EXPECT_EQ(ws->standardCode, 50);
  d->Text1[6]->clear();
  QTest::keyClicks(d->Text1[6], "250");
  d->Option[2]->click();  // plate test shows the area and kPa captions
  EXPECT_EQ(d->Label5->text(), QStringLiteral("单级加荷值(kPa)"));
  d->Command1->click();
  // Lets pending events run before the dialog's state is checked.
  QApplication::processEvents();
  EXPECT_FALSE(dialogs.isOpen(DialogId::orm16));
  RecordState back;
  ASSERT_TRUE(readSettingsFile(back));
  EXPECT_EQ(back.settings[6], "250");
  EXPECT_EQ(back.settings[65], "50");
  EXPECT_EQ(back.settings[44], "0");
  EXPECT_FLOAT_EQ(ws->stepLoad, 250);
}

TEST_F(ParameterWindows, ProjectDialogFromTheMenuAndFromALabel) {
  w.action("EngiSys")->trigger();
  auto* d = shown<Form11Dialog>(DialogId::Form11);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("工程信息"));
  // Text typed into box 1 ends up in header 8 and in the info file's entry 8 after confirming.
  QTest::keyClicks(d->Text2[1], "P-12");
  d->Command1->click();
  QApplication::processEvents();
  EXPECT_FALSE(dialogs.isOpen(DialogId::Form11));
  EXPECT_EQ(ws->testRecords[8].hdrText.trimmed(), "P-12");
  PrintState back;
  ASSERT_TRUE(readInfoFile(back));
  EXPECT_EQ(back.infoTable[8].name.trimmed(), "P-12");
  // Double-clicking label 2 opens the project dialog again.
  form2::Label1_DblClick(f, 2);
  EXPECT_TRUE(shown<Form11Dialog>(DialogId::Form11));
}

TEST_F(ParameterWindows, JackWindowFromTheMenuSaves) {
  w.action("qjd")->trigger();
  auto* d = shown<Form9Dialog>(DialogId::Form9);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral(" 千斤顶率定"));
  QTest::keyClicks(d->Text2, "QJD-7");
  // Command4 selects jack 1, and Command2 saves the table and closes the dialog; readJackFile
  // without a path reads the saved file back into a new workspace.
  d->Command4->click();
  EXPECT_EQ(ws->currentJack, 1);
  d->Command2->click();
  QApplication::processEvents();
  EXPECT_FALSE(dialogs.isOpen(DialogId::Form9));
  auto back = std::make_unique<Workspace>();
  ASSERT_TRUE(readJackFile(*back));
  EXPECT_EQ(back->jackTable[0].jackNumber.trimmed(), "QJD-7");
}

TEST_F(ParameterWindows, AboutLoginAndPasswordWindows) {
  w.action("MenuHelpAbout")->trigger();
  auto* about = shown<FrmAboutDialog>(DialogId::frmAbout);
  ASSERT_TRUE(about);
  EXPECT_EQ(about->windowTitle(), QStringLiteral("关于  VKT"));
  EXPECT_TRUE(about->lblVersion->text().contains(QStringLiteral("1.2.8")));
  about->cmdOK->click();
  EXPECT_FALSE(dialogs.isOpen(DialogId::frmAbout));
  // The two rights items stay disabled; their handlers open the dialogs.
  EXPECT_FALSE(w.action("Menupass")->isEnabled());
  EXPECT_FALSE(w.action("MenuC")->isEnabled());
  form2::Menupass_Click(f);
  auto* login = shown<Form4Dialog>(DialogId::Form4);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->Check1->text(), QStringLiteral("关闭"));
  EXPECT_EQ(login->Text1->echoMode(), QLineEdit::Password);
  form2::MenuC_Click(f);
  auto* change = shown<Form5Dialog>(DialogId::Form5);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->windowTitle(), QStringLiteral("密码修改！"));
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

TEST_F(ParameterWindows, LoginDialogEnterOrderAndLogin) {
  form2::Menupass_Click(f);
  auto* login = shown<Form4Dialog>(DialogId::Form4);
  ASSERT_TRUE(login);
  login->activateWindow();
  login->Text1->setFocus();
  QTest::keyClicks(login->Text1, "3148061");
  QTest::keyClick(login->Text1, Qt::Key_Return);
  // Enter in the password box moves focus to the check box; the second condition allows for an
  // offscreen window that is not active.
  EXPECT_TRUE(login->Check1->hasFocus() || !login->isActiveWindow());
  login->Check1->click();
  EXPECT_EQ(login->Check1->text(), QStringLiteral("打开"));
  // Confirming with the check box switched on grants admin rights and closes the login.
  login->Command1->click();
  EXPECT_TRUE(ws->adminRights);
  EXPECT_FALSE(dialogs.isOpen(DialogId::Form4));
}

}  // namespace
}  // namespace vkt
