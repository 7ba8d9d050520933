#pragma once
// The jack calibration file: 30 records of 122 bytes, record k+1 holding jackTable(k).
#include <QString>

#include "platform/prompter.h"
#include "workspace/parameterstate.h"

namespace vkt {

inline const QString kJackFileName = QStringLiteral("qjdBh.dat");

// Reads records 1 to 30 into jackTable(0..29). A record missing from the file (or cut
// short) leaves its entry as it was. False when the file cannot be opened.
bool readJackFile(ParameterState& ps, const QString& path, Prompter* report = nullptr);
bool readJackFile(ParameterState& ps, Prompter* report = nullptr);

// Writes jackTable(0..29) whole as records 1 to 30 (3660 bytes), through a temporary
// file; false (and the old file unchanged) when it cannot be written.
bool writeJackFile(const ParameterState& ps, const QString& path);
bool writeJackFile(const ParameterState& ps);

}  // namespace vkt
