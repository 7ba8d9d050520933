#pragma once
// The print settings table infoTable: the name of every entry the system uses, readers
// that trim or read a number, and the three sets of default values (the 恢复默认值 button,
// the print-settings dialog's load and the start-up repairs), kept apart as each writer
// has its own.
#include <QString>

#include <optional>

#include "workspace/printstate.h"

namespace vkt {

enum class InfoField { Name, Value, Text };

// One field of one entry.
struct InfoKey {
  int entry;
  InfoField field;
};

namespace info {
// Report parts and curve pages (value fields).
inline constexpr InfoKey printRecordTable{0, InfoField::Value};
inline constexpr InfoKey printSummaryTable{1, InfoField::Value};
inline constexpr InfoKey printQsCurve{2, InfoField::Value};
inline constexpr InfoKey printSlgtSlgQCurves{3, InfoField::Value};
inline constexpr InfoKey printConvertedCurve{4, InfoField::Value};
inline constexpr InfoKey printAnchorTable{5, InfoField::Value};
inline constexpr InfoKey printLoadSettlementTable{6, InfoField::Value};
inline constexpr InfoKey printStCurve{7, InfoField::Value};
inline constexpr InfoKey printRawTable{8, InfoField::Value};
inline constexpr InfoKey reducedCurves{9, InfoField::Value};
inline constexpr InfoKey omitCurveHeader{10, InfoField::Value};
inline constexpr InfoKey printUpliftCurves{11, InfoField::Value};
inline constexpr InfoKey headerCentred{12, InfoField::Value};
inline constexpr InfoKey footerCentred{13, InfoField::Value};
inline constexpr InfoKey showPreviewPane{14, InfoField::Value};
inline constexpr InfoKey printEquipmentTable{16, InfoField::Value};
inline constexpr InfoKey printConversionTable{18, InfoField::Value};
inline constexpr InfoKey unusedValue19{19, InfoField::Value};  // only the dialog's load repairs it
inline constexpr InfoKey topMarginAdd{41, InfoField::Value};
inline constexpr InfoKey bottomMarginAdd{42, InfoField::Value};
inline constexpr InfoKey leftMarginAdd{43, InfoField::Value};
inline constexpr InfoKey rightMarginAdd{44, InfoField::Value};
inline constexpr InfoKey printSlgtCurve{54, InfoField::Value};
// Page frame (text fields).
inline constexpr InfoKey headerText{41, InfoField::Text};
inline constexpr InfoKey footerText{42, InfoField::Text};
inline constexpr InfoKey printHeader{43, InfoField::Text};
inline constexpr InfoKey printFooter{44, InfoField::Text};
inline constexpr InfoKey pageNumberFormat{45, InfoField::Text};
inline constexpr InfoKey pageNumberPosition{46, InfoField::Text};
inline constexpr InfoKey firstPageNumber{47, InfoField::Text};
inline constexpr InfoKey totalPages{48, InfoField::Text};
inline constexpr InfoKey pageNumberScope{49, InfoField::Text};
inline constexpr InfoKey signOffFlags{50, InfoField::Text};
inline constexpr InfoKey printPileTopGroup{53, InfoField::Text};
// Memory only: record-table layout, "0" 格式一, "1" 格式二 (oil-pressure column).
inline constexpr InfoKey recordTableFormat{63, InfoField::Name};
}  // namespace info

// Sign-off flag positions (1-based characters of signOffFlags).
enum SignOffPart {
  kSignOffRecordTable = 1,
  kSignOffAnchorTable = 2,
  kSignOffSummaryTable = 3,  // also the conversion data table
  kSignOffLoadSettlement = 4,
  kSignOffCurves = 5,
  kSignOffEquipment = 6,
  kSignOffRawTable = 7,
};

// The field as stored (padded) and trimmed.
QString infoRaw(const PrintState& ps, InfoKey key);
QString infoText(const PrintState& ps, InfoKey key);
// Assigns with the field's fill rule (left-aligned, blank-padded, cut at its width).
void setInfo(PrintState& ps, InfoKey key, const QString& text);
// The trimmed field read as a number; nullopt when it is not numeric.
std::optional<double> infoNumber(const PrintState& ps, InfoKey key);
// A switch: on when the field reads as the number 1 ("1", "1.0"; not "0", "2", "").
bool infoOn(const PrintState& ps, InfoKey key);
// A code (page-number format, position, scope): the field's number with its fraction cut
// off; -1 when it is not a number or that whole number lies outside first..last (every code
// outside its list means none, and a huge one never reaches an int).
int infoCode(const PrintState& ps, InfoKey key, int first, int last);

// Character `position` (from 1) of signOffFlags; a blank when the text is shorter.
QChar signOffChar(const PrintState& ps, int position);
// The character read as a number equals 1. With `unreadableCounts` a character that is not
// a digit counts as set too (the parts whose numeric test fails into the labels).
bool signOffSet(const PrintState& ps, int position, bool unreadableCounts);

// 恢复默认值 of the print-settings dialog.
void applyPrintDefaults(PrintState& ps);
// The print-settings dialog's load: each listed field that is not numeric gets its fallback.
void applyLoadFallbacks(PrintState& ps);
// The start-up repairs right after the info file is read.
void repairInfoTable(PrintState& ps);
// Copies the texts of info entries 41 to 50 into the page setup's working values.
void copyPageSetupValues(PrintState& ps);

}  // namespace vkt
