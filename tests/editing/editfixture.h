#pragma once
// A data record table built from a compact row list for the edit-command tests:
// "h100" is a load-step header of load 100, any other text a reading at that time with
// the load of its step. Reading i (counted over all rows) has gauge g# = i + g / 10.
#include <QStringList>

#include <initializer_list>
#include <vector>

#include "editing/writeback.h"
#include "loadsteps/recompute.h"
#include "loadsteps/tableviews.h"
#include "loadsteps/testbuilder.h"
#include "support/formfixture.h"

namespace vkt::testing {

struct EditFixture : FormFixture {
  explicit EditFixture(const std::vector<QString>& rows, int16_t code = 45, int kind = 2) {
    TestBuilder b(ws);
    float load = 0;
    int i = 0;
    for (const QString& r : rows) {
      if (r.startsWith(u'h')) {
        load = r.mid(1).toFloat();
        b.step(load);
      } else {
        b.reading(r.toLatin1().constData(),
                  {i + 0.1f, i + 0.2f, i + 0.3f, i + 0.4f, i + 0.5f, i + 0.6f, i + 0.7f, i + 0.8f}, load);
      }
      ++i;
    }
    b.finish();
    ws.standardCode = code;
    ws.fileKind = kind;
    rebuildListAndPoints(ws);  // reading schedule of the code and maxStepLoad
    form2::souDat_Click(f, 1024);
  }

  Grid& g() { return f.fg2; }
  int timeCol() const { return recordTableColumns(recordTableLayoutFor(ws)).timeCol; }
  void at(int row) { f.fg2.setCurrentCell(row, 1); }

  // The reading list as the compact row list ("h<load>" or the time).
  std::vector<QString> records() const {
    std::vector<QString> out;
    for (int k = 0; k < ws.readingCount; ++k) {
      const DataRecord& r = ws.testRecords[k];
      if (r.readTime.is(kStepHeader)) out.push_back(QStringLiteral("h") + QString::number(double(r.load)));
      else out.push_back(r.readTime.str());
    }
    return out;
  }
  // The data rows of the grid in the same form (load column as shown for headers).
  std::vector<QString> gridRows() {
    std::vector<QString> out;
    const int T = timeCol();
    for (int r = 2; r < g().rows(); ++r) {
      const QString t = g().text(r, T);
      out.push_back(t == QStringLiteral("--:--") ? QStringLiteral("h") + g().text(r, 1) : t);
    }
    return out;
  }
  std::vector<float> loads() const {
    std::vector<float> out;
    for (int k = 0; k < ws.readingCount; ++k) out.push_back(ws.testRecords[k].load);
    return out;
  }
};

inline std::vector<QString> rowsOf(std::initializer_list<const char*> list) {
  std::vector<QString> out;
  for (const char* s : list) out.push_back(QString::fromUtf8(s));
  return out;
}

}  // namespace vkt::testing
