// Dialog, print and help commands.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "curves/curvecommands.h"
#include "mainwindow/dialogcommands.h"
#include "mainwindow/hooks.h"
#include "platform/ui/qtdesktop.h"
#include "print/printforms.h"
#include "print/printing.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

// Stands in for the desktop. Its flags decide the answers and its counters record the calls. With
// the defaults there is no usable printer, no printer settings program, and a viewer that opens
// files.
struct RecordingDesktop : Desktop {
  bool printer = false;
  bool settingsProgram = false;
  bool viewer = true;  // a program shows documents
  int settingsStarts = 0;
  QString folder;
  QStringList opened;
  bool hasUsablePrinter() override { return printer; }
  // Fails when the file is missing or no viewer is set. Only successful opens are recorded, so
  // opened.size() counts shown documents.
  bool openDocument(const QString& path) override {
    if (!QFile::exists(path) || !viewer) return false;
    opened << path;
    return true;
  }
  bool startPrinterSettings() override {
    // Counted on every attempt, even when it returns false, so a test can tell "tried and failed"
    // from "not tried".
    ++settingsStarts;
    return settingsProgram;
  }
  QString programFolder() const override { return folder; }
};

struct Fixture {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ScriptedPrompter prompter;
  DialogHost dialogs;
  RecordingDesktop desktop;
  Form2 f{*ws, prompter, dialogs};
  Fixture() {
    installMainWindowHooks(f);
    // Set after the hooks are installed, so this recording desktop is the one the commands see.
    f.desktop = &desktop;
  }
};

// With no printer, the first answer, Yes, starts the settings program once. The second answer, No,
// leaves the count at 1 and is kept in lastMsgBoxAnswer.
TEST(PrintPreview, NoPrinterAsksAndYesStartsThePrinterSettings) {
  Fixture x;
  x.desktop.settingsProgram = true;
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::printview_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("没有可用打印机！现在安装打印机吗？"));
  EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("提示！"));
  // defaultNo false: the question's default button is Yes.
  EXPECT_FALSE(x.prompter.log[0].defaultNo);
  EXPECT_EQ(x.desktop.settingsStarts, 1);
  // A preview needs no printer: it is composed and shown all the same.
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::frmPrint));
  EXPECT_NE(printForms(x.f).preview(), nullptr);
  x.prompter.answers.push_back(MsgAnswer::No);
  form2::printview_Click(x.f);
  EXPECT_EQ(x.desktop.settingsStarts, 1);
  EXPECT_EQ(x.ws->lastMsgBoxAnswer, MsgAnswer::No);
}

// settingsProgram false makes startPrinterSettings return false. That adds a second message, but
// the start is still counted and the preview still opens.
TEST(PrintPreview, YesWithoutAPrinterSettingsProgramSaysSoAndStillPreviews) {
  Fixture x;
  x.prompter.answers.push_back(MsgAnswer::Yes);
  form2::printview_Click(x.f);
  EXPECT_EQ(x.prompter.texts(),
            (QStringList{QStringLiteral("没有可用打印机！现在安装打印机吗？"), kNoPrinterSettingsText}));
  EXPECT_EQ(x.desktop.settingsStarts, 1);
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::frmPrint));
}

// With a printer, two previews ask nothing, leave the print-info form unloaded and keep
// printSilently false. Printing afterwards unloads both forms.
TEST(PrintPreview, WithPrinterShowsThePreviewAndUnloadsTheSettings) {
  Fixture x;
  x.desktop.printer = true;
  form2::printview_Click(x.f);
  form2::printview_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::frmPrint));
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::frmPrintInfo));
  EXPECT_FALSE(x.ws->printSilently);
  EXPECT_EQ(printForms(x.f).printInfo(), nullptr);
  // Printing composes afresh, shows the print dialog and unloads both forms.
  form2::printup_Click(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
  EXPECT_EQ(printForms(x.f).printInfo(), nullptr);
  EXPECT_EQ(printForms(x.f).preview(), nullptr);
}

// The help file is looked up in programFolder(). An empty temp folder gives the "missing" message.
// After kHelpFileName is written, it opens without a prompt. With viewer false, the second message
// names the native path of the file instead.
TEST(HelpCommand, OpensTheShippedFileOrSaysItIsMissing) {
  Fixture x;
  QTemporaryDir dir;
  x.desktop.folder = dir.path();
  form2::MenuHelpTopic_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_TRUE(x.prompter.log[0].text.startsWith(QStringLiteral("帮助文件不存在！")));
  QFile help(QDir(dir.path()).filePath(kHelpFileName));
  ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  help.write("<html></html>");
  help.close();
  form2::MenuHelpTopic_Click(x.f);
  EXPECT_EQ(x.prompter.log.size(), 1u);
  ASSERT_EQ(x.desktop.opened.size(), 1);
  EXPECT_TRUE(x.desktop.opened[0].endsWith("vkt60.html"));
  // The file is there but no program shows it: said so, with the file's place.
  x.desktop.viewer = false;
  form2::MenuHelpTopic_Click(x.f);
  ASSERT_EQ(x.prompter.log.size(), 2u);
  EXPECT_FALSE(x.prompter.log[1].text.contains(QStringLiteral("帮助文件不存在！")));
  EXPECT_TRUE(x.prompter.log[1].text.startsWith(QStringLiteral("没有可以显示帮助文件的程序！")));
  EXPECT_TRUE(x.prompter.log[1].text.endsWith(QDir::toNativeSeparators(help.fileName())));
}

// The desktop's opener starts but finds no program for the help file (no browser): once
// it has ended, the message says where the file is.
TEST(HelpCommand, AnOpenerThatCannotShowTheFileIsReported) {
  // Uses the real desktop with only the program folder replaced, so the help file is found in the
  // temp directory and the opener script really runs.
  struct FolderDesktop : QtDesktop {
    QString folder;
    QString programFolder() const override { return folder; }
  };
  QTemporaryDir dir;
  QFile help(QDir(dir.path()).filePath(kHelpFileName));
  ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  help.close();
  QFile opener(dir.filePath(QStringLiteral("opener")));
  ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
  opener.write("#!/bin/sh\nexit 3\n");  // xdg-open: no program for the file
  opener.close();
  // Without the owner execute bit the script could not be started, and the test would take a
  // different path from "ran and exited 3".
  opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
  Fixture x;
  FolderDesktop desktop;
  desktop.folder = dir.path();
  desktop.setOpener(opener.fileName());
  x.f.desktop = &desktop;
  form2::MenuHelpTopic_Click(x.f);
  // The report arrives only after the opener process ends, so the event loop is pumped for up to
  // 60 s until one prompt is logged.
  QDeadlineTimer deadline(60000);
  while (x.prompter.log.empty() && !deadline.hasExpired()) QTest::qWait(10);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_TRUE(x.prompter.log[0].text.startsWith(QStringLiteral("没有可以显示帮助文件的程序！")));
  EXPECT_TRUE(x.prompter.log[0].text.endsWith(QDir::toNativeSeparators(help.fileName())));
}

TEST(DialogCommands, OpenTheirWindows) {
  Fixture x;
  form2::EngiSys_Click(x.f);
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form11));
  // The double-click handlers are called only to check that they open no prompt (checked at the
  // end).
  form2::Label1_DblClick(x.f, 3);
  form2::redYs_Click(x.f);
  // redYs opens its form only when dataFilePath is set.
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::Form13));  // no data file: nothing
  x.ws->dataFilePath = "/tmp/x.zph";
  form2::redYs_Click(x.f);
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form13));
  form2::qjd_Click(x.f);
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::Form9));
  form2::MenuHelpAbout_Click(x.f);
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::frmAbout));
  form2::Label40_DblClick(x.f);
  EXPECT_TRUE(x.prompter.log.empty());
}

// datTrans sets qsCurveShown only when the first record's readTime holds a clock time. With
// "11111" it does nothing; with "08:00" it shows the curve.
TEST(DialogCommands, RestoreListOnlyWithReadings) {
  Fixture x;
  x.ws->testRecords[0].readTime = "11111";
  x.ws->qsCurveShown = false;
  form2::datTrans_Click(x.f);
  EXPECT_FALSE(x.ws->qsCurveShown);
  x.ws->testRecords[0].readTime = "08:00";
  form2::datTrans_Click(x.f);
  EXPECT_TRUE(x.ws->qsCurveShown);
}

}  // namespace
}  // namespace vkt
