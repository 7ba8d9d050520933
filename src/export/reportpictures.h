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
// The same into an export's folder, for the report `document`: a failure there (the
// folder could not be made, or a picture written) is told as the document's, naming the
// folder and the cause ("写文件失败 DOCUMENT: 临时文件夹 FOLDER: cause").
bool writeReportPictures(Workspace& ws, const PictureFolder& folder, const QString& document, QString* error);

}  // namespace vkt
