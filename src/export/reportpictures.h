#pragma once
// The curve pictures the Word report embeds, drawn afresh from the current test into a
// folder that the export owns: "Qs.emf", "slgQ.emf" and "slgt.emf".
#include <QString>

#include "platform/savefile.h"
#include "workspace/workspace.h"

namespace vkt {

// A folder of one export's own for its pictures, in the system's temporary folder
// ("vkt-pictures-XXXXXX"), removed afterwards; one that a killed program left behind is
// removed by removeStalePictureFolders() at the next start.
class PictureFolder : public ScratchFolder {
 public:
  PictureFolder();
};
void removeStalePictureFolders();

// Draws the pictures into `folder`; a picture that cannot be drawn or written is left out.
void writeReportPictures(Workspace& ws, const QString& folder);

}  // namespace vkt
