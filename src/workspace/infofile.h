#pragma once
// The info file: 61 records of 100 bytes, record k+1 holding infoTable entry k as name
// (20 bytes), value (20 bytes) and text (60 bytes), GBK, blank-padded; a text longer than
// its field is cut at a GBK character boundary.
#include <QString>

#include "platform/prompter.h"
#include "workspace/printstate.h"

namespace vkt {

class Prompter;

inline constexpr int kInfoRecordSize = 100;
inline const QString kInfoFileName = QStringLiteral("vktinfo.dat");

// Reads entries 0 to 60 from the file: each entry is blanked, then filled from its record
// when the file holds the whole record (entries without one stay blank). False (nothing
// changed) when the file cannot be opened.
bool readInfoFile(PrintState& ps, const QString& path, Prompter* report = nullptr);
// The same on the info file in the system folder.
bool readInfoFile(PrintState& ps, Prompter* report = nullptr);

// Writes entries 0 to 60 as the first 61 records. An existing file is not truncated: bytes
// after the 61st record stay as they were. The file is replaced in one step, so a failed
// write leaves the old file whole. False when it cannot be written (error in *error).
bool writeInfoFile(const PrintState& ps, const QString& path, QString* error = nullptr);
// The same on the info file in the system folder; a failure is shown as a warning and the
// table in memory stays as it is.
bool saveInfoFile(const PrintState& ps, Prompter& prompter);

// One entry from / into its 100 bytes.
void infoEntryFromBytes(InfoEntry& e, const char* in);
void infoEntryToBytes(const InfoEntry& e, char* out);

}  // namespace vkt
