// Saving a transfer: the whole-data file, its read-back and the pile files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <vector>

#include "instrument/transfersplit.h"
#include "rawdata/filelist.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"
#include "support/formfixture.h"
#include "support/systemwords.h"

namespace vkt {
namespace {

// Describes one pile of a transfer for addPiles: its number, its row count, and the flags,
// coefficient and code copied into pileInfo for each of its rows. Bit g of flags turns header row
// 31+g on in a pile file, so 0b0101 gives rows 31 to 34 "1010", and the default 15 turns all four
// rows on.
struct Pile {
  int16_t number;
  int rows;
  int16_t flags = 15;
  float coefficient = 1;
  int16_t code = 15;
};

// A transfer in testRecords: the piles' rows one after the other, each row's load its
// row index, pileInfo filled; the main grid shows the pile numbers in column 0 (grid
// row g for row g - 1) unless a test writes other cells.
struct SplitFixture : FormFixture {
  // Rows 1 and 50 carry texts every pile file must keep. Rows 0 to 10 hold a snapshot that pile
  // files blank except row 0. Rows 21 to 28 hold values a save resets to "0".
  SplitFixture() {
    ws.testRecords[1].hdrText = QStringLiteral("试桩编号");
    ws.testRecords[50].hdrLongText = QStringLiteral("kept header");
    for (int r = 0; r <= 10; ++r) ws.testRecords[r].hdrSnapshot = QStringLiteral("snap");
    for (int r = 21; r <= 28; ++r) ws.testRecords[r].hdrValue = "1";
    ws.testRecords[31].hdrText = "3";  // above 1: the save-as keeps "1" in settings
  }

  void addPiles(const std::vector<Pile>& piles) {
    for (const Pile& p : piles) {
      for (int i = 0; i < p.rows; ++i) {
        const int row = ws.readingCount;
        // Times run from 08:00 to 08:59 and wrap with the row index; the load is the row index and
        // one gauge reads 0.5.
        addReading(QStringLiteral("08:%1").arg(row % 60, 2, 10, QLatin1Char('0')), float(row), {0.5f});
        ws.pileInfo[size_t(row)] = {p.number, p.flags, p.coefficient, p.code};
      }
    }
    std::vector<QString> cells;
    for (int r = 0; r < ws.readingCount; ++r) cells.push_back(QString::number(ws.pileInfo[size_t(r)].pileNumber));
    // The grid shows each row's pile number from pileInfo, so by default the grid and pileInfo
    // agree.
    setGrid(cells);
    // Marked modified so each test can see which saves clear the flag.
    ws.dataModified = true;
  }

  // Column 0 of the main grid from row 1 on.
  void setGrid(const std::vector<QString>& cells) {
    f.fg2.setCols(2);
    // One more row than there are cells, for the fixed header in row 0.
    f.fg2.setRows(int(cells.size()) + 1);
    f.fg2.setFixedRows(1);
    f.fg2.setText(0, 0, QStringLiteral("桩号"));
    for (size_t i = 0; i < cells.size(); ++i) f.fg2.setText(int(i) + 1, 0, cells[i]);
  }

  // Saves under `name` in the folder; `answers` answer the questions in turn.
  void save(const QString& name, std::deque<MsgAnswer> answers = {}) {
    // The save dialog returns this one path, and the questions take the queued answers in order.
    prompter.fileNames = {path(name)};
    prompter.answers = std::move(answers);
    form2::tranSave(f);
  }

  QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

  // Resets a fresh table first so that rows the file lacks keep their reset contents, then reads
  // up to kTableRows records.
  static std::unique_ptr<RecordTable<DataRecord>> readBack(const QString& p) {
    auto t = std::make_unique<RecordTable<DataRecord>>();
    resetRecordTable(*t);
    readDataRecords(*t, p, kTableRows);
    return t;
  }
  // Counts whole records in the file.
  static qint64 records(const QString& p) { return fileSize(p) / DataRecord::kFileSize; }
};

int questionsWith(const ScriptedPrompter& p, const QString& text) { return int(p.texts().count(text)); }

TEST(TransferSplit, OnePileSavesTheWholeDataAndReadsItBack) {
  SplitFixture fx;
  fx.addPiles({{7, 5, 0b0011, 2.5f, 45}});
  // orm16 is opened first so the test can see the read-back close it.
  fx.dialogs.show(DialogId::orm16, false);
  fx.save("whole.pxn");
  const QString whole = fx.path("whole.pxn");
  EXPECT_EQ(fx.filesInFolder(), QStringList{"whole.pxn"});
  EXPECT_EQ(questionsWith(fx.prompter, kSplitQuestion), 0);
  EXPECT_EQ(fx.ws.dataFilePath, whole);
  EXPECT_FALSE(fx.ws.transferSavePending);
  // The file holds at least 73 records and is then read back as the test in memory.
  EXPECT_GE(SplitFixture::records(whole), 73);
  // Read back: the readings and the first pile's header rows are the test in memory.
  EXPECT_EQ(fx.ws.readingCount, 5);
  EXPECT_EQ(fx.ws.testRecords[4].load, 4.0f);
  EXPECT_EQ(fx.ws.testRecords[7].hdrText.trimmed(), "gg");
  EXPECT_EQ(fx.ws.testRecords[8].hdrText.trimmed(), "7");
  EXPECT_EQ(fx.ws.testRecords[0].hdrValue.trimmed(), "2.5");
  EXPECT_EQ(fx.ws.settings[65], "45");
  EXPECT_EQ(fx.ws.settings[29], "1");  // row 31 of the test ("3") copied as "1"
  EXPECT_EQ(fx.ws.settings[31], "0");  // gauge 3# off in the pile's flags
  EXPECT_EQ(fx.ws.settings[33], "0");
  EXPECT_EQ(fx.ws.testRecords[1].hdrText.trimmed(), "试桩编号");
  EXPECT_FALSE(fx.ws.dataModified);
  EXPECT_FALSE(fx.ws.newTest);
  EXPECT_TRUE(fx.ws.qsCurveShown);
  EXPECT_FALSE(fx.dialogs.isOpen(DialogId::orm16));
  EXPECT_TRUE(fx.dialogs.isOpen(DialogId::Form11));
  EXPECT_FALSE(fx.dialogs.isOpen(DialogId::Form12));
}

TEST(TransferSplit, NothingSavedLeavesTheTransferInMemory) {
  enum Case { Cancelled, OverwriteDeclined, WriteFailed };
  for (Case c : {Cancelled, OverwriteDeclined, WriteFailed}) {
    SplitFixture fx;
    fx.addPiles({{1, 3}, {2, 3}});
    const QString previous = fx.path("previous.pxn");
    // Writes a previous data file of 73 * 311 bytes that no cancelled or failed save may remove.
    FormFixture::writeAll(previous, QByteArray(73 * 311, ' '));
    fx.ws.dataFilePath = previous;
    if (c == Cancelled) {
      // No file name is queued, so the save dialog gives nothing back.
      form2::tranSave(fx.f);
    } else if (c == OverwriteDeclined) {
      FormFixture::writeAll(fx.path("taken.pxn"), "old");
      // The chosen file exists and the overwrite is declined, so it keeps "old".
      fx.save("taken.pxn", {MsgAnswer::No});
      EXPECT_EQ(FormFixture::readAll(fx.path("taken.pxn")), "old");
    } else {
      // The folder does not exist, so the write fails with ENOENT, reported in the system's words.
      fx.save("no such folder/x.pxn");
      EXPECT_EQ(fx.prompter.texts().back(),
                QStringLiteral("文件保存失败！\n写文件失败 %1: %2").arg(fx.path("no such folder/x.pxn"), systemWords(ENOENT)));
    }
    // Only the failed write moves dataFilePath to the chosen name; in every case the six transfer
    // rows stay in memory and dataModified stays set.
    EXPECT_EQ(fx.ws.dataFilePath, c == WriteFailed ? fx.path("no such folder/x.pxn") : previous) << c;
    EXPECT_EQ(fx.ws.readingCount, 6) << c;  // nothing read back over the transfer
    EXPECT_TRUE(fx.ws.dataModified) << c;
    EXPECT_FALSE(fx.ws.transferSavePending) << c;
    EXPECT_EQ(questionsWith(fx.prompter, kSplitQuestion), 0) << c;
    EXPECT_EQ(fx.filesInFolder().filter(QStringLiteral("previous")).size(), 1) << c;
    // The declined case leaves taken.pxn beside the previous file.
    EXPECT_EQ(fx.filesInFolder().size(), c == OverwriteDeclined ? 2 : 1) << c;
  }
}

TEST(TransferSplit, SaveAsOfTheTransferAsksLikeTheSaveAs) {
  SplitFixture fx;
  fx.addPiles({{4, 3}});
  FormFixture::writeAll(fx.path("w.pxn"), "old");
  fx.ws.calibrationValid = true;
  fx.ws.transferSavePending = true;
  // Sets up a pending transfer save by hand: the split starts at record 1 and the buffer rows are
  // a copy of testRecords.
  fx.ws.pileSplit.startRecord = 1;
  for (int r = 0; r <= kLastRow; ++r) fx.ws.bufferRecords[r] = fx.ws.testRecords[r];
  fx.prompter.fileNames = {fx.path("w.pxn")};
  fx.prompter.answers = {MsgAnswer::Yes};
  // aSave_Click asks like the ordinary save-as, with a file dialog using filter index 2 and then
  // the overwrite warning defaulting to No.
  form2::aSave_Click(fx.f);
  ASSERT_EQ(fx.prompter.log.size(), 2u);
  EXPECT_EQ(fx.prompter.log[0].kind, PromptRecord::SaveDialog);
  EXPECT_EQ(fx.prompter.log[0].text, "当前数据保存为");
  EXPECT_EQ(fx.prompter.log[0].title, "All files(*.*)|*.*|pxn| *.pxn|*.|*.");
  EXPECT_EQ(fx.prompter.log[0].filterIndex, 2);
  EXPECT_EQ(fx.prompter.log[1].text, kOverwriteQuestion);
  EXPECT_EQ(fx.prompter.log[1].title, kTitleWarning);
  EXPECT_TRUE(fx.prompter.log[1].defaultNo);
  EXPECT_EQ(fx.ws.dataFilePath, fx.path("w.pxn"));
  EXPECT_EQ(SplitFixture::records(fx.path("w.pxn")), 74);  // rows 0 to 73
  auto file = SplitFixture::readBack(fx.path("w.pxn"));
  EXPECT_EQ((*file)[0].hdrValue.trimmed(), "1");  // the pile's coefficient
  EXPECT_EQ((*file)[7].hdrText.trimmed(), "gg");
  EXPECT_EQ(fx.ws.testRecords[70].hdrLongText.trimmed(), "1");
  for (int r = 21; r <= 28; ++r) EXPECT_EQ(fx.ws.testRecords[r].hdrValue.trimmed(), "0") << r;
  EXPECT_EQ(fx.ws.testRecords[0].hdrSnapshot.trimmed(), "1");
  EXPECT_FALSE(fx.ws.transferSavePending);
  EXPECT_FALSE(fx.ws.dataModified);
}

TEST(TransferSplit, PileFilesCarryTheirPilesRowsAndHeaderRows) {
  SplitFixture fx;
  fx.addPiles({{3, 5, 0b0101, 1.5f, 45}, {12, 80, 0b1010, 2.25f, 50}});
  // Yes to the split question gives the whole file plus one file per pile, named by the base name
  // and the pile number.
  fx.save("site.pxn", {MsgAnswer::Yes});
  const QString p3 = fx.path("site3.pxn"), p12 = fx.path("site12.pxn");
  EXPECT_EQ(fx.filesInFolder(), (QStringList{"site.pxn", "site12.pxn", "site3.pxn"}));
  // pileFiles follow pile order, not the folder's name order.
  EXPECT_EQ(fx.ws.pileSplit.pileFiles, (std::vector<QString>{p3, p12}));
  EXPECT_EQ(questionsWith(fx.prompter, kSplitQuestion), 1);
  // log[1] is the split question, after the save dialog in log[0].
  EXPECT_EQ(fx.prompter.log[1].title, kTitleInfo);
  EXPECT_EQ(fx.prompter.log[1].icon, MsgIcon::Critical);

  struct Expect {
    QString path;
    int firstRow, rows;
    const char* number;
    const char* code;
    const char* gauges;  // rows 31 to 34
    const char* coefficient;
  };
  for (const Expect& e : {Expect{p3, 0, 5, "3", "45", "1010", "1.5"}, Expect{p12, 5, 80, "12", "50", "0101", "2.25"}}) {
    SCOPED_TRACE(e.path.toStdString());
    // A pile file has at least 72 records, otherwise the pile's rows plus one end row: 5 rows give
    // 72 and 80 rows give 81.
    EXPECT_EQ(SplitFixture::records(e.path), std::max(72, e.rows + 1));
    auto t = SplitFixture::readBack(e.path);
    // Pile 12's rows start at transfer row 5, so its row j carries load 5 + j.
    for (int j = 0; j < e.rows; ++j) ASSERT_EQ((*t)[j].load, float(e.firstRow + j)) << j;
    EXPECT_TRUE((*t)[e.rows].readTime.is(kListEnd));
    EXPECT_TRUE((*t)[e.rows].rawTime.is(kListEnd));
    EXPECT_TRUE((*t)[0].lsMinutes.is(kLsListEnd));
    EXPECT_EQ((*t)[7].hdrText.trimmed(), "gg");
    EXPECT_EQ((*t)[8].hdrText.trimmed(), e.number);
    // Each pile's own number, code, gauge flags and coefficient go into rows 8, 69, 31 to 34 and
    // 0.
    EXPECT_EQ((*t)[69].hdrLongText.trimmed(), e.code);
    for (int g = 0; g < 4; ++g) EXPECT_EQ((*t)[31 + g].hdrText.trimmed(), QString(QChar(e.gauges[g]))) << g;
    for (int r = 21; r <= 28; ++r) EXPECT_EQ((*t)[r].hdrValue.trimmed(), "0") << r;
    EXPECT_EQ((*t)[0].hdrSnapshot.trimmed(), e.coefficient);
    EXPECT_EQ((*t)[0].hdrValue.trimmed(), e.coefficient);
    // Snapshot rows 1 to 10 are blanked, and row 0 holds the coefficient.
    for (int r = 1; r <= 10; ++r) EXPECT_EQ((*t)[r].hdrSnapshot.trimmed(), "") << r;
    // The test's other header texts stay on every pile file.
    EXPECT_EQ((*t)[1].hdrText.trimmed(), "试桩编号");
    EXPECT_EQ((*t)[50].hdrLongText.trimmed(), "kept header");
  }
  // After the split the whole-data file is current, the data modified, the list shown.
  EXPECT_EQ(fx.ws.dataFilePath, fx.path("site.pxn"));
  // Unlike the single-pile save, the split leaves the whole file current but still marked
  // modified.
  EXPECT_TRUE(fx.ws.dataModified);
  EXPECT_EQ(fx.f.caption, "VKT vadedizerir 1.2.8    " + fx.path("site.pxn"));
  EXPECT_TRUE(fx.dialogs.isOpen(DialogId::Form12));
  Grid list;
  form12DesignGrid(list);
  // The file list built from the workspace names the pile files in pileFiles order.
  form12Load(fx.ws, list);
  EXPECT_EQ(list.text(0, 0), p3);
  EXPECT_EQ(list.text(1, 0), p12);
  EXPECT_EQ(fx.ws.settings[29], "0");  // the last pile's switches
  // Settings 29 and 30 come from the last pile's flags 0b1010: gauge 1 off and gauge 2 on.
  EXPECT_EQ(fx.ws.settings[30], "1");
}

TEST(TransferSplit, ShortPilesGetAtLeast72Records) {
  for (int rows : {1, 71, 72, 73, 200}) {
    SplitFixture fx;
    fx.addPiles({{1, rows}, {2, 3}});
    fx.save("short.pxn", {MsgAnswer::Yes});
    // rows + 1 records but never fewer than 72: 1 and 71 rows give 72, 72 give 73, 73 give 74 and
    // 200 give 201; the second pile's 3 rows give 72.
    EXPECT_EQ(SplitFixture::records(fx.path("short1.pxn")), std::max(72, rows + 1)) << rows;
    EXPECT_EQ(SplitFixture::records(fx.path("short2.pxn")), 72) << rows;
  }
}

TEST(TransferSplit, ALongLastPileKeepsEveryRow) {
  SplitFixture fx;
  fx.addPiles({{1, 2}, {2, 3}, {3, 1500}});
  fx.save("long.pxn", {MsgAnswer::Yes});
  auto t = SplitFixture::readBack(fx.path("long3.pxn"));
  // The first two piles take rows 0 to 4, so row j of the third file carries load 5 + j for all
  // 1500 rows.
  for (int j = 0; j < 1500; ++j) ASSERT_EQ((*t)[j].load, float(5 + j)) << j;
  EXPECT_TRUE((*t)[1500].readTime.is(kListEnd));
  auto t2 = SplitFixture::readBack(fx.path("long2.pxn"));
  for (int j = 0; j < 3; ++j) EXPECT_EQ((*t2)[j].load, float(2 + j)) << j;
}

TEST(TransferSplit, GridNamesTheFilesWhilePileInfoDecidesTheQuestion) {
  {
    // pileInfo knows two piles, the grid other numbers: the names follow the grid, the
    // header rows the pile's pileInfo entry.
    SplitFixture fx;
    fx.addPiles({{1, 3}, {2, 4}});
    // Grid cells 5 and 6 replace the pile numbers 1 and 2 over the same row boundaries.
    fx.setGrid({"5", "5", "5", "6", "6", "6", "6"});
    fx.save("grid.pxn", {MsgAnswer::Yes});
    EXPECT_EQ(fx.filesInFolder(), (QStringList{"grid.pxn", "grid5.pxn", "grid6.pxn"}));
    // grid6.pxn takes its name from the grid but its header row 8, "2", from pileInfo.
    EXPECT_EQ((*SplitFixture::readBack(fx.path("grid6.pxn")))[8].hdrText.trimmed(), "2");
  }
  {
    // One pile in pileInfo: no question and no pile file, whatever the grid shows.
    SplitFixture fx;
    fx.addPiles({{1, 4}});
    fx.setGrid({"1", "1", "2", "2"});
    fx.save("one.pxn");
    EXPECT_EQ(questionsWith(fx.prompter, kSplitQuestion), 0);
    EXPECT_EQ(fx.filesInFolder(), QStringList{"one.pxn"});
  }
  {
    // Two piles in pileInfo, one number in the grid: asked, nothing split.
    SplitFixture fx;
    fx.addPiles({{1, 2}, {2, 2}});
    // Every grid cell is 9, so there is a single group: the question comes, yet no pile file and
    // no file list follow.
    fx.setGrid({"9", "9", "9", "9"});
    fx.save("same.pxn", {MsgAnswer::Yes});
    EXPECT_EQ(questionsWith(fx.prompter, kSplitQuestion), 1);
    EXPECT_EQ(fx.filesInFolder(), QStringList{"same.pxn"});
    EXPECT_FALSE(fx.dialogs.isOpen(DialogId::Form12));
  }
  {
    // The split declined: the whole-data file is read back.
    SplitFixture fx;
    fx.addPiles({{1, 2}, {2, 2}});
    // Declining the split reads the whole file back, which clears dataModified and shows Form11.
    fx.save("no.pxn", {MsgAnswer::No});
    EXPECT_EQ(fx.filesInFolder(), QStringList{"no.pxn"});
    EXPECT_FALSE(fx.ws.dataModified);
    EXPECT_TRUE(fx.dialogs.isOpen(DialogId::Form11));
  }
}

TEST(TransferSplit, BaseNameOfShortAndLongWholeDataNames) {
  const struct {
    const char* whole;
    QStringList files;
  } cases[] = {
      {"a.pxn", {"77.pxn", "78.pxn", "a.pxn"}},        // 5 characters: the first pile's number
      {"ab.pxn", {"ab.pxn", "ab7.pxn", "ab8.pxn"}},     // the extension dropped
      {"abcdef", {"ab7.pxn", "ab8.pxn", "abcdef"}},     // the last 4 characters, whatever they are
  };
  for (const auto& c : cases) {
    SplitFixture fx;
    fx.addPiles({{7, 2}, {8, 2}});
    fx.save(c.whole, {MsgAnswer::Yes});
    EXPECT_EQ(fx.filesInFolder(), c.files) << c.whole;
    // Each pile file lands in the whole file's folder.
    for (const QString& p : fx.ws.pileSplit.pileFiles)
      EXPECT_EQ(QFileInfo(p).absolutePath(), QFileInfo(fx.dir.path()).absoluteFilePath()) << c.whole;
  }
  // pileBaseName keeps the folder: x.pxn, five characters, gives way to the number 3, while
  // long.pxn only loses its last four characters.
  EXPECT_EQ(pileBaseName(QStringLiteral("/d/e/x.pxn"), 3), "/d/e/3");
  EXPECT_EQ(pileBaseName(QStringLiteral("/d/e/long.pxn"), 3), "/d/e/long");
}

TEST(TransferSplit, HostileGridCellsStayInTheFolderAsDecimalNumbers) {
  SplitFixture fx;
  fx.addPiles({{1, 8}});
  fx.ws.pileInfo[5].pileNumber = 2;  // more than one pile: the split is asked
  ASSERT_TRUE(QDir(fx.dir.path()).mkdir(QStringLiteral("sub")));
  const QDir sub(fx.path(QStringLiteral("sub")));
  // The cells hold paths, separators, spaces, a sign and an exponent, and only a cell that reads
  // as a number starts a new pile.
  fx.setGrid({"1", "../x", "1/2", "/tmp/evil", " 2.5 ", "-3", "..\\y", "4e0"});
  fx.save("sub/hh.pxn", {MsgAnswer::Yes});
  // Cells that are no number stay with the pile before; numbers are whole decimals.
  EXPECT_EQ(sub.entryList(QDir::Files, QDir::Name), (QStringList{"hh-3.pxn", "hh.pxn", "hh1.pxn", "hh2.pxn", "hh4.pxn"}));
  // The outer folder stays empty, and no file appears at the absolute path written in the grid.
  EXPECT_EQ(fx.filesInFolder(), QStringList{});
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/evil.pxn")));
  const QRegularExpression name(QStringLiteral("^hh-?[0-9]+\\.pxn$"));
  for (const QString& p : fx.ws.pileSplit.pileFiles) {
    EXPECT_TRUE(name.match(QFileInfo(p).fileName()).hasMatch()) << p;
    EXPECT_EQ(QFileInfo(p).absolutePath(), sub.absolutePath()) << p;
  }
  // "1" to "/tmp/evil" are one pile (rows 0 to 3), " 2.5 " (2) one row.
  auto t = SplitFixture::readBack(sub.filePath(QStringLiteral("hh1.pxn")));
  // hh1.pxn holds rows 0 to 3, so its end marker sits in row 4.
  EXPECT_TRUE((*t)[4].readTime.is(kListEnd));
  // hh2.pxn starts with transfer row 4, whose load is 4.
  EXPECT_EQ((*SplitFixture::readBack(sub.filePath(QStringLiteral("hh2.pxn"))))[0].load, 4.0f);
}

TEST(TransferSplit, AnExistingPileFileIsOverwrittenOnlyOnYes) {
  for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    SplitFixture fx;
    fx.addPiles({{3, 2}, {4, 2}});
    const QString p3 = fx.path("oo3.pxn"), p4 = fx.path("oo4.pxn");
    FormFixture::writeAll(p3, "old");
    // Yes to the split, then the scripted answer to overwriting oo3.pxn.
    fx.save("oo.pxn", {MsgAnswer::Yes, answer});
    // Three prompts: the save dialog, the split question and the overwrite warning.
    ASSERT_EQ(fx.prompter.log.size(), 3u);
    const PromptRecord& q = fx.prompter.log[2];
    EXPECT_EQ(q.text, "该文件已经存在！覆盖它？");
    EXPECT_EQ(q.title, "系统警告！");
    EXPECT_TRUE(q.defaultNo);
    if (answer == MsgAnswer::No) {
      EXPECT_EQ(FormFixture::readAll(p3), "old");
      // When the overwrite is declined, oo3.pxn keeps "old" and is left out of pileFiles.
      EXPECT_EQ(fx.ws.pileSplit.pileFiles, std::vector<QString>{p4});
    } else {
      EXPECT_EQ(SplitFixture::records(p3), 72);
      EXPECT_EQ(fx.ws.pileSplit.pileFiles, (std::vector<QString>{p3, p4}));
    }
  }
  // Two piles of one number: the second asks before it replaces the first's file.
  SplitFixture fx;
  fx.addPiles({{5, 2}, {6, 2}, {5, 3}});
  // Pile 5's second group of 3 rows would replace dd5.pxn; refused, the file keeps the first
  // group's 2 rows and has its end marker in row 2.
  fx.save("dd.pxn", {MsgAnswer::Yes, MsgAnswer::No});
  EXPECT_EQ(questionsWith(fx.prompter, kOverwriteQuestion), 1);
  EXPECT_EQ(fx.ws.pileSplit.pileFiles.size(), 2u);
  EXPECT_EQ((*SplitFixture::readBack(fx.path("dd5.pxn")))[2].readTime.str(), "11111");
}

TEST(TransferSplit, AFailedPileFileIsReportedAndNotListed) {
  SplitFixture fx;
  fx.addPiles({{1, 2}, {2, 2}});
  ASSERT_TRUE(QDir(fx.dir.path()).mkdir(QStringLiteral("ff1.pxn")));  // a folder where the file would go
  fx.save("ff.pxn", {MsgAnswer::Yes, MsgAnswer::Yes});
  // Only the pile file that was written is listed.
  EXPECT_EQ(fx.ws.pileSplit.pileFiles, std::vector<QString>{fx.path("ff2.pxn")});
  // The message names the file that failed and why, under the save's own words.
  const QString text = fx.prompter.texts().back();
  EXPECT_TRUE(text.startsWith(kSaveFailedText + QStringLiteral("\n写文件失败 ") + fx.path("ff1.pxn") + QStringLiteral(": ")))
      << text.toStdString();
  EXPECT_TRUE(QFileInfo(fx.path("ff1.pxn")).isDir());
}

TEST(TransferSplit, SplitKeepsThePictureNamesOfTheFileList) {
  SplitFixture fx;
  fx.ws.fileList[1] = QStringLiteral("Qs.emf");
  fx.ws.fileList[2] = QStringLiteral("slgQ.emf");
  fx.addPiles({{1, 2}, {2, 2}, {3, 2}});
  fx.save("p.pxn", {MsgAnswer::Yes});
  // Splitting three piles leaves the picture names in fileList entries 1 and 2, and entry 3 empty.
  EXPECT_EQ(fx.ws.pileSplit.pileFiles.size(), 3u);
  EXPECT_EQ(fx.ws.fileList[1], "Qs.emf");
  EXPECT_EQ(fx.ws.fileList[2], "slgQ.emf");
  EXPECT_TRUE(fx.ws.fileList[3].isEmpty());
  // form12Confirm empties pileFiles but keeps the picture names.
  form12Confirm(fx.ws);
  EXPECT_TRUE(fx.ws.pileSplit.pileFiles.empty());
  EXPECT_EQ(fx.ws.fileList[1], "Qs.emf");
}

TEST(TransferSplit, ReadBackRepairsTheHeaderAndKeepsTheStandardInMemory) {
  SplitFixture fx;
  RecordTable<DataRecord>& t = fx.ws.bufferRecords;
  resetRecordTable(t);
  // Builds a four-reading file with a damaged header: a non-numeric code in row 69, an empty
  // coefficient in row 0 and an empty row 31.
  for (int i = 0; i < 4; ++i) t[i].readTime = "08:00";
  t[69].hdrLongText = "x";
  t[36].hdrText = "2";
  t[3].hdrValue = "abc";
  t[0].hdrValue = "";
  t[31].hdrText = "";
  const QString p = fx.path("r.pxn");
  ASSERT_TRUE(writeDataRecords(t, p, 0, 80));
  fx.ws.standardCode = 45;
  fx.ws.dataFilePath = p;
  // opys reads the file back: code "x" becomes settings[65] "0" while ws.standardCode keeps 45,
  // the empty coefficient becomes "1", and the empty row 31 gives settings[29] "1".
  form2::opys(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 4);
  EXPECT_EQ(fx.ws.settings[65], "0");
  EXPECT_EQ(fx.ws.standardCode, 45);
  EXPECT_FALSE(fx.ws.pileTest);
  EXPECT_FALSE(fx.ws.shownPileTest);
  EXPECT_EQ(fx.ws.plateArea, 1.0f);
  EXPECT_EQ(fx.ws.testRecords[0].hdrValue.trimmed(), "1");
  EXPECT_EQ(fx.ws.settings[29], "1");

  // A file that cannot be read leaves the test in memory.
  fx.ws.dataFilePath = fx.path("missing.pxn");
  fx.ws.testRecords[2].readTime = "09:09";
  // A missing file changes nothing, not even the edited row 2.
  form2::opys(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 4);
  EXPECT_EQ(fx.ws.testRecords[2].readTime.str(), "09:09");
}

}  // namespace
}  // namespace vkt
