/*
 * Checks the byte layout of the 311-byte current record and the 267-byte legacy record, the
 * conversion between them, and the record table helpers: list counts, turning a file length into a
 * record count, and writeRecords. Offsets are read straight from the buffer toBytes fills.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "records/recordfile.h"
#include "support/formfixture.h"

using namespace vkt;

namespace {
float floatAt(const QByteArray& b, int offset) {
  float v;
  std::memcpy(&v, b.constData() + offset, 4);  // the test host is little-endian
  return v;
}
}  // namespace

TEST(DataRecordLayout, FieldOffsetsInTheFile) {
  DataRecord r;
  r.readTime = "08:30";
  r.load = 1.0f;
  r.oilPressure = 2.0f;
  r.gauge[0] = 3.0f;
  r.gauge[7] = 4.0f;
  r.downDisp = 5.0f;
  r.gauge12 = 6.0f;
  r.settlement = 7.0f;
  r.lsLoad = 8.0f;
  r.lsMinutes = "15";
  r.hdrText = QStringLiteral("试桩");
  r.hdrValue = "V";
  r.hdrLongText = "L";
  r.spareText = "S";
  r.rawTime = "09:00";
  r.rawLoad = 9.0f;
  r.rawOilPressure = 10.0f;
  r.rawGauge[0] = 11.0f;
  r.rawGauge[11] = 12.0f;
  r.rawSpare2 = 13.0f;
  r.hdrSnapshot = "P";
  r.rawRemark = QStringLiteral("手动");
  // The buffer is exactly one record; the offsets show the fields back to back: the time takes
  // bytes 0–4, each number 4 bytes, gauge[7] at 13 + 7 × 4 = 41 and rawGauge[11] at 215 + 11 × 4 =
  // 259.
  QByteArray b(311, '\0');
  r.toBytes(b.data());
  EXPECT_EQ(b.mid(0, 5), "08:30");
  EXPECT_EQ(floatAt(b, 5), 1.0f);
  EXPECT_EQ(floatAt(b, 9), 2.0f);
  EXPECT_EQ(floatAt(b, 13), 3.0f);
  EXPECT_EQ(floatAt(b, 41), 4.0f);
  EXPECT_EQ(floatAt(b, 45), 5.0f);
  EXPECT_EQ(floatAt(b, 57), 6.0f);
  EXPECT_EQ(floatAt(b, 69), 7.0f);
  EXPECT_EQ(floatAt(b, 73), 8.0f);
  // The list minutes are padded with blanks to their 5-byte width.
  EXPECT_EQ(b.mid(77, 5), "15   ");
  EXPECT_EQ(b.mid(82, 4), QByteArray::fromHex("CAD4D7AE"));
  EXPECT_EQ(b.at(102), 'V');
  EXPECT_EQ(b.at(122), 'L');
  EXPECT_EQ(b.at(182), 'S');
  EXPECT_EQ(b.mid(202, 5), "09:00");
  EXPECT_EQ(floatAt(b, 207), 9.0f);
  EXPECT_EQ(floatAt(b, 211), 10.0f);
  EXPECT_EQ(floatAt(b, 215), 11.0f);
  EXPECT_EQ(floatAt(b, 259), 12.0f);
  EXPECT_EQ(floatAt(b, 267), 13.0f);
  EXPECT_EQ(b.at(271), 'P');
  EXPECT_EQ(b.mid(291, 4), QByteArray::fromHex("CAD6B6AF"));
  DataRecord back;
  back.fromBytes(b.constData());
  // The remark comes back padded to its field width, hence the trim.
  EXPECT_EQ(back.rawRemark.trimmed(), QStringLiteral("手动"));
  EXPECT_EQ(back.rawGauge[11], 12.0f);
}

TEST(DataRecordLayout, LegacyConversionBothWays) {
  FormFixture fx;
  LegacyDataRecord& l = fx.ws.legacyRecords[5];
  // numbers hold 1 to 15 and rawNumbers 100 to 112, so each converted value names its source: load
  // is numbers[0], gauge[7] numbers[8], settlement numbers[13], rawGauge[11] rawNumbers[12].
  for (int i = 0; i < 15; ++i) l.numbers[size_t(i)] = float(i + 1);
  for (int i = 0; i < 13; ++i) l.rawNumbers[size_t(i)] = float(100 + i);
  l.time = "08:30";
  l.hdrText = "T";
  // numbers[14] becomes lsLoad rounded half to even: 12.5 → 12, 13.5 → 14, −2.5 → −2.
  struct Case { float in; float out; } listLoads[] = {{12.5f, 12.f}, {13.5f, 14.f}, {-2.5f, -2.f}};
  for (auto c : listLoads) {
    l.numbers[14] = c.in;
    legacyToDataRecord(fx.ws, 5);
    EXPECT_EQ(fx.ws.testRecords[5].lsLoad, c.out);
  }
  const DataRecord& d = fx.ws.testRecords[5];
  EXPECT_EQ(d.load, 1.f);
  EXPECT_EQ(d.gauge[0], 2.f);
  EXPECT_EQ(d.gauge[7], 9.f);
  EXPECT_EQ(d.downDisp, 10.f);
  EXPECT_EQ(d.topDisp, 12.f);
  EXPECT_EQ(d.gauge12, 13.f);
  EXPECT_EQ(d.settlement, 14.f);
  EXPECT_EQ(d.rawLoad, 100.f);
  EXPECT_EQ(d.rawGauge[0], 101.f);
  EXPECT_EQ(d.rawGauge[11], 112.f);
  // Back again, field for field; the list load is copied without rounding.
  fx.ws.testRecords[5].lsLoad = 7.25f;
  dataToLegacyRecord(fx.ws, 5);
  EXPECT_EQ(fx.ws.legacyRecords[5].numbers[14], 7.25f);
  EXPECT_EQ(fx.ws.legacyRecords[5].rawNumbers[12], 112.f);
  QByteArray b(267, '\0');
  // Legacy bytes: time at 0, numbers from 5, header text at 70, rawNumbers from 175, so
  // rawNumbers[12] sits at 175 + 12 × 4 = 223.
  fx.ws.legacyRecords[5].toBytes(b.data());
  EXPECT_EQ(floatAt(b, 5), 1.f);
  EXPECT_EQ(b.mid(0, 5), "08:30");
  EXPECT_EQ(b.at(70), 'T');
  EXPECT_EQ(floatAt(b, 175), 100.f);
  EXPECT_EQ(floatAt(b, 223), 112.f);
}

TEST(RecordTables, EmptyTableAndCounts) {
  FormFixture fx;
  findListCounts(fx.ws, 0);
  EXPECT_EQ(fx.ws.readingCount, 0);
  EXPECT_EQ(fx.ws.rawReadingCount, 0);
  EXPECT_EQ(fx.ws.loadSettlementRowCount, 0);
  // An empty table gets "99999" written into the first row's list minutes.
  EXPECT_TRUE(fx.ws.testRecords[0].lsMinutes.is("99999"));
  // 100 readings and raw rows, 90 list rows.
  for (int i = 0; i < 100; ++i) fx.addReading("08:00", 1, {});
  for (int i = 0; i < 90; ++i) fx.ws.testRecords[i].lsMinutes = "0";
  findListCounts(fx.ws, 3300);
  EXPECT_EQ(fx.ws.readingCount, 100);
  EXPECT_EQ(fx.ws.loadSettlementRowCount, 90);
  // A full table keeps its marker on the last row.
  for (int i = 0; i <= kLastRow; ++i) fx.ws.testRecords[i].readTime = "08:00";
  findListCounts(fx.ws, 99999);
  EXPECT_EQ(fx.ws.readingCount, kLastRow);
}

TEST(RecordTables, RecordCountRounding) {
  EXPECT_EQ(recordCountOf(26840, 267), 101);  // remainder 140 >= 134
  // Counts round to the nearest whole record, a half rounding up: 26833 leaves 133, below 134, and
  // gives 100; 156 is half of 311 rounded up and gives 1.
  EXPECT_EQ(recordCountOf(26700 + 133, 267), 100);
  EXPECT_EQ(recordCountOf(155, 311), 0);
  EXPECT_EQ(recordCountOf(156, 311), 1);
  EXPECT_EQ(recordCountOf(0, 311), 0);
}

TEST(RecordTables, WriteReplacesTheFileWhole) {
  FormFixture fx;
  const QString p = fx.path("a.zph");
  FormFixture::writeAll(p, QByteArray(311 * 200, 'x'));
  ASSERT_TRUE(writeRecords(fx.ws, p, 311, 73));
  EXPECT_EQ(FormFixture::fileSize(p), 311 * 74);  // no stale records of the longer file
  ASSERT_TRUE(writeRecords(fx.ws, p, 267, 73));
  // The 267-byte layout with last index 73 gives 267 × 74 = 19758 bytes.
  EXPECT_EQ(FormFixture::fileSize(p), 19758);
  EXPECT_FALSE(writeRecords(fx.ws, fx.path("no/such/folder/x"), 311, 73));
}
