/*
 * Fills a Workspace with a raw reading list for the raw data grid tests. The constructor first
 * puts gauges 1# to 4# in use and sets their header rows, then writes an end marker into row 0.
 * Each step or reading call then writes the next record and moves the marker behind it.
 * rawReadingCount always equals the number of rows written, so the grids and the counter agree.
 */
#pragma once
// A raw list in memory for the raw data views: readings and load-step rows with their
// loads, gauges and remarks.
#include <initializer_list>
#include <memory>

#include "workspace/workspace.h"

namespace vkt::testing {

class RawListBuilder {
 public:
  explicit RawListBuilder(Workspace& ws) : ws_(ws) {
    // Settings 29 to 40 hold the channels 1# to 12#; only the first four are switched on.
    for (int g = 0; g < 12; ++g) ws.settings[size_t(29 + g)] = g < 4 ? QStringLiteral("1") : QStringLiteral("0");
    // Header rows 31 to 34 are set to 1, so gauges 1# to 4# all count in the mean.
    for (int h = 31; h <= 34; ++h) ws.testRecords[h].hdrText = QStringLiteral("1");
    ws.gaugeSelected = {1, 1, 1, 1, 0, 0, 0, 0};
    ws.dataFilePath = QStringLiteral("/data/pile.zph");
    ws.testRecords[0].rawTime = kListEnd;
  }
  // A step row carries the step-header time marker instead of a clock time; the grids show it with
  // dashes.
  RawListBuilder& step(float load) {
    DataRecord& r = row();
    r.rawTime = kStepHeader;
    r.rawLoad = load;
    return finish();
  }
  RawListBuilder& reading(const char* time, float load, std::initializer_list<float> gauges, const QString& remark = {},
                          float oil = 0) {
    DataRecord& r = row();
    r.rawTime = time;
    r.rawLoad = load;
    r.rawOilPressure = oil;
    int g = 0;
    // Gauges are filled from 1# in order; gauges past the given list keep whatever the record
    // held.
    for (float v : gauges) r.rawGauge[size_t(g++)] = v;
    r.rawRemark = remark;
    return finish();
  }
  int count() const { return n_; }

 private:
  DataRecord& row() { return ws_.testRecords[n_]; }
  RawListBuilder& finish() {
    ++n_;
    // The record after the last row always holds the end marker, so the grids stop there even when
    // the counter says more.
    ws_.testRecords[n_].rawTime = kListEnd;
    ws_.rawReadingCount = n_;
    return *this;
  }
  Workspace& ws_;
  int n_ = 0;
};

}  // namespace vkt::testing
