/*
 * Checks the commands that plan an empty table, start a new test, append another data file, save a
 * record range and quit, and the settings file with the run state kept in it. Each test builds a
 * FormFixture whose scripted prompter supplies file names, answers and chosen filters and logs
 * every message. Outcomes are read from the workspace, the files written and that log. The
 * fixture's clock and random sources are replaced, so planned times are fixed.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "commands/filecommands.h"
#include "records/appendfile.h"
#include "records/newtest.h"
#include "records/quit.h"
#include "records/runstate.h"
#include "records/savedatafile.h"
#include "records/settingsfile.h"
#include "support/formfixture.h"

using namespace vkt;

// Rows 0 to 23 are three loading steps of eight rows each; 24 to 28 are the unloading step and 29
// to 34 the final step. That makes 35 readings, with the marker row at index 35.
TEST(PlannedTable, PileTestCode0WorkedExample) {
  FormFixture fx;
  fx.ws.standardCode = 0;
  fx.ws.stepLoad = 100;
  fx.ws.emptyTableStepCount = 4;
  fx.ws.emptyTableMode = true;
  fx.f.secondsSinceMidnight = [] { return 9 * 3600.0; };
  fx.f.uniformRandom = [] { return 0.0; };  // the shortest gap, 30 s
  form2::Newfilectr(fx.f);
  const auto& t = fx.ws.testRecords;
  EXPECT_EQ(fx.ws.readingCount, 35);
  // The gaps after 09:00 run 5, 5, 5, 15, 15 and 15 minutes.
  const char* firstStep[] = {"--:--", "09:00", "09:05", "09:10", "09:15", "09:30", "09:45", "10:00"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t[i].readTime.trimmed(), firstStep[i]) << i;
  EXPECT_EQ(t[0].load, 200.f);
  EXPECT_EQ(t[8].load, 300.f);
  EXPECT_EQ(t[9].readTime.trimmed(), "10:00");  // 30 s after 10:00
  EXPECT_EQ(t[24].load, 200.f);                  // the unloading step
  EXPECT_TRUE(t[24].readTime.is("--:--"));
  EXPECT_EQ(t[29].load, 0.f);                    // the final step
  EXPECT_TRUE(t[35].readTime.is("11111"));
  EXPECT_FALSE(fx.ws.emptyTableMode);
  EXPECT_EQ(fx.ws.gridView, 3);
}

TEST(PlannedTable, StepCountsByCodeAndTestKind) {
  FormFixture fx;
  fx.ws.pileTest = false;
  fx.ws.standardCode = 0;
  fx.ws.emptyTableStepCount = 9;  // loading 1..9, unloading 7, 5, 3, final
  // 72 + 15 + 6 = 93 rows.
  EXPECT_EQ(plannedRowCount(fx.ws), 9 * 8 + 3 * 5 + 6);
  fx.ws.standardCode = 61;  // a standard of the parameter dialog: header and one reading per step
  // Nine loading, three unloading and one final step are 13 steps; two rows each gives 26.
  EXPECT_EQ(plannedRowCount(fx.ws), 13 * 2);
  fx.ws.pileTest = true;
  fx.ws.emptyTableStepCount = 1;  // below the first step: only the final step
  EXPECT_EQ(plannedRowCount(fx.ws), 2);
  fx.ws.standardCode = 2;
  fx.ws.emptyTableStepCount = 500;  // does not fit the table: refused, nothing changed
  fx.addReading("08:00", 1, {});
  fx.ws.emptyTableMode = true;
  // The plan is refused before anything is cleared: the one reading stays, the mode is reset and
  // "文件超长！" is shown.
  form2::Newfilectr(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 1);
  EXPECT_FALSE(fx.ws.emptyTableMode);
  EXPECT_EQ(fx.prompter.texts().back(), "文件超长！");
}

TEST(PlannedTable, ReadingsPassMidnight) {
  FormFixture fx;
  fx.ws.stepLoad = 100;
  fx.ws.emptyTableStepCount = 2;
  fx.f.secondsSinceMidnight = [] { return 23 * 3600.0 + 50 * 60; };
  fx.f.uniformRandom = [] { return 0.5; };
  form2::Newfilectr(fx.f);
  // Row 4 lies 15 minutes after row 1 here, so the time wraps from 23:50 to 00:05 rather than
  // reaching 24:05.
  EXPECT_EQ(fx.ws.testRecords[1].readTime.trimmed(), "23:50");
  EXPECT_EQ(fx.ws.testRecords[4].readTime.trimmed(), "00:05");
}

TEST(PlannedTable, SchedulesLongerThanADayKeepClockTimes) {
  FormFixture fx;
  fx.ws.standardCode = 0;
  fx.ws.stepLoad = 100;
  fx.ws.emptyTableStepCount = 12;
  for (auto& m : fx.ws.loadIntervals) m = 5000;  // 83 hours between readings
  for (auto& m : fx.ws.unloadIntervals) m = 3000;
  fx.ws.emptyTableMode = true;
  fx.f.secondsSinceMidnight = [] { return 23 * 3600.0 + 50 * 60; };
  fx.f.uniformRandom = [] { return 0.5; };
  form2::Newfilectr(fx.f);
  ASSERT_GT(fx.ws.readingCount, 100);
  // Only hours 00 to 23 and minutes 00 to 59 match, so a time that kept counting past 24 hours
  // fails.
  const QRegularExpression clock(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
  for (int i = 0; i < fx.ws.readingCount; ++i) {
    const QString t = fx.ws.testRecords[i].readTime.trimmed();
    // Step header rows hold "--:--" rather than a clock time and are skipped.
    if (t != "--:--") {
      EXPECT_TRUE(clock.match(t).hasMatch()) << i << " " << t.toStdString();
    }
  }
  // 23:50 plus 5000 minutes is 11:10 three days later.
  EXPECT_EQ(fx.ws.testRecords[2].readTime.trimmed(), "11:10");
}

// No file name is scripted, so the save dialog is cancelled. The test is still reset: no path, no
// readings, channel signs back to 1 and header row 62 set to "1". The file-info dialog is not
// opened.
TEST(NewTest, CancelledDialogLeavesEmptyTestWithoutFile) {
  FormFixture fx;
  fx.addReading("08:30", 5, {});
  fx.ws.dataFilePath = "old";
  fx.ws.channelSign[3] = -1;
  form2::MenuNewproject_Click(fx.f);
  EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
  EXPECT_EQ(fx.ws.readingCount, 0);
  EXPECT_TRUE(fx.ws.newTest);
  EXPECT_EQ(fx.ws.channelSign[3], 1);
  EXPECT_EQ(fx.ws.testRecords[62].hdrValue.trimmed(), "1");
  EXPECT_TRUE(fx.f.isEnabled("proCtr"));
  EXPECT_FALSE(fx.dialogs.isOpen(DialogId::Form11));
}

TEST(NewTest, NewNameCreatesEmptyFileExistingAsksOverwrite) {
  FormFixture fx;
  const QString fresh = fx.path("fresh.pxn");
  fx.prompter.fileNames = {fresh};
  form2::MenuNewproject_Click(fx.f);
  EXPECT_TRUE(QFile::exists(fresh));
  EXPECT_EQ(FormFixture::fileSize(fresh), 0);
  EXPECT_EQ(fx.ws.dataFilePath, fresh);
  EXPECT_TRUE(fx.dialogs.isOpen(DialogId::Form11));
  // The first prompt logged is the file dialog's own title.
  EXPECT_EQ(fx.prompter.log.front().text, "新文件保存为");

  FormFixture fy;
  const QString old = fy.path("old.pxn");
  FormFixture::writeAll(old, "data");
  fy.prompter.fileNames = {old};
  // The overwrite question, asked with No as its default, is answered No. The old file keeps its
  // bytes and no file becomes current.
  fy.prompter.answers = {MsgAnswer::No};
  form2::MenuNewproject_Click(fy.f);
  EXPECT_TRUE(fy.ws.dataFilePath.isEmpty());
  EXPECT_EQ(FormFixture::readAll(old), "data");
  EXPECT_TRUE(fy.prompter.log.back().defaultNo);
}

// A name typed without an extension gets the chosen filter's, and the window caption
// names the new test's file at once, before any save.
TEST(NewTest, PlainNameGetsTheFilterExtensionAndTheCaption) {
  FormFixture fx;
  const QString before = fx.path("SY2.zph");
  fx.ws.dataFilePath = before;
  fx.f.caption = kProgramCaption + QStringLiteral("  -  ") + before;
  fx.prompter.fileNames = {fx.path("PB9")};
  form2::MenuNewproject_Click(fx.f);
  const QString named = fx.path("PB9.pxn");
  EXPECT_EQ(fx.ws.dataFilePath, named);
  EXPECT_TRUE(QFile::exists(named));
  EXPECT_FALSE(QFile::exists(fx.path("PB9")));
  EXPECT_EQ(fx.f.caption, kProgramCaption + QStringLiteral("  -  ") + named);
  // An existing file of the completed name is asked about like any other.
  FormFixture::writeAll(named, "data");
  fx.prompter.fileNames = {fx.path("PB9")};
  fx.prompter.answers = {MsgAnswer::No};
  form2::MenuNewproject_Click(fx.f);
  EXPECT_TRUE(fx.prompter.texts().contains(QStringLiteral("该文件已经存在！覆盖它？")));
  EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
  EXPECT_EQ(fx.f.caption, kProgramCaption);  // no data file is current
  EXPECT_EQ(FormFixture::readAll(named), "data");
  // The filter for names without an extension keeps the name as typed.
  fx.prompter.fileNames = {fx.path("plain")};
  fx.prompter.chosenFilters = {3};
  form2::MenuNewproject_Click(fx.f);
  EXPECT_EQ(fx.ws.dataFilePath, fx.path("plain"));
  // The empty table binds its file the same way.
  FormFixture fy;
  fy.prompter.fileNames = {fy.path("plan")};
  form2::creT_Click(fy.f);
  EXPECT_EQ(fy.ws.dataFilePath, fy.path("plan.pxn"));
  EXPECT_EQ(fy.f.caption, kProgramCaption + QStringLiteral("  -  ") + fy.path("plan.pxn"));
}

// Answering No to the unsaved-data question leaves the data marked as modified and records that
// answer.
TEST(NewTest, UnsavedNoKeepsDataModified) {
  FormFixture fx;
  fx.ws.dataModified = true;
  fx.prompter.answers = {MsgAnswer::No};
  form2::MenuNewproject_Click(fx.f);
  EXPECT_TRUE(fx.ws.dataModified);
  EXPECT_EQ(fx.ws.lastMsgBoxAnswer, MsgAnswer::No);
}

TEST(EmptyTable, CancelClearsTheModeAndChangesNothing) {
  FormFixture fx;
  fx.addReading("08:30", 5, {});
  fx.ws.gaugesSwapped = 1;
  // No name is scripted, so this first call is cancelled and changes nothing. The second call
  // binds the chosen file and opens the planning dialog, and the readings stay.
  form2::creT_Click(fx.f);
  EXPECT_FALSE(fx.ws.emptyTableMode);
  EXPECT_NE(fx.ws.gaugesSwapped, 0);  // the swapped test stays, and so does its guard
  EXPECT_EQ(fx.ws.readingCount, 1);
  const QString name = fx.path("plan.pxn");
  fx.prompter.fileNames = {name};
  form2::creT_Click(fx.f);
  EXPECT_TRUE(fx.ws.emptyTableMode);
  EXPECT_EQ(fx.ws.dataFilePath, name);
  EXPECT_EQ(fx.ws.gaugesSwapped, 0);  // the new file is the current one
  EXPECT_TRUE(fx.dialogs.isOpen(DialogId::orm16));
  EXPECT_EQ(fx.ws.readingCount, 1);
}

TEST(Quit, AsksSavesAndClosesEverything) {
  FormFixture fx;
  bool ended = false;
  // endProcess is replaced so that the quit can be observed without ending the test run.
  fx.f.endProcess = [&] { ended = true; };
  fx.dialogs.show(DialogId::Form15, false);
  fx.dialogs.show(DialogId::frmPrint, false);
  EXPECT_TRUE(form2::MenuFileQuit_Click(fx.f));  // nothing unsaved: no question
  EXPECT_TRUE(ended);
  EXPECT_TRUE(fx.prompter.log.empty());
  EXPECT_FALSE(fx.dialogs.isOpen(DialogId::Form15));

  FormFixture fy;
  fy.ws.dataModified = true;
  fy.prompter.answers = {MsgAnswer::No};
  // No discards the changes: quitting goes on, and the modified flag is cleared.
  EXPECT_TRUE(form2::MenuFileQuit_Click(fy.f));
  EXPECT_FALSE(fy.ws.dataModified);

  // Yes, then the save dialog cancelled: the program stays with the data.
  FormFixture fz;
  bool endedZ = false;
  fz.f.endProcess = [&] { endedZ = true; };
  fz.ws.dataModified = true;
  fz.prompter.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(form2::MenuFileQuit_Click(fz.f));
  EXPECT_FALSE(endedZ);
  EXPECT_TRUE(fz.ws.dataModified);
  // Entry 0 of the log is the unsaved-data question and entry 1 the save dialog, which is then
  // cancelled because no file name is scripted.
  EXPECT_EQ(fz.prompter.log[1].text, "保存文件");
}

TEST(Append, ReadingsAndRawRowsGoBehindTheLists) {
  FormFixture src;
  for (int i = 0; i < 30; ++i) src.addReading("10:00", 7, {3});
  src.ws.testRecords[5].oilPressure = 4;
  const QString second = src.path("second.pxn");
  // The file holds 73 records, more than the 30 readings it carries.
  ASSERT_TRUE(writeRecords(src.ws, second, 311, 73));

  FormFixture fx;
  for (int i = 0; i < 40; ++i) fx.addReading("08:00", 1, {});
  // Each pass stamps the current last raw row and moves the "11111" marker one row on. The raw
  // list then ends five rows past the 40 readings, at 45.
  for (int i = 0; i < 5; ++i) {  // five more raw rows
    fx.ws.testRecords[fx.ws.rawReadingCount].rawTime = "08:00";
    fx.ws.testRecords[++fx.ws.rawReadingCount].rawTime = "11111";
  }
  fx.f.fg2.setRows(3);
  fx.prompter.fileNames = {second};
  form2::APPFILE_Click(fx.f);
  // 40 + 30 readings, and 45 + 30 raw rows. Row 45 is the source's row 5, whose oil pressure is
  // dropped.
  EXPECT_EQ(fx.ws.readingCount, 70);
  EXPECT_EQ(fx.ws.rawReadingCount, 75);
  EXPECT_EQ(fx.ws.testRecords[40].readTime.trimmed(), "10:00");
  EXPECT_EQ(fx.ws.testRecords[45].gauge[0], 3.f);
  EXPECT_EQ(fx.ws.testRecords[45].oilPressure, 0.f);  // not carried
  EXPECT_TRUE(fx.ws.testRecords[70].readTime.is("11111"));
  EXPECT_TRUE(fx.ws.testRecords[75].rawTime.is("11111"));
  EXPECT_TRUE(fx.ws.dataModified);
}

TEST(Append, SmallGridEmptyFileAndTableEnd) {
  FormFixture fx;
  // With fewer than three grid rows, the append returns before any prompt.
  fx.f.fg2.setRows(2);
  form2::APPFILE_Click(fx.f);
  EXPECT_TRUE(fx.prompter.log.empty());  // not even the dialog
  fx.f.fg2.setRows(3);
  FormFixture::writeAll(fx.path("e"), {});
  fx.prompter.fileNames = {fx.path("e")};
  form2::APPFILE_Click(fx.f);
  EXPECT_EQ(fx.prompter.texts().back(), "当前文件为空！");
  EXPECT_FALSE(fx.ws.dataModified);

  // Appending past row 3300 stops there and keeps the marker row.
  fx.ws.readingCount = 3290;
  fx.ws.testRecords[3290].readTime = "11111";
  for (int i = 0; i < 20; ++i) fx.ws.bufferRecords[i].readTime = "09:00";
  fx.ws.bufferRecords[20].readTime = "11111";
  fx.ws.bufferRecords[0].rawTime = "11111";
  // 3290 + 20 would be 3310, but only 10 rows fit, so the call returns false with the count at
  // 3300.
  EXPECT_FALSE(appendBufferLists(fx.ws, 20));
  EXPECT_EQ(fx.ws.readingCount, 3300);
  EXPECT_TRUE(fx.ws.testRecords[3300].readTime.is("11111"));
}

TEST(RangeSave, WritesTheRangeAtTheTop) {
  FormFixture fx;
  // Read times are the reading's index modulo 100, zero-padded to five digits: reading 123 gets
  // "00023".
  for (int i = 0; i < 300; ++i) fx.addReading(QStringLiteral("%1").arg(i % 100, 5, 10, QChar('0')), float(i), {});
  fx.ws.testRecords[0].hdrText = "H0";
  QString last;
  const QString a = fx.path("a.pxn");
  fx.prompter.fileNames = {a};
  // The range 1 to 40 gives a 73-record file, with the marker row right after reading 40.
  ASSERT_TRUE(saveRecordRange(fx.f, {"1", "40"}, last));
  EXPECT_EQ(FormFixture::fileSize(a), 73 * 311);
  FormFixture back;
  readDataRecords(back.ws.testRecords, a, 73);
  EXPECT_EQ(back.ws.testRecords[39].load, 39.f);
  EXPECT_TRUE(back.ws.testRecords[40].readTime.is("11111"));
  EXPECT_EQ(back.ws.testRecords[7].hdrText.trimmed(), "gg");
  EXPECT_TRUE(back.ws.testRecords[0].lsMinutes.is("99999"));

  const QString b = fx.path("b.pxn");
  fx.prompter.fileNames = {b};
  // Readings 101 to 250 are 150 records. The first one is reading 101, whose index is 100 and
  // whose load is 100, and row 0's header text "H0" is written at the top.
  ASSERT_TRUE(saveRecordRange(fx.f, {"101", "250"}, last));
  EXPECT_EQ(FormFixture::fileSize(b), 150 * 311);
  readDataRecords(back.ws.testRecords, b, 150);
  EXPECT_EQ(back.ws.testRecords[0].load, 100.f);
  EXPECT_EQ(back.ws.testRecords[0].hdrText.trimmed(), "H0");
  EXPECT_EQ(last, b);

  // A non-number, an empty text, 0 and 3301 are all refused, since the table ends at row 3300.
  for (auto bad : {"abc", "", "0", "3301"}) {
    EXPECT_FALSE(saveRecordRange(fx.f, {bad, "10"}, last));
    EXPECT_EQ(fx.prompter.texts().back(), "输入数据非法！");
  }
  // A range save writes another file and leaves the test itself unmodified.
  EXPECT_FALSE(fx.ws.dataModified);
}

TEST(SettingsFile, RecordBytesAndRoundTrip) {
  FormFixture fx;
  fx.ws.settings[16] = QStringLiteral("收敛");
  fx.ws.settings[43] = "kept";
  fx.ws.settings[51] = QString(100, QChar(0x4E00));  // 200 bytes of GBK: cut to 63 characters
  const QString p = fx.path("vkt60.dat");
  ASSERT_TRUE(writeSettingsFile(fx.ws, p));
  const QByteArray b = FormFixture::readAll(p);
  ASSERT_EQ(b.size(), 89 * 128);
  // Each record starts with a two-byte little-endian length: 4 here, then the four GBK bytes of
  // the text.
  EXPECT_EQ(b.mid(16 * 128, 6), QByteArray::fromHex("0400CAD5C1B2"));
  EXPECT_EQ(b.mid(0, 2), QByteArray::fromHex("0000"));
  // 100 characters are 200 GBK bytes; the record keeps 126 of them, which is 63 characters.
  EXPECT_EQ(uint8_t(b[51 * 128]), 126);
  FormFixture back;
  ASSERT_TRUE(readSettingsFile(back.ws, p));
  EXPECT_EQ(back.ws.settings[16], QStringLiteral("收敛"));
  EXPECT_EQ(back.ws.settings[43], "kept");
  EXPECT_EQ(back.ws.settings[51].size(), 63);
  // A short file: the missing entries read empty; a missing file changes nothing.
  FormFixture::writeAll(p, b.left(88 * 128 + 2));
  back.ws.settings[88] = "x";
  ASSERT_TRUE(readSettingsFile(back.ws, p));
  EXPECT_EQ(back.ws.settings[88], "");
  back.ws.settings[1] = "y";
  EXPECT_FALSE(readSettingsFile(back.ws, fx.path("none")));
  EXPECT_EQ(back.ws.settings[1], "y");
}

TEST(RunState, HeaderRowsAndEntry51) {
  FormFixture fx;
  fx.ws.readingCount = 12;
  fx.ws.controlLoad = 800;
  fx.ws.dataFilePath = "/data/p1.zph";
  // With the default control state, entry 51 stays empty. Header row 31 takes the reading count
  // and entry 4 the control load.
  ASSERT_TRUE(hhh(fx.ws, fx.prompter));
  EXPECT_EQ(fx.ws.settings[51], "");
  EXPECT_EQ(fx.ws.testRecords[31].hdrValue.trimmed(), "12");
  EXPECT_EQ(fx.ws.settings[4], "800");
  fx.ws.controlState = 2;
  fx.ws.newStepPending = true;
  // With control state 2 and a new step pending, entry 51 takes the data file path and header row
  // 42 holds "1".
  ASSERT_TRUE(hhh(fx.ws, fx.prompter));
  EXPECT_EQ(fx.ws.settings[51], "/data/p1.zph");
  EXPECT_EQ(fx.ws.testRecords[42].hdrText.trimmed(), "1");
  FormFixture back;
  // The path reaches the settings file at its default location, where a fresh workspace reads it
  // back.
  ASSERT_TRUE(readSettingsFile(back.ws));
  EXPECT_EQ(back.ws.settings[51], "/data/p1.zph");
}
