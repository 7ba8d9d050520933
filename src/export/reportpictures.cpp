#include "export/reportpictures.h"

#include <QDir>
#include <QFile>

#include "export/wordreport.h"
#include "pictures/form3.h"
#include "platform/savefile.h"

namespace vkt {

PictureFolder::PictureFolder() : ScratchFolder(QStringLiteral("vkt-pictures")) {}

bool writeReportPictures(Workspace& ws, const QString& folder, QString* error) {
  Form3 form3(ws);
  // The first picture that cannot be written ends the drawing (a full disk fails them all).
  const auto failed = [&] {
    if (error) *error = form3.drawingSurface.errorString();
    return false;
  };
  if (form3.plotQS1(folder).isEmpty()) return failed();
  if (form3.plotSlogQ(folder).isEmpty()) return failed();
  // With the s-t option the window draws the s-t picture in place of the s-lgt one: the
  // report's s-lgt place shows what the window drew.
  const QString slgt = form3.PlotSlogT(folder);
  if (slgt.isEmpty()) return failed();
  const QString expected = QDir(folder).filePath(kSlgtPicture);
  if (slgt != expected) {
    QFile::remove(expected);
    QFile drawn(slgt);
    if (!drawn.rename(expected)) {
      if (error) *error = writeFailedMessage(expected, drawn.errorString());
      return false;
    }
  }
  return true;
}

bool writeReportPictures(Workspace& ws, const PictureFolder& folder, QString* error) {
  if (folder.isValid()) return writeReportPictures(ws, folder.path(), error);
  if (error) *error = folder.errorString();
  return false;
}

}  // namespace vkt
