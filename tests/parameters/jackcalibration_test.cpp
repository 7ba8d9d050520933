// The jack calibration file, the lookup and the coefficient of a new test.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>

#include <sys/stat.h>

#include "parameters/calibration.h"
#include "parameters/jackfile.h"
#include "platform/gbk.h"
#include "support/scriptedprompter.h"
#include "workspace/workspace.h"

namespace vkt {
namespace {

QByteArray readAll(const QString& p) {
  QFile file(p);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Pins the 122-byte record layout by offset: 0 to 19 the jack number and 20 to 39 the sensor
// number, both blank-padded; 40 the sensitivity and 44 the range as little-endian floats; 48 a
// 2-byte pressure input; 50 to 73 six 32-bit forces; 74 to 97 six float readings; 98 to 121 the 24
// reserved bytes.
TEST(JackFile, RecordLayoutByteByByte) {
  JackCalibration j;
  j.jackNumber = "J1";
  j.sensorNumber = QStringLiteral("传感器");
  j.sensorSensitivity = 2.0f;
  j.sensorRange = 60.0f;
  j.pressureInput = -1;
  j.standardForce = {0, 100, 200, 300, 400, 500};
  j.measuredValue = {0, 1.1f, 2.2f, 3.3f, 4.4f, 5.5f};
  // Distinct reserved bytes, 0xA0 up to 0xB7, let the checks at 98 and 121 prove that the first
  // and last reserved bytes land at the two ends of the record.
  for (int k = 0; k < 24; ++k) j.reserved[size_t(k)] = char(0xA0 + k);
  QByteArray b(JackCalibration::kFileSize, '\0');
  j.toBytes(b.data());
  EXPECT_EQ(b.mid(0, 20), QByteArray("J1") + QByteArray(18, ' '));  // two characters and 18 blanks
  // The sensor number is written in GBK, so three Chinese characters take six bytes and leave 14
  // blanks.
  EXPECT_EQ(b.mid(20, 20), toGbk(QStringLiteral("传感器")) + QByteArray(14, ' '));
  EXPECT_EQ(b.mid(40, 4), QByteArray::fromHex("00000040"));  // 2.0f
  EXPECT_EQ(b.mid(44, 4), QByteArray::fromHex("00007042"));  // 60.0f
  // -1 is stored in two bytes as ffff, so the pressure input is a signed 16-bit field.
  EXPECT_EQ(b.mid(48, 2), QByteArray::fromHex("ffff"));
  EXPECT_EQ(b.mid(54, 4), QByteArray::fromHex("64000000"));  // 100
  EXPECT_EQ(b.mid(74, 4), QByteArray::fromHex("00000000"));
  EXPECT_EQ(b.mid(78, 4), QByteArray::fromHex("cdcc8c3f"));  // 1.1f
  EXPECT_EQ(uchar(b[98]), 0xA0);
  EXPECT_EQ(uchar(b[121]), 0xA0 + 23);
  JackCalibration back;
  back.fromBytes(b.constData());
  // fromBytes keeps the blank padding, so the number is trimmed before it is compared.
  EXPECT_EQ(back.sensorNumber.trimmed(), QStringLiteral("传感器"));
  EXPECT_EQ(back.standardForce, j.standardForce);
  EXPECT_EQ(back.measuredValue, j.measuredValue);
  EXPECT_EQ(back.pressureInput, -1);
}

// The records pass through a Workspace, read and then written again, and the output must equal the
// input byte for byte.
TEST(JackFile, WholeFileRoundTripKeepsEveryByte) {
  QTemporaryDir dir;
  // 30 records: ASCII and GBK numbers, arbitrary binary numbers and reserved bytes.
  QByteArray bytes(30 * JackCalibration::kFileSize, '\0');
  // A fixed seed gives the same bytes on every run; bytes 40 to 121 may form any float bit pattern
  // and any reserved content, and the round trip must keep all of it.
  QRandomGenerator rng(7);
  for (int i = 0; i < 30; ++i) {
    char* r = bytes.data() + i * JackCalibration::kFileSize;
    // Odd records get a GBK jack number such as 千斤顶1 and even ones an ASCII number such as QJD-0;
    // leftJustified pads each to 20 bytes and cuts nothing, since every number is shorter.
    QByteArray jack = i % 2 ? toGbk(QStringLiteral("千斤顶%1").arg(i)) : QByteArray("QJD-") + QByteArray::number(i);
    jack = jack.leftJustified(20, ' ');
    memcpy(r, jack.constData(), 20);
    memcpy(r + 20, QByteArray("S").append(QByteArray::number(i)).leftJustified(20, ' ').constData(), 20);
    for (int k = 40; k < 122; ++k) r[k] = char(rng.bounded(256));
  }
  const QString path = dir.filePath("qjdBh.dat");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  auto ws = std::make_unique<Workspace>();
  ASSERT_TRUE(readJackFile(*ws, path));
  const QString out = dir.filePath("out.dat");
  ASSERT_TRUE(writeJackFile(*ws, out));
  const QByteArray written = readAll(out);
  // 30 records of 122 bytes give 3660.
  EXPECT_EQ(written.size(), 3660);
  EXPECT_EQ(written, bytes);
  // Like the settings and info files beside it, the file is its owner's only.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &st), 0);
  // Only the owner's read and write bits may be set.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(JackFile, ShortFileKeepsTheRestAndUnwritablePathFails) {
  QTemporaryDir dir;
  auto ws = std::make_unique<Workspace>();
  ws->jackTable[3].jackNumber = "keep";
  QByteArray bytes(2 * JackCalibration::kFileSize + 50, ' ');
  {
    QFile f(dir.filePath("short.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  ASSERT_TRUE(readJackFile(*ws, dir.filePath("short.dat")));
  // Records 0 and 1 are complete, so slot 1 is loaded; the 50-byte tail does not make slot 2
  // loaded, and slot 3, which lies beyond the file, keeps the number set before the read.
  EXPECT_TRUE(ws->jackTable[1].loaded);
  EXPECT_FALSE(ws->jackTable[2].loaded);
  EXPECT_EQ(ws->jackTable[3].jackNumber.trimmed(), "keep");
  // A missing source file and a folder that does not exist both make the call return false.
  EXPECT_FALSE(readJackFile(*ws, dir.filePath("missing.dat")));
  EXPECT_FALSE(writeJackFile(*ws, dir.filePath("no/such/folder/qjdBh.dat")));
}

// A usable group: forces 0..500, readings 0..5.5, sensitivity 2.
JackCalibration usableGroup(const char* jack, const char* sensor) {
  // Forces and readings both rise strictly and the sensitivity is nonzero, which the lookup rules
  // below need for a valid group.
  JackCalibration g;
  g.jackNumber = jack;
  g.sensorNumber = sensor;
  g.sensorSensitivity = 2;
  g.sensorRange = 60;
  g.pressureInput = -1;
  g.standardForce = {0, 100, 200, 300, 400, 500};
  g.measuredValue = {0, 1.1f, 2.2f, 3.3f, 4.4f, 5.5f};
  return g;
}

TEST(CalibrationLookup, MatchingRules) {
  struct Case {
    const char* name;
    const char* jack;
    const char* sensor;
    std::function<void(JackCalibration&)> change;
    bool valid;
  } cases[] = {
      {"match", "J1", "S1", nullptr, true},
      {"blanks around the stored numbers", "J1", "S1", [](JackCalibration& g) { g.jackNumber = "  J1"; }, true},
      {"case counts", "J1", "S1", [](JackCalibration& g) { g.jackNumber = "j1"; }, false},
      {"equal readings", "J1", "S1", [](JackCalibration& g) { g.measuredValue[4] = g.measuredValue[3]; }, false},
      {"equal forces", "J1", "S1", [](JackCalibration& g) { g.standardForce[2] = 100; }, false},
      {"zero sensitivity", "J1", "S1", [](JackCalibration& g) { g.sensorSensitivity = 0; }, false},
      {"last two points empty", "J1", "S1",
       [](JackCalibration& g) { g.standardForce[4] = g.standardForce[5] = 0, g.measuredValue[4] = g.measuredValue[5] = 0; },
       false},
      {"empty sensor number", "J1", "", [](JackCalibration& g) { g.sensorNumber = ""; }, false},
  };
  // Each case changes one thing in the group stored in slot 4 and then looks it up. Blanks around
  // the stored jack number are ignored but letter case is not. Two equal neighbouring readings or
  // forces, a zero sensitivity, two trailing zero points or an empty stored sensor number each
  // make the lookup invalid.
  for (const auto& c : cases) {
    auto ws = std::make_unique<Workspace>();
    JackCalibration g = usableGroup("J1", "S1");
    // A null change leaves the group as built.
    if (c.change) c.change(g);
    ws->jackTable[4] = g;
    lookUpCalibration(*ws, c.jack, c.sensor);
    // Validity is an integer flag, so it is compared as nonzero.
    EXPECT_EQ(ws->calibrationValid != 0, c.valid) << c.name;
  }
}

TEST(CalibrationLookup, LastMatchWinsAndResultsAreCopied) {
  auto ws = std::make_unique<Workspace>();
  // Slots 2 and 6 both match; slot 6, the later one, is chosen, and its forces, readings, pressure
  // flag and sensitivity are copied into the workspace.
  ws->jackTable[2] = usableGroup("J1", "S1");
  ws->jackTable[6] = usableGroup("J1", "S1");
  ws->jackTable[6].standardForce = {10, 110, 210, 310, 410, 510};
  ws->jackTable[6].pressureInput = 0;
  ws->jackTable[6].sensorSensitivity = 1.25f;
  // Blanks around the queried jack number are ignored as well.
  lookUpCalibration(*ws, " J1 ", "S1");
  EXPECT_EQ(ws->currentJack, 6);
  EXPECT_EQ(ws->calibrationValid, 1);
  EXPECT_EQ(ws->calibrationForces[0], 10);
  EXPECT_FLOAT_EQ(ws->calibrationReadings[5], 5.5f);
  // A pressure input of 0 gives false here.
  EXPECT_FALSE(ws->calibrationByPressure);
  // The sensitivity is copied as text, so 1.25 becomes "1.25".
  EXPECT_EQ(ws->sensorSensitivityText, "1.25");
  EXPECT_FLOAT_EQ(ws->sensorRange, 60);
  // No match: the results stay, only the validity drops.
  lookUpCalibration(*ws, "J9", "S1");
  EXPECT_EQ(ws->calibrationValid, 0);
  EXPECT_EQ(ws->currentJack, 6);
  EXPECT_EQ(ws->calibrationForces[0], 10);
}

// Each case passes sensitivity, pressure, range, output and jack count as text; the first gives
// 2*60*1200/(60*3000*2) = 144000/360000 = 0.4.
TEST(Coefficient, OilPressureSensor) {
  struct Case {
    const char *sens, *pressure, *range, *output, *jacks;
    std::optional<float> expected;
  } cases[] = {
      {"2", "60", "60", "3000", "2", 0.4f},
      {"2", "60", "60", "3000", "2.5", 2.0f * 60 * 1200 / (60.0f * 3000 * 2)},  // 2.5 rounds to 2
      {"2", "0", "60", "3000", "2", std::nullopt},
      {"2", "60", "60", "3000", "0", std::nullopt},
      {"x", "60", "60", "3000", "2", std::nullopt},
      {"2", "60", "", "3000", "2", std::nullopt},
      {"2", "60", "60", "3000", "40000", std::nullopt},  // beyond a 16-bit count
      {"-2", "60", "60", "3000", "2", -0.4f},
  };
  for (const auto& c : cases) {
    // Zero pressure, zero jacks, a non-number, an empty field or a jack count beyond 16 bits give
    // no value, while a negative sensitivity is accepted and flips the sign.
    const auto k = oilPressureCoefficient(c.sens, c.pressure, c.range, c.output, c.jacks);
    // Presence is checked first, so a wrong nullopt stops the case before *k or *c.expected is
    // read.
    ASSERT_EQ(k.has_value(), c.expected.has_value()) << c.sens << " " << c.pressure << " " << c.jacks;
    if (k) {
      EXPECT_FLOAT_EQ(*k, *c.expected);
    }
  }
}

TEST(Coefficient, ForceSensor) {
  // The coefficient is the first value divided by the second, so 1.5/2 = 0.75. A zero or negative
  // divisor, or text that is not a number, gives no value, and a zero dividend gives 0.
  EXPECT_FLOAT_EQ(*forceSensorCoefficient("1.5", "2"), 0.75f);
  EXPECT_FALSE(forceSensorCoefficient("1.5", "0"));
  EXPECT_FALSE(forceSensorCoefficient("1.5", "-1"));
  EXPECT_FALSE(forceSensorCoefficient("abc", "2"));
  EXPECT_FALSE(forceSensorCoefficient("1.5", ""));
  EXPECT_FLOAT_EQ(*forceSensorCoefficient("0", "2"), 0.0f);
}

}  // namespace
}  // namespace vkt
