#pragma once
// The equivalent conversion of a self-balanced test to the top-loaded Q-s curve and the
// logic of the conversion parameter dialog Form1. The conversion with the converted
// curve's units is convertToTopLoad (curves/convertedcurve.h); the converted data table
// is the command menudata_Click (commands/conversioncommand.h).
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "workspace/form2.h"

namespace vkt {

// Reads pileLength, pileModulus, pileSectionArea, upperPileWeight and
// sideResistanceFactor from header rows 61 to 65. A row that does not hold a number
// gives 0, so a test without parameters never converts with another test's values.
// True when all five rows held a number.
bool readConversionParameters(Workspace& ws);

// True when all five parameters are greater than 0.
bool conversionParametersPositive(const Workspace& ws);

// The conversion of one downward step point (box load Q, cumulative settlement s).
// W is the upper-pile weight used for this point: 0 for a point of load 0 (the pile
// unloaded, at the start or at the end of the test).
struct StepConversion {
  float boxLoad = 0;
  float settlement = 0;
  float weight = 0;
  std::optional<float> loadTerm;          // d = (Q - W) / gamma
  std::optional<float> equivalentLoad;    // Q + d as a whole number, halves to even
  std::optional<float> compression;       // ((2Q + d) L / (2 E A)) * 1000, mm
  std::optional<float> equivalentSettlement;  // s + compression
};
StepConversion convertStepPoint(const Workspace& ws, float boxLoad, float settlement);

// The message that asks for the conversion parameters.
inline const QString kAskParameters = QStringLiteral("请输入相关参数");

// Empties convertedPoints: one empty entry per step 0 to lastStepIndex.
void clearConvertedPoints(Workspace& ws);
// Re-creates convertedPoints and converts the downward step points 0 to `last` with the
// parameters in force; `each`, when given, receives every step's conversion.
void fillConvertedPoints(Workspace& ws, int last,
                         const std::function<void(int, const StepConversion&)>& each = {});

namespace form2 {
// 转换参数: shows the conversion parameter dialog.
void menudxzz_Click(Form2& f);
}  // namespace form2

// The conversion parameter dialog's logic. Boxes 0 to 4 are L, E, A, W and gamma.
struct Form1State {
  std::array<QString, 5> boxes;
  bool compression = true;  // option 抗压 selected (else 抗拔)
};

// Opening: the boxes show the test's stored parameters (header rows 61 to 65) at full
// single precision; a row holding "0" or no number gives an empty box (the pile length
// box shows its text as stored). No header row changes.
Form1State form1Load(const Workspace& ws);
// 上次信息: the parameters of the last confirmation (settings 71 to 75), trimmed.
std::array<QString, 5> form1LastInfo(const Workspace& ws);
// The option buttons set conversionKind at once.
void form1OptionClicked(Workspace& ws, bool uplift);
// 确定: checks the boxes, then stores the parameters in the header rows, the settings
// and the variables, saves the data file and writes the settings file. True when stored
// (the dialog then closes); false after a refusal message (the dialog stays open).
bool form1Confirm(Form2& f, const Form1State& s);

}  // namespace vkt
