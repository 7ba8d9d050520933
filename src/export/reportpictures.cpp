#include "export/reportpictures.h"

#include <QDir>

#include "curves/pictureexport.h"
#include "export/wordreport.h"

namespace vkt {

void writeReportPictures(Workspace& ws, const QString& folder) {
  VectorPicture qs;
  drawQsPicture(ws, qs);
  savePicture(qs, QDir(folder).filePath(kQsPicture));
}

}  // namespace vkt
