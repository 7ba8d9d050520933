#pragma once
// The info file: 61 records of 100 bytes, record k+1 holding infoTable entry k as name
// (20 bytes), value (20 bytes) and text (60 bytes), GBK, blank-padded.
#include <QString>

#include "workspace/printstate.h"

namespace vkt {

inline constexpr int kInfoRecordSize = 100;
inline const QString kInfoFileName = QStringLiteral("vktinfo.dat");

// Reads entries 0 to 60 from the file, for reading only. An entry without a whole
// record in the file keeps its value. False (nothing changed) when the file cannot be
// opened.
bool readInfoFile(PrintState& ps, const QString& path);
// The same on the info file in the system folder.
bool readInfoFile(PrintState& ps);

// Writes entries 0 to 60 whole as records 1 to 61, through a temporary file; false
// (the old file unchanged) when it cannot be written.
bool writeInfoFile(const PrintState& ps, const QString& path);
bool writeInfoFile(const PrintState& ps);

// One entry from / into its 100 bytes.
void infoEntryFromBytes(InfoEntry& e, const char* in);
void infoEntryToBytes(const InfoEntry& e, char* out);

}  // namespace vkt
