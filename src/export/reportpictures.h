#pragma once
// The curve pictures the Word report embeds, drawn afresh from the current test into a
// folder that the export owns: "Qs.emf", "slgQ.emf" and "slgt.emf".
#include <QString>

#include "workspace/workspace.h"

namespace vkt {

// Draws the pictures into `folder`; a picture that cannot be drawn or written is left out.
void writeReportPictures(Workspace& ws, const QString& folder);

}  // namespace vkt
