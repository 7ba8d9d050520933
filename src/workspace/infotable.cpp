/*
 * Accessors and default sets for ps.infoTable. infoRaw and setInfo address one field through
 * InfoKey and ignore entries outside 0..kInfoEntries-1. The number readers build on the trimmed
 * infoText. applyPrintDefaults overwrites its fields through setEach, while the load and start-up
 * sets go through repairEach, which only replaces non-numeric fields. copyPageSetupValues mirrors
 * the texts of entries 41 to 50 into PrintState's working fields.
 */
#include "workspace/infotable.h"

#include <cmath>

#include "platform/numericrepair.h"
#include "platform/vbconv.h"

namespace vkt {

namespace {

struct Fallback {
  InfoKey key;
  const char* value;
};

void setEach(PrintState& ps, std::initializer_list<Fallback> list) {
  for (const Fallback& f : list) setInfo(ps, f.key, QString::fromUtf8(f.value));
}

// This tests infoRaw, the stored padded text, not the trimmed one.
void repairEach(PrintState& ps, std::initializer_list<Fallback> list) {
  for (const Fallback& f : list)
    if (!isNumeric(infoRaw(ps, f.key))) setInfo(ps, f.key, QString::fromUtf8(f.value));
}

}  // namespace

QString infoRaw(const PrintState& ps, InfoKey key) {
  // An out-of-range key yields an empty string, which the number readers then treat as not
  // numeric.
  if (key.entry < 0 || key.entry >= kInfoEntries) return {};
  const InfoEntry& e = ps.infoTable[size_t(key.entry)];
  switch (key.field) {
    case InfoField::Name: return e.name.str();
    case InfoField::Value: return e.value.str();
    case InfoField::Text: return e.text.str();
  }
  return {};
}

QString infoText(const PrintState& ps, InfoKey key) { return infoRaw(ps, key).trimmed(); }

void setInfo(PrintState& ps, InfoKey key, const QString& text) {
  if (key.entry < 0 || key.entry >= kInfoEntries) return;
  InfoEntry& e = ps.infoTable[size_t(key.entry)];
  switch (key.field) {
    case InfoField::Name: e.name = text; break;
    case InfoField::Value: e.value = text; break;
    case InfoField::Text: e.text = text; break;
  }
}

std::optional<double> infoNumber(const PrintState& ps, InfoKey key) { return parseNumber(infoText(ps, key)); }

bool infoOn(const PrintState& ps, InfoKey key) {
  const auto v = infoNumber(ps, key);
  return v && *v == 1;
}

int infoCode(const PrintState& ps, InfoKey key, int first, int last) {
  const auto v = infoNumber(ps, key);
  if (!v) return -1;
  // The comparison is done on the double before the int cast, so a huge value is rejected without
  // conversion. With 0..4, "2.7" gives 2 and "7" gives -1.
  const double whole = std::trunc(*v);
  return whole >= first && whole <= last ? int(whole) : -1;
}

QChar signOffChar(const PrintState& ps, int position) {
  const QString flags = infoRaw(ps, info::signOffFlags);
  // The position is 1-based: with "0010000", position 3 is '1' and position 8 gives a blank.
  if (position < 1 || position > flags.size()) return QLatin1Char(' ');
  return flags.at(position - 1);
}

bool signOffSet(const PrintState& ps, int position, bool unreadableCounts) {
  const QChar c = signOffChar(ps, position);
  // isDigit also accepts digits outside ASCII, and the 0x7f test treats those as unreadable. A
  // blank therefore returns unreadableCounts.
  if (!c.isDigit() || c.unicode() > 0x7f) return unreadableCounts;
  return c == QLatin1Char('1');
}

// Every listed field is written unconditionally, including empty header and footer texts and the
// texts of entries 51 and 52.
void applyPrintDefaults(PrintState& ps) {
  using namespace info;
  setEach(ps, {{printRecordTable, "0"}, {printSummaryTable, "1"}, {printQsCurve, "1"}, {printSlgtSlgQCurves, "1"},
               {printConvertedCurve, "0"}, {printAnchorTable, "0"}, {printLoadSettlementTable, "0"},
               {printStCurve, "0"}, {printRawTable, "0"}, {reducedCurves, "0"}, {omitCurveHeader, "0"},
               {printUpliftCurves, "0"}, {headerCentred, "0"}, {footerCentred, "0"}, {printEquipmentTable, "0"},
               {topMarginAdd, "0"}, {bottomMarginAdd, "0"}, {leftMarginAdd, "0"}, {rightMarginAdd, "0"},
               {printSlgtCurve, "0"}, {headerText, ""}, {footerText, ""}, {printHeader, "0"}, {printFooter, "0"},
               {pageNumberFormat, "2"}, {pageNumberPosition, "0"}, {firstPageNumber, "1"}, {totalPages, "1"},
               {pageNumberScope, "4"}, {signOffFlags, "0010000"}, {{51, InfoField::Text}, ""},
               {{52, InfoField::Text}, ""}, {printPileTopGroup, "0"}});
}

// Several fallbacks here differ from applyPrintDefaults: pageNumberPosition "2" instead of "0",
// pageNumberScope "2" instead of "4", and printSlgtCurve "1" instead of "0". The list also covers
// showPreviewPane, printConversionTable and recordTableFormat.
void applyLoadFallbacks(PrintState& ps) {
  using namespace info;
  repairEach(ps, {{printRecordTable, "0"}, {printSummaryTable, "1"}, {printQsCurve, "1"}, {printSlgtSlgQCurves, "1"},
                  {printConvertedCurve, "0"}, {printAnchorTable, "0"}, {printLoadSettlementTable, "0"},
                  {printStCurve, "0"}, {printRawTable, "0"}, {reducedCurves, "0"}, {omitCurveHeader, "0"},
                  {printUpliftCurves, "0"}, {headerCentred, "0"}, {footerCentred, "0"}, {showPreviewPane, "1"},
                  {printEquipmentTable, "0"}, {printConversionTable, "0"}, {unusedValue19, "0"},
                  {topMarginAdd, "0"}, {bottomMarginAdd, "0"}, {leftMarginAdd, "0"}, {rightMarginAdd, "0"},
                  {printSlgtCurve, "1"}, {printHeader, "0"}, {printFooter, "0"}, {pageNumberFormat, "2"},
                  {pageNumberPosition, "2"}, {firstPageNumber, "1"}, {totalPages, "1"}, {pageNumberScope, "2"},
                  {signOffFlags, "0010000"}, {recordTableFormat, "0"}});
}

void repairInfoTable(PrintState& ps) {
  using namespace info;
  // Here pageNumberFormat falls back to "0", while the other two sets use "2".
  repairEach(ps, {{printHeader, "0"}, {printFooter, "0"}, {pageNumberFormat, "0"}, {pageNumberPosition, "0"},
                  {firstPageNumber, "1"}, {totalPages, "1"}, {pageNumberScope, "4"}, {signOffFlags, "0010000"},
                  {recordTableFormat, "0"}, {printSlgtCurve, "0"}});
}

void copyPageSetupValues(PrintState& ps) {
  auto& t = ps.infoTable;
  // These copies keep the field's padding, since str() is not trimmed.
  ps.pageHeaderText = t[41].text.str();
  ps.pageFooterText = t[42].text.str();
  ps.printHeaderText = t[43].text.str();
  ps.pageNumberFormatText = t[45].text.str();
  ps.firstPageNumberText = t[47].text.str();
  ps.pageNumberScopeText = t[49].text.str();
  // A conversion that fails keeps the value.
  ps.printFooterValue = toInt16(t[44].text.trimmed()).value_or(ps.printFooterValue);
  ps.pageNumberPositionValue = toInt16(t[46].text.trimmed()).value_or(ps.pageNumberPositionValue);
  ps.totalPagesValue = toInt16(t[48].text.trimmed()).value_or(ps.totalPagesValue);
  ps.signOffFlagsValue = toInt16(t[50].text.trimmed()).value_or(ps.signOffFlagsValue);
}

}  // namespace vkt
