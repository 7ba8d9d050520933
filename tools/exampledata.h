#pragma once
// The example data files that ship in examples/: a self-balanced test with downward and
// upward gauge groups, a top-loaded compression test with its settlement gauges in the
// downward group and an oil-pressure sensor, a plate-load test, a self-balanced test in
// the legacy 267-byte format, and a top-loaded test read by the pile-top gauges. Each is built in a Workspace from a plan of load steps and a settlement model,
// and written through the record layer exactly as a save would write it.
#include <QString>

#include <vector>

#include "workspace/workspace.h"

namespace vkt::examples {

struct ExampleInfo {
  QString fileName;  // name inside the examples folder
  int recordSize;    // 311 current format, 267 legacy format
  int fileKind;      // what the open decides: 1 legacy, 2 load cell, 3 oil-pressure sensor
};

// The examples, in the order they are written.
const std::vector<ExampleInfo>& exampleList();

// Fills a workspace (its table reset first) with example `index` of exampleList(), with
// the load-settlement list built and the header rows stamped as a save stamps them.
void buildExample(Workspace& ws, int index);

// Writes every example into `dir` (which must exist). Returns the paths written; an
// empty list when a file could not be written.
std::vector<QString> writeExampleFiles(const QString& dir);

}  // namespace vkt::examples
