#include "parameters/jackfile.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

#include "platform/systemfolder.h"

namespace vkt {

namespace {
float floatAt(const char* p) {
  const quint32 bits = qFromLittleEndian<quint32>(p);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
void putFloat(char* p, float v) {
  quint32 bits;
  std::memcpy(&bits, &v, sizeof bits);
  qToLittleEndian<quint32>(bits, p);
}
}  // namespace

void JackCalibration::fromBytes(const char* in) {
  jackNumber.fromBytes(in);
  sensorNumber.fromBytes(in + 20);
  calibrationDate.fromBytes(in + 40);
  for (int k = 0; k < 6; ++k) {
    const char* p = in + 50 + 12 * k;
    points[size_t(k)] = {floatAt(p), floatAt(p + 4), floatAt(p + 8)};
  }
  loaded = true;
}

void JackCalibration::toBytes(char* out) const {
  jackNumber.toBytes(out);
  sensorNumber.toBytes(out + 20);
  calibrationDate.toBytes(out + 40);
  for (int k = 0; k < 6; ++k) {
    char* p = out + 50 + 12 * k;
    putFloat(p, points[size_t(k)].load);
    putFloat(p + 4, points[size_t(k)].pressure);
    putFloat(p + 8, points[size_t(k)].reading);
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
