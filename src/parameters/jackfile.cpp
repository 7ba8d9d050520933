/*
 * Converts jack calibration records between a fixed little-endian byte layout and JackCalibration,
 * and reads or writes the whole table as one file of consecutive records. fromBytes and toBytes
 * use the same offsets, so each field is written where the other reads it.
 */
#include "parameters/jackfile.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

#include "platform/lebytes.h"
#include "platform/savefile.h"
#include "platform/systemfolder.h"

namespace vkt {

// Layout: jackNumber at 0, sensorNumber at 20, floats at 40 and 44, an int16 at 48, then six int32
// forces and six float readings interleaved by the loop at 50+4k and 74+4k (k=5 gives 70 and 94).
void JackCalibration::fromBytes(const char* in) {
  jackNumber.fromBytes(in);
  sensorNumber.fromBytes(in + 20);
  sensorSensitivity = floatFromLe(in + 40);
  sensorRange = floatFromLe(in + 44);
  pressureInput = qFromLittleEndian<qint16>(in + 48);
  for (int k = 0; k < 6; ++k) {
    standardForce[size_t(k)] = qFromLittleEndian<qint32>(in + 50 + 4 * k);
    measuredValue[size_t(k)] = floatFromLe(in + 74 + 4 * k);
  }
  std::memcpy(reserved.data(), in + 98, reserved.size());
  // Marks the entry as filled from the file, unlike an entry the file was too short for.
  loaded = true;
}

void JackCalibration::toBytes(char* out) const {
  jackNumber.toBytes(out);
  sensorNumber.toBytes(out + 20);
  floatToLe(out + 40, sensorSensitivity);
  floatToLe(out + 44, sensorRange);
  qToLittleEndian<qint16>(pressureInput, out + 48);
  for (int k = 0; k < 6; ++k) {
    qToLittleEndian<qint32>(standardForce[size_t(k)], out + 50 + 4 * k);
    floatToLe(out + 74 + 4 * k, measuredValue[size_t(k)]);
  }
  std::memcpy(out + 98, reserved.data(), reserved.size());
}

bool readJackFile(ParameterState& ps, const QString& path, Prompter* report) {
  // Only a regular file is read; anything else is reported and the table kept.
  QFile file(path);
  const OwnFile opened = openOwnFile(file);
  if (opened == OwnFile::NotRegular) reportNotRegularFile(report, path);
  if (opened != OwnFile::Opened) return false;
  const QByteArray bytes = file.read(qint64(kJackFileRecords) * JackCalibration::kFileSize);
  // Rounds down, so a trailing partial record is ignored: a file of 2.5 records gives whole = 2,
  // replacing entries 0 and 1 only.
  const int whole = int(bytes.size() / JackCalibration::kFileSize);
  for (int i = 0; i < whole && i < kJackFileRecords; ++i)
    ps.jackTable[size_t(i)].fromBytes(bytes.constData() + qsizetype(i) * JackCalibration::kFileSize);
  return true;
}

bool readJackFile(ParameterState& ps, Prompter* report) { return readJackFile(ps, systemFile(kJackFileName), report); }

bool writeJackFile(const ParameterState& ps, const QString& path) {
  if (isNotRegularFile(path)) return false;
  // Zero-filled first so the file always has every record at full size.
  QByteArray bytes(qsizetype(kJackFileRecords) * JackCalibration::kFileSize, '\0');
  for (int i = 0; i < kJackFileRecords; ++i)
    ps.jackTable[size_t(i)].toBytes(bytes.data() + qsizetype(i) * JackCalibration::kFileSize);
  // Owner-only, like the settings and info files beside it.
  return writeWholeFile(path, bytes, FileAccess::OwnerOnly);
}

bool writeJackFile(const ParameterState& ps) {
  if (!ensureSystemFolder()) return false;
  return writeJackFile(ps, systemFile(kJackFileName));
}

}  // namespace vkt
