#include "parameters/jackfile.h"

#include <QFile>
#include "platform/lebytes.h"
#include "platform/systemfolder.h"

namespace vkt {

void JackCalibration::fromBytes(const char* in) {
  jackNumber.fromBytes(in);
  sensorNumber.fromBytes(in + 20);
  calibrationDate.fromBytes(in + 40);
  for (int k = 0; k < 6; ++k) {
    const char* p = in + 50 + 12 * k;
    points[size_t(k)] = {floatFromLe(p), floatFromLe(p + 4), floatFromLe(p + 8)};
  }
  loaded = true;
}

void JackCalibration::toBytes(char* out) const {
  jackNumber.toBytes(out);
  sensorNumber.toBytes(out + 20);
  calibrationDate.toBytes(out + 40);
  for (int k = 0; k < 6; ++k) {
    char* p = out + 50 + 12 * k;
    floatToLe(p, points[size_t(k)].load);
    floatToLe(p + 4, points[size_t(k)].pressure);
    floatToLe(p + 8, points[size_t(k)].reading);
  }
}

bool readJackFile(ParameterState& ps, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(qint64(kJackFileRecords) * JackCalibration::kFileSize);
  const int whole = int(bytes.size() / JackCalibration::kFileSize);
  for (int i = 0; i < whole && i < kJackFileRecords; ++i)
    ps.jackTable[size_t(i)].fromBytes(bytes.constData() + qsizetype(i) * JackCalibration::kFileSize);
  return true;
}

bool readJackFile(ParameterState& ps) { return readJackFile(ps, systemFile(kJackFileName)); }

}  // namespace vkt
