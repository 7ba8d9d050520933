/*
 * Drives the open, save and save-as commands through a FormFixture, whose prompter hands out
 * queued file names and message-box answers and logs each prompt, then checks the workspace
 * fields, captions and written file sizes. Data files are built with writeRecords from fixture
 * readings and opened with openFile_Click, so the open tests depend on the writer's record layout.
 * decideFormat is tested alone on length, name and head bytes, and the round-trip test compares
 * two saves byte for byte outside the header texts.
 */
#include <gtest/gtest.h>

#include "commands/filecommands.h"
#include "records/opendatafile.h"
#include "records/savedatafile.h"
#include "loadsteps/recompute.h"
#include "support/formfixture.h"
#include "support/systemwords.h"

using namespace vkt;

namespace {

// Writes a data file of `records` records from a fixture whose readings start at "08:30".
QString writeCurrentFile(FormFixture& fx, const QString& name, int readings) {
  // The first reading gets the time "--:--" and the rest "08:30"; each has load 100 and two gauge
  // values.
  for (int i = 0; i < readings; ++i) fx.addReading(i == 0 ? "--:--" : "08:30", 100, {1, 2});
  // Record 69's long text carries the standard code, which the opened workspace reports as
  // standardCode 61.
  fx.ws.testRecords[69].hdrLongText = "61";
  const QString p = fx.path(name);
  // The last argument is the last record index, so at least 74 records of 311 bytes are written:
  // 311 × 74 = 23014 bytes, the size the save tests also expect.
  EXPECT_TRUE(writeRecords(fx.ws, p, 311, std::max(readings, 73)));
  return p;
}

}  // namespace

TEST(FormatDecision, ByLengthTimesAndName) {
  // Each head buffer holds three 311-byte records; only the 5-character time at the start of each
  // is filled, with a colon in current and none in noColon.
  QByteArray current(3 * 311, ' ');
  current.replace(0, 5, "--:--");
  current.replace(311, 5, "08:30");
  current.replace(622, 5, "11111");
  QByteArray noColon(3 * 311, ' ');
  noColon.replace(0, 5, "12345");
  struct Case {
    const char* name; qint64 length; const QByteArray* head;
    bool recognised, readCurrent, readLegacy; int format;
  } cases[] = {
      {"a.vkt", 267 * 80, &noColon, true, false, true, 0},
      {"a.vkt", 311 * 74, &current, true, true, false, 1},
      {"a.vkt", 311 * 74, &noColon, true, true, true, 1},   // legacy data, saved as current later
      {"a.wrm", 311 * 74, &current, true, true, true, 0},   // the name forces the legacy reading
      {"a.WRM", 26840, &noColon, true, false, true, 0},
      {"a.Wrm", 26840, &noColon, false, false, false, -1},  // neither size, no forcing name
      {"a.vkt", 83037, &current, true, true, false, 1},     // both sizes: the own file's times decide
      {"a.vkt", 83037, &noColon, true, false, true, 0},
  };
  for (const Case& c : cases) {
    // The lengths are a multiple of 267 only (267 × 80), of 311 only (311 × 74), of both (83037 =
    // 311 × 267) or of neither (26840); in the last case only the names ending in "wrm" or "WRM"
    // get a reading, "Wrm" does not.
    const FormatDecision d = decideFormat(c.length, c.name, *c.head);
    EXPECT_EQ(d.recognised, c.recognised) << c.name << " " << c.length;
    EXPECT_EQ(d.readCurrent, c.readCurrent) << c.name << " " << c.length;
    EXPECT_EQ(d.readLegacy, c.readLegacy) << c.name << " " << c.length;
    EXPECT_EQ(d.currentFormat, c.format) << c.name << " " << c.length;
  }
}

TEST(OpenFile, CurrentFileRestoresHeaderAndCaption) {
  FormFixture src;
  // Records 38 and 39 hold the axis units read back as loadScale and settlementScale, and record
  // 36's text "0" comes back as pileTest false.
  src.ws.testRecords[38].hdrLongText = "150";
  src.ws.testRecords[39].hdrLongText = "2.5";
  src.ws.testRecords[36].hdrText = "0";
  src.ws.testRecords[12].hdrLongText = "1";
  const QString p = writeCurrentFile(src, "t.zph", 20);

  FormFixture fx;
  fx.prompter.fileNames = {p};
  form2::openFile_Click(fx.f);
  EXPECT_EQ(fx.ws.currentFormat, 1);
  EXPECT_EQ(fx.ws.fileKind, 3);
  EXPECT_EQ(fx.ws.recordTableFormat().trimmed(), "1");
  EXPECT_EQ(fx.ws.readingCount, 20);
  EXPECT_EQ(fx.ws.rawReadingCount, 20);
  EXPECT_EQ(fx.ws.loadScale, 150.f);
  EXPECT_EQ(fx.ws.settlementScale, 2.5f);
  EXPECT_TRUE(fx.ws.manualAxisScale);
  EXPECT_EQ(fx.ws.standardCode, 61);
  EXPECT_FALSE(fx.ws.pileTest);
  EXPECT_EQ(fx.ws.plateArea, 1.f);  // blank plate area becomes "1"
  EXPECT_EQ(fx.ws.testRecords[3].hdrValue.trimmed(), "1");
  EXPECT_EQ(fx.ws.settings[29], "1");
  EXPECT_EQ(fx.ws.gridView, 3);
  EXPECT_FALSE(fx.ws.dataModified);
  // After an open the caption joins version and path with a spaced dash, unlike the ten blanks a
  // save writes.
  EXPECT_EQ(fx.f.caption, "VKT vadedizerir 1.2.8  -  " + p);
  EXPECT_TRUE(fx.dialogs.isOpen(DialogId::orm16));    // loaded, hidden
  EXPECT_FALSE(fx.dialogs.isOpen(DialogId::Form11));  // closed again
  EXPECT_EQ(fx.prompter.log.front().text, "打开文件");
  EXPECT_EQ(fx.prompter.log.front().filterIndex, 2);
}

// Axis units belong to the file that holds them: a file without both units opens on
// automatic scales, also right after a file with units.
TEST(OpenFile, ScalesComeFromTheFileOpenedNotTheOneBefore) {
  const struct {
    const char* xUnit;
    const char* yUnit;
    bool manual;
  } cases[] = {
      {"150", "2.5", true}, {"0", "2.5", false}, {"150", "0", false},
      {"", "", false},      {"abc", "2", false}, {"-100", "2", false},
  };
  // The file with units 6000 and 30 is opened first in each round, so its manual scales would show
  // if the next open kept them.
  FormFixture withUnits;
  withUnits.ws.testRecords[38].hdrLongText = "6000";
  withUnits.ws.testRecords[39].hdrLongText = "30";
  const QString first = writeCurrentFile(withUnits, "units.zph", 20);
  // In these cases manual scales come only when both units are positive numbers; zero, blank, text
  // or a negative value gives automatic scales.
  for (const auto& c : cases) {
    FormFixture src;
    src.ws.testRecords[38].hdrLongText = c.xUnit;
    src.ws.testRecords[39].hdrLongText = c.yUnit;
    const QString p = writeCurrentFile(src, "t.zph", 20);
    FormFixture alone;
    alone.prompter.fileNames = {p};
    // Opening the same file in a fresh fixture gives the scales the later open must match.
    form2::openFile_Click(alone.f);
    FormFixture fx;
    // The prompter hands out one queued name per dialog, so the two clicks open first and then p.
    fx.prompter.fileNames = {first, p};
    form2::openFile_Click(fx.f);
    ASSERT_TRUE(fx.ws.manualAxisScale);
    ASSERT_EQ(fx.ws.loadScale, 6000.f);
    form2::openFile_Click(fx.f);
    EXPECT_EQ(fx.ws.manualAxisScale, c.manual) << c.xUnit << " " << c.yUnit;
    EXPECT_EQ(fx.ws.loadScale, alone.ws.loadScale) << c.xUnit << " " << c.yUnit;
    EXPECT_EQ(fx.ws.settlementScale, alone.ws.settlementScale) << c.xUnit << " " << c.yUnit;
    // For automatic scales only the difference from the previous file's 6000 is checked.
    if (c.manual) EXPECT_EQ(fx.ws.loadScale, 150.f);
    else EXPECT_NE(fx.ws.loadScale, 6000.f);
  }
}

TEST(OpenFile, BlankStandardBecomes15AndShortFileReads73) {
  FormFixture src;
  src.addReading("--:--", 100, {});
  src.addReading("08:30", 100, {});
  const QString p = src.path("short.zph");
  ASSERT_TRUE(writeRecords(src.ws, p, 311, 49));  // 50 records
  FormFixture fx;
  fx.prompter.fileNames = {p};
  form2::openFile_Click(fx.f);
  // Nothing is written to record 69, so the blank standard text opens as 15.
  EXPECT_EQ(fx.ws.standardCode, 15);
  EXPECT_EQ(fx.ws.readingCount, 2);
  EXPECT_TRUE(fx.ws.testRecords[50].readTime.is("11111"));
}

TEST(OpenFile, EmptyUnreadableOrUnrecognisedFileKeepsTheTest) {
  FormFixture fx;
  fx.addReading("08:30", 5, {});
  fx.ws.dataFilePath = "old.zph";
  FormFixture::writeAll(fx.path("empty.zph"), {});
  FormFixture::writeAll(fx.path("odd.zph"), QByteArray(1000, 'a'));
  for (const QString& name : {fx.path("empty.zph"), fx.path("missing.zph"), fx.path("odd.zph")}) {
    fx.prompter.fileNames = {name};
    form2::openFile_Click(fx.f);
    // All three files end with the same message and leave the earlier reading and path in place.
    EXPECT_EQ(fx.prompter.log.back().text, "当前文件为空！") << name;
    EXPECT_EQ(fx.ws.readingCount, 1);
    EXPECT_EQ(fx.ws.dataFilePath, "old.zph");
  }
}

TEST(OpenFile, LegacyFileByLengthAndForcedByName) {
  FormFixture src;
  for (int i = 0; i < 10; ++i) src.addReading("08:30", 50, {1});
  // lsLoad and oilPressure are set on record 3 so the test can see which fields survive each
  // format.
  src.ws.testRecords[3].lsLoad = 12.5f;
  src.ws.testRecords[3].oilPressure = 9.f;
  const QString legacy = src.path("old.vkt");
  ASSERT_TRUE(writeRecords(src.ws, legacy, 267, 73));
  const QString named = src.path("cur.wrm");
  ASSERT_TRUE(writeRecords(src.ws, named, 311, 73));

  FormFixture fx;
  // Starting at format 1 shows that the open itself sets the format back to 0.
  fx.ws.currentFormat = 1;
  fx.prompter.fileNames = {legacy};
  form2::openFile_Click(fx.f);
  EXPECT_EQ(fx.ws.currentFormat, 0);
  EXPECT_EQ(fx.ws.fileKind, 1);
  EXPECT_EQ(fx.ws.readingCount, 10);
  EXPECT_EQ(fx.ws.testRecords[3].oilPressure, 0.f);

  FormFixture fy;
  fy.ws.currentFormat = 1;
  fy.prompter.fileNames = {named};
  form2::openFile_Click(fy.f);
  EXPECT_EQ(fy.ws.currentFormat, 0);  // a name that forces the legacy reading saves as legacy
  EXPECT_EQ(fy.ws.fileKind, 1);
  EXPECT_EQ(fy.ws.testRecords[3].oilPressure, 0.f);  // the field the legacy reading lacks
}

TEST(OpenFile, SaveQuestionYesThenCancelledSaveStopsTheOpen) {
  FormFixture fx;
  fx.addReading("08:30", 5, {});
  fx.ws.dataModified = true;
  fx.prompter.answers = {MsgAnswer::Yes};
  fx.prompter.fileNames = {};  // the save dialog is cancelled
  form2::openFile_Click(fx.f);
  EXPECT_TRUE(fx.ws.dataModified);
  EXPECT_EQ(fx.ws.readingCount, 1);
  ASSERT_EQ(fx.prompter.log.size(), 2u);  // the question and the save dialog, no open dialog
  EXPECT_EQ(fx.prompter.log[1].text, "保存文件");
  EXPECT_EQ(fx.ws.lastMsgBoxAnswer, MsgAnswer::No);  // the open does not keep its answer
}

TEST(SaveFile, SizesFormatsAndStamps) {
  FormFixture fx;
  fx.ws.dataFilePath = fx.path("new.zph");
  fx.ws.dataModified = true;
  EXPECT_TRUE(form2::MenuFileSave_Click(fx.f));  // right after start-up: legacy format
  // A fresh workspace saves 74 legacy records: 267 × 74 = 19758 bytes.
  EXPECT_EQ(FormFixture::fileSize(fx.ws.dataFilePath), 19758);
  EXPECT_FALSE(fx.ws.dataModified);
  EXPECT_EQ(fx.ws.testRecords[69].hdrLongText.trimmed(), "0");  // taken before 0 becomes 15
  EXPECT_EQ(fx.ws.standardCode, 15);
  EXPECT_EQ(fx.f.caption, "VKT vadedizerir 1.2.8" + QString(10, ' ') + fx.ws.dataFilePath);
  fx.ws.currentFormat = 1;
  EXPECT_TRUE(form2::MenuFileSave_Click(fx.f));
  // In the current format the same workspace saves 311 × 74 = 23014 bytes, and record 69 now holds
  // the 15 set by the first save.
  EXPECT_EQ(FormFixture::fileSize(fx.ws.dataFilePath), 23014);
  EXPECT_EQ(fx.ws.testRecords[69].hdrLongText.trimmed(), "15");

  fx.ws.readingCount = 120;
  fx.ws.loadSettlementRowCount = 80;
  fx.ws.rawReadingCount = 150;
  // Here the raw count 150 is the one chosen over 120 readings and 80 list rows.
  EXPECT_EQ(recordCountToWrite(fx.ws), 150);
  fx.ws.readingCount = 3300;
  fx.ws.rawReadingCount = 3300;
  EXPECT_TRUE(form2::MenuFileSave_Click(fx.f));
  EXPECT_EQ(fx.prompter.texts().count("文件超长！"), 0);  // 3300 fits
  // 3300 readings are written as 3301 records of 311 bytes.
  EXPECT_EQ(FormFixture::fileSize(fx.ws.dataFilePath), 311 * 3301);
}

TEST(SaveFile, CancelledAndFailedSavesKeepDataModified) {
  FormFixture fx;
  fx.ws.currentFormat = 1;
  fx.ws.dataModified = true;
  EXPECT_FALSE(form2::MenuFileSave_Click(fx.f));  // dialog cancelled
  EXPECT_TRUE(fx.ws.dataModified);
  EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
  fx.ws.dataFilePath = fx.path("no/such/dir/x.zph");
  EXPECT_FALSE(form2::MenuFileSave_Click(fx.f));
  EXPECT_TRUE(fx.ws.dataModified);
  // The failure message carries the path and the system's text for ENOENT.
  EXPECT_EQ(fx.prompter.texts().back(),
            QStringLiteral("文件保存失败！\n写文件失败 %1: %2").arg(fx.path("no/such/dir/x.zph"), systemWords(ENOENT)));
}

TEST(SaveFile, GaugesSwappedStopsTheSave) {
  FormFixture fx;
  fx.ws.gaugesSwapped = 1;
  fx.ws.dataModified = true;
  fx.ws.dataFilePath = fx.path("s.zph");
  EXPECT_FALSE(form2::MenuFileSave_Click(fx.f));  // legacy: nothing written
  EXPECT_FALSE(QFile::exists(fx.ws.dataFilePath));
  fx.ws.currentFormat = 1;
  EXPECT_FALSE(form2::MenuFileSave_Click(fx.f));  // current: nothing written either
  EXPECT_FALSE(QFile::exists(fx.ws.dataFilePath));
  EXPECT_TRUE(fx.ws.dataModified);
  EXPECT_EQ(fx.prompter.texts().back(), "位移数据已交换！请选择另存");
}

TEST(SaveAs, WritesACopyInCurrentFormat) {
  FormFixture fx;
  fx.ws.dataFilePath = fx.path("cur.zph");
  fx.ws.dataModified = true;
  fx.ws.gaugesSwapped = 1;
  const QString copy = fx.path("copy.pxn");
  // An older, longer file at the target shows the copy replaces it whole: 500 records shrink to
  // 74.
  FormFixture::writeAll(copy, QByteArray(311 * 500, 'z'));
  fx.prompter.fileNames = {copy};
  fx.prompter.answers = {MsgAnswer::Yes};
  form2::aSave_Click(fx.f);
  // The copy uses the 311-byte layout although the workspace is still in the legacy format.
  EXPECT_EQ(FormFixture::fileSize(copy), 23014);
  // Save-as leaves the workspace on its own file but clears the modified flag and the gauge swap,
  // and keeps standard code 0 rather than turning it into 15.
  EXPECT_EQ(fx.ws.dataFilePath, fx.path("cur.zph"));
  EXPECT_FALSE(fx.ws.dataModified);
  EXPECT_EQ(fx.ws.gaugesSwapped, 0);
  EXPECT_EQ(fx.ws.standardCode, 0);
  // The second prompt, the overwrite question, defaults to No.
  EXPECT_TRUE(fx.prompter.log[1].defaultNo);
  // No to the overwrite question: nothing written.
  fx.ws.dataModified = true;
  fx.prompter.fileNames = {copy};
  form2::aSave_Click(fx.f);
  EXPECT_TRUE(fx.ws.dataModified);
}

TEST(SaveAndOpen, RoundTripKeepsTheRecords) {
  FormFixture src;
  src.ws.currentFormat = 1;
  // Every tenth reading has the time "--:--"; the load is 100, 200 or 300 for each block of ten
  // readings.
  for (int i = 0; i < 30; ++i) src.addReading(i % 10 == 0 ? "--:--" : "09:15", 100.f * float(i / 10 + 1), {0.25f, 0.5f, 1.f});
  src.ws.testRecords[7].hdrLongText = QStringLiteral("一号桩");
  src.ws.testRecords[69].hdrLongText = "45";
  src.ws.dataFilePath = src.path("rt.zph");
  buildLoadSettlementList(src.ws);  // the open rebuilds the list; save it built
  ASSERT_TRUE(form2::MenuFileSave_Click(src.f));
  const QByteArray first = FormFixture::readAll(src.ws.dataFilePath);

  FormFixture fx;
  fx.prompter.fileNames = {src.ws.dataFilePath};
  form2::openFile_Click(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 30);
  EXPECT_EQ(fx.ws.testRecords[7].hdrLongText.trimmed(), QStringLiteral("一号桩"));
  EXPECT_EQ(fx.ws.testRecords[25].gauge[1], 0.5f);
  // The calibration flag is copied from the source so both saves start from the same value of it.
  fx.ws.calibrationValid = src.ws.calibrationValid;
  ASSERT_TRUE(form2::MenuFileSave_Click(fx.f));
  const QByteArray second = FormFixture::readAll(fx.ws.dataFilePath);
  ASSERT_EQ(first.size(), second.size());
  // Only the header texts the open itself repairs may differ (rows 0 to 72).
  EXPECT_EQ(first.mid(73 * 311), second.mid(73 * 311));
  // Within each header row only the first 82 bytes are compared; the layout test puts the header
  // text fields from byte 82 on.
  for (int row = 0; row < 73; ++row)
    EXPECT_EQ(first.mid(row * 311, 82), second.mid(row * 311, 82)) << "row " << row;
}
