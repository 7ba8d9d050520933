#pragma once
// The curve pictures the Word report embeds, drawn afresh from the current test into a
// folder that the export owns: "Qs.emf", "slgQ.emf" and "slgt.emf".
#include <QString>

#include "platform/scratchfolder.h"
#include "workspace/workspace.h"

namespace vkt {

// A scratch folder of one export's own for its pictures ("vkt-pictures-XXXXXX"), removed
// afterwards; one that a killed program left behind is removed at the next start.
class PictureFolder : public ScratchFolder {
 public:
  PictureFolder();
};

// Draws the pictures into `folder`. False when one of them cannot be written; `error`,
// when given, then names the file and the cause.
bool writeReportPictures(Workspace& ws, const QString& folder, QString* error = nullptr);
// The same into an export's folder; a folder that could not be made fails with its cause.
bool writeReportPictures(Workspace& ws, const PictureFolder& folder, QString* error);

}  // namespace vkt
