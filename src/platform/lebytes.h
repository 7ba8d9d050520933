#pragma once
// Single-precision numbers as 4 little-endian bytes, whatever the host's byte order.
#include <QtEndian>

#include <cstring>

namespace vkt {

inline float floatFromLe(const char* p) {
  const quint32 bits = qFromLittleEndian<quint32>(p);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

inline void floatToLe(char* p, float v) {
  quint32 bits;
  std::memcpy(&bits, &v, sizeof bits);
  qToLittleEndian<quint32>(bits, p);
}

}  // namespace vkt
