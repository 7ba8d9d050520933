#pragma once
// The parameter dialog orm16 (" 参数设置") as logic: its load with repairs and the
// factory defaults, the standard list and the soil and test-kind buttons, the
// confirmation and the exit. The controls live in Form2::orm16; the Qt form only shows
// them and calls these handlers. Selecting a list position or an option button from code
// runs its click handler here explicitly, as the dialog's logic relies on.
#include <QStringList>

#include <array>

#include "platform/fixedtext.h"
#include "workspace/form2.h"

namespace vkt {

inline const QString kOrm16Caption = QStringLiteral(" 参数设置");

// The serial-port list "串口设置" (always disabled); `settings` entry 46 holds the index
// of its item.
inline const QStringList kSerialPortItems = {QStringLiteral("2#串口")};

// What the dialog's load and its click handlers read and write outside the dialog.
// Copied in from the workspace and back, so that a load can also be computed without
// touching anything (orm16Preview).
struct Orm16Env {
  std::array<QString, kSettingsCount> settings;
  FixedText<60> soilField;       // header row 67 hdrLongText
  FixedText<60> directionField;  // header row 68 hdrLongText
  FixedText<20> pileTestField;   // header row 36 hdrText
  bool dataFileCurrent = false;
  bool testRunning = false;
  int16_t standardCode = 0;
  bool pileTest = true;
  bool shownPileTest = true;
  bool autoLoadControl = false;
  bool loadChannel = false;

  static Orm16Env from(const Workspace& ws);
  void applyTo(Workspace& ws) const;
};

namespace orm16 {

// The load handler on a fresh (design-state) set of controls. Returns false when the
// load ended in the factory-default path.
bool Form_Load(Orm16Controls& c, Orm16Env& e);
void Combo1_Click(Orm16Controls& c, Orm16Env& e);
void Option1_Click(Orm16Controls& c);
void Option2_Click(Orm16Controls& c);
void Option8_Click(Orm16Controls& c, Orm16Env& e);
void Option9_Click(Orm16Controls& c, Orm16Env& e);
// Sets a list position from code or by the user, running Combo1_Click.
void setCombo1(Orm16Controls& c, Orm16Env& e, int position);
// Selects option button k (1..9) in its group and runs its click handler.
void selectOption(Orm16Controls& c, Orm16Env& e, int k);

// The factory defaults that a failed load writes into settings.
void writeFactoryDefaults(std::array<QString, kSettingsCount>& settings);

// User actions on the loaded dialog (the workspace follows at once where the handler
// writes outside the dialog).
void selectStandard(Form2& f, int position);
void selectOptionButton(Form2& f, int k);

// "确 定" and "退 出".
void Command1_Click(Form2& f);
void Command2_Click(Form2& f);

}  // namespace orm16

// Loads the dialog unseen when it is not loaded (its load handler runs on the workspace).
Orm16Controls& loadOrm16(Form2& f);
// Loads it when needed and shows it, modeless.
void showOrm16(Form2& f);
// What the dialog shows: its controls when it is loaded, otherwise what its load would
// show, computed without any change to settings, header rows or modes.
Orm16Controls orm16Preview(const Form2& f);
// The gauge boxes 1# to 12# as the dialog shows (or would show) them; no side effects.
std::array<int, 12> orm16GaugeChecks(const Form2& f);

}  // namespace vkt
