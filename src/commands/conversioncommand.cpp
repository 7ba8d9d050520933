/*
 * Checks the stored conversion parameters, then rebuilds the main grid as an eight-column table of
 * converted step values and redraws the converted curve. Missing or non-positive parameters end
 * the command after a critical message. Otherwise the grid keeps two fixed header rows, and each
 * step k passed by fillConvertedPoints fills row k + 2.
 */
#include "commands/conversioncommand.h"

#include <QStringList>

#include <algorithm>

#include "curves/convertedcurve.h"
#include "curves/curvecommands.h"
#include "loadsteps/conversion.h"
#include "loadsteps/tableviews.h"
#include "platform/vbconv.h"

namespace vkt::form2 {

void menudata_Click(Form2& f) {
  Workspace& ws = f.ws;
  const bool allStored = readConversionParameters(ws);
  if (!allStored || !conversionParametersPositive(ws)) {
    // A test without its parameters shows no conversion at all.
    if (!allStored) clearConvertedPoints(ws);
    f.prompter.message(kAskParameters, kTitleWarning, MsgIcon::Critical);
    ws.lastMsgBoxAnswer = MsgAnswer::Ok;
    return;
  }
  ws.screenWidthPixels = currentScreenWidthPixels(ws);

  Grid& g = f.fg2;
  g.clear();
  g.setEditable(0);
  g.setFixedRows(2);
  g.setFixedCols(1);
  g.setCols(8);
  g.setRows(27);
  g.setWordWrap(true);
  const QStringList captions{QStringLiteral("编号"),   QStringLiteral("加载值(kN)"), QStringLiteral("Ql(kN)"),
                             QStringLiteral("Qu(kN)"), QStringLiteral("(Qu-w)/r"),   QStringLiteral("S1(mm)"),
                             QStringLiteral("S2(mm)"), QStringLiteral("总位移(mm)")};
  layoutTableHeader(g, captions, captions, 1500, {0, 1, 2});
  for (int r = 2; r <= 26; ++r) g.setText(r, 0, numberText(r - 1));
  g.autoSize(0);

  // A negative last step counts as step 0, so rows = last + 3: lastStepIndex 4 gives 7 rows, the
  // two header rows plus steps 0 to 4.
  const int last = std::max(ws.lastStepIndex, 0);
  g.setRows(last + 3);
  fillConvertedPoints(ws, last, [&](int k, const StepConversion& c) {
    const int r = k + 2;
    // An absent value leaves its cell blank; columns 2 and 3 both show the box load.
    auto put = [&](int col, const std::optional<float>& v, int decimals) {
      if (v) g.setText(r, col, formatFixed(*v, decimals));
    };
    g.setText(r, 0, numberText(k + 1));
    put(1, c.equivalentLoad, 1);
    put(2, c.boxLoad, 1);
    put(3, c.boxLoad, 1);
    put(4, c.loadTerm, 1);
    put(5, c.settlement, 2);
    put(6, c.compression, 2);
    put(7, c.equivalentSettlement, 2);
  });
  g.touch();
  // The converted curve with the axis units of the new points.
  genXY4(ws);
  MenuQScurve_Click4(f);
}

}  // namespace vkt::form2
