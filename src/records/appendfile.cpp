#include "records/appendfile.h"

#include <QFileInfo>

#include <algorithm>

#include "curves/curvecommands.h"
#include "loadsteps/recompute.h"
#include "records/recordfile.h"

namespace vkt {

bool appendBufferLists(Workspace& ws, int m) {
  m = std::clamp(m, 0, kLastRow);
  bool complete = true;
  // Reading rows.
  for (int j = 0; j <= m; ++j) {
    const DataRecord& src = ws.bufferRecords[j];
    if (src.readTime.is(kListEnd) || j == m) {
      ws.readingCount += j;
      ws.testRecords[ws.readingCount].readTime = kListEnd;
      break;
    }
    const int to = ws.readingCount + j;
    if (to >= kLastRow) {  // the marker needs row 3300 to itself
      complete = false;
      ws.readingCount = to;
      ws.testRecords[to].readTime = kListEnd;
      break;
    }
    DataRecord& dst = ws.testRecords[to];
    dst.readTime = src.readTime;
    dst.load = src.load;
    dst.gauge = src.gauge;
    dst.downDisp = src.downDisp;
    dst.upDisp = src.upDisp;
    dst.topDisp = src.topDisp;
    dst.gauge12 = src.gauge12;
    ws.testRecords[to + 1].readTime = kListEnd;
  }
  // Raw rows.
  for (int j = 0; j <= m; ++j) {
    const DataRecord& src = ws.bufferRecords[j];
    if (src.rawTime.is(kListEnd) || j == m) {
      ws.rawReadingCount += j;
      ws.testRecords[ws.rawReadingCount].rawTime = kListEnd;
      break;
    }
    const int to = ws.rawReadingCount + j;
    if (to >= kLastRow) {
      complete = false;
      ws.rawReadingCount = to;
      ws.testRecords[to].rawTime = kListEnd;
      break;
    }
    DataRecord& dst = ws.testRecords[to];
    dst.rawTime = src.rawTime;
    dst.rawLoad = src.rawLoad;
    dst.rawGauge = src.rawGauge;
    ws.testRecords[to + 1].rawTime = kListEnd;
  }
  return complete;
}

namespace form2 {

void APPFILE_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (f.fg2.rows() <= 2) return;
  const QString name = f.prompter.openFileName(QStringLiteral("打开文件"),
                                               QStringLiteral("All files(*.*)|*.*|pxn| *.pxn"), 2, QString());
  if (name.isEmpty()) return;
  const qint64 length = QFileInfo(name).size();
  if (length <= 0) {
    f.prompter.message(QStringLiteral("当前文件为空！"), kTitleInfo, MsgIcon::None);
    return;
  }
  const int m = std::min(recordCountOf(length, DataRecord::kFileSize), kLastRow);
  const int read = readDataRecords(ws.bufferRecords, name, m);
  if (read < 0) {
    f.prompter.message(QStringLiteral("当前文件为空！"), kTitleInfo, MsgIcon::None);
    return;
  }
  ws.bufferRecords[m].readTime = kListEnd;
  ws.bufferRecords[m].rawTime = kListEnd;
  if (!appendBufferLists(ws, m)) f.prompter.message(QStringLiteral("文件超长！"), kTitleInfo, MsgIcon::None);
  ws.dataModified = true;
  buildLoadSettlementList(ws);
  buildDownwardPoints(ws);
  buildUpwardPoints(ws);
  buildPileTopPoints(ws);
  genXY(ws);
  if (ws.gridView == 2) MenuAssemble_Click(f);
  else if (ws.gridView == 3) souDat_Click(f);
  reDrawxy(f);
}

}  // namespace form2
}  // namespace vkt
