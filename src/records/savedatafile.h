#pragma once
// Saving the test: save, save-as and the record range save.
#include <QString>

#include "workspace/form2.h"

namespace vkt {

// For the transfer split's saves: fills the header rows of bufferRecords with those of
// the pile whose first row is record pileSplit.startRecord (1 = row 0; its pileInfo
// entry) and copies its gauge switches into settings entries 29 to 40.
void lssaveinfo(Workspace& ws);

// The largest row written by a save: the longest list's marker row, at least 72 + 1.
int recordCountToWrite(const Workspace& ws);

// Writes the reading count, standard code and calibration flag into header rows 31, 69, 70.
void stampSaveHeaderRows(Workspace& ws);

inline const QString kSaveFailedText = QStringLiteral("文件保存失败！");
// The message of a data file that could not be written: kSaveFailedText, and on a second
// line the file and the cause ("写文件失败 PATH: No space left on device").
QString saveFailedText(const QString& path, const QString& cause);
inline const QString kOverwriteQuestion = QStringLiteral("该文件已经存在！覆盖它？");

// Before a file is written: true when it does not exist or is empty, or when the user
// answers Yes to the overwrite question (No preselected; the answer is kept).
bool mayWriteOver(Form2& f, const QString& path);

// Range save (the record range dialog's confirm). Returns true when a file was written.
struct RangeSaveInput {
  QString startText;   // box Text1
  QString endText;     // box Text2
};
bool saveRecordRange(Form2& f, const RangeSaveInput& in, QString& lastFileName);

// The save question that commands ask before they replace or leave the test in memory.
enum class SaveQuestionResult {
  NotAsked,    // nothing unsaved
  Declined,    // No: go on without saving
  Saved,       // Yes, and the save succeeded
  SaveFailed,  // Yes, but the save was cancelled or failed: the command must stop
};
// Asks "文件没有保存！保存否？" when dataModified is set and saves on Yes. `keepAnswer`
// stores the answer in lastMsgBoxAnswer.
SaveQuestionResult askToSaveFirst(Form2& f, bool keepAnswer);

// How a save of the test ended: written, not written (the file dialog or the overwrite
// question was cancelled, or swapped gauges stopped it), or the write failed (the user has
// been told).
enum class SaveOutcome { Written, NotWritten, WriteFailed };
SaveOutcome saveTestFile(Form2& f);

namespace form2 {
// File > 保存. True when the test was written and dataModified cleared; false when the
// dialog was cancelled, the write failed or swapped gauges stopped it.
bool MenuFileSave_Click(Form2& f);
// File > 另存为: writes a copy; the current data file stays current. A copy written
// lifts the guard of swapped gauges (a cancelled one leaves it). While
// transferSavePending is set it saves bufferRecords for the transfer split instead and
// the chosen name becomes the data file.
void aSave_Click(Form2& f);
}  // namespace form2

}  // namespace vkt
