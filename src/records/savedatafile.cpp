/*
 * Saves the test in four ways: save, save-as, the transfer split's save-as and the record range
 * save. Each path stamps header rows, gets a name through the prompter and mayWriteOver, and
 * limits the row count with cappedCount. It writes through writeRecords or writeDataRecords and
 * reports a failure with saveFailedText. dataModified is cleared only after a successful write.
 * The transfer and range saves build the file image in bufferRecords first. askToSaveFirst chains
 * into MenuFileSave_Click, so a caller learns whether it may go on.
 */
#include "records/savedatafile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/numericrepair.h"
#include "platform/savefile.h"
#include "platform/vbconv.h"
#include "records/recordfile.h"

namespace vkt {

void lssaveinfo(Workspace& ws) {
  // startRecord 1 picks entry 0; values outside are held to the first or last entry.
  const int row = std::clamp(ws.pileSplit.startRecord - 1, 0, int(ws.pileInfo.size()) - 1);
  const PileInfo& p = ws.pileInfo[size_t(row)];
  auto& b = ws.bufferRecords;
  b[7].hdrText = "gg";
  b[0].lsMinutes = kLsListEnd;
  b[8].hdrText = QString::number(p.pileNumber);
  b[69].hdrLongText = QString::number(p.standardCode);
  // Bit i of groupFlags switches gauge group i: flags 0b0101 give rows 31..34 "1", "0", "1", "0".
  for (int i = 0; i < 4; ++i) b[31 + i].hdrText = (p.groupFlags & (1 << i)) ? "1" : "0";
  for (int i = 0; i < 8; ++i) {
    b[21 + i].hdrValue = "0";
    ws.settings[size_t(33 + i)] = QStringLiteral("0");
  }
  for (int i = 0; i < 4; ++i) {
    numericOr(b[31 + i].hdrText, "1");
    // An entry that toInt16 cannot read leaves its settings entry among 29..32 as it was.
    if (auto v = toInt16(b[31 + i].hdrText.trimmed())) ws.settings[size_t(29 + i)] = QString::number(*v);
  }
  // Row 0's snapshot carries the pile coefficient; the snapshots of rows 1..10 are cleared.
  b[0].hdrSnapshot = numberText(p.coefficient);
  for (int r = 1; r <= 10; ++r) b[r].hdrSnapshot = "";
}

namespace {

const QString kSaveFilter = QStringLiteral("All files(*.*)|*.*|zph| *.zph|*.|*.");
const QString kSaveAsFilter = QStringLiteral("All files(*.*)|*.*|pxn| *.pxn|*.|*.");
const QString kRangeFilter = QStringLiteral("All files(*.*)|*.*|pxn| *.pxn");
const QString kSaveAsTitle = QStringLiteral("当前数据保存为");
const QString kSwappedText = QStringLiteral("位移数据已交换！请选择另存");

// n with the cap of the save: above 3300 it says so once and writes rows 0 to 3299.
int cappedCount(Form2& f) {
  int n = recordCountToWrite(f.ws);
  // A count above kLastRow becomes kLastRow - 1 after a single message.
  if (n > kLastRow) {
    f.prompter.message(QStringLiteral("文件超长！"), kTitleInfo, MsgIcon::None);
    n = kLastRow - 1;
  }
  return n;
}

bool existsNonEmpty(const QString& path) {
  QFileInfo info(path);
  // An existing empty file counts as absent, so it is overwritten without a question.
  return info.exists() && info.size() > 0;
}

// The save-as of a transfer split: the whole of bufferRecords, with the header rows of
// its first pile, under a name the user chooses, which becomes the data file.
void saveTransferAs(Form2& f) {
  Workspace& ws = f.ws;
  ws.testRecords[70].hdrLongText = ws.calibrationValid ? "1" : "0";
  // The flag is cleared before the dialog, so even a cancelled dialog ends the transfer mode and
  // the next save-as takes the plain path.
  ws.transferSavePending = false;
  const QString name = f.prompter.saveFileName(kSaveAsTitle, kSaveAsFilter, 2, QString());
  if (name.isEmpty() || !mayWriteOver(f, name)) return;
  ws.dataFilePath = name;
  lssaveinfo(ws);
  // Values above 1 are stored as "1": 3 gives "1", 0 gives "0", and -1 stays "-1".
  for (int g = 0; g < 4; ++g) {
    if (auto v = toInt16(ws.testRecords[31 + g].hdrText.trimmed()))
      ws.settings[size_t(29 + g)] = *v > 1 ? QStringLiteral("1") : QString::number(*v);
  }
  for (int g = 0; g < 8; ++g) {
    ws.testRecords[21 + g].hdrValue = "0";
    ws.settings[size_t(33 + g)] = QStringLiteral("0");
  }
  // Row 0's value comes from the coefficient snapshot that lssaveinfo just wrote.
  ws.bufferRecords[0].hdrValue = ws.bufferRecords[0].hdrSnapshot.str();
  const int n = cappedCount(f);
  QString cause;
  if (!writeDataRecords(ws.bufferRecords, name, 0, n, &cause)) {
    f.prompter.message(saveFailedText(name, cause), kTitleWarning, MsgIcon::Critical);
    return;
  }
  // These updates happen only after a successful write.
  ws.testRecords[0].hdrSnapshot = ws.bufferRecords[0].hdrSnapshot;
  ws.dataModified = false;
  ws.pileSplit.wholeFile = name;  // the split goes on only from a file that was written
}

}  // namespace

QString saveFailedText(const QString& path, const QString& cause) {
  return saveFailedMessage(kSaveFailedText, path, cause);
}

bool mayWriteOver(Form2& f, const QString& path) {
  return !existsNonEmpty(path) ||
         f.ask(kOverwriteQuestion, kTitleWarning, MsgIcon::Critical, true) == MsgAnswer::Yes;
}

int recordCountToWrite(const Workspace& ws) {
  // For example, counts 120, 40 and 0 give 120; when all are small, kHeaderRows is the floor.
  return std::max({ws.readingCount, ws.loadSettlementRowCount, ws.rawReadingCount, kHeaderRows});
}

void stampSaveHeaderRows(Workspace& ws) {
  ws.testRecords[70].hdrLongText = ws.calibrationValid ? "1" : "0";
  ws.testRecords[31].hdrValue = QString::number(ws.readingCount);
  ws.testRecords[69].hdrLongText = QString::number(ws.standardCode);
}

SaveQuestionResult askToSaveFirst(Form2& f, bool keepAnswer) {
  if (!f.ws.dataModified) return SaveQuestionResult::NotAsked;
  const QString text = QStringLiteral("文件没有保存！保存否？");
  const MsgAnswer a = keepAnswer ? f.ask(text, kTitleInfo, MsgIcon::Critical, false)
                                 : f.prompter.askYesNo(text, kTitleInfo, MsgIcon::Critical, false);
  if (a != MsgAnswer::Yes) return SaveQuestionResult::Declined;
  // A Yes whose save ends NotWritten or WriteFailed gives SaveFailed.
  return form2::MenuFileSave_Click(f) ? SaveQuestionResult::Saved : SaveQuestionResult::SaveFailed;
}

SaveOutcome saveTestFile(Form2& f) {
  Workspace& ws = f.ws;
  // The header rows are stamped before the swap check, so they change even when nothing gets
  // written.
  stampSaveHeaderRows(ws);
  // currentFormat 0 selects 267-byte legacy records; any other value selects 311.
  const bool legacy = ws.currentFormat == 0;
  // Swapped gauge columns go to a new file through save-as only: nothing is written.
  if (ws.gaugesSwapped) {
    f.prompter.message(kSwappedText, kTitleInfo, MsgIcon::None);
    return SaveOutcome::NotWritten;
  }
  // The first save of a test: a name chosen now, or the empty file a new test made.
  bool firstSave = !ws.dataFilePath.isEmpty() && !existsNonEmpty(ws.dataFilePath);
  if (ws.dataFilePath.isEmpty()) {
    const QString name = f.prompter.saveFileName(QStringLiteral("保存文件"), kSaveFilter, 2, QString());
    if (name.isEmpty()) return SaveOutcome::NotWritten;  // cancelled: nothing written, still unsaved
    // Unlike mayWriteOver, this question goes to the prompter directly.
    if (existsNonEmpty(name) &&
        f.prompter.askYesNo(kOverwriteQuestion, kTitleWarning, MsgIcon::Critical, true) != MsgAnswer::Yes)
      return SaveOutcome::NotWritten;
    ws.dataFilePath = name;
    firstSave = true;
  }
  const int n = cappedCount(f);
  // This comes after stampSaveHeaderRows, so row 69 of this write keeps the old code; only later
  // stamps see 15.
  if (ws.standardCode == 0) ws.standardCode = 15;
  const int size = legacy ? LegacyDataRecord::kFileSize : DataRecord::kFileSize;
  QString cause;
  if (!writeRecords(ws, ws.dataFilePath, size, n, &cause)) {
    f.prompter.message(saveFailedText(ws.dataFilePath, cause), kTitleWarning, MsgIcon::Critical);
    // Nothing of this test is in that file: it does not become the current file.
    if (firstSave) ws.dataFilePath.clear();
    return SaveOutcome::WriteFailed;
  }
  ws.dataModified = false;
  f.caption = kProgramCaption + QString(10, u' ') + ws.dataFilePath;
  return SaveOutcome::Written;
}

namespace form2 {

bool MenuFileSave_Click(Form2& f) { return saveTestFile(f) == SaveOutcome::Written; }

void aSave_Click(Form2& f) {
  Workspace& ws = f.ws;
  // A pending transfer split replaces the whole save-as.
  if (ws.transferSavePending) {
    saveTransferAs(f);
    return;
  }
  stampSaveHeaderRows(ws);
  const QString name = f.prompter.saveFileName(kSaveAsTitle, kSaveAsFilter, 2, QString());
  // A cancelled dialog or a No leaves gaugesSwapped and dataModified as they were.
  if (name.isEmpty() || !mayWriteOver(f, name)) return;
  const int n = cappedCount(f);
  QString cause;
  // Save-as always writes 311-byte records whatever currentFormat is, and dataFilePath is not
  // changed.
  if (!writeRecords(ws, name, DataRecord::kFileSize, n, &cause)) {
    f.prompter.message(saveFailedText(name, cause), kTitleWarning, MsgIcon::Critical);
    return;
  }
  // The swapped readings are stored under a new name: the plain save may write again.
  ws.gaugesSwapped = 0;
  ws.dataModified = false;
}

}  // namespace form2

bool saveRecordRange(Form2& f, const RangeSaveInput& in, QString& lastFileName) {
  Workspace& ws = f.ws;
  const QString illegal = QStringLiteral("输入数据非法！");
  if (!isNumeric(in.startText) || !isNumeric(in.endText)) {
    f.prompter.message(illegal, kTitleWarning, MsgIcon::None);
    return false;
  }
  const auto start = toInt16(in.startText);
  const auto end = toInt16(in.endText);
  if (!start || !end) return false;  // too large for the record number: ends quietly
  // These are stored before the range check, so a rejected range is still recorded.
  ws.splitStartRecord = *start;
  ws.splitEndRecord = *end;
  // A start after the end names no records.
  if (*start < 1 || *start > kLastRow || *end < 1 || *end > kLastRow || *end < *start) {
    f.prompter.message(illegal, kTitleWarning, MsgIcon::None);
    return false;
  }
  const QString name = f.prompter.saveFileName(kSaveAsTitle, kRangeFilter, 2, lastFileName);
  if (name.isEmpty()) return false;
  // The name is remembered, and offered next time, even when the overwrite question is then
  // refused.
  lastFileName = name;
  if (!mayWriteOver(f, name)) return false;
  const int s = *start;
  // For example, start 5 and end 10 give k 6: records 5..10 become rows 0..5, with the marker at
  // row 6.
  const int k = *end - s + 1;
  if (k < 0) return false;  // the marker row would lie before row 0: nothing to write
  // Starting from a full copy, rows past kLastRow - s keep the test's own content.
  for (int o = 0; o <= kLastRow; ++o) ws.bufferRecords[o] = ws.testRecords[o];
  for (int o = 0; o <= kLastRow - s; ++o) {
    // Row o takes test row s-1+o but keeps row o's header fields, so the header stays in place
    // while the readings move up: with s 5, row 0 holds row 4's readings under row 0's header.
    DataRecord row = ws.testRecords[s - 1 + o];
    const DataRecord& header = ws.testRecords[o];
    row.hdrText = header.hdrText;
    row.hdrValue = header.hdrValue;
    row.hdrLongText = header.hdrLongText;
    row.hdrSnapshot = header.hdrSnapshot;
    ws.bufferRecords[o] = row;
  }
  ws.bufferRecords[k].readTime = kListEnd;
  ws.bufferRecords[k].rawTime = kListEnd;
  // Only row 0 gets the load-settlement marker, so that list is empty in the file.
  ws.bufferRecords[0].lsMinutes = kLsListEnd;
  ws.bufferRecords[7].hdrText = "gg";
  // A range shorter than 73 records still writes rows 0..72, so the header rows are whole.
  // Otherwise rows 0..k-1 are written, exactly the k chosen records: start 1 and end 200 give last
  // 199.
  const int last = (*end - s) < 72 ? 72 : k - 1;
  QString cause;
  if (!writeDataRecords(ws.bufferRecords, name, 0, last, &cause)) {
    f.prompter.message(saveFailedText(name, cause), kTitleWarning, MsgIcon::Critical);
    return false;
  }
  return true;
}

}  // namespace vkt
