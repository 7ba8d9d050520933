// The settings check and the resume from settings.
#include <gtest/gtest.h>

#include <QDir>

#include <memory>

#include "mainwindow/settingscheck.h"
#include "records/recordfile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// The save day written into header row 47 of the running-test file; the resume cases pass it, or
// the day after it, as the injected today to pick same-day or next-day handling.
const QDate kSaveDay(2023, 5, 18);

// Apart from the two seventh intervals preset to 30, every working copy here comes from an empty
// settings table, so each value checked is the default the check writes and then converts.
TEST(SettingsCheck, EmptySettingsGetTheirDefaults) {
  FormFixture x;
  Workspace& ws = x.ws;
  ws.loadIntervals[6] = 30;
  ws.unloadIntervals[6] = 30;
  inicheck(ws);
  // Defaults of entries 0 to 28 in order: entries 17 to 22 feed loadIntervals[0..5] (5, 10, 15,
  // 15, 15, 30) and 23 to 28 feed unloadIntervals[0..5] (15, 15, 30, 120, 120, 120), as the
  // interval arrays below confirm.
  const char* defaults[29] = {"1",  "1",  "1",  "1",  "0",  "10", "100", "1000", "40", "10",
                              "120", "45", "10", "90", "60", "2",  "0.1", "5",    "10", "15",
                              "15", "15", "30", "15", "15", "30", "120", "120",  "120"};
  for (int e = 0; e <= 28; ++e) EXPECT_EQ(ws.settings[size_t(e)], QString::fromUtf8(defaults[e])) << e;
  for (int e = 29; e <= 36; ++e) EXPECT_EQ(ws.settings[size_t(e)], "1") << e;
  for (int e = 37; e <= 40; ++e) EXPECT_EQ(ws.settings[size_t(e)], "0") << e;
  for (int e : {41, 42, 44, 45}) EXPECT_EQ(ws.settings[size_t(e)], "1") << e;
  for (int e : {46, 52, 53}) EXPECT_EQ(ws.settings[size_t(e)], "0") << e;
  // Entries 49 and 50 get no default; their empty text fails conversion, so loadIntervals[6] and
  // unloadIntervals[6] keep the 30 set before the check.
  EXPECT_EQ(ws.settings[49], "");
  EXPECT_EQ(ws.settings[50], "");
  EXPECT_EQ(ws.settings[43], "");  // not in use: untouched
  // Besides the settings, the check leaves the information table's entry 54 holding "0".
  EXPECT_EQ(ws.infoTable[54].value.trimmed(), "0");

  // These three flags follow the "1" defaults of entries 44, 42 and 41 (pile test, automatic load
  // control, load channel), as the flag and resume tests show entry by entry.
  EXPECT_TRUE(ws.pileTest);
  EXPECT_TRUE(ws.autoLoadControl);
  EXPECT_TRUE(ws.loadChannel);
  EXPECT_FALSE(ws.adminRights);  // no right from an empty password
  EXPECT_FALSE(ws.operatorRights);
  EXPECT_EQ(ws.loadIntervals, (std::array<float, 7>{5, 10, 15, 15, 15, 30, 30}));
  EXPECT_EQ(ws.unloadIntervals, (std::array<int16_t, 7>{15, 15, 30, 120, 120, 120, 30}));
  EXPECT_FLOAT_EQ(ws.calibrationCoefficient, 1);
  EXPECT_EQ(ws.loadJog, 1);
  EXPECT_EQ(ws.unloadJog, 1);
  EXPECT_FLOAT_EQ(ws.plateArea, 1);
  EXPECT_EQ(ws.controlLoad, 0);
  EXPECT_EQ(ws.reloadLowerLimit, 10);
  EXPECT_FLOAT_EQ(ws.stepLoad, 100);
  EXPECT_EQ(ws.loadLimit, 1000);
  EXPECT_EQ(ws.maxSettlement, 40);
  EXPECT_EQ(ws.maxUnevenSettlement, 10);
  EXPECT_EQ(ws.loadingProtectionTime, 120);
  EXPECT_EQ(ws.gaugeRangeAlarm, 45);
  EXPECT_EQ(ws.holdingTime, 90);
  EXPECT_EQ(ws.stabilityInterval, 60);
  EXPECT_EQ(ws.stabilityCount, 2);
  EXPECT_FLOAT_EQ(ws.stableSettlement, 0.1f);
}

// One entry's text and the working copy it gives (or keeps: the copy starts at -7).
struct WorkingCopyCase {
  int entry;
  const char* text;
  // -7 means the conversion was refused and the copy set by setAllCopies survived; it is compared
  // within 1e-6, so single-precision results such as 0.1 still match.
  double expected;
};

// Maps an entry number to the working copy the check converts it into. Unmapped entries give
// -1000, which no case expects, so a case naming such an entry fails instead of passing silently.
double workingCopy(const Workspace& ws, int entry) {
  switch (entry) {
    case 0: return ws.calibrationCoefficient;
    case 1: return ws.loadJog;
    case 5: return ws.reloadLowerLimit;
    case 6: return ws.stepLoad;
    case 7: return ws.loadLimit;
    case 8: return ws.maxSettlement;
    case 15: return ws.stabilityCount;
    case 16: return ws.stableSettlement;
    case 17: return ws.loadIntervals[0];
    case 28: return ws.unloadIntervals[5];
    case 49: return ws.loadIntervals[6];
    case 50: return ws.unloadIntervals[6];
    case 71: return ws.pileLength;
    case 75: return ws.sideResistanceFactor;
    default: return -1000;
  }
}

// Presets every working copy to v, truncated for the 16- and 32-bit fields. After the check, a
// copy still at v proves that its entry was rejected rather than converted.
void setAllCopies(Workspace& ws, float v) {
  ws.calibrationCoefficient = v;
  ws.loadJog = int16_t(v);
  ws.reloadLowerLimit = int32_t(v);
  ws.stepLoad = v;
  ws.loadLimit = int32_t(v);
  ws.maxSettlement = int16_t(v);
  ws.stabilityCount = int16_t(v);
  ws.stableSettlement = v;
  ws.loadIntervals.fill(v);
  ws.unloadIntervals.fill(int16_t(v));
  ws.pileLength = v;
  ws.sideResistanceFactor = v;
}

// Ties round to even: "2.5" gives 2 and "3.5" gives 4 for the 16-bit jog, and "120.5" gives 120
// for the step load.
TEST(SettingsCheck, ConversionsRoundHalvesToEvenAndKeepOnFailure) {
  const WorkingCopyCase cases[] = {
      {0, " 2.5 ", 2.5},       // single precision, blanks allowed
      {1, "2.5", 2},           // 16-bit, a half to the even number
      {1, "3.5", 4},
      {1, "40000", -7},        // beyond 16 bits: kept
      {5, "-2.5", -2},         // 32-bit
      {6, "120.5", 120},       // the step load is converted as a 32-bit whole number
      {7, "3000000000", -7},   // beyond 32 bits: kept
      {8, "1e3", 1000},
      {15, "abc", 2},          // not numeric: the default "2"
      {16, "收敛", 0.1},       // not numeric: "0.1"
      {17, "7.5", 8},          // loading intervals 1 to 6 are whole numbers
      {28, "45", 45},
      {49, "45.5", 45.5},      // the later loading interval is taken as it reads
      {49, "abc", -7},         // not a number: kept (and the entry emptied)
      {50, "7.5", 8},
      {50, "", -7},
      {71, "32", 32},
      {71, "x", -7},           // conversion parameters without a default: kept
      {75, "1e39", -7},        // beyond single precision: kept
  };
  for (const auto& c : cases) {
    // A fresh fixture per case, so only the one entry differs from empty. The other entries get
    // their defaults, which is why only that entry's copy is checked.
    FormFixture x;
    setAllCopies(x.ws, -7);
    x.ws.settings[size_t(c.entry)] = QString::fromUtf8(c.text);
    inicheck(x.ws);
    EXPECT_NEAR(workingCopy(x.ws, c.entry), c.expected, 1e-6) << c.entry << " " << c.text;
  }
}

// Only "1" in entry 42 turns automatic load control on; "0" and "2" leave the previous value. A
// non-empty password in entry 83 grants no admin right here, but it does not take away one already
// held.
TEST(SettingsCheck, FlagsKeepTheirValueUnlessTheEntryGrantsThem) {
  struct Case {
    const char* entry42;
    const char* entry83;
    bool before;
    bool autoAfter;
    bool adminAfter;
  } cases[] = {
      {"0", "secret", false, false, false},
      {"0", "secret", true, true, true},
      {"1", "", false, true, false},
      {"2", "", false, false, false},
  };
  for (const auto& c : cases) {
    FormFixture x;
    x.ws.autoLoadControl = c.before;
    x.ws.adminRights = c.before;
    x.ws.settings[42] = QString::fromUtf8(c.entry42);
    x.ws.settings[83] = QString::fromUtf8(c.entry83);
    inicheck(x.ws);
    EXPECT_EQ(x.ws.autoLoadControl, c.autoAfter) << c.entry42;
    EXPECT_EQ(x.ws.adminRights, c.adminAfter) << c.entry83;
  }
}

TEST(SettingsCheck, TestKindFromTheEntryOrTheCurrentDataFile) {
  FormFixture x;
  // With no data file, entry 44 decides on its own; "2" gives a plate test.
  x.ws.settings[44] = "2";
  inicheck(x.ws);
  EXPECT_FALSE(x.ws.pileTest);

  // With a data file path set, header row 36 takes over. Its "1" overrides entry 44's "0", and the
  // result is written back into the entry.
  FormFixture y;
  y.ws.settings[44] = "0";
  y.ws.dataFilePath = y.path("a.zph");
  y.ws.testRecords[36].hdrText = "1";
  inicheck(y.ws);
  EXPECT_TRUE(y.ws.pileTest);
  EXPECT_EQ(y.ws.settings[44].trimmed(), "1");

  FormFixture z;
  z.ws.dataFilePath = z.path("a.zph");
  // An empty entry 44 with a non-numeric row 36 ends as "1", which is a pile test.
  z.ws.testRecords[36].hdrText = "plate";  // not numeric: entry 44 becomes "1"
  inicheck(z.ws);
  EXPECT_EQ(z.ws.settings[44], "1");
  EXPECT_TRUE(z.ws.pileTest);
}

// With entry 51 empty there is nothing to resume. The check still runs: the plate area is reset to
// 1 and the control load to 0 whatever entry 4 said. The pile-test captions are set, the parameter
// dialog is opened, and no message is shown.
TEST(ResumeFromSettings, WithoutATestToResume) {
  FormFixture x;
  Workspace& ws = x.ws;
  ws.settings[3] = "0";
  ws.settings[4] = "500";
  ws.settings[44] = "1";
  ws.controlLoad = 500;
  form2::cshini(x.f);
  EXPECT_EQ(ws.settings[3], "1");
  EXPECT_FLOAT_EQ(ws.plateArea, 1);
  EXPECT_EQ(ws.controlLoad, 0);
  EXPECT_EQ(ws.settings[4], "0");
  EXPECT_FALSE(ws.resumeFromSettings);
  EXPECT_EQ(x.f.labels["Label1_0"], QStringLiteral(" 试桩名称："));
  EXPECT_EQ(x.f.labels["Label1_4"], QStringLiteral(" 桩    长："));
  EXPECT_EQ(x.f.labels["Label17"], QStringLiteral("实际荷载kN"));
  EXPECT_EQ(x.f.orm16.Label8, QStringLiteral("最大加荷值(kN)"));
  EXPECT_EQ(x.f.form11.Text1[3], QStringLiteral("桩    径"));
  EXPECT_EQ(ws.testRecords[1].hdrText.trimmed(), QStringLiteral("试桩编号"));
  EXPECT_TRUE(x.dialogs.isOpen(DialogId::orm16));
  EXPECT_TRUE(x.prompter.log.empty());
}

TEST(ResumeFromSettings, PlateTestUnitCaptions) {
  FormFixture x;
  // Entry 44 "0" switches every unit caption to kPa and renames header rows 1, 3 and 4 for a plate
  // test.
  x.ws.settings[44] = "0";
  form2::cshini(x.f);
  EXPECT_FALSE(x.ws.pileTest);
  const std::pair<QString, const char*> expected[] = {
      {x.f.labels["Label17"], "实际荷载kPa"},  {x.f.labels["Label52"], "要求控载kPa"},
      {x.f.orm16.Label4, "当前控载值(kPa)"},    {x.f.orm16.Label3, "补载下限(kPa)"},
      {x.f.orm16.Label5, "单级加荷值(kPa)"},    {x.f.orm16.Label8, "最大加荷值(kPa)"},
      {x.f.form11.Text1[1], "试点编号"},       {x.f.form11.Text1[3], "设计荷载"},
      {x.f.form11.Text1[4], "压板面积"},
  };
  for (const auto& [shown, text] : expected) EXPECT_EQ(shown, QString::fromUtf8(text));
  EXPECT_EQ(x.ws.testRecords[1].hdrText.trimmed(), QStringLiteral("试点编号"));
  EXPECT_EQ(x.ws.testRecords[3].hdrText.trimmed(), QStringLiteral("设计荷载"));
  EXPECT_EQ(x.ws.testRecords[4].hdrText.trimmed(), QStringLiteral("压板面积"));
}

TEST(ResumeFromSettings, StandardCodeAndTheParameterDialogsLoad) {
  // Loading the parameter dialog without a data file selects the first standard (15).
  FormFixture x;
  x.ws.settings[65] = "61";
  form2::cshini(x.f);
  EXPECT_EQ(x.ws.standardCode, 15);
  // With the dialog already loaded its load does not run again.
  FormFixture y;
  y.ws.settings[65] = "61";
  // Loading orm16 beforehand means cshini finds it open and its load handler does not overwrite
  // the standard code.
  y.dialogs.load(DialogId::orm16);
  form2::cshini(y.f);
  EXPECT_EQ(y.ws.standardCode, 61);
  // A code that is not a number becomes "0".
  FormFixture z;
  z.ws.settings[65] = "x";
  z.dialogs.load(DialogId::orm16);
  form2::cshini(z.f);
  EXPECT_EQ(z.ws.settings[65], "0");
  EXPECT_EQ(z.ws.standardCode, 0);
}

// The header rows of a data file saved while a test was running.
struct RunStateFile {
  // Header row 41: the control state that the resume reads back into ws.controlState.
  const char* state;
  // Header row 45, in seconds; a value past one day counts from the next midnight (90000 becomes
  // 3600).
  const char* nextReading;
  const char* direction;  // row 68
  const char* calibrated;  // row 70
};

// Builds a separate Workspace on the heap, fills the header rows a run-state save would hold, and
// writes it to running.zph. Both resume tests read back the path it returns.
QString writeRunningTest(const FormFixture& x, const RunStateFile& r) {
  auto owner = std::make_unique<Workspace>();
  Workspace& src = *owner;
  resetRecordTable(src.testRecords);
  auto& t = src.testRecords;
  t[3].hdrValue = "0.5";
  t[4].hdrValue = "800";  // the control load of the run-state save
  t[6].hdrText = "2";
  t[7].hdrLongText = QStringLiteral("SZ1 试桩");
  t[8].hdrText = "SZ1";
  // Rows 16 to 27 carry entries 17 to 28 one place up. Row 16 is emptied, so entry 17 falls back
  // to "15"; row 27's "27" lands in entry 28 and in unloadIntervals[5].
  for (int r2 = 16; r2 <= 27; ++r2) t[r2].hdrText = QString::number(r2);
  t[16].hdrText = "";  // not numeric: "15"
  for (int g = 0; g < 4; ++g) t[31 + g].hdrText = g == 3 ? "0" : "1";
  t[29].hdrValue = "1.7";
  t[30].hdrValue = "0";
  t[32].hdrValue = "0";
  t[36].hdrText = "1";
  // Rows 33 to 71 hold a value field and a text field that are read separately. The values give
  // the channel zeros (row 45: 6), additions (row 53: 7) and signs (channel 4: -1), while the text
  // fields of rows 41 to 47 hold the run state.
  for (int c = 0; c <= 12; ++c) {
    t[33 + c].hdrValue = QString::number(0.5 * c);
    t[46 + c].hdrValue = QString::number(c);
    t[59 + c].hdrValue = c == 4 ? "-1" : "1";
  }
  t[41].hdrText = r.state;
  t[42].hdrText = "1";
  t[43].hdrText = "1200";
  t[44].hdrText = "1";
  t[45].hdrText = r.nextReading;
  t[46].hdrText = "3";
  t[47].hdrText = savedDateText(kSaveDay);
  t[68].hdrLongText = r.direction;
  t[70].hdrLongText = r.calibrated;
  // Two readings so that the reload has a table to show.
  t[0].readTime = kStepHeader;
  t[0].load = 400;
  t[1].readTime = "08:30";
  t[1].load = 401;
  t[2].readTime = kListEnd;
  src.readingCount = 2;
  const QString path = x.path("running.zph");
  EXPECT_TRUE(writeRecords(src, path, DataRecord::kFileSize, 73));
  return path;
}

struct Calls {
  int down = 0, up = 0, both = 0, bd = 0;
};

// Services that only count their calls and report the given day as today. They capture calls by
// reference, so the Calls must outlive the cshini call that uses them.
ResumeServices recording(Calls& calls, QDate today) {
  ResumeServices s;
  s.judgeStabilityDownward = [&calls](Form2&) { ++calls.down; };
  s.judgeStabilityUpward = [&calls](Form2&) { ++calls.up; };
  s.judgeStabilityBothGroups = [&calls](Form2&) { ++calls.both; };
  s.bdcheck = [&calls](Form2&) { ++calls.bd; };
  s.today = [today] { return today; };
  return s;
}

TEST(ResumeFromSettings, ResumesTheRecordedTest) {
  FormFixture x;
  Workspace& ws = x.ws;
  // State "2", next reading 90000, direction "1", calibrated "1": the upward stability judgment
  // and bdcheck each run once.
  const QString path = writeRunningTest(x, {"2", "90000", "1", "1"});
  ws.settings[51] = path;
  ws.settings[4] = "300";  // replaced by header row 4
  for (int e = 29; e <= 31; ++e) ws.settings[size_t(e)] = "1";
  ws.settings[32] = "0";  // the data record table copies entries 29 to 32 into rows 31 to 34
  ws.settings[65] = "7";  // a code without a schedule: the list build keeps rows 16 to 27
  // 7200 s is past the 3600 s next reading, which is why missed readings are to be filled.
  x.f.secondsSinceMidnight = [] { return 7200.0; };
  Calls calls;
  form2::cshini(x.f, recording(calls, kSaveDay));

  EXPECT_TRUE(ws.resumeFromSettings);
  EXPECT_EQ(ws.dataFilePath, path);
  // The caption is the program title followed by the resumed file's path.
  EXPECT_EQ(x.f.caption, QStringLiteral("VKT vadedizerir 1.2.8     ") + path);
  EXPECT_EQ(ws.readingCount, 2);
  EXPECT_EQ(ws.gridView, 3);
  // Channel corrections.
  EXPECT_FLOAT_EQ(ws.channelZero[12], 6);
  EXPECT_FLOAT_EQ(ws.channelAdd[7], 7);
  EXPECT_EQ(ws.channelSign[4], -1);
  EXPECT_EQ(ws.channelSign[5], 1);
  // Settings taken back from the header rows (whole fields, as the rows hold them).
  EXPECT_EQ(ws.settings[17].trimmed(), "15");
  EXPECT_EQ(ws.settings[28].trimmed(), "27");
  EXPECT_EQ(ws.settings[32].trimmed(), "0");
  EXPECT_EQ(ws.settings[3].trimmed(), "0.5");
  EXPECT_EQ(ws.settings[41].trimmed(), "1.7");
  EXPECT_EQ(ws.unloadIntervals[5], 27);
  // Run state.
  EXPECT_TRUE(ws.pileTest);
  EXPECT_FALSE(ws.doubleCircuitJack);
  EXPECT_TRUE(ws.loadChannel);  // the whole part of 1.7
  EXPECT_FLOAT_EQ(ws.plateArea, 0.5f);
  EXPECT_EQ(ws.controlState, 2);
  EXPECT_TRUE(ws.testRunning);
  EXPECT_TRUE(ws.newStepPending);
  EXPECT_TRUE(ws.holdingStarted);
  EXPECT_EQ(ws.controlTarget, 1200);
  EXPECT_EQ(ws.controlLoad, 800);
  EXPECT_EQ(ws.readingNumber, 3);
  EXPECT_EQ(ws.nextReadingTime, 3600);  // 90000 - 86400
  EXPECT_TRUE(ws.fillMissedReadings);   // 7200 s is past 3600 s
  EXPECT_EQ(x.f.labels["Label40"], "01:00:00");
  EXPECT_EQ(calls.up, 1);
  EXPECT_EQ(calls.down + calls.both, 0);
  EXPECT_EQ(ws.calibrationValid, 1);
  EXPECT_EQ(calls.bd, 1);
  EXPECT_FALSE(x.dialogs.isOpen(DialogId::Form11));
  // The unit captions are not set when a test is resumed.
  EXPECT_EQ(x.f.labels.count("Label17"), 0u);
}

// Each row gives the saved state, whether today is the save day, the time of day, the flags
// before, and the results. For example, state 6 on the next day at 5000 s keeps 3600, turns
// filling on and shows "01:00:00". At 1000.5 s it gives 1030, shown as "00:17:10", with filling
// off.
TEST(ResumeFromSettings, RunStatesTable) {
  struct Case {
    RunStateFile file;
    bool sameDay;
    double timeOfDay;
    bool fillBefore;
    bool runningBefore;
    int32_t nextReading;
    bool fillAfter;
    bool runningAfter;
    const char* label40;  // nullptr: not set
    int down, up, both;
  } cases[] = {
      {{"3", "3600", "", "0"}, false, 1000, false, false, 1030, false, true, "00:17:10", 1, 0, 0},
      {{"2", "3600", "2", "0"}, true, 1000, false, false, 3600, false, true, "01:00:00", 0, 0, 1},
      {{"6", "3600", "0", "0"}, false, 1000.5, false, false, 1030, false, true, "00:17:10", 0, 0, 0},
      {{"6", "3600", "0", "0"}, false, 5000, false, false, 3600, true, true, "01:00:00", 0, 0, 0},
      {{"4", "3600", "0", "0"}, false, 5000, true, false, 3600, false, true, nullptr, 0, 0, 0},
      {{"5", "3600", "0", "0"}, true, 5000, true, false, 3600, false, true, nullptr, 0, 0, 0},
      {{"1", "3600", "0", "0"}, true, 5000, true, false, 3600, true, true, nullptr, 0, 0, 0},
      {{"0", "3600", "0", "0"}, true, 5000, true, true, 3600, false, true, nullptr, 0, 0, 0},
      {{"0", "3600", "0", "0"}, true, 5000, false, false, 3600, false, false, nullptr, 0, 0, 0},
  };
  for (const auto& c : cases) {
    FormFixture x;
    Workspace& ws = x.ws;
    ws.settings[51] = writeRunningTest(x, c.file);
    ws.fillMissedReadings = c.fillBefore;
    ws.testRunning = c.runningBefore;
    const double tod = c.timeOfDay;
    x.f.secondsSinceMidnight = [tod] { return tod; };
    Calls calls;
    // A next-day today goes through the save-day comparison in the resume.
    form2::cshini(x.f, recording(calls, c.sameDay ? kSaveDay : kSaveDay.addDays(1)));
    const QString id = QString("state %1 at %2").arg(c.file.state).arg(tod);
    EXPECT_EQ(ws.nextReadingTime, c.nextReading) << id;
    EXPECT_EQ(ws.fillMissedReadings, c.fillAfter) << id;
    EXPECT_EQ(ws.testRunning, c.runningAfter) << id;
    if (c.label40)
      EXPECT_EQ(x.f.labels["Label40"], c.label40) << id;
    else
      EXPECT_EQ(x.f.labels.count("Label40"), 0u) << id;
    EXPECT_EQ(calls.down, c.down) << id;
    EXPECT_EQ(calls.up, c.up) << id;
    EXPECT_EQ(calls.both, c.both) << id;
    // Row 70 is "0" in every case, so bdcheck never runs and the calibration stays invalid.
    EXPECT_EQ(calls.bd, 0) << id;
    EXPECT_EQ(ws.calibrationValid, 0) << id;
  }
}

TEST(ResumeFromSettings, ANameThatIsNoDataFileIsReportedAndIgnored) {
  FormFixture x;
  Workspace& ws = x.ws;
  QDir(x.dir.path()).mkdir("folder");
  FormFixture::writeAll(x.path("empty.zph"), QByteArray());
  // A missing file, a folder and an empty file are each reported in one message naming the path.
  // The workspace stays without data, and entry 51 is kept.
  for (const QString& name : {x.path("gone.zph"), x.path("folder"), x.path("empty.zph")}) {
    ws.settings[51] = name;
    // Reset and cleared on every pass so that each name's outcome and message count stand alone.
    ws.resumeFromSettings = false;
    x.prompter.log.clear();
    Calls calls;
    form2::cshini(x.f, recording(calls, kSaveDay));
    EXPECT_FALSE(ws.resumeFromSettings) << name;
    EXPECT_TRUE(ws.dataFilePath.isEmpty()) << name;
    EXPECT_EQ(ws.readingCount, 0);
    EXPECT_EQ(ws.controlState, 0);
    EXPECT_FALSE(ws.testRunning);
    EXPECT_EQ(ws.settings[51], name);  // the stored entry is kept
    ASSERT_EQ(x.prompter.texts().size(), 1) << name;
    EXPECT_TRUE(x.prompter.texts()[0].contains(name));
  }
}

TEST(ResumeFromSettings, TheResumeFlagOutlivesTheEntry) {
  FormFixture x;
  Workspace& ws = x.ws;
  ws.settings[51] = writeRunningTest(x, {"4", "3600", "0", "0"});
  form2::cshini(x.f);
  ASSERT_TRUE(ws.resumeFromSettings);
  ws.settings[51].clear();
  // Row 41 is changed only in memory. A control state of 0 after the second call shows that the
  // run state came from the in-memory rows, not from a reload.
  ws.testRecords[41].hdrText = "0";
  form2::cshini(x.f);
  // Entry 51 empty: no reload, but the run state is read again and no unit caption set.
  EXPECT_EQ(ws.controlLoad, 0);
  EXPECT_EQ(ws.controlState, 0);
  EXPECT_EQ(x.f.labels.count("Label17"), 0u);
}

}  // namespace
}  // namespace vkt
