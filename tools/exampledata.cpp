#include "exampledata.h"

#include <QDir>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "editing/timetext.h"
#include "loadsteps/recompute.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"

namespace vkt::examples {

namespace {

using Gauges = std::array<float, 8>;

// Minutes after the start of a step at which the gauges are read: the schedule of
// JT/T 738-2009 (5, 5, 5, 15, 15, 15, then 30), cut where the step became stable.
const std::vector<int> kSchedule = {0, 5, 10, 15, 30, 45, 60, 90, 120, 150, 180};
std::vector<int> readingsUpTo(int lastMinute) {
  std::vector<int> out;
  for (int m : kSchedule)
    if (m <= lastMinute) out.push_back(m);
  return out;
}

struct Step {
  float load = 0;             // target load of the step (kN; kPa in a plate test)
  std::vector<int> minutes;   // reading times within the step
  Gauges target{};            // gauge values the step settles towards, mm
};

struct Plan {
  int startMinute = 8 * 60 + 30;  // clock time of the first reading
  std::vector<Step> steps;
  float oilMpaPerKn = 0;           // oil-pressure sensor: MPa per kN of load; 0 = load cell
};

// A settlement that follows the load along a parabola while loading and rebounds towards
// a residual value while unloading.
struct Curve {
  float perStep = 0;     // mm per load step
  float curvature = 0;   // mm per (load step)^2
  float residual = 0;    // part of the largest settlement left after full unloading
  float at(float steps) const { return perStep * steps + curvature * steps * steps; }
};

// Builds a test of loading steps `increment` .. `increment` * loadingSteps and then the
// listed unloading loads, preceded by an initial reading at load 0. `gaugeCurve` gives for
// each gauge its curve (null: gauge not connected, reads 0) and its spread factor.
Plan makePlan(float increment, int loadingSteps, const std::vector<float>& unloading,
              const std::array<const Curve*, 8>& gaugeCurve, const Gauges& spread) {
  Plan p;
  auto gaugesAt = [&](float steps, bool unload, float fraction) {
    Gauges g{};
    for (size_t i = 0; i < 8; ++i) {
      if (!gaugeCurve[i]) continue;
      const Curve& c = *gaugeCurve[i];
      const float max = c.at(float(loadingSteps));
      float s = c.at(steps);
      if (unload) s = max * c.residual + max * (1 - c.residual) * std::pow(fraction, 1.3f);
      g[i] = s * spread[i];
    }
    return g;
  };
  p.steps.push_back({0, {0}, Gauges{}});
  for (int k = 1; k <= loadingSteps; ++k) {
    const int last = k <= loadingSteps / 2 ? 60 : k <= loadingSteps - 2 ? 90 : 120;
    p.steps.push_back({increment * float(k), readingsUpTo(last), gaugesAt(float(k), false, 1)});
  }
  const float maxLoad = increment * float(loadingSteps);
  for (size_t u = 0; u < unloading.size(); ++u) {
    const bool lastStep = u + 1 == unloading.size();
    p.steps.push_back({unloading[u], readingsUpTo(lastStep ? 180 : 60),
                       gaugesAt(0, true, unloading[u] / maxLoad)});
  }
  return p;
}

float round2(float v) { return std::round(v * 100.0f) / 100.0f; }

// Writes the plan as the reading list and the raw list, as the recorder writes them: a
// "--:--" row with the target load opens each step, then the timed readings. A reading
// approaches the step's target from the last reading of the step before.
void writeReadings(Workspace& ws, const Plan& p) {
  int row = 0;
  int clock = p.startMinute;
  Gauges previous{};
  int readingIndex = 0;
  auto put = [&](const QString& time, float load, float oil, const Gauges& g) {
    DataRecord& r = ws.testRecords[row];
    r.readTime = time;
    r.load = load;
    r.oilPressure = oil;
    r.gauge = g;
    r.rawTime = time;
    r.rawLoad = load;
    r.rawOilPressure = oil;
    r.rawGauge = {};
    for (size_t i = 0; i < 8; ++i) r.rawGauge[i] = g[i];
    ++row;
  };
  for (size_t k = 0; k < p.steps.size(); ++k) {
    const Step& s = p.steps[k];
    put(kStepHeaderText, s.load, 0, Gauges{});
    Gauges value = previous;
    for (int m : s.minutes) {
      const float fraction = 1.0f - 0.3f * std::exp(-float(m) / 12.0f);
      for (size_t i = 0; i < 8; ++i) value[i] = round2(previous[i] + (s.target[i] - previous[i]) * fraction);
      // The held load wanders a little around the target, as a pump keeps it; the
      // instrument stores it in whole kN.
      const float wobble = 0.0015f * float((readingIndex * 37) % 7 - 3);
      const float load = std::round(s.load * (1.0f + wobble));
      const float oil = p.oilMpaPerKn > 0 ? round2(load * p.oilMpaPerKn) : 0;
      put(form2::MinutesToTime((clock + m) % (24 * 60)), load, oil, value);
      ++readingIndex;
    }
    previous = value;
    clock += s.minutes.back() + 3;  // the next load is reached about three minutes later
  }
  ws.testRecords[row].readTime = kListEnd;
  ws.testRecords[row].rawTime = kListEnd;
  ws.readingCount = ws.rawReadingCount = row;
}

// The tested pile (or plate): name, number, test date, diameter and length.
struct Pile {
  QString name, number, testDate, diameter, length;
};
// The jack and the load sensor of a test.
struct Equipment {
  QString jackNumber, ratedOilPressure, ratedOutput;
  QString sensorNumber, sensorRange, sensitivity;
  bool oilSensor = false;
};
// Project and equipment items of one test.
struct Project {
  bool pileTest = true;
  float plateArea = 1;
  std::array<bool, 8> gauges{};
  Pile pile;
  Equipment equipment;
  QString reportTitle;
  QString stepLoad, loadLimit;
  QString stabilityDirection = QStringLiteral("0");
  std::array<QString, 9> items;       // header rows 51 to 59
  std::array<QString, 5> conversion;  // header rows 61 to 65; empty: none
};

void writeHeaderRows(Workspace& ws, const Project& p) {
  auto& t = ws.testRecords;
  const Pile& pile = p.pile;
  const Equipment& e = p.equipment;
  const char* pileCaptions[5] = {"试桩名称", "试桩编号", "测试日期", "桩    径", "桩    长"};
  const char* plateCaptions[5] = {"试桩名称", "试点编号", "测试日期", "设计荷载", "压板面积"};
  for (int r = 0; r < 5; ++r) t[r].hdrText = QString::fromUtf8(p.pileTest ? pileCaptions[r] : plateCaptions[r]);
  // Parameters as the parameter dialog mirrors them (rows 0 to 16, hdrValue).
  const QString params[17] = {"1",  "1",  "1",   QString::number(double(p.plateArea)), "0", "10",
                              p.stepLoad, p.loadLimit, "40", "10", "120", "45", "10", "90", "60", "2", "0.1"};
  for (int r = 0; r <= 16; ++r) t[r].hdrValue = params[r];
  t[6].hdrText = "1";
  t[7].hdrText = "";  // recorded by this program
  t[7].hdrLongText = pile.name;
  t[8].hdrText = pile.number;
  t[9].hdrText = pile.testDate;
  t[10].hdrText = pile.diameter;
  t[11].hdrText = pile.length;
  t[12].hdrText = e.jackNumber;
  t[13].hdrText = p.reportTitle;
  t[14].hdrText = e.ratedOilPressure;
  t[15].hdrText = e.ratedOutput;
  t[9].hdrLongText = e.sensorNumber;
  t[10].hdrLongText = e.sensorRange;
  t[11].hdrLongText = e.sensitivity;
  t[12].hdrLongText = e.oilSensor ? "1" : "0";
  t[28].hdrText = "30";
  t[29].hdrText = "30";
  for (int g = 0; g < 4; ++g) t[31 + g].hdrText = p.gauges[size_t(g)] ? "1" : "0";
  for (int g = 4; g < 8; ++g) t[17 + g].hdrValue = p.gauges[size_t(g)] ? "1" : "0";
  for (int r = 25; r <= 28; ++r) t[r].hdrValue = "0";  // gauges 9# to 12#
  t[29].hdrValue = "1";
  t[30].hdrValue = "1";
  t[32].hdrValue = "1";
  for (int c = 0; c <= 12; ++c) {
    t[33 + c].hdrValue = "0";
    t[46 + c].hdrValue = "0";
    t[59 + c].hdrValue = "1";
  }
  t[36].hdrText = p.pileTest ? "1" : "0";
  // The run state that ending the test leaves.
  for (int r = 41; r <= 46; ++r) t[r].hdrText = "0";
  t[47].hdrText = pile.testDate;
  for (int i = 0; i < 9; ++i) t[51 + i].hdrText = p.items[size_t(i)];
  for (int i = 0; i < 5; ++i) t[61 + i].hdrText = p.conversion[size_t(i)];
  t[67].hdrLongText = "0";
  t[68].hdrLongText = p.stabilityDirection;
  // The equipment snapshot taken with the first reading.
  const QString snapshot[11] = {t[0].hdrValue.trimmed(), pile.testDate, pile.number, e.jackNumber,
                                e.ratedOutput, e.ratedOilPressure, e.sensorNumber, e.sensorRange,
                                e.sensitivity, e.oilSensor ? "1" : "0", "1"};
  for (int r = 0; r <= 10; ++r) t[r].hdrSnapshot = snapshot[r];

  // The same state in memory, as the open restores it.
  ws.pileTest = p.pileTest;
  ws.plateArea = p.plateArea;
  ws.standardCode = 15;
  for (size_t g = 0; g < 8; ++g) {
    ws.gaugeSelected[g] = p.gauges[g] ? 1 : 0;
    ws.settings[29 + g] = p.gauges[g] ? "1" : "0";
  }
}

const Curve kDownSZ1{0.9f, 0.12f, 0.45f};
const Curve kUpSZ1{0.7f, 0.06f, 0.40f};
const Curve kTopSY2{1.1f, 0.16f, 0.55f};
const Curve kTopSY4{1.0f, 0.14f, 0.50f};
const Curve kPlatePB1{0.3f, 0.05f, 0.60f};
const Curve kDownSZ3{0.7f, 0.10f, 0.45f};
const Curve kUpSZ3{0.5f, 0.05f, 0.40f};

void selfBalancedSZ1(Workspace& ws) {
  Project p;
  p.gauges = {true, true, true, true, false, false, false, false};
  p.pile = {QStringLiteral("邕江大桥3#墩SZ1自平衡试桩"), "SZ1", "2023-05-18", "1.5m", "45.0m"};
  p.equipment = {"HZX-12000-03", "60", "12000", "LC-2108", "15000", "2.000"};
  p.reportTitle = QStringLiteral("自平衡试验");
  p.stepLoad = "800";
  p.loadLimit = "8800";
  p.stabilityDirection = "2";
  p.items = {QStringLiteral("广西南宁邕江大桥"), QStringLiteral("试验桩"), QStringLiteral("钻孔灌注桩"),
             QStringLiteral("中风化泥岩"), "72.350", "2023-04-02", QStringLiteral("慢速维持荷载法"),
             QStringLiteral("南宁市交通投资集团"), QStringLiteral("中交第二公路局")};
  // Upper pile of 30 m, C30 concrete, 1.5 m diameter, buoyant weight, clay and silt.
  p.conversion = {"30", "3E+07", "1.767", "795", "0.8"};
  writeHeaderRows(ws, p);
  writeReadings(ws, makePlan(800, 10, {6400, 4800, 3200, 1600, 0},
                             {&kDownSZ1, &kDownSZ1, &kUpSZ1, &kUpSZ1, nullptr, nullptr, nullptr, nullptr},
                             {1.04f, 0.96f, 1.03f, 0.97f, 1, 1, 1, 1}));
}

// The two top-loaded piles of one project: a step load of 600 kN up to 6600 kN.
Project topLoadedProject(const char* groundLevel, const char* built) {
  Project p;
  p.reportTitle = QStringLiteral("单桩竖向抗压静载试验");
  p.stepLoad = "600";
  p.loadLimit = "6600";
  p.items = {QStringLiteral("南宁五象大道互通"), QStringLiteral("工程桩"), QStringLiteral("钻孔灌注桩"),
             QStringLiteral("强风化泥岩"), groundLevel, built, QStringLiteral("慢速维持荷载法"),
             QStringLiteral("南宁市城建集团"), QStringLiteral("广西路桥集团")};
  return p;
}

// A top-loaded test as the program records one by default: the settlement gauges 1# and
// 2# in the downward group, an oil-pressure sensor for the load.
void topLoadedSY2(Workspace& ws) {
  Project p = topLoadedProject("80.100", "2023-05-10");
  p.gauges = {true, true, false, false, false, false, false, false};
  p.pile = {QStringLiteral("五象大道互通SY2静载试桩"), "SY2", "2023-06-07", "1.2m", "32.0m"};
  p.equipment = {"QF-6500-11", "60", "6500", "YL-0931", "60", "1.500", true};
  writeHeaderRows(ws, p);
  Plan plan = makePlan(600, 10, {4800, 3600, 2400, 1200, 0},
                       {&kTopSY2, &kTopSY2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
                       {1.03f, 0.98f, 1, 1, 1, 1, 1, 1});
  plan.startMinute = 9 * 60;
  plan.oilMpaPerKn = 60.0f / 6500.0f;
  writeReadings(ws, plan);
}

// A top-loaded test read by the four pile-top gauges 5# to 8# and a load cell: its tables
// and curves show the pile-top group once the print settings ask for it.
void pileTopSY4(Workspace& ws) {
  Project p = topLoadedProject("79.600", "2023-05-14");
  p.gauges = {false, false, false, false, true, true, true, true};
  p.pile = {QStringLiteral("五象大道互通SY4静载试桩"), "SY4", "2023-06-12", "1.2m", "30.0m"};
  p.equipment = {"QF-6500-11", "60", "6500", "LC-2231", "8000", "2.000"};
  writeHeaderRows(ws, p);
  Plan plan = makePlan(600, 10, {4800, 3600, 2400, 1200, 0},
                       {nullptr, nullptr, nullptr, nullptr, &kTopSY4, &kTopSY4, &kTopSY4, &kTopSY4},
                       {1, 1, 1, 1, 1.03f, 0.98f, 1.01f, 0.98f});
  plan.startMinute = 8 * 60 + 40;
  writeReadings(ws, plan);
}

void plateTestPB1(Workspace& ws) {
  Project p;
  p.pileTest = false;
  p.plateArea = 0.5f;
  p.gauges = {true, true, false, false, false, false, false, false};
  p.pile = {QStringLiteral("五象新区综合楼PB1载荷试验"), "PB1", "2023-07-21", "200kPa", "0.5m2"};
  p.equipment = {"QF-1000-02", "60", "1000", "LC-0417", "1000", "2.000"};
  p.reportTitle = QStringLiteral("浅层平板载荷试验");
  p.stepLoad = "50";
  p.loadLimit = "450";
  p.items = {QStringLiteral("南宁五象新区"), QStringLiteral("天然地基"), QStringLiteral("浅层平板"),
             QStringLiteral("粉质黏土"), "78.200", "", QStringLiteral("慢速维持荷载法"),
             QStringLiteral("五象新区建设公司"), QStringLiteral("广西建工一建")};
  writeHeaderRows(ws, p);
  Plan plan = makePlan(50, 8, {300, 200, 100, 0},
                       {&kPlatePB1, &kPlatePB1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
                       {1.05f, 0.95f, 1, 1, 1, 1, 1, 1});
  plan.startMinute = 8 * 60;
  writeReadings(ws, plan);
}

void legacySelfBalancedSZ3(Workspace& ws) {
  Project p;
  p.gauges = {true, true, true, true, false, false, false, false};
  p.pile = {QStringLiteral("柳江二桥0#台SZ3自平衡试桩"), "SZ3", "2012-10-09", "1.0m", "28.0m"};
  p.equipment = {"HZX-5000-01", "60", "5000", "LC-1203", "6000", "2.000"};
  p.reportTitle = QStringLiteral("自平衡试验");
  p.stepLoad = "500";
  p.loadLimit = "4500";
  p.items = {QStringLiteral("广西柳州柳江二桥"), QStringLiteral("试验桩"), QStringLiteral("钻孔灌注桩"),
             QStringLiteral("中密卵石"), "86.500", "2012-09-01", QStringLiteral("慢速维持荷载法"),
             QStringLiteral("柳州市城投公司"), QStringLiteral("柳州桥梁工程公司")};
  // Upper pile of 18 m, 1.0 m diameter, sand.
  p.conversion = {"18", "3E+07", "0.785", "212", "0.7"};
  writeHeaderRows(ws, p);
  Plan plan = makePlan(500, 8, {3000, 2000, 1000, 0},
                       {&kDownSZ3, &kDownSZ3, &kUpSZ3, &kUpSZ3, nullptr, nullptr, nullptr, nullptr},
                       {1.03f, 0.97f, 1.02f, 0.98f, 1, 1, 1, 1});
  plan.startMinute = 7 * 60 + 45;
  writeReadings(ws, plan);
}

const std::function<void(Workspace&)> kBuilders[] = {selfBalancedSZ1, topLoadedSY2, plateTestPB1,
                                                     legacySelfBalancedSZ3, pileTopSY4};

}  // namespace

const std::vector<ExampleInfo>& exampleList() {
  static const std::vector<ExampleInfo> list = {
      {QStringLiteral("self-balanced-SZ1.zph"), DataRecord::kFileSize, 2},
      {QStringLiteral("top-loaded-SY2.zph"), DataRecord::kFileSize, 3},
      {QStringLiteral("plate-PB1.zph"), DataRecord::kFileSize, 2},
      {QStringLiteral("legacy-SZ3.wrm"), LegacyDataRecord::kFileSize, 1},
      {QStringLiteral("pile-top-SY4.zph"), DataRecord::kFileSize, 2},
  };
  return list;
}

void buildExample(Workspace& ws, int index) {
  resetRecordTable(ws.testRecords);
  ws.readingCount = ws.rawReadingCount = ws.loadSettlementRowCount = 0;
  kBuilders[index](ws);
  buildLoadSettlementList(ws);  // a saved file carries the list of its last recompute
  stampSaveHeaderRows(ws);
}

std::vector<QString> writeExampleFiles(const QString& dir) {
  std::vector<QString> written;
  const auto& list = exampleList();
  for (size_t i = 0; i < list.size(); ++i) {
    auto ws = std::make_unique<Workspace>();
    buildExample(*ws, int(i));
    const QString path = QDir(dir).filePath(list[i].fileName);
    if (!writeRecords(*ws, path, list[i].recordSize, recordCountToWrite(*ws))) return {};
    written.push_back(path);
  }
  return written;
}

}  // namespace vkt::examples
