// The print settings table: the three default sets and the info file.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "platform/gbk.h"
#include "workspace/infofile.h"
#include "workspace/infotable.h"
#include "support/scriptedprompter.h"
#include "workspace/workspace.h"
#include "support/scratchplaces.h"

namespace vkt {
namespace {

std::unique_ptr<Workspace> fresh() { return std::make_unique<Workspace>(); }

// Start-up repair fills the page and sign-off entries but keeps a page number format that is
// already numeric, so "3" survives. The print switches are left blank; the blank printSummaryTable
// shows this.
TEST(InfoTable, StartUpRepairsGiveTheStartUpValues) {
  auto ws = fresh();
  setInfo(*ws, info::pageNumberFormat, QStringLiteral("3"));  // numeric: kept
  repairInfoTable(*ws);
  EXPECT_EQ(infoText(*ws, info::pageNumberFormat), "3");
  EXPECT_EQ(infoText(*ws, info::pageNumberPosition), "0");
  EXPECT_EQ(infoText(*ws, info::pageNumberScope), "4");
  EXPECT_EQ(infoText(*ws, info::signOffFlags), "0010000");
  EXPECT_EQ(infoText(*ws, info::printSlgtCurve), "0");
  EXPECT_EQ(infoText(*ws, info::recordTableFormat), "0");
  EXPECT_EQ(infoText(*ws, info::printSummaryTable), "");  // start-up leaves the switches
}

// Repair followed by the load fallbacks, with no info file read, turns on only the summary table,
// the Q-s curve and the combined s-lgt/s-lgQ curves. Every other table and curve stays off.
TEST(InfoTable, NoFileThenDialogLoadGivesSummaryQsAndCombinedCurvesOnly) {
  auto ws = fresh();
  repairInfoTable(*ws);
  applyLoadFallbacks(*ws);
  EXPECT_TRUE(infoOn(*ws, info::printSummaryTable));
  EXPECT_TRUE(infoOn(*ws, info::printQsCurve));
  EXPECT_TRUE(infoOn(*ws, info::printSlgtSlgQCurves));
  // Each key's entry is streamed into the failure message, so a failing iteration names the switch
  // that was wrong.
  for (InfoKey k : {info::printRecordTable, info::printAnchorTable, info::printLoadSettlementTable,
                    info::printRawTable, info::printConversionTable, info::printSlgtCurve, info::printConvertedCurve})
    EXPECT_FALSE(infoOn(*ws, k)) << k.entry;
  // The start-up values stand, not the load fallbacks.
  EXPECT_EQ(infoText(*ws, info::pageNumberScope), "4");
  // Repair gave the format "0" because nothing was set before it. The fallbacks that follow do not
  // overwrite it.
  EXPECT_EQ(infoText(*ws, info::pageNumberFormat), "0");
  EXPECT_EQ(infoText(*ws, info::pageNumberPosition), "0");
  // The third argument false means a non-digit or missing flag does not count. These two results
  // therefore come from the digits that start-up repair wrote.
  EXPECT_TRUE(signOffSet(*ws, kSignOffSummaryTable, false));
  EXPECT_FALSE(signOffSet(*ws, kSignOffRecordTable, false));
}

// applyPrintDefaults keeps the preview pane, the conversion table switch and the record table
// format as they were. It resets the page entries to "2" and "4" and blanks entry 51's text, even
// though "x" was stored there.
TEST(InfoTable, DefaultsLeaveThreeFieldsAlone) {
  auto ws = fresh();
  setInfo(*ws, info::showPreviewPane, QStringLiteral("0"));
  setInfo(*ws, info::printConversionTable, QStringLiteral("1"));
  setInfo(*ws, info::recordTableFormat, QStringLiteral("1"));
  setInfo(*ws, {51, InfoField::Text}, QStringLiteral("x"));
  applyPrintDefaults(*ws);
  EXPECT_EQ(infoText(*ws, info::showPreviewPane), "0");
  EXPECT_EQ(infoText(*ws, info::printConversionTable), "1");
  EXPECT_EQ(infoText(*ws, info::recordTableFormat), "1");
  EXPECT_EQ(infoText(*ws, info::pageNumberFormat), "2");
  EXPECT_EQ(infoText(*ws, info::pageNumberScope), "4");
  EXPECT_EQ(infoText(*ws, {51, InfoField::Text}), "");
}

// infoCode cuts the fraction off toward zero, so "2.7" gives 2 and "-0.5" gives 0. Anything
// outside 0..4 after that, not finite, or empty gives -1. 4294967298 is 2^32 + 2, so a reading
// wrapped to 32 bits would land on 2 inside the range; the expected -1 needs the range check on
// the full value.
TEST(InfoTable, CodesAreWholeNumbersWithinTheirListOrNone) {
  auto ws = fresh();
  const struct {
    const char* text;
    int code;  // within 0 .. 4
  } cases[] = {{"0", 0},     {"4", 4},      {" 3 ", 3},     {"2.7", 2},     {"-0.5", 0},   {"4.9", 4},
               {"5", -1},    {"-1", -1},    {"-1.5", -1},   {"1e38", -1},   {"-1e38", -1}, {"1e999", -1},
               {"-1e999", -1}, {"-5e9", -1}, {"4294967298", -1}, {"2147483648", -1}, {"nan", -1}, {"", -1}};
  for (const auto& c : cases) {
    setInfo(*ws, info::pageNumberFormat, QString::fromUtf8(c.text));
    // The same entry is overwritten on every pass, so each case is read on its own and does not
    // depend on the one before.
    EXPECT_EQ(infoCode(*ws, info::pageNumberFormat, 0, 4), c.code) << c.text;
  }
}

// A switch is on only when its text reads as the number 1, with blanks and a ".0" allowed. The
// texts "2", "" and "a" are all off.
TEST(InfoTable, SwitchesAndSignOffFlagsReadAsNumbers) {
  auto ws = fresh();
  const struct {
    const char* text;
    bool on;
  } cases[] = {{"1", true}, {"1.0", true}, {" 1 ", true}, {"0", false}, {"2", false}, {"", false}, {"a", false}};
  for (const auto& c : cases) {
    setInfo(*ws, info::printHeader, QString::fromUtf8(c.text));
    EXPECT_EQ(infoOn(*ws, info::printHeader), c.on) << c.text;
  }
  setInfo(*ws, info::signOffFlags, QStringLiteral("01x"));
  // Flags are numbered from 1 along the text "01x": position 1 is '0', position 2 is '1', and
  // position 3 is 'x'.
  EXPECT_FALSE(signOffSet(*ws, 1, true));
  EXPECT_TRUE(signOffSet(*ws, 2, false));
  EXPECT_TRUE(signOffSet(*ws, 3, true));   // not a digit: counts when the part says so
  EXPECT_FALSE(signOffSet(*ws, 3, false));
  EXPECT_TRUE(signOffSet(*ws, 7, true));   // beyond the text: a blank
}

// Each test gets its own temporary folder, and the info file path is built inside it, so no run
// touches another's file.
struct InfoFileTest : ::testing::Test {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("vktinfo.dat"));
};

// Texts are stored as GBK, two bytes per Chinese character. The header's 30 characters (60 bytes)
// come back whole. Entry 8's name of 25 bytes must fit a 20-byte field: "a" plus 9 characters is
// 19 bytes, a tenth character would reach 21, so the cut falls there and one blank pads the field.
TEST_F(InfoFileTest, RoundTripKeepsLongChineseTextsAndCutsAtCharacterBoundaries) {
  auto ws = fresh();
  const QString thirty = QString(30, QChar(0x8BD5));  // 30 Chinese characters: 60 bytes
  setInfo(*ws, info::headerText, thirty);
  setInfo(*ws, {8, InfoField::Name}, QStringLiteral("a") + QString(12, QChar(0x6869)));  // 25 bytes in a 20-byte field
  setInfo(*ws, {57, InfoField::Text}, QStringLiteral("kept"));
  ASSERT_TRUE(writeInfoFile(*ws, path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The file is 6100 bytes, which is 61 entries of 100 bytes; entry 8 therefore starts at byte
  // 800.
  ASSERT_EQ(bytes.size(), 6100);
  // Entry 8's name: "a" and 9 characters (19 bytes) and one blank, never half a character.
  EXPECT_EQ(bytes.mid(800, 20), toGbk(QStringLiteral("a") + QString(9, QChar(0x6869))) + " ");

  auto back = fresh();
  ASSERT_TRUE(readInfoFile(*back, path));
  EXPECT_EQ(infoText(*back, info::headerText), thirty);
  EXPECT_EQ(infoText(*back, {8, InfoField::Name}), QStringLiteral("a") + QString(9, QChar(0x6869)));
  EXPECT_EQ(infoText(*back, {57, InfoField::Text}), "kept");
}

// An existing file of 6100 'x' bytes plus "TAIL" is rewritten from an empty workspace. Only the
// first 6100 bytes are replaced, so the size stays 6104. Entry 0 becomes all blanks.
TEST_F(InfoFileTest, WritingKeepsBytesAfterTheLastRecord) {
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(6100, 'x') + "TAIL");
  }
  auto ws = fresh();
  ASSERT_TRUE(writeInfoFile(*ws, path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes.size(), 6104);
  EXPECT_TRUE(bytes.endsWith("TAIL"));
  EXPECT_EQ(bytes.left(100), QByteArray(100, ' '));
}

// The 250 bytes written hold entry 0 with its value "0" at byte 20, then half of entry 1. Every
// entry the file does not fully cover, such as entry 5 and its earlier "old", reads back blank.
TEST_F(InfoFileTest, ShortFileLeavesMissingEntriesBlank) {
  auto ws = fresh();
  setInfo(*ws, {5, InfoField::Text}, QStringLiteral("old"));
  setInfo(*ws, {0, InfoField::Value}, QStringLiteral("1"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray rec(100, ' ');
    rec.replace(20, 1, "0");
    f.write(rec + QByteArray(150, ' '));  // one and a half records
  }
  ASSERT_TRUE(readInfoFile(*ws, path));
  EXPECT_EQ(infoText(*ws, {0, InfoField::Value}), "0");
  EXPECT_EQ(infoText(*ws, {5, InfoField::Text}), "");
  // A missing file makes the read return false.
  EXPECT_FALSE(readInfoFile(*ws, dir.filePath(QStringLiteral("missing.dat"))));
}

// A direct write to a folder that does not exist fails with a non-empty error message.
// saveInfoFile, blocked by a plain file named "vkt" under the configuration folder, fails with
// exactly one warning prompt. Neither failure changes the table in memory.
TEST_F(InfoFileTest, FailedSaveWarnsAndKeepsTheTable) {
  auto ws = fresh();
  setInfo(*ws, info::headerText, QStringLiteral("页眉"));
  QString error;
  EXPECT_FALSE(writeInfoFile(*ws, dir.filePath(QStringLiteral("no/such/folder/vktinfo.dat")), &error));
  EXPECT_FALSE(error.isEmpty());
  // The system folder made unwritable: a file stands where the folder should be.
  QTemporaryDir config;
  ScriptedPrompter prompter;
  {
    // The configuration folder is redirected only inside these braces, so the save looks for its
    // "vkt" folder under the temporary directory.
    const ScopedEnv configHome{{"XDG_CONFIG_HOME", config.path()}};
    QFile blocker(config.filePath(QStringLiteral("vkt")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(saveInfoFile(*ws, prompter));
  }
  ASSERT_EQ(prompter.log.size(), 1u);
  EXPECT_EQ(prompter.log[0].title, kTitleWarning);
  EXPECT_EQ(infoText(*ws, info::headerText), "页眉");
}

}  // namespace
}  // namespace vkt
