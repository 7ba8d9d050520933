#pragma once
// The jack calibration file: 30 records of 122 bytes, record k+1 holding jackTable(k).
#include <QString>

#include "workspace/parameterstate.h"

namespace vkt {

inline const QString kJackFileName = QStringLiteral("qjdBh.dat");

// Reads records 1 to 30 into jackTable(0..29), for reading only. A record missing
// from the file (or cut short) leaves its entry as it was. False when the file cannot
// be opened.
bool readJackFile(ParameterState& ps, const QString& path);
bool readJackFile(ParameterState& ps);

}  // namespace vkt
