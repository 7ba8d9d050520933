/*
 * Toggles the curve panel: it flips curvePanelClosed, then sets the caption, clears or redraws the
 * panel and enables the curve items to match.
 */
#include "curves/panelswitch.h"

#include "curves/combinedcurves.h"
#include "curves/curvecommands.h"

namespace vkt::form2 {

void CLOSECURVE_Click(Form2& f) {
  Workspace& ws = f.ws;
  ws.curvePanelClosed = !ws.curvePanelClosed;
  const bool open = !ws.curvePanelClosed;
  f.command(QStringLiteral("CLOSECURVE")).caption = open ? QStringLiteral("关闭曲线") : QStringLiteral("打开曲线");
  if (!open) f.clearPicture1();
  for (const char* name : {"MenuQScurve", "MenuSLgQcurve", "MenuSLgtcurve"})
    f.setEnabled(QString::fromLatin1(name), open);
  for (int b : {11, 12, 13}) f.setEnabled(toolButtonName(b), open);
  if (open) {
    if (ws.qsCurveShown) MenuQScurve_Click(f);
    if (ws.slgCurveShown) MenulgQcurve_Click(f);
  }
  // Emptied after the redraws, so the title stays blank either way.
  f.labels[QStringLiteral("Label18")] = QString();
}

}  // namespace vkt::form2
