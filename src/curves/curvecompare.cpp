/*
 * Reads a second pile's data file into bufferRecords next to the current test and then redraws the
 * Q-s curve. The buffer rows are first reset to end markers, so rows the file does not reach hold
 * no earlier data.
 */
#include "curves/curvecompare.h"

#include <QFileInfo>

#include <algorithm>

#include "curves/curvecommands.h"
#include "platform/vbconv.h"
#include "records/recordfile.h"

namespace vkt::form2 {

void sba_Click(Form2& f) {
  Workspace& ws = f.ws;
  // With both comparison flags set, the user must confirm before the earlier data is overwritten;
  // answering No cancels.
  if (ws.compareFlag1 && ws.compareFlag2) {
    if (f.ask(QStringLiteral("已经打开三棵桩数据，继续打开文件覆盖上次打开的数据？"), kTitleInfo, MsgIcon::Critical,
              false) == MsgAnswer::No)
      return;
  }
  // The dialog opens on its second filter entry, the pxn files.
  f.commonDialogFilterIndex = 2;
  const QString path =
      f.prompter.openFileName(QStringLiteral("打开文件"), QStringLiteral("All files(*.*)|*.*|pxn| *.pxn"), 2, QString());
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) {
    f.prompter.message(QStringLiteral("文件无法打开！"), kTitleInfo, MsgIcon::None);
    return;
  }

  auto& b = ws.bufferRecords;
  for (int r = 0; r <= kLastRow; ++r) {
    DataRecord& row = b[r];
    row.readTime = kListEnd;
    row.rawTime = kListEnd;
    row.lsMinutes = kLsListEnd;
    row.hdrText = QString();
    row.hdrValue = QString();
    row.hdrLongText = QString();
  }
  // Records in the file, a half rounding to the even count; at least the 73 header rows
  // are read, and no more than the 3300 rows before the end markers.
  const int n = std::min(recordCountOf(info.size(), DataRecord::kFileSize), kLastRow);
  const int recordsToRead = std::max(n, kHeaderRows);
  if (readDataRecords(b, path, recordsToRead) < 0) {
    f.prompter.message(QStringLiteral("文件无法打开！"), kTitleInfo, MsgIcon::None);
    return;
  }
  // The markers go at row n, after the last record counted from the file size, even when more
  // header rows were read.
  b[n].readTime = kListEnd;
  b[n].rawTime = kListEnd;
  b[n].lsMinutes = kLsListEnd;

  // The shown flag is set so that a later reDrawxy draws the Q-s curve again.
  ws.qsCurveShown = true;
  MenuQScurve_Click(f);
}

}  // namespace vkt::form2
