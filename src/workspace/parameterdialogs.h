#pragma once
// The controls of the parameter dialog orm16 and the project dialog Form11 as the
// program's logic sees them. Other subsystems touch some of them (the new-test command
// sets the target-load box, the project dialog writes the coefficient box, the
// parameter dialog's confirmation sets the project captions), so they live beside Form2;
// the logic that fills and reads them is in parameters/, the Qt forms only show them.
#include <QString>

#include <array>

namespace vkt {

// Design places (twips, inside the gauge frame) of the gauge boxes and row labels.
struct Orm16Design {
  static constexpr int kRowTop[3] = {300, 720, 1140};       // 向下位移, 向上位移, 桩顶位移
  static constexpr int kColumnLeft[4] = {1200, 1950, 2700, 3450};
  static constexpr int kHiddenLeft = 6000;                    // 9# to 12#, beyond the frame
};

struct Orm16Controls {
  std::array<QString, 31> Text1;           // parameter boxes
  std::array<bool, 31> Text1Enabled;
  std::array<int, 12> Check1{};            // gauge boxes 1# to 12#: 0 clear, 1 ticked, 2 grey
  std::array<int, 12> Check1Left{}, Check1Top{};
  int Label21Top = Orm16Design::kRowTop[1];  // "向上位移"
  int Label22Top = Orm16Design::kRowTop[2];  // "桩顶位移"
  int Check2 = 0;                          // load channel 1#
  int Check4 = 0;                          // automatic load control
  std::array<bool, 10> Option{};           // Option1 .. Option9 selected (index 0 unused)
  bool Option1Enabled = true, Option2Enabled = true;
  int Combo1ListIndex = -1;                // test standard; -1 none selected
  int Combo2ListIndex = -1;                // serial port list, always disabled
  QString Combo2Text;                      // the text the serial-port box shows
  bool plateAreaVisible = false;           // Text1(3), Label1(2), Label2, Label17
  QString Label4, Label3, Label5, Label8;  // the four load captions

  Orm16Controls() { reset(); }
  // The state of the dialog's design, before its load handler runs.
  void reset() {
    for (auto& t : Text1) t.clear();
    Text1Enabled.fill(true);
    Text1Enabled[0] = false;
    Check1.fill(0);
    // Design: 1#, 2# in the first row; 3#, 4# in the second; 5# to 8# in the third;
    // 9# to 12# hidden beyond the frame's right edge.
    const int cols[8] = {0, 1, 0, 1, 0, 1, 2, 3};
    for (int k = 0; k < 12; ++k) {
      Check1Left[size_t(k)] = k < 8 ? Orm16Design::kColumnLeft[cols[k]] : Orm16Design::kHiddenLeft + 400 * (k - 8);
      Check1Top[size_t(k)] = Orm16Design::kRowTop[k < 2 ? 0 : k < 4 ? 1 : 2];
    }
    Label21Top = Orm16Design::kRowTop[1];
    Label22Top = Orm16Design::kRowTop[2];
    Check2 = Check4 = 0;
    Option.fill(false);
    Option[1] = Option[3] = Option[7] = Option[8] = true;
    Option1Enabled = Option2Enabled = true;
    Combo1ListIndex = -1;
    Combo2ListIndex = -1;
    Combo2Text.clear();
    plateAreaVisible = false;
    Label4 = QStringLiteral("控载荷载值(kN)");
    Label3 = QStringLiteral("补载下限(kN)");
    Label5 = QStringLiteral("单级荷载值(kN)");
    Label8 = QStringLiteral("限制荷载值(kN)");
  }
};

struct Form11Controls {
  std::array<QString, 5> Text1;    // captions of the five report-header items
  std::array<QString, 22> Text2;   // values (see the project dialog's logic)
  std::array<bool, 22> Text2Locked{};
  bool Option1 = false;            // oil-pressure sensor
  bool Option2 = false;            // force sensor
  bool optionsEnabled = true;
  QString rangeLabel, sensitivityLabel;
  bool Command2Enabled = false;    // "上次信息"

  void reset() {
    for (auto& t : Text1) t.clear();
    for (auto& t : Text2) t.clear();
    Text2Locked.fill(false);
    Option1 = Option2 = false;
    optionsEnabled = true;
    rangeLabel.clear();
    sensitivityLabel.clear();
    Command2Enabled = false;
  }
};

}  // namespace vkt
