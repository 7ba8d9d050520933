#pragma once
// The curve commands the file commands run after a change of the readings.
#include "mainwindow/form2.h"

namespace vkt {

// Sets loadScale and settlementScale from the largest load and settlement.
void genXY(Workspace& ws);

namespace form2 {
void MenuQScurve_Click(Form2& f);   // Q-s curve
void MenulgQcurve_Click(Form2& f);  // s-lgt and s-lgQ curves
void reDrawxy(Form2& f);            // redraws the curve shown
}  // namespace form2

}  // namespace vkt
