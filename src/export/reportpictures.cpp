#include "export/reportpictures.h"

#include <QDir>

#include "export/wordreport.h"
#include "platform/drawsurface.h"
#include "report/curves/curvedrawings.h"

namespace vkt {

void writeReportPictures(Workspace& ws, const QString& folder) {
  DrawSurface qs;
  drawQsCurve(ws, qs);
  qs.save(QDir(folder).filePath(kQsPicture));
}

}  // namespace vkt
