#pragma once
// Builds a test in memory: load-step header rows and readings with their gauges.
#include <initializer_list>

#include "workspace/workspace.h"

namespace vkt::testing {

class TestBuilder {
 public:
  explicit TestBuilder(Workspace& ws) : ws_(ws) {
    for (int g = 0; g < 8; ++g) ws.settings[size_t(29 + g)] = QStringLiteral("1");
    for (int g = 0; g < 4; ++g) ws.testRecords[31 + g].hdrText = QStringLiteral("1");
    ws.dataFilePath = QStringLiteral("/nonexistent/test.zph");
  }
  // A load-step header row with its target load.
  TestBuilder& step(float load) {
    DataRecord& r = ws_.testRecords[row_++];
    r.readTime = kStepHeader;
    r.load = load;
    return *this;
  }
  // A reading at a clock time with gauges 1# and following.
  TestBuilder& reading(const char* time, std::initializer_list<float> gauges, float load = 0) {
    DataRecord& r = ws_.testRecords[row_++];
    r.readTime = time;
    r.load = load;
    int g = 0;
    for (float v : gauges) r.gauge[size_t(g++)] = v;
    return *this;
  }
  // Ends the reading list.
  void finish() {
    ws_.testRecords[row_].readTime = kListEnd;
    ws_.readingCount = row_;
  }

 private:
  Workspace& ws_;
  int row_ = 0;
};

}  // namespace vkt::testing
