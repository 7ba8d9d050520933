#include "export/reportpictures.h"

#include <QDir>
#include <QFile>

#include "export/wordreport.h"
#include "pictures/form3.h"
#include "platform/savefile.h"

namespace vkt {

PictureFolder::PictureFolder() : ScratchFolder(QStringLiteral("vkt-pictures")) {}

namespace {

// Draws the pictures into `folder`. On a failure, false with the picture that could not
// be written in `file` and the cause in `cause`.
bool drawReportPictures(Workspace& ws, const QString& folder, QString* file, QString* cause) {
  Form3 form3(ws);
  // The first picture that cannot be written ends the drawing (a full disk fails them all).
  const auto failed = [&] {
    *file = form3.drawingSurface.fileName();
    *cause = form3.drawingSurface.cause();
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
      *file = expected;
      *cause = drawn.errorString();
      return false;
    }
  }
  return true;
}

}  // namespace

bool writeReportPictures(Workspace& ws, const QString& folder, QString* error) {
  QString file, cause;
  if (drawReportPictures(ws, folder, &file, &cause)) return true;
  if (error) *error = writeFailedMessage(file, cause);
  return false;
}

bool writeReportPictures(Workspace& ws, const PictureFolder& folder, const QString& document, QString* error) {
  QString file, cause;
  if (folder.isValid() && drawReportPictures(ws, folder.path(), &file, &cause)) return true;
  if (error) *error = writeFailedMessage(document, folder.failure(cause));
  return false;
}

}  // namespace vkt
