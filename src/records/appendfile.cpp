#include "records/appendfile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "curves/curvecommands.h"
#include "loadsteps/recompute.h"
#include "records/opendatafile.h"
#include "records/recordfile.h"

namespace vkt {

namespace {

// Appends the rows of one list of bufferRecords behind the same list of testRecords:
// `time` names the list's marker field, `copy` carries a row's fields. Stops at the
// table's last row, which keeps the marker. False when rows were left out.
template <typename TimeField, typename Copy>
bool appendList(Workspace& ws, int m, int& count, TimeField time, Copy copy) {
  for (int j = 0; j <= m; ++j) {
    const DataRecord& src = ws.bufferRecords[j];
    if ((src.*time).is(kListEnd) || j == m) {
      count += j;
      (ws.testRecords[count].*time) = kListEnd;
      return true;
    }
    const int to = count + j;
    if (to >= kLastRow) {
      count = to;
      (ws.testRecords[to].*time) = kListEnd;
      return false;
    }
    copy(src, ws.testRecords[to]);
    (ws.testRecords[to + 1].*time) = kListEnd;
  }
  return true;
}

}  // namespace

bool appendBufferLists(Workspace& ws, int m) {
  m = std::clamp(m, 0, kLastRow);
  const bool readings = appendList(ws, m, ws.readingCount, &DataRecord::readTime,
                                   [](const DataRecord& src, DataRecord& dst) {
                                     dst.readTime = src.readTime;
                                     dst.load = src.load;
                                     dst.gauge = src.gauge;
                                     dst.downDisp = src.downDisp;
                                     dst.upDisp = src.upDisp;
                                     dst.topDisp = src.topDisp;
                                     dst.gauge12 = src.gauge12;
                                   });
  const bool raw = appendList(ws, m, ws.rawReadingCount, &DataRecord::rawTime,
                              [](const DataRecord& src, DataRecord& dst) {
                                dst.rawTime = src.rawTime;
                                dst.rawLoad = src.rawLoad;
                                dst.rawGauge = src.rawGauge;
                              });
  return readings && raw;
}

namespace form2 {

void APPFILE_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (f.fg2.rows() <= 2) return;
  const QString name = f.prompter.openFileName(QStringLiteral("打开文件"),
                                               QStringLiteral("All files(*.*)|*.*|pxn| *.pxn"), 2, QString());
  if (name.isEmpty()) return;
  // The second file passes the open's format decision: a legacy file is converted,
  // a file of neither format (or no regular file) is refused.
  QFile file(name);
  const qint64 length = QFileInfo(name).isFile() && file.open(QIODevice::ReadOnly) ? file.size() : -1;
  const QByteArray head = readFormatHead(file, length);
  file.close();
  const FormatDecision d = decideFormat(length, name, head);
  if (length <= 0 || !d.recognised) {
    f.prompter.message(QStringLiteral("当前文件为空！"), kTitleInfo, MsgIcon::None);
    return;
  }
  const int size = d.readLegacy ? LegacyDataRecord::kFileSize : DataRecord::kFileSize;
  const int m = std::min(recordCountOf(length, size), kLastRow);
  const int read = d.readLegacy ? readRecords(ws, name, size, m) : readDataRecords(ws.bufferRecords, name, m);
  if (read < 0) {
    f.prompter.message(QStringLiteral("当前文件为空！"), kTitleInfo, MsgIcon::None);
    return;
  }
  if (d.readLegacy)
    for (int i = 0; i < read; ++i) legacyToData(ws.legacyRecords[i], ws.bufferRecords[i]);
  ws.bufferRecords[m].readTime = kListEnd;
  ws.bufferRecords[m].rawTime = kListEnd;
  if (!appendBufferLists(ws, m)) f.prompter.message(QStringLiteral("文件超长！"), kTitleInfo, MsgIcon::None);
  ws.dataModified = true;
  rebuildListAndPoints(ws);
  genXY(ws);
  if (ws.gridView == 2) MenuAssemble_Click(f);
  else if (ws.gridView == 3) souDat_Click(f);
  reDrawxy(f);
}

}  // namespace form2
}  // namespace vkt
