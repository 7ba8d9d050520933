#pragma once
// The eleven test standards of the parameter dialog: list texts, codes, the preset of
// the holding, stability and reading-time boxes, and the arrangement of the gauge boxes.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vkt {

inline constexpr int kStandardCount = 11;

// The list items in list order (the blank after "JGJT 403-2017" belongs to the text).
QString standardName(int position);
// The code of list position 0..10.
int16_t standardCodeAt(int position);
// The list position of a code (0 also gives position 0); nullopt for any other code.
std::optional<int> standardPosition(int16_t code);

// Which soil button is selected, for the check interval of "JT/T 738-2009".
enum class Soil { Coarse, Fine, None };  // Option8, Option9, neither

// The texts of boxes Text1(13) .. Text1(30) for a list position; for position 0 with
// Soil::None, element 1 (the check interval) is empty meaning "keep the box's text".
std::array<QString, 18> standardPreset(int position, Soil soil);

// Grid points of the gauge arrangement, read from the dialog at the time of the call.
struct GaugeGrid {
  int c1, c2;      // left edges of 1# and 2#
  int r1, r2, r3;  // top of 1#, of the "向上位移" label and of the "桩顶位移" label
};
struct BoxPlace {
  int left;
  std::optional<int> top;  // empty: the row stays as it is
};
// New places of gauge boxes 3# to 8# (index 0 = 3#) under a standard code.
std::array<BoxPlace, 6> gaugeArrangement(int16_t code, const GaugeGrid& g);

}  // namespace vkt
