#include "records/appendfile.h"


#include <algorithm>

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

}  // namespace vkt
