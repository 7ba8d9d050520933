#pragma once
// The serial frames of the instrument link: the 12-byte command frame sent, and the
// live decoding of each received block (31 bytes, shorter blocks padded with zeros)
// into the load and gauge read-outs and the shared live values.
#include <QByteArray>

#include <array>
#include <cstdint>

#include "workspace/form2.h"

namespace vkt {

inline constexpr int kReplyFrameSize = 31;
inline constexpr int kCommandFrameSize = 12;
// Receive thresholds: the live link and the transfer requests.
inline constexpr int kLiveThreshold = 31;
inline constexpr int kTransferThreshold = 23;

// Read-out colours of the main window's value boxes.
inline const QString kAlarmColor = QStringLiteral("#ff0000");  // red: an alarm
inline const QString kGaugeColor = QStringLiteral("#c0ffc0");  // light green
inline const QString kLoadColor = QStringLiteral("#00ffff");   // cyan

// The name of a main-window value box (Text1(i)) and of its background colour.
QString text1(int index);
QString text1Color(int index);

// A 16-bit two's-complement word (low byte first); 0x8000 reads as 0.
int32_t signedCount(uint8_t low, uint8_t high);
// Gauge count to millimetres (127/12800 mm per count, on the magnitude).
float fd(int32_t count);
// Load count to the load reading (kN before the plate area), updating the pressure
// read-outs; the jack calibration replaces the reading when it is valid.
float fdhz1(Form2& f, int32_t count);
// The three gauge-group means (gauges 1#-4#, 5#-6#, 7#-8#) into Text1(9) to Text1(11).
void showGaugeMeans(Form2& f);
// The receive event: decodes one block into the live values and read-outs.
void MSComm1_OnComm(Form2& f, const QByteArray& block);

// Empties both buffers of the link and writes the 12 command bytes in one piece.
bool sendCommandFrame(Form2& f);

}  // namespace vkt
