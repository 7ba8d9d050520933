#pragma once
// Small tests in memory for the record-table builders: reading-list rows and raw-list rows.
#include <QStringList>

#include <initializer_list>
#include <memory>

#include "loadsteps/testbuilder.h"
#include "report/recordrows.h"
#include "support/scriptedprompter.h"
#include "workspace/workspace.h"

namespace vkt::testing {

// A fresh workspace with a data file current, gauges 1# to 8# selected in the header rows.
struct RowFixture {
  std::unique_ptr<Workspace> owned = std::make_unique<Workspace>();
  Workspace& ws = *owned;
  TestBuilder list{ws};

  RowFixture() {
    for (int g = 0; g < 4; ++g) ws.testRecords[21 + g].hdrValue = QStringLiteral("1");
    ws.fileKind = 2;
  }
  // Header flags of gauges 1# to 8# ("1"/"0"), as the parameter dialog writes them.
  void flags(const char* eight) {
    for (int g = 0; g < 4; ++g) ws.testRecords[31 + g].hdrText = QString(QChar(eight[g]));
    for (int g = 0; g < 4; ++g) ws.testRecords[21 + g].hdrValue = QString(QChar(eight[4 + g]));
  }
  void selection(std::initializer_list<int> eight) {
    int g = 0;
    for (int v : eight) ws.gaugeSelected[size_t(g++)] = v;
  }
  // `count` readings one minute apart, gauges 1# to 8# all `value`.
  void readings(int count, float value = 1) {
    for (int i = 0; i < count; ++i) {
      const QString t = QStringLiteral("%1:%2").arg(8 + i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'));
      const QByteArray a = t.toLatin1();
      list.reading(a.constData(), {value, value, value, value, value, value, value, value}, 100);
    }
  }

  // Raw list: a header row with its load, or a reading with gauges 1# to 4#.
  int rawRow = 0;
  void rawStep(float load) {
    DataRecord& r = ws.testRecords[rawRow++];
    r.rawTime = kStepHeader;
    r.rawLoad = load;
  }
  void rawReading(const char* time, std::initializer_list<float> gauges, float load = 0) {
    DataRecord& r = ws.testRecords[rawRow++];
    r.rawTime = time;
    r.rawLoad = load;
    int g = 0;
    for (float v : gauges) r.rawGauge[size_t(g++)] = v;
  }
  void rawFinish() {
    ws.testRecords[rawRow].rawTime = kListEnd;
    ws.rawReadingCount = rawRow;
  }
};

// One row of an array as a list of texts.
inline QStringList rowTexts(const RecordRows& rows, int row) {
  QStringList out;
  for (int c = 0; c < rows.columns(); ++c) out << rows.cell(c, row);
  return out;
}

inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']'; }

}  // namespace vkt::testing
