#include "records/opendatafile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"

namespace vkt {

namespace {

bool nameForcesLegacy(const QString& path) {
  return path.endsWith(QStringLiteral("WRM")) || path.endsWith(QStringLiteral("wrm"));
}

// Sets a settings entry to a header field read as a whole number; a text that no
// 16-bit whole number can hold leaves the entry as it was.
template <int N>
void settingFromWholeNumber(Workspace& ws, int entry, const FixedText<N>& field) {
  if (auto v = toInt16(field.trimmed())) ws.settings[size_t(entry)] = QString::number(*v);
}

// Clears, in rows read as legacy records, the fields the legacy record does not carry.
void clearFieldsLegacyLacks(Workspace& ws, int rows) {
  for (int i = 0; i < rows; ++i) {
    DataRecord& d = ws.testRecords[i];
    d.oilPressure = 0;
    d.spare1 = d.spare2 = 0;
    d.spareText = "";
    d.rawOilPressure = 0;
    d.rawSpare1 = d.rawSpare2 = 0;
  }
}

}  // namespace

bool timeTestPasses(const QByteArray& head, int recordSize) {
  bool lastHasColon = true;  // row 0 already "11111": passes
  for (int row = 0; row < 3; ++row) {
    const qint64 at = qint64(row) * recordSize;
    if (at + 5 > head.size()) break;  // rows past the file hold the reset's "11111"
    const QByteArray time = head.mid(at, 5);
    if (time == "11111") break;
    lastHasColon = time[2] == ':';
  }
  return lastHasColon;
}

namespace {

// A time field as the program writes it: "HH:MM", a step header's "--:--", or the
// end marker "11111".
bool looksLikeTime(const QByteArray& t) {
  if (t == "11111" || t == "--:--") return true;
  if (t.size() != 5 || t[2] != ':') return false;
  for (int i : {0, 1, 3, 4})
    if (!(std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == ' ')) return false;
  return true;
}

// The reading and raw times of the first rows under one record size: all of them up
// to each list's end marker look like times.
bool timesLookValid(const QByteArray& head, int recordSize, int rawTimeOffset) {
  for (int field : {0, rawTimeOffset}) {
    for (int row = 0; row < kFormatTestRows; ++row) {
      const qint64 at = qint64(row) * recordSize + field;
      if (at + 5 > head.size()) break;
      const QByteArray t = head.mid(at, 5);
      if (!looksLikeTime(t)) return false;
      if (t == "11111") break;
    }
  }
  return true;
}

}  // namespace

InspectedDataFile inspectDataFile(const QString& path) {
  InspectedDataFile out;
  QFile file(path);
  if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) out.length = file.size();
  const QByteArray head = out.length > 0 ? file.read(qint64(kFormatTestRows) * DataRecord::kFileSize) : QByteArray();
  out.decision = decideFormat(out.length, path, head);
  return out;
}

FormatDecision decideFormat(qint64 length, const QString& path, const QByteArray& head) {
  FormatDecision d;
  const bool fits267 = length > 0 && length % LegacyDataRecord::kFileSize == 0;
  const bool fits311 = length > 0 && length % DataRecord::kFileSize == 0;
  if (fits267 && fits311) {
    // Both sizes fit (83037 bytes and its multiples): the reading whose reading and raw
    // times are times wins; when both or neither are, the reading times of the program's
    // own file line up only in the 311-byte reading.
    const bool asCurrent = timesLookValid(head, DataRecord::kFileSize, DataRecord::kRawTimeOffset);
    const bool asLegacy =
        timesLookValid(head, LegacyDataRecord::kFileSize, LegacyDataRecord::kRawTimeOffset);
    const bool current = asCurrent != asLegacy
                             ? asCurrent
                             : timeTestPasses(head, DataRecord::kFileSize) &&
                                   !timeTestPasses(head, LegacyDataRecord::kFileSize);
    d.recognised = true;
    if (current) {
      d.readCurrent = true;
      d.currentFormat = 1;
    } else {
      d.readLegacy = true;
      d.currentFormat = 0;
      d.fileKind = 1;
    }
  } else if (fits267) {
    d.recognised = true;
    d.readLegacy = true;
    d.currentFormat = 0;
    d.fileKind = 1;
  } else if (fits311) {
    d.recognised = true;
    d.readCurrent = true;
    d.currentFormat = 1;
    if (!timeTestPasses(head, DataRecord::kFileSize)) {
      d.readLegacy = true;  // a legacy file of a 311-divisible length; saved as current later
      d.fileKind = 1;
    }
  }
  if (nameForcesLegacy(path)) {
    d.recognised = true;
    d.readLegacy = true;
    d.currentFormat = 0;  // the file is read as legacy, so it is saved as legacy
    d.fileKind = 1;
  }
  return d;
}

int readDataFile(Workspace& ws, const QString& path, qint64 length, const FormatDecision& d) {
  ws.readingCount = ws.rawReadingCount = ws.loadSettlementRowCount = 0;
  resetRecordTable(ws.testRecords);
  resetRecordTable(ws.legacyRecords);
  // The open also empties the header texts and the oil pressure of every row (copies of
  // blank fields: 3301 rows of two tables).
  static const FixedText<20> blank20;
  static const FixedText<60> blank60;
  for (int i = 0; i <= kLastRow; ++i) {
    DataRecord& r = ws.testRecords[i];
    r.oilPressure = 0;
    r.hdrText = blank20;
    r.hdrValue = blank20;
    r.hdrLongText = blank60;
    LegacyDataRecord& l = ws.legacyRecords[i];
    l.hdrText = blank20;
    l.hdrValue = blank20;
    l.hdrLongText = blank60;
  }
  if (d.currentFormat >= 0) ws.currentFormat = d.currentFormat;
  int n = 0;
  if (d.readCurrent) {
    n = recordCountOf(length, DataRecord::kFileSize);
    readRecords(ws, path, DataRecord::kFileSize, std::max(n, kHeaderRows));
    numericOr(ws.testRecords[12].hdrLongText, "0");
    const bool oil = toInt16(ws.testRecords[12].hdrLongText.trimmed()).value_or(0) == 1;
    ws.fileKind = oil ? 3 : 2;
    ws.recordTableFormat() = oil ? "1" : "0";
  }
  if (d.readLegacy) {
    if (d.currentFormat == 0) ws.recordTableFormat() = "0";
    ws.fileKind = 1;
    n = recordCountOf(length, LegacyDataRecord::kFileSize);
    const int rows = std::min(std::max(n, kHeaderRows), kTableRows);
    readRecords(ws, path, LegacyDataRecord::kFileSize, rows);
    for (int i = 0; i < rows; ++i) legacyToDataRecord(ws, i);
    if (d.readCurrent) clearFieldsLegacyLacks(ws, rows);
  }
  if (d.readCurrent || d.readLegacy) findListCounts(ws, std::min(n, kLastRow));
  return n;
}

std::optional<int16_t> restoreStandardSetting(Workspace& ws) {
  numericOr(ws.testRecords[69].hdrLongText, "0");
  const auto code = toInt16(ws.testRecords[69].hdrLongText.trimmed());
  if (code) ws.settings[65] = QString::number(*code);
  return code;
}

void restoreGaugeSettings(Workspace& ws) {
  auto& t = ws.testRecords;
  for (int g = 0; g < 4; ++g) {
    numericOr(t[31 + g].hdrText, "1");
    settingFromWholeNumber(ws, 29 + g, t[31 + g].hdrText);
  }
  for (int g = 0; g < 8; ++g) {
    numericOr(t[21 + g].hdrValue, "1");
    settingFromWholeNumber(ws, 33 + g, t[21 + g].hdrValue);
  }
}

void restorePlateArea(Workspace& ws) {
  numericOr(ws.testRecords[3].hdrValue, "1");
  ws.plateArea = float(parseNumber(ws.testRecords[3].hdrValue.trimmed()).value_or(1));
  ws.settings[3] = numberText(ws.plateArea);
}

void restoreTestType(Workspace& ws) {
  numericOr(ws.testRecords[36].hdrText, "1");
  ws.pileTest = toInt16(ws.testRecords[36].hdrText.trimmed()).value_or(0) == 1;
}

void restoreCoefficient(Workspace& ws) {
  for (int r = 0; r <= 2; ++r) numericOr(ws.testRecords[r].hdrValue, "1");
  ws.settings[0] = ws.testRecords[0].hdrValue.str();
}

void restoreFromHeaderRows(Workspace& ws) {
  auto& t = ws.testRecords;
  // Curve scales: a file that holds both axis units is drawn on them; any other file is
  // drawn on automatic scales, whatever units the file opened before it had.
  numericOr(t[38].hdrLongText, "0");
  numericOr(t[39].hdrLongText, "0");
  const double xUnit = parseNumber(t[38].hdrLongText.trimmed()).value_or(0);
  const double yUnit = parseNumber(t[39].hdrLongText.trimmed()).value_or(0);
  const auto wholeXUnit = xUnit > 0 && yUnit > 0 ? toInt32(xUnit) : std::nullopt;
  ws.manualAxisScale = wholeXUnit.has_value();
  if (wholeXUnit) {
    ws.loadScale = float(*wholeXUnit);
    ws.settlementScale = float(yUnit);
  }
  if (auto code = restoreStandardSetting(ws)) ws.standardCode = *code;
  restoreGaugeSettings(ws);
  for (int g = 0; g < 4; ++g)
    if (auto v = toInt16(t[31 + g].hdrText.trimmed())) ws.gaugeSelected[size_t(g)] = *v;
  for (int g = 0; g < 4; ++g)
    if (auto v = toInt16(t[21 + g].hdrValue.trimmed())) ws.gaugeSelected[size_t(4 + g)] = *v;
  restorePlateArea(ws);
  restoreTestType(ws);
  numericOr(t[6].hdrText, "1");  // jacks in parallel
  restoreCoefficient(ws);
}

}  // namespace vkt
