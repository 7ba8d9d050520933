// The start-up sequence with and without the three persisted files, the load handler,
// the grid header and the information-label refresh.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <tuple>

#include "mainwindow/commandstates.h"
#include "mainwindow/menutree.h"
#include "mainwindow/startup.h"
#include "parameters/jackfile.h"
#include "platform/localsettings.h"
#include "platform/scratchfolder.h"
#include "platform/systemfolder.h"
#include "workspace/infofile.h"
#include "records/settingsfile.h"
#include "mainwindow/hooks.h"
#include "support/pipewatchdog.h"
#include "support/scratchplaces.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

// Removes the three files of the system folder before and after each test.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override { removeFiles(); }
  void TearDown() override { removeFiles(); }
  static void removeFiles() {
    for (const QString& n : {kInfoFileName, kJackFileName, kSettingsFileName}) QFile::remove(systemFile(n));
  }

  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ScriptedPrompter prompter;
  DialogHost dialogs;
  Form2 f{*ws, prompter, dialogs};

  void start() { startForm(f); }
  static void startForm(Form2& f) {
    installMainWindowHooks(f);
    f.windowMetrics = [] {
      WindowMetrics m;
      m.outerWidth = 15480;
      m.clientWidth = 15360;
      m.clientHeight = 10500;
      m.screenWidth = 1024 * 15;
      m.screenHeight = 768 * 15;
      return m;
    };
    form2::applyDesignCommandStates(f);
    form2::Form_Load(f);
    form2::Timer3_Timer(f);
  }

  static void writeInfoFile(const std::vector<std::pair<int, QString>>& texts, int records = 61) {
    ensureSystemFolder();
    QByteArray bytes(records * kInfoRecordSize, ' ');
    for (const auto& [entry, text] : texts) {
      if (entry >= records) continue;
      InfoEntry e;
      e.text = text;
      e.name = QStringLiteral("n%1").arg(entry);
      infoEntryToBytes(e, bytes.data() + entry * kInfoRecordSize);
    }
    QFile file(systemFile(kInfoFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
};

TEST_F(StartUp, WithoutAnyFileReachesTheDefaultState) {
  start();
  EXPECT_FALSE(f.timer3Enabled);
  EXPECT_TRUE(prompter.log.empty());
  EXPECT_FALSE(QFile::exists(systemFile(kSettingsFileName)));
  EXPECT_FALSE(QFile::exists(systemFile(kInfoFileName)));
  EXPECT_FALSE(QFile::exists(systemFile(kJackFileName)));
  for (const auto& j : ws->jackTable) EXPECT_FALSE(j.loaded);
  const char* repaired[8] = {"0", "0", "0", "0", "1", "1", "4", "0010000"};
  for (int e = 43; e <= 50; ++e) EXPECT_EQ(ws->infoTable[size_t(e)].text.trimmed(), repaired[e - 43]) << e;
  EXPECT_EQ(ws->infoTable[63].name.trimmed(), "0");
  EXPECT_EQ(ws->infoTable[54].value.trimmed(), "0");
  EXPECT_EQ(ws->infoTable[10].text.trimmed(), "");
  EXPECT_EQ(ws->signOffFlagsValue, 10000);
  EXPECT_EQ(ws->totalPagesValue, 1);
  // Settings: empty except the code-0 schedule.
  for (int e = 0; e < kSettingsCount; ++e) {
    if ((e >= 17 && e <= 28) || e == 49 || e == 50) continue;
    EXPECT_TRUE(ws->settings[size_t(e)].isEmpty()) << e;
  }
  const char* sched[6] = {"5", "5", "5", "15", "15", "15"};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(ws->settings[size_t(17 + k)], sched[k]);
    EXPECT_EQ(ws->settings[size_t(23 + k)], sched[k]);
  }
  EXPECT_EQ(ws->settings[49], "30");
  EXPECT_EQ(ws->settings[50], "30");
  // Shared state.
  EXPECT_TRUE(ws->pileTest);
  EXPECT_EQ(ws->gridView, 3);
  EXPECT_EQ(ws->standardCode, 0);
  EXPECT_EQ(ws->controlState, 0);
  EXPECT_EQ(ws->readingCount, 0);
  EXPECT_EQ(ws->readingIntervalSeconds, -1);
  EXPECT_EQ(f.commonDialogFilterIndex, 2);
  EXPECT_EQ(ws->screenWidthPixels, 1024);
  EXPECT_EQ(ws->screenHeightPixels, 768);
  for (int c = 0; c <= 12; ++c) {
    EXPECT_EQ(ws->channelSign[size_t(c)], 1);
    EXPECT_EQ(ws->testRecords[59 + c].hdrValue.trimmed(), "1");
    EXPECT_EQ(ws->testRecords[33 + c].hdrValue.trimmed(), "0");
  }
  EXPECT_EQ(ws->testRecords[0].hdrText.trimmed(), "试桩名称");
  EXPECT_EQ(ws->testRecords[3].hdrText.str(), QStringLiteral("桩    径").leftJustified(20));
  EXPECT_EQ(ws->testRecords[13].hdrText.trimmed(), "自平衡试验");
  EXPECT_EQ(ws->testRecords[6].hdrText.trimmed(), "1");
  EXPECT_EQ(ws->testRecords[36].hdrText.trimmed(), "1");
  EXPECT_TRUE(ws->testRecords[3200].readTime.is("11111"));
  EXPECT_TRUE(ws->testRecords[3200].rawTime.is("11111"));
  EXPECT_TRUE(ws->testRecords[3201].readTime.trimmed().isEmpty());
  EXPECT_TRUE(ws->testRecords[3300].rawTime.trimmed().isEmpty());
  EXPECT_TRUE(ws->testRecords[0].readTime.is("11111"));  // the empty list keeps its marker
  EXPECT_TRUE(dialogs.isOpen(DialogId::Form11));
  // Commands: the state without a data file, proCtr and Canle off.
  EXPECT_FALSE(f.isEnabled("proCtr"));
  EXPECT_FALSE(f.isEnabled("Canle"));
  EXPECT_FALSE(f.isEnabled("MenuChart"));
  EXPECT_TRUE(f.isEnabled("openFile"));
  EXPECT_TRUE(f.isEnabled("creT"));
  EXPECT_FALSE(f.isEnabled("MenuFileSave"));
  for (int b = 1; b <= 14; ++b)
    EXPECT_EQ(f.isEnabled(toolButtonName(b)), b == 1 || b == 2 || b == 6 || b == 7 || b == 14) << b;
  // Labels of the load handler and the title of the empty Q-s frame.
  EXPECT_EQ(f.labels["Label1_0"], QStringLiteral(" 试桩名称："));
  EXPECT_EQ(f.labels["Label1_2"], QStringLiteral(" 检测日期："));
  EXPECT_EQ(f.labels["Label1_3"], QStringLiteral(" 桩    径："));
  EXPECT_EQ(f.labels["Label1_4"], QStringLiteral(" 桩    长："));
  EXPECT_EQ(f.labels["Label18"], QStringLiteral("自平衡试验曲线 "));  // the empty Q-s frame names its curve
  EXPECT_EQ(f.command("MenuQScurve").caption, QStringLiteral("Q-s曲线"));
  EXPECT_EQ(f.command("MenuSLgQcurve").caption, QStringLiteral("s-lgQ曲线"));
  EXPECT_EQ(f.command("MenuSLgtcurve").caption, QStringLiteral("s-lgt曲线"));
  EXPECT_EQ(ws->pictureFlags[1], 1);
  EXPECT_EQ(ws->pictureFlags[4], 1);
  EXPECT_TRUE(ws->interruptedMark);
  EXPECT_EQ(ws->testRecords[68].hdrLongText.trimmed(), "0");
  // The layout ran: the wide class.
  EXPECT_NEAR(f.geometry["fg2"].top, 520, 0.01);
  EXPECT_EQ(f.fg2.editable(), 0);
}

TEST_F(StartUp, RunsOnlyOnce) {
  start();
  ws->standardCode = 45;
  form2::Timer3_Timer(f);
  EXPECT_EQ(ws->standardCode, 45);
}

TEST_F(StartUp, GridHeaderRowsMergedAndNumbered) {
  start();
  const Grid& g = f.fg2;
  EXPECT_EQ(g.rows(), 27);
  EXPECT_EQ(g.cols(), 10);
  EXPECT_EQ(g.fixedRows(), 2);
  EXPECT_EQ(g.text(0, 4), QStringLiteral("各表读数(mm)"));
  EXPECT_EQ(g.text(1, 9), QStringLiteral("向上"));
  EXPECT_EQ(g.text(2, 0), "1");
  EXPECT_EQ(g.text(26, 0), "25");
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(g.colWidth(c), 1150) << c;
    EXPECT_EQ(g.colAlignment(c), Grid::kAlignCenterCenter);
  }
  EXPECT_TRUE(g.autoSized(0));
  std::set<std::tuple<int, int, int, int>> spans;
  for (const auto& s : g.mergedSpans()) spans.insert({s.row, s.col, s.rowSpan, s.colSpan});
  const std::set<std::tuple<int, int, int, int>> expected = {
      {0, 4, 1, 4}, {0, 8, 1, 2}, {0, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1}, {0, 3, 2, 1}};
  EXPECT_EQ(spans, expected);
  // The current cell is the first data cell, not a header cell.
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 1);
}

TEST(GridHeader, ColumnWidthsByScreenWidth) {
  EXPECT_EQ(gridColumnWidthFor(800), 950);
  EXPECT_EQ(gridColumnWidthFor(1024), 1150);
  EXPECT_EQ(gridColumnWidthFor(1280), 1300);
  EXPECT_EQ(gridColumnWidthFor(1440), 1400);
  EXPECT_EQ(gridColumnWidthFor(1920), 1400);
  for (int px : {1152, 1366, 1439}) EXPECT_EQ(gridColumnWidthFor(px), -1) << px;
}

TEST_F(StartUp, InfoFileRepairsAndKeepsNumericTexts) {
  writeInfoFile({{47, "abc"}, {50, "1111111"}, {44, "2"}, {41, "页眉"}});
  start();
  EXPECT_EQ(ws->infoTable[47].text.trimmed(), "1");
  EXPECT_EQ(ws->infoTable[50].text.trimmed(), "1111111");
  EXPECT_EQ(ws->infoTable[44].text.trimmed(), "2");
  EXPECT_EQ(ws->printFooterValue, 2);
  EXPECT_EQ(ws->pageHeaderText.trimmed(), QStringLiteral("页眉"));
  EXPECT_EQ(ws->infoTable[47].name.trimmed(), "n47");
  EXPECT_EQ(ws->infoTable[63].name.trimmed(), "0");
}

TEST_F(StartUp, ShortInfoFileLeavesTheRestEmpty) {
  writeInfoFile({{5, "x"}}, 10);
  start();
  EXPECT_EQ(ws->infoTable[5].text.trimmed(), "x");
  EXPECT_EQ(ws->infoTable[20].name.trimmed(), "");
  EXPECT_EQ(ws->infoTable[43].text.trimmed(), "0");
}

TEST_F(StartUp, JackFileIsRead) {
  ensureSystemFolder();
  QByteArray bytes(30 * JackCalibration::kFileSize, ' ');
  JackCalibration j;
  j.jackNumber = "QJD-1";
  j.measuredValue[2] = 1500.5f;
  j.toBytes(bytes.data() + 4 * JackCalibration::kFileSize);
  QFile file(systemFile(kJackFileName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.left(5 * JackCalibration::kFileSize + 50));  // record 6 cut short
  file.close();
  start();
  EXPECT_EQ(ws->jackTable[4].jackNumber.trimmed(), "QJD-1");
  EXPECT_FLOAT_EQ(ws->jackTable[4].measuredValue[2], 1500.5f);
  EXPECT_TRUE(ws->jackTable[0].loaded);
  EXPECT_FALSE(ws->jackTable[5].loaded);
}

TEST_F(StartUp, SettingsFileIntervalsDoNotSurvive) {
  RecordState rs;
  for (int e = 0; e < kSettingsCount; ++e) rs.settings[size_t(e)] = QStringLiteral("v%1").arg(e);
  for (int e = 17; e <= 28; ++e) rs.settings[size_t(e)] = "60";
  ensureSystemFolder();
  ASSERT_TRUE(writeSettingsFile(rs, systemFile(kSettingsFileName)));
  const QByteArray before = [] {
    QFile file(systemFile(kSettingsFileName));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }();
  start();
  EXPECT_EQ(ws->settings[5], "v5");
  EXPECT_EQ(ws->settings[17], "5");
  EXPECT_EQ(ws->settings[20], "15");
  EXPECT_EQ(ws->settings[49], "30");
  QFile file(systemFile(kSettingsFileName));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);  // start-up writes no file
}

TEST_F(StartUp, LabelRefreshFromTheProjectDialog) {
  start();
  ws->testRecords[7].hdrLongText = "S1";
  form2::fg2_MouseMove(f);  // Form11 is loaded: its boxes are as start-up left them
  EXPECT_EQ(f.labels["Label1_0"], QStringLiteral("试桩名称："));
  EXPECT_EQ(f.labels["Label1_3"], QStringLiteral("桩    径："));
  f.form11.Text1[3] = "";
  f.form11.Text1[1] = "";
  form2::fg2_MouseMove(f);
  EXPECT_TRUE(f.labels["Label1_3"].isEmpty());
  EXPECT_EQ(f.labels["Label1_1"], QStringLiteral("："));
  // After the dialog is closed the labels show the header rows' items.
  dialogs.close(DialogId::Form11);
  form2::fg2_MouseMove(f);
  EXPECT_EQ(f.labels["Label1_0"], QStringLiteral("试桩名称：S1"));
}

TEST_F(StartUp, ClosingWithUnsavedDataAsksTheSaveQuestion) {
  start();
  bool ended = false;
  f.endProcess = [&] { ended = true; };
  ws->dataModified = true;
  prompter.answers.push_back(MsgAnswer::No);
  EXPECT_TRUE(form2::Form_Unload(f));
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts()[0], QStringLiteral("文件没有保存！保存否？"));
  EXPECT_TRUE(ended);
}

TEST_F(StartUp, ClosingWithoutUnsavedDataAsksNothing) {
  start();
  bool ended = false;
  f.endProcess = [&] { ended = true; };
  EXPECT_TRUE(form2::Form_Unload(f));
  EXPECT_TRUE(prompter.log.empty());
  EXPECT_TRUE(ended);
}

// A pipe in place of one of the program's own files: start-up neither blocks nor replaces
// it, says so, and goes on with the defaults. A watchdog opens the pipe's other end should
// start-up not be through after a generous while, so a blocked reader fails the test
// instead of hanging it.
TEST_F(StartUp, APipeInPlaceOfAnOwnFileIsReportedAndLeftAlone) {
  for (const QString& name : {kSettingsFileName, kInfoFileName, kJackFileName, QStringLiteral("vkt.conf")}) {
    SCOPED_TRACE(name.toStdString());
    removeFiles();
    QFile::remove(systemFile(QStringLiteral("vkt.conf")));
    ASSERT_TRUE(ensureSystemFolder());
    const QString path = systemFile(name);
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
    auto fresh = std::make_unique<Workspace>();
    ScriptedPrompter told;
    DialogHost host;
    Form2 form{*fresh, told, host};
    PipeWatchdog watchdog(path);
    startForm(form);
    EXPECT_FALSE(watchdog.through()) << "start-up waited for a writer";
    EXPECT_EQ(told.texts(), QStringList{kNotRegularFileText.arg(path)});
    EXPECT_EQ(localSetting(QStringLiteral("serial/device"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    struct stat st {};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ::unlink(native.constData());
  }
}

// Folders of the user's that only look like the program's scratch folders survive a start,
// wherever they are: the shared temporary folder, the settings folder, the scratch
// folders' own place.
TEST_F(StartUp, LeavesTheUsersFoldersThatOnlyLookLikeScratchFolders) {
  QTemporaryDir shared;
  ScopedEnv env{{"TMPDIR", shared.path()}};
  ASSERT_TRUE(ensureSystemFolder());
  ASSERT_TRUE(QDir().mkpath(scratchParent()));
  const QStringList folders = {
      shared.filePath(QStringLiteral("vkt-pictures-backup")),   shared.filePath(QStringLiteral("vkt-pictures-2024ab")),
      systemFile(QStringLiteral("vkt.conf-backup")),            systemFile(QStringLiteral("vkt.conf-2024q4")),
      scratchParent() + QStringLiteral("/vkt-pictures-backup"), scratchParent() + QStringLiteral("/vkt-settings-2024q4"),
  };
  for (const QString& folder : folders) {
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile mine(folder + QStringLiteral("/mine.jpg"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  }
  start();
  for (const QString& folder : folders) EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/mine.jpg"))) << folder.toStdString();
  for (const QString& folder : folders) QDir(folder).removeRecursively();
}

// Twenty starts while someone keeps swapping a sub-folder of a look-alike folder in the
// shared temporary folder with a link to the user's files delete nothing of the user's,
// and (run as root) nothing of the look-alike's owner either.
TEST_F(StartUp, StartsBesideASwappingLookAlikeDeleteNothing) {
  QTemporaryDir shared;
  ScopedEnv env{{"TMPDIR", shared.path()}};
  VictimFolder victim;
  const QString lookAlike = shared.filePath(QStringLiteral("vkt-pictures-RACE01"));
  ASSERT_TRUE(fillLookAlike(lookAlike, victim.path()));
  if (::geteuid() == 0) {
    // Another user's folder, as the attacker's would be.
    const uid_t other = 65534;
    for (const QString& name : {QString(), QStringLiteral("/sub"), QStringLiteral("/sub/a.txt"), QStringLiteral("/link")})
      ASSERT_EQ(::lchown(QFile::encodeName(lookAlike + name).constData(), other, other), 0);
  }
  {
    NameSwapper swapper(lookAlike, "sub", "link");
    for (int k = 0; k < 20; ++k) {
      auto fresh = std::make_unique<Workspace>();
      ScriptedPrompter told;
      DialogHost host;
      Form2 form{*fresh, told, host};
      startForm(form);
      ASSERT_TRUE(victim.intact()) << "start " << k;
    }
  }
  // The look-alike's own files are there too, under whichever name the swapping left them.
  EXPECT_TRUE(QFileInfo::exists(lookAlike + QStringLiteral("/sub/deeper/c.txt")) ||
              QFileInfo::exists(lookAlike + QStringLiteral("/link/deeper/c.txt")));
}

}  // namespace
}  // namespace vkt
