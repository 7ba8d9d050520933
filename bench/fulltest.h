#pragma once
// A full-size test (3300 readings: 330 load steps of a "--:--" row and nine timed
// readings, all eight gauges in use) shared by the benchmarks, and a prompter that
// answers file dialogs with one path and every question with No.
#include <QString>

#include <memory>

#include "loadsteps/recompute.h"
#include "mainwindow/hooks.h"
#include "records/recordfile.h"
#include "workspace/form2.h"

namespace vkt::bench {

class FixedPrompter : public Prompter {
 public:
  QString path;  // what the file dialogs answer
  void message(const QString&, const QString&, MsgIcon) override {}
  MsgAnswer askYesNo(const QString&, const QString&, MsgIcon, bool) override { return MsgAnswer::No; }
  QString openFileName(const QString&, const QString&, int, const QString&) override { return path; }
  QString saveFileName(const QString&, const QString&, int, const QString&) override { return path; }
};

constexpr int kReadings = 3300;
constexpr int kRowsPerStep = 10;

// Fills the reading list and the header rows of a full-size test.
inline void fillFullTest(Workspace& w) {
  resetRecordTable(w.testRecords);
  for (int i = 0; i < kReadings; ++i) {
    DataRecord& r = w.testRecords[i];
    const int step = i / kRowsPerStep;
    const int inStep = i % kRowsPerStep;
    if (inStep == 0) {
      r.readTime = kStepHeader;
      r.load = float(100 * (step + 1));
      continue;
    }
    const int minute = (8 * 60 + i * 7) % (24 * 60);
    r.readTime = QStringLiteral("%1:%2").arg(minute / 60, 2, 10, QChar('0')).arg(minute % 60, 2, 10, QChar('0'));
    r.rawTime = r.readTime;
    r.load = float(100 * (step + 1)) + 0.5f;
    r.rawLoad = r.load;
    for (int g = 0; g < 8; ++g) {
      r.gauge[size_t(g)] = 0.01f * float(i) + 0.1f * float(g) + 0.003f * float(inStep);
      r.rawGauge[size_t(g)] = r.gauge[size_t(g)];
    }
  }
  w.testRecords[kReadings].readTime = kListEnd;
  w.readingCount = w.rawReadingCount = kReadings;
  for (int g = 0; g < 4; ++g) w.testRecords[31 + g].hdrText = "1";
  for (int g = 0; g < 8; ++g) w.testRecords[21 + g].hdrValue = "1";
  w.testRecords[69].hdrLongText = "15";
  // Conversion parameters: pile length, modulus, section area, upper pile weight, factor.
  const char* conversion[] = {"20", "30000", "0.5", "100", "0.8"};
  for (int k = 0; k < 5; ++k) w.testRecords[61 + k].hdrText = conversion[k];
  for (int e = 29; e <= 40; ++e) w.settings[size_t(e)] = "1";
  w.standardCode = 15;
}

// A workspace, prompter and Form2 model with a full-size test in memory.
struct FullForm {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  FixedPrompter prompter;
  DialogHost dialogs;
  Form2 f{*ws, prompter, dialogs};
  FullForm() {
    installMainWindowHooks(f);
    f.Picture1.setSize(900, 700);
    fillFullTest(*ws);
    ws->dataFilePath = QStringLiteral("full.zph");
    rebuildListAndPoints(*ws);
  }
};

// Resident memory of this process in bytes.
long residentBytes();

// The full test written once to a data file of the current format (in a temporary folder).
QString fullTestFile();

}  // namespace vkt::bench
