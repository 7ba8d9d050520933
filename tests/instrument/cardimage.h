#pragma once
// Card images built in code for the IC-card tests.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <initializer_list>

#include "instrument/iccardimport.h"
#include "instrument/packedfloat.h"

namespace vkt {

struct CardImage {
  QByteArray bytes = QByteArray(kCardSize, char(0));
  int blocks = 0;

  uint8_t* block(int k) { return reinterpret_cast<uint8_t*>(bytes.data()) + kCardDataStart + kCardBlockSize * k; }
  static void put(uint8_t* at, float v) {
    const PackedFloat p = FFF(v);
    at[0] = p[0];
    at[1] = p[1];
    at[2] = p[2];
  }
  // A reading block: BCD time, load, BCD pile number, flags and gauges 1# to 4#.
  CardImage& reading(uint8_t hour, uint8_t minute, float load, uint16_t pileBcd, uint8_t flags,
                     std::initializer_list<float> gauges) {
    uint8_t* b = block(blocks++);
    b[0] = hour;
    b[1] = minute;
    fill(b, load, pileBcd, flags, gauges);
    return *this;
  }
  // A header block: load, pile, standard code byte, group switches, coefficient.
  CardImage& header(float load, uint16_t pileBcd, uint8_t cardCode, uint8_t groups, float coefficient) {
    uint8_t* b = block(blocks++);
    b[0] = 0x30;
    fill(b, load, pileBcd, 0, {0, 0, 0, 0});
    b[18] = cardCode;
    b[19] = groups;
    put(b + 20, coefficient);
    return *this;
  }
  CardImage& end() {
    block(blocks++)[23] = 0xFF;
    return *this;
  }
  bool write(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  }

 private:
  static void fill(uint8_t* b, float load, uint16_t pileBcd, uint8_t flags, std::initializer_list<float> gauges) {
    put(b + 2, load);
    b[5] = uint8_t(pileBcd >> 8);
    b[6] = uint8_t(pileBcd & 0xFF);
    b[7] = flags;
    int g = 0;
    for (float v : gauges) put(b + 8 + 3 * g++, v);
  }
};

}  // namespace vkt
