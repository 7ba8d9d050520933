#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include "editing/celleditor.h"
#include "editing/editfixture.h"
#include "editing/gaugeswap.h"
#include "editing/ui/form8dialog.h"
#include "loadsteps/testbuilder.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/ui/qtdialoghost.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

struct Swap {
  FormFixture x;
  Swap() {
    TestBuilder(x.ws)
        .step(100)
        .reading("08:00", {1, 2, 3, 4, 5, 6, 7, 8}, 100)
        .reading("08:05", {11, 12, 13, 14, 15, 16, 17, 18}, 100)
        .finish();
    for (int k = 0; k < 3; ++k) {
      DataRecord& r = x.ws.testRecords[k];
      r.downDisp = 90.0f + float(k);
      r.upDisp = 100.0f + float(k);
      r.topDisp = 110.0f + float(k);
      r.gauge12 = 120.0f + float(k);
      r.rawGauge[0] = 1000.0f + float(k);
    }
    x.ws.testRecords[0].gauge = {-1, -2, -3, -4, -5, -6, -7, -8};  // the header row's fields
  }
  bool swap(int source, int target) {
    Form8 d;
    d.Form_Load(x.ws);
    if (source > 0) d.Option1[size_t(source - 1)] = true;
    if (target > 0) d.Option2[size_t(target - 1)] = true;
    return d.Command1_Click(x.f);
  }
};

TEST(GaugeSwap, PairsExchangeInEveryRowHeaderRowsIncluded) {
  const struct {
    int source, target;
  } cases[] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {2, 12}, {1, 8}};
  for (const auto& c : cases) {
    Swap s;
    std::vector<float> a, b;
    for (int k = 0; k < 3; ++k) {
      a.push_back(*gaugeField(s.x.ws.testRecords[k], c.source));
      b.push_back(*gaugeField(s.x.ws.testRecords[k], c.target));
    }
    const float beyond = *gaugeField(s.x.ws.testRecords[3], c.source);
    ASSERT_TRUE(s.swap(c.source, c.target));
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(*gaugeField(s.x.ws.testRecords[k], c.source), b[size_t(k)]) << c.source << "/" << c.target;
      EXPECT_EQ(*gaugeField(s.x.ws.testRecords[k], c.target), a[size_t(k)]) << c.source << "/" << c.target;
    }
    EXPECT_EQ(*gaugeField(s.x.ws.testRecords[3], c.source), beyond);  // the end marker row
    EXPECT_EQ(s.x.ws.testRecords[1].rawGauge[0], 1001.0f);             // raw list untouched
    EXPECT_NE(s.x.ws.gaugesSwapped, 0);
    EXPECT_TRUE(s.x.ws.dataModified);
    // Swapping the same pair again restores the readings.
    ASSERT_TRUE(s.swap(c.source, c.target));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(*gaugeField(s.x.ws.testRecords[k], c.source), a[size_t(k)]);
  }
}

// With the data record table shown, a swap shows the swapped readings at once, and a
// reading typed afterwards into another row neither undoes nor repeats the swap: with a
// target the table shows, with gauge 12# (never shown) and with a target not in use
// ("--").
TEST(GaugeSwap, ShownTableFollowsAndALaterEditKeepsTheSwap) {
  const struct {
    int source, target;
  } cases[] = {{1, 5}, {2, 12}, {3, 6}};
  for (const auto& c : cases) {
    testing::EditFixture x(testing::rowsOf({"h100", "08:00", "08:05", "h200", "09:00", "09:05"}));
    x.ws.settings[29 + 5] = QStringLiteral("0");  // gauge 6# not in use
    for (int k = 0; k < x.ws.readingCount; ++k) x.ws.testRecords[k].gauge12 = 120.0f + float(k);
    form2::souDat_Click(x.f, 1024);
    form2::connectGridEvents(x.f);
    std::vector<DataRecord> before(x.ws.testRecords.data(), x.ws.testRecords.data() + x.ws.readingCount);
    const RecordTableColumns cols = recordTableColumns(editLayout(x.f));
    x.g().setCurrentCell(7, 1);

    Form8 d;
    d.Form_Load(x.ws);
    d.Option1[size_t(c.source - 1)] = true;
    d.Option2[size_t(c.target - 1)] = true;
    ASSERT_TRUE(d.Command1_Click(x.f));
    const int sourceCol = cols.gaugeCol[size_t(c.source - 1)];
    EXPECT_EQ(x.g().text(4, sourceCol), recordTableGaugeText(*gaugeField(before[2], c.target), x.ws.standardCode, true))
        << c.source << "/" << c.target;
    EXPECT_EQ(x.g().row(), 7);  // the cursor stays

    // 7.5 typed into gauge 4# of another row.
    ASSERT_TRUE(x.g().beginEdit(6, cols.gaugeCol[3]));
    x.g().setEditText(QStringLiteral("7.5"));
    ASSERT_TRUE(x.g().commitEdit());
    for (int k = 0; k < x.ws.readingCount; ++k) {
      DataRecord& r = x.ws.testRecords[k];
      EXPECT_EQ(*gaugeField(r, c.source), *gaugeField(before[size_t(k)], c.target))
          << c.source << "/" << c.target << " record " << k;
      EXPECT_EQ(*gaugeField(r, c.target), *gaugeField(before[size_t(k)], c.source))
          << c.source << "/" << c.target << " record " << k;
    }
    EXPECT_EQ(x.ws.testRecords[4].gauge[3], 7.5f);
    EXPECT_NE(x.ws.gaugesSwapped, 0);
  }
}

TEST(GaugeSwap, TargetsNineToElevenAreRefused) {
  for (int target : {9, 10, 11}) {
    Swap s;
    EXPECT_FALSE(Form8::targetAllowed(target - 1));
    EXPECT_FALSE(s.swap(3, target)) << target;
    EXPECT_EQ(s.x.ws.testRecords[1].gauge[2], 3);
    EXPECT_EQ(s.x.ws.gaugesSwapped, 0);
    EXPECT_FALSE(s.x.ws.dataModified);
  }
}

TEST(GaugeSwap, WithoutSourceOrTargetNothingHappens) {
  for (auto [source, target] : {std::pair{0, 5}, std::pair{1, 0}, std::pair{0, 0}}) {
    Swap s;
    EXPECT_FALSE(s.swap(source, target));
    EXPECT_EQ(s.x.ws.gaugesSwapped, 0);
    EXPECT_TRUE(s.x.prompter.log.empty());
  }
}

TEST(GaugeSwap, EmptyListStillMarksTheSwap) {
  FormFixture x;
  TestBuilder(x.ws).finish();
  Form8 d;
  d.Form_Load(x.ws);
  d.Option1[0] = true;
  d.Option2[4] = true;
  EXPECT_TRUE(d.Command1_Click(x.f));
  EXPECT_NE(x.ws.gaugesSwapped, 0);
}

TEST(GaugeSwap, OkDisabledWhileATestRuns) {
  Swap s;
  s.x.ws.controlState = 2;
  Form8 d;
  d.Form_Load(s.x.ws);
  EXPECT_FALSE(d.command1Enabled);
  d.Option1[0] = true;
  d.Option2[4] = true;
  EXPECT_FALSE(d.Command1_Click(s.x.f));
  EXPECT_EQ(s.x.ws.testRecords[1].gauge[0], 1);
}

TEST(GaugeSwap, PlainSaveRefusesAfterASwap) {
  Swap s;
  s.x.ws.dataFilePath = s.x.path(QStringLiteral("t.zph"));
  s.x.ws.currentFormat = 1;
  ASSERT_TRUE(s.swap(1, 5));
  form2::MenuFileSave_Click(s.x.f);
  EXPECT_TRUE(s.x.prompter.texts().contains(QStringLiteral("位移数据已交换！请选择另存")));
  EXPECT_TRUE(s.x.ws.dataModified);  // the swap still counts as unsaved
}

// The program as the user drives it (the command dispatch and the real dialogs) over a
// test opened from its file, "SZ1.zph"; another test lies in "other.zph". The dialogs are
// the window's, as in the program: they go with the fixture, none is left for a later test.
struct SwapOverAFile : FormOnHeapWith<QtDialogHost> {
  QWidget window;
  QTemporaryDir dir;
  const QString original = dir.filePath(QStringLiteral("SZ1.zph"));
  const QString other = dir.filePath(QStringLiteral("other.zph"));
  QByteArray originalBytes;

  SwapOverAFile() {
    dialogs.setForm(f);
    registerDialogs(dialogs);
    dialogs.setParent(&window);
    writeTest(original, 1);
    writeTest(other, 50);
    originalBytes = FormFixture::readAll(original);
    prompter.fileNames = {original};
    form2::runCommand(f, QStringLiteral("openFile"));
  }
  // A file of two readings with gauges 1# to 8# from `first` on.
  static void writeTest(const QString& path, float first) {
    auto ws = std::make_unique<Workspace>();
    resetRecordTable(ws->testRecords);
    TestBuilder(*ws)
        .step(100)
        .reading("08:00", {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7}, 100)
        .reading("08:05", {first + 10, first + 11, first + 12, first + 13, first + 14, first + 15, first + 16, first + 17},
                 100)
        .finish();
    stampSaveHeaderRows(*ws);
    writeRecords(*ws, path, DataRecord::kFileSize, recordCountToWrite(*ws));
  }
  // 位移交换 in its dialog: gauge 1# with 5#.
  void swap() {
    ASSERT_TRUE(form2::runCommand(f, QStringLiteral("wyexch")));
    auto* d = dynamic_cast<Form8Dialog*>(dialogs.widget(DialogId::Form8));
    ASSERT_TRUE(d && d->isVisible());
    d->option1(0)->click();
    d->option2(4)->click();
    d->command1()->click();
    ASSERT_EQ(ws.testRecords[1].gauge[0], 5.0f);  // swapped
  }
  // Gauge 1# of the first reading in a file.
  static float firstGauge(const QString& path) {
    auto back = std::make_unique<Workspace>();
    return readCurrentFormatFile(*back, path, true) > 0 ? back->testRecords[1].gauge[0] : -1.0f;
  }
};

// After a swap the plain save never writes the swapped readings over their file, also not
// as the save of 打开's question, after a cancelled 另存为 or one whose overwrite question
// was answered No, or after a 新建空表 whose file was not chosen: only a 另存为 that wrote
// them lifts the guard.
TEST(GaugeSwap, GuardHoldsUntilASaveAsWroteTheSwappedReadings) {
  const QString kSwapped = QStringLiteral("位移数据已交换！请选择另存");
  const struct {
    const char* what;
    std::function<void(SwapOverAFile&)> run;
  } cases[] = {
      {"打开, 是 at the save question",
       [](SwapOverAFile& x) {
         x.prompter.answers = {MsgAnswer::Yes};
         x.prompter.fileNames = {x.other};
         form2::runCommand(x.f, QStringLiteral("openFile"));
         EXPECT_EQ(x.ws.dataFilePath, x.original);  // the open stopped
         EXPECT_EQ(x.prompter.fileNames.size(), 1u);  // before its dialog
       }},
      {"另存为 cancelled", [](SwapOverAFile& x) { form2::runCommand(x.f, QStringLiteral("aSave")); }},
      {"另存为, 否 at the overwrite question",
       [](SwapOverAFile& x) {
         x.prompter.fileNames = {x.other};
         x.prompter.answers = {MsgAnswer::No};
         form2::runCommand(x.f, QStringLiteral("aSave"));
       }},
      {"新建空表 without a file", [](SwapOverAFile& x) { form2::runCommand(x.f, QStringLiteral("creT")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SwapOverAFile x;
    ASSERT_EQ(x.ws.dataFilePath, x.original);
    x.swap();
    c.run(x);
    x.prompter.log.clear();
    x.prompter.answers.clear();
    x.prompter.fileNames.clear();
    EXPECT_FALSE(form2::MenuFileSave_Click(x.f));
    EXPECT_EQ(x.prompter.texts(), QStringList{kSwapped});
    EXPECT_EQ(FormFixture::readAll(x.original), x.originalBytes);
    EXPECT_TRUE(x.ws.dataModified);

    // 另存为 under a new name stores the swapped readings; then 保存 writes again.
    const QString copy = x.dir.filePath(QStringLiteral("SZ1-swapped.pxn"));
    x.prompter.fileNames = {copy};
    form2::runCommand(x.f, QStringLiteral("aSave"));
    EXPECT_EQ(SwapOverAFile::firstGauge(copy), 5.0f);
    EXPECT_EQ(x.ws.gaugesSwapped, 0);
    x.ws.dataModified = true;
    EXPECT_TRUE(form2::MenuFileSave_Click(x.f));
    EXPECT_EQ(SwapOverAFile::firstGauge(x.original), 5.0f);
  }
}

// 打开 answered 否 replaces the swapped test with the file opened: nothing is guarded.
TEST(GaugeSwap, OpeningOtherDataLiftsTheGuard) {
  SwapOverAFile x;
  x.swap();
  x.prompter.answers = {MsgAnswer::No};
  x.prompter.fileNames = {x.other};
  form2::runCommand(x.f, QStringLiteral("openFile"));
  ASSERT_EQ(x.ws.dataFilePath, x.other);
  EXPECT_EQ(x.ws.gaugesSwapped, 0);
  EXPECT_EQ(FormFixture::readAll(x.original), x.originalBytes);
  x.ws.dataModified = true;
  EXPECT_TRUE(form2::MenuFileSave_Click(x.f));
  EXPECT_EQ(SwapOverAFile::firstGauge(x.other), 50.0f);
}

}  // namespace
}  // namespace vkt
