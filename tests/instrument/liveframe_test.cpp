/*
 * Tests how live frames from the instrument and transfer requests are handled. MSComm1_OnComm
 * decodes a frame into the workspace and the form's labels, using the gauge switches in settings
 * 29 to 36, the per-channel corrections and the calibration table; signedCount, fd and
 * interpolateCalibration are the conversions its results rest on. The transfer tests put a
 * FakeSerialLink on the form and send a request from the menu. They then call transferWatchTick by
 * hand, and the third tick ends the transfer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "instrument/fakeseriallink.h"
#include "instrument/jackconversion.h"
#include "instrument/liveframe.h"
#include "instrument/transfer.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// Builds a zeroed frame of `size` bytes with the given offsets set. Bytes 1 and 2 carry load input
// A and bytes 3 and 4 load input B. Gauge g# starts at 5 + 2 × (g − 1), and every word is low byte
// first.
QByteArray frame(std::initializer_list<std::pair<int, uint8_t>> bytes, int size = 31) {
  QByteArray b(size, '\0');
  for (auto [at, v] : bytes) b[at] = char(v);
  return b;
}

// All eight gauges are in use, load input A is chosen and the calibration coefficient is 1, so a
// load count comes out unchanged as the load.
struct LiveFixture : FormFixture {
  LiveFixture() {
    for (int e = 29; e <= 36; ++e) ws.settings[size_t(e)] = "1";
    ws.loadChannel = true;
    ws.calibrationCoefficient = 1;
  }
};

// Words are low byte first, so 0x00 then 0xFF is 0xFF00, which is −256; the pattern 0x8000 gives 0
// rather than −32768. fd turns counts into millimetres at 127/12800 mm per count, so 100 counts
// give 0.9921875.
TEST(LiveWords, SignedCountsAndMillimetres) {
  EXPECT_EQ(signedCount(0x00, 0xFF), -256);
  EXPECT_EQ(signedCount(0x00, 0x80), 0);
  EXPECT_EQ(signedCount(0x01, 0x80), -32767);
  EXPECT_EQ(signedCount(0xE8, 0x03), 1000);
  EXPECT_FLOAT_EQ(fd(100), 0.9921875f);
  EXPECT_FLOAT_EQ(fd(-100), -0.9921875f);
  EXPECT_NEAR(fd(32767), 325.11f, 0.01f);
}

// 1000 counts (0x03E8) show as a load of 1000 with coefficient 1, and the raw count is kept as
// well.
TEST(LiveDecoding, LoadInputAOfAPileTest) {
  LiveFixture fx;
  MSComm1_OnComm(fx.f, frame({{1, 0xE8}, {2, 0x03}}));
  EXPECT_EQ(fx.ws.actualLoad, 1000);
  EXPECT_EQ(fx.f.labels["Text1_14"], "1000");
  EXPECT_EQ(fx.f.labels["Text1_14.BackColor"], kLoadColor);
  EXPECT_EQ(fx.f.labels["Label17"], "实际荷载kN");
  EXPECT_EQ(fx.f.labels["Label52"], "要求控载kN");
  EXPECT_EQ(fx.ws.rawLoadValue, 1000);
  // Load input B is read when input A is not selected.
  fx.ws.loadChannel = false;
  // Input B's word is bytes 3 and 4, here 0x0010, so the load becomes 16 although input A still
  // holds 1000 counts.
  MSComm1_OnComm(fx.f, frame({{1, 0xE8}, {2, 0x03}, {3, 0x10}}));
  EXPECT_EQ(fx.ws.actualLoad, 16);
}

// The alarm colour starts at 3200 counts in either direction: 0x0C80 is 3200, 0x0C7F is 3199 and
// 0xF380 is −3200.
TEST(LiveDecoding, LoadAlarmColourAtTheCountLimit) {
  const std::pair<QByteArray, QString> cases[] = {
      {frame({{1, 0x80}, {2, 0x0C}}), kAlarmColor},   // 3200
      {frame({{1, 0x7F}, {2, 0x0C}}), kLoadColor},    // 3199
      {frame({{1, 0x80}, {2, 0xF3}}), kAlarmColor}};  // -3200
  for (const auto& [bytes, colour] : cases) {
    LiveFixture fx;
    MSComm1_OnComm(fx.f, bytes);
    EXPECT_EQ(fx.f.labels["Text1_14.BackColor"], colour);
  }
}

TEST(LiveDecoding, GaugesCorrectionsRangeAlarmAndMeans) {
  LiveFixture fx;
  fx.ws.settings[30] = "0";  // gauge 2# not in use
  fx.ws.channelValues[1] = 7.5f;
  fx.ws.channelZero[3] = 0.5f;
  fx.ws.channelAdd[3] = 1;
  fx.ws.channelSign[3] = -1;
  fx.ws.gaugeRangeAlarm = 1;
  // gauge 1# 100 counts, gauge 3# 300 counts (2.98 mm), gauge 4# -100.
  MSComm1_OnComm(fx.f, frame({{5, 100}, {7, 50}, {9, 0x2C}, {10, 0x01}, {11, 0x9C}, {12, 0xFF}}));
  EXPECT_EQ(fx.f.labels["Text1_1"], "0.99");
  EXPECT_EQ(fx.f.labels["Text1_2"], "");
  // Gauge 2#'s 50 counts at byte 7 are ignored: its box is empty and its raw value 0.
  EXPECT_EQ(fx.ws.rawChannelValues[1], 0);
  EXPECT_EQ(fx.ws.channelValues[1], 7.5f);  // keeps the last value
  EXPECT_EQ(fx.f.labels["Text1_3"], "-3.48");  // (2.977 - 0.5 + 1) x -1
  // Gauge 3# is past the range alarm of 1 and changes colour, while gauge 1# at 0.99 stays below
  // it and keeps the gauge colour.
  EXPECT_EQ(fx.f.labels["Text1_3.BackColor"], kAlarmColor);
  EXPECT_TRUE(fx.ws.gaugeOverRange[2]);
  EXPECT_EQ(fx.f.labels["Text1_1.BackColor"], kGaugeColor);
  EXPECT_EQ(fx.f.labels["Text1_4"], "-0.99");
  // Mean of gauges 1#, 3#, 4# (2# not in use): (0.99 - 3.48 - 0.99) / 3.
  EXPECT_EQ(fx.f.labels["Text1_9"], "-1.16");
  // Gauges 5# to 8# are in use but read 0 counts, so this mean is 0.00.
  EXPECT_EQ(fx.f.labels["Text1_10"], "0.00");
}

// With every gauge switched off the eight boxes stay empty and the three means show 0.00 although
// no gauge is counted.
TEST(LiveDecoding, NoGaugeInUseShowsEmptyBoxesAndZeroMeans) {
  LiveFixture fx;
  for (int e = 29; e <= 36; ++e) fx.ws.settings[size_t(e)] = "0";
  MSComm1_OnComm(fx.f, frame({{5, 100}}));
  for (int g = 1; g <= 8; ++g) EXPECT_EQ(fx.f.labels[text1(g)], "");
  for (int m = 9; m <= 11; ++m) EXPECT_EQ(fx.f.labels[text1(m)], "0.00");
}

// A 23-byte block still decodes: gauge 8#'s word at bytes 19 and 20 reads 100 counts, which is
// 0.99 mm, and the bytes a 31-byte frame would add count as zero.
TEST(LiveDecoding, ShortBlockIsPaddedWithZeros) {
  LiveFixture fx;
  MSComm1_OnComm(fx.f, frame({{19, 100}, {21, 50}}, 23));
  EXPECT_EQ(fx.f.labels["Text1_8"], "0.99");
}

// A plate test with an area of 0 sets the area to 1, so the shown force equals the load (1000
// counts give 1000) and the unit label changes to kPa.
TEST(LiveDecoding, PlateTestWithoutAreaShowsThePlainForce) {
  LiveFixture fx;
  fx.ws.pileTest = false;
  fx.ws.plateArea = 0;
  MSComm1_OnComm(fx.f, frame({{1, 0xE8}, {2, 0x03}}));
  EXPECT_EQ(fx.ws.plateArea, 1);
  EXPECT_EQ(fx.ws.actualLoad, 1000);
  EXPECT_EQ(fx.f.labels["Label17"], "实际荷载kPa");
}

// Empty header rows get defaults, 80 in row 10 and 2000 in row 15, and a coefficient of 0 becomes
// 1. The shown pressure is then 65 × 1000 / 2000 = 32.5.
TEST(LiveDecoding, HeaderDefaultsAndAZeroSensitivity) {
  LiveFixture fx;
  fx.ws.calibrationCoefficient = 0;
  MSComm1_OnComm(fx.f, frame({{1, 0xE8}, {2, 0x03}}));
  EXPECT_EQ(fx.ws.testRecords[10].hdrLongText.trimmed(), "80");
  EXPECT_EQ(fx.ws.testRecords[15].hdrText.trimmed(), "2000");
  EXPECT_EQ(fx.ws.calibrationCoefficient, 1);
  EXPECT_FLOAT_EQ(fx.ws.pressureShown, 65.0f * 1000 / 2000);
  // A sensitivity of 0 (oil-pressure sensor) or a rated output of 0 shows pressure 0,
  // and the load conversion goes on.
  fx.ws.testRecords[12].hdrLongText = "1";
  fx.ws.testRecords[11].hdrLongText = "0";
  fx.ws.calibrationValid = 1;
  fx.ws.channelAdd[0] = 5;
  // With row 11 at 0 the pressure shown is 0, and the load is the 1000 counts plus channelAdd[0]
  // of 5, which gives 1005.
  MSComm1_OnComm(fx.f, frame({{1, 0xE8}, {2, 0x03}}));
  EXPECT_EQ(fx.ws.pressureShown, 0);
  EXPECT_EQ(fx.ws.actualLoad, 1005);
}

// Keys beyond the table extend the end segments: 55 continues the segment from 40 to 50 and gives
// 5500, and −5 continues the segment from 0 to 10 and gives −500.
TEST(JackCalibration, InterpolatesAndExtendsTheEndSegments) {
  const std::array<float, 6> x{0, 10, 20, 30, 40, 50};
  const std::array<float, 6> y{0, 1000, 2000, 3000, 4000, 5000};
  EXPECT_FLOAT_EQ(interpolateCalibration(x, y, 55, 55), 5500);
  EXPECT_FLOAT_EQ(interpolateCalibration(x, y, -5, -5), -500);
  EXPECT_FLOAT_EQ(interpolateCalibration(x, y, 25, 25), 2500);
  EXPECT_FLOAT_EQ(interpolateCalibration(x, y, 10, 10), 1000);
  // The segment by the rounded key, the formula with the unrounded one.
  const std::array<float, 6> y2{0, 1000, 3000, 3000, 4000, 5000};
  // Key 10 picks the segment from 0 to 10, with a slope of 100 per unit, so 10.4 gives 1040; the
  // segment above, with a slope of 200, would have given 1080.
  EXPECT_FLOAT_EQ(interpolateCalibration(x, y2, 10.4f, 10), 1040);
}

// Cancel at the save question stops the request before anything changes: the reading, the file
// path and the answer stay, and the link is neither opened nor written.
TEST(Transfer, CancelLeavesEverything) {
  FormFixture fx;
  FakeSerialLink link;
  fx.f.MSComm1 = &link;
  fx.addReading("08:00", 100, {1});
  fx.ws.dataModified = true;
  fx.ws.dataFilePath = "/tmp/x.vkt";
  fx.prompter.answers = {MsgAnswer::Cancel};
  form2::RDHXZ_Click(fx.f);
  EXPECT_EQ(fx.prompter.texts(), QStringList{kTransferSaveQuestion});
  EXPECT_EQ(fx.ws.lastMsgBoxAnswer, MsgAnswer::Cancel);
  EXPECT_EQ(fx.ws.readingCount, 1);
  EXPECT_EQ(fx.ws.dataFilePath, "/tmp/x.vkt");
  EXPECT_FALSE(link.open_);
  EXPECT_TRUE(link.written.empty());
}

// Both menu entries empty the tables and send one 12-byte frame whose first byte is 1. They differ
// in the link settings: kMode1Settings for RDHXZ and kLiveSettings for RDHXZ2.
TEST(Transfer, RequestEmptiesTheTablesAndSendsCodeOne) {
  for (const auto& [mode1, settings] : {std::pair{true, kMode1Settings}, std::pair{false, kLiveSettings}}) {
    FormFixture fx;
    FakeSerialLink link;
    fx.f.MSComm1 = &link;
    fx.addReading("08:00", 100, {1});
    fx.ws.bufferRecords[5].readTime = "08:00";
    fx.ws.pileInfo[3].groupFlags = 2;
    fx.ws.dataFilePath = "/tmp/x.vkt";
    fx.ws.dataModified = true;
    fx.prompter.answers = {MsgAnswer::No};
    mode1 ? form2::RDHXZ_Click(fx.f) : form2::RDHXZ2_Click(fx.f);
    EXPECT_EQ(link.settings(), settings);
    EXPECT_EQ(link.receiveThreshold(), kTransferThreshold);
    EXPECT_TRUE(link.rts);
    ASSERT_EQ(link.written.size(), 1u);
    QByteArray expected(12, '\0');
    expected[0] = 1;
    EXPECT_EQ(link.written[0], expected);
    EXPECT_EQ(fx.ws.readingCount, 0);
    EXPECT_EQ(fx.ws.rawReadingCount, 0);
    EXPECT_EQ(fx.ws.loadSettlementRowCount, 0);
    // Row 3300 checks that the emptying reaches far down the tables: times read "11111" and list
    // minutes "99999".
    for (int r : {0, 1, 5, 3300}) {
      EXPECT_EQ(fx.ws.testRecords[r].readTime.str(), "11111");
      EXPECT_EQ(fx.ws.bufferRecords[r].rawTime.str(), "11111");
      EXPECT_EQ(fx.ws.bufferRecords[r].lsMinutes.str(), "99999");
    }
    // The group flags of every pile go back to 15, here from 2.
    EXPECT_EQ(fx.ws.pileInfo[3].groupFlags, 15);
    EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
    EXPECT_TRUE(fx.ws.dataModified);
    EXPECT_TRUE(fx.ws.transferBusy);
    EXPECT_TRUE(fx.ws.transferWatchActive);
    EXPECT_EQ(fx.ws.plateArea, 1);
  }
}

// The answer watch of a transfer request: the third tick ends the transfer with the
// message, whatever came in, and the emptied test comes back only while the table is
// still the empty one the request left.
TEST(Transfer, ThirdWatchTickEndsTheTransferAndBringsTheTestBack) {
  // Each case names what happens between the second and third ticks, and gives the reading count
  // and file path expected once the transfer has ended.
  struct Case {
    const char* name;
    std::function<void(LiveFixture&)> meanwhile;
    int readingsAfter;
    QString fileAfter;
  };
  // A reply frame is decoded as usual and leaves the watch running. A new reading means the table
  // is no longer the emptied one, so the old two readings do not return and the path stays
  // cleared. An opened file keeps its own path and no readings return.
  const std::vector<Case> cases{
      {"no answer", [](LiveFixture&) {}, 2, "/tmp/kept.vkt"},
      {"a reply frame",
       [](LiveFixture& fx) {
         MSComm1_OnComm(fx.f, frame({{1, 0xE8}, {2, 0x03}}));
         EXPECT_EQ(fx.ws.actualLoad, 1000);
         EXPECT_TRUE(fx.ws.transferWatchActive);
       },
       2, "/tmp/kept.vkt"},
      {"a reading came in", [](LiveFixture& fx) { fx.addReading("09:00", 300, {3}); }, 1, ""},
      {"a file was opened", [](LiveFixture& fx) { fx.ws.dataFilePath = "/tmp/other.vkt"; }, 0, "/tmp/other.vkt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveFixture fx;
    FakeSerialLink link;
    fx.f.MSComm1 = &link;
    fx.addReading("08:00", 100, {1});
    fx.addReading("08:05", 200, {2});
    fx.ws.dataFilePath = "/tmp/kept.vkt";
    form2::RDHXZ_Click(fx.f);
    ASSERT_TRUE(fx.ws.transferBusy);
    ASSERT_EQ(link.settings(), kMode1Settings);
    transferWatchTick(fx.f);
    c.meanwhile(fx);
    transferWatchTick(fx.f);
    // Two ticks are not enough: there is no message yet and the transfer is still busy.
    EXPECT_TRUE(fx.prompter.texts().isEmpty());
    EXPECT_TRUE(fx.ws.transferBusy);
    transferWatchTick(fx.f);
    EXPECT_EQ(fx.prompter.texts(), QStringList{kNoLinkText});
    EXPECT_FALSE(fx.ws.transferBusy);
    EXPECT_FALSE(fx.ws.transferWatchActive);
    // Ending the transfer puts the link back on the live settings and the live receive threshold.
    EXPECT_EQ(link.settings(), kLiveSettings);
    EXPECT_EQ(link.receiveThreshold(), kLiveThreshold);
    EXPECT_EQ(fx.ws.readingCount, c.readingsAfter);
    EXPECT_EQ(fx.ws.dataFilePath, c.fileAfter);
    if (c.readingsAfter == 2) {
      EXPECT_EQ(fx.ws.testRecords[1].readTime.str(), "08:05");
    }
    // A tick after the end adds nothing, so there is still exactly one message.
    transferWatchTick(fx.f);
    EXPECT_EQ(fx.prompter.texts().size(), 1);
  }
}

// A second request before the third tick starts the count again: two more ticks stay silent and
// the third ends the transfer. The test brought back is the first one, with its reading and file,
// and not the empty table the first request left.
TEST(Transfer, SecondRequestStartsTheWatchAgainAndKeepsTheFirstTest) {
  LiveFixture fx;
  FakeSerialLink link;
  fx.f.MSComm1 = &link;
  fx.addReading("08:00", 100, {1});
  fx.ws.dataFilePath = "/tmp/kept.vkt";
  form2::RDHXZ_Click(fx.f);
  transferWatchTick(fx.f);
  transferWatchTick(fx.f);
  form2::RDHXZ2_Click(fx.f);
  EXPECT_EQ(link.written.size(), 2u);
  transferWatchTick(fx.f);
  transferWatchTick(fx.f);
  EXPECT_TRUE(fx.prompter.texts().isEmpty());
  transferWatchTick(fx.f);
  EXPECT_EQ(fx.prompter.texts(), QStringList{kNoLinkText});
  EXPECT_EQ(fx.ws.readingCount, 1);
  EXPECT_EQ(fx.ws.dataFilePath, "/tmp/kept.vkt");
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

// With calibration on and by pressure, counts become MPa first and the force comes from the
// calibration table. 55 MPa lies past the last point, 50, and extends to 5500; −5 MPa extends the
// first segment to −500.
TEST(LiveDecoding, CalibratedByPressureAndByReading) {
  LiveFixture fx;
  fx.ws.calibrationValid = 1;
  fx.ws.calibrationByPressure = true;
  fx.ws.sensorSensitivityText = "2";
  fx.ws.calibrationReadings = {0, 10, 20, 30, 40, 50};
  fx.ws.calibrationForces = {0, 1000, 2000, 3000, 4000, 5000};
  // Range 80, sensitivity 2: 1650 counts are 55 MPa.
  MSComm1_OnComm(fx.f, frame({{1, 0x72}, {2, 0x06}}));
  EXPECT_FLOAT_EQ(fx.ws.oilPressure, 55);
  EXPECT_EQ(fx.ws.actualLoad, 5500);
  MSComm1_OnComm(fx.f, frame({{1, 0x6A}, {2, 0xFF}}));  // -150 counts: -5 MPa
  EXPECT_EQ(fx.ws.actualLoad, -500);
  // By the reading itself.
  fx.ws.calibrationByPressure = false;
  // By reading, the count itself is the key: 250 lies halfway between 200 and 300 and gives 2500.
  fx.ws.calibrationReadings = {0, 100, 200, 300, 400, 500};
  MSComm1_OnComm(fx.f, frame({{1, 250}}));
  EXPECT_EQ(fx.ws.actualLoad, 2500);
  // A sensitivity that is not a number switches the calibration off.
  fx.ws.sensorSensitivityText = "x";
  // This frame also puts back the last valid text, "2", and its load is the plain 250 counts.
  MSComm1_OnComm(fx.f, frame({{1, 250}}));
  EXPECT_EQ(fx.ws.calibrationValid, 0);
  EXPECT_EQ(fx.ws.sensorSensitivityText, "2");
  EXPECT_EQ(fx.ws.actualLoad, 250);
}

}  // namespace
}  // namespace vkt
