// The long commands that block the window (Excel and Word export, the Word copy, the
// preview): the hourglass while they work, the default pointer again before anything
// the user is to read or answer, and one confirmation per written document.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "export/excelexport.h"
#include "export/wordcopy.h"
#include "export/wordreport.h"
#include "mainwindow/dialogcommands.h"
#include "print/printfixture.h"

namespace vkt {
namespace {

// Records the pointer changes, and how many messages had been shown when the pointer
// came back; opens no document.
struct CursorDesktop : Desktop {
  const std::vector<PromptRecord>* log = nullptr;
  int waits = 0, restores = 0;
  size_t messagesAtRestore = 0;
  bool busy = false;
  void setWaitCursor(bool on) override {
    EXPECT_NE(on, busy) << "pointer set twice";
    busy = on;
    if (on) {
      ++waits;
    } else {
      ++restores;
      messagesAtRestore = log->size();
    }
  }
  bool openDocument(const QString&) override {
    EXPECT_FALSE(busy);
    return false;
  }
};

struct LongCommandFixture : PrintFixture {
  CursorDesktop desktop;
  QTemporaryDir home;
  QByteArray oldHome = qgetenv("HOME");
  LongCommandFixture() {
    qputenv("HOME", home.path().toUtf8());
    desktop.log = &prompter.log;
    f.desktop = &desktop;
  }
  ~LongCommandFixture() { qputenv("HOME", oldHome); }
};

TEST(LongCommands, HourglassWhileWorkingAndOneConfirmation) {
  const struct {
    const char* name;
    std::function<void(Form2&)> run;
    const char* confirmation;  // "": none
  } cases[] = {
      {"Excel", form2::openFileExcel_Click, ""},
      {"Word report", form2::MenuFileToWord_Click, "数据导出Word文档完成！"},
      {"Word copy", [](Form2& f) { exportPreviewToWord(f); }, "Word文件导出结束！"},
      {"preview", form2::printview_Click, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LongCommandFixture x;
    ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
    x.prompter.fileNames = {x.path(QStringLiteral("copy"))};
    x.prompter.answers = {MsgAnswer::No};  // the printer question of the preview
    c.run(x.f);
    EXPECT_EQ(x.desktop.waits, 1);
    EXPECT_EQ(x.desktop.restores, 1);
    EXPECT_FALSE(x.desktop.busy);
    // Nothing was said under the hourglass but what came before it (the file dialog, the
    // printer question).
    QStringList after;
    for (size_t i = x.desktop.messagesAtRestore; i < x.prompter.log.size(); ++i) after << x.prompter.log[i].text;
    if (QString::fromUtf8(c.confirmation).isEmpty()) {
      EXPECT_TRUE(after.isEmpty() || !after.last().contains(QStringLiteral("完成"))) << after.join('|').toStdString();
      continue;
    }
    // One message: the confirmation, then the written file's path.
    ASSERT_EQ(after.size(), 1) << after.join('|').toStdString();
    const QStringList lines = after[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString::fromUtf8(c.confirmation));
    EXPECT_TRUE(QFile::exists(QDir::fromNativeSeparators(lines[1]))) << lines[1].toStdString();
  }
}

}  // namespace
}  // namespace vkt
