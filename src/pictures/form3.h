#pragma once
// The curve-picture window Form3: it draws curve pictures of the current test for
// documents, each into a picture file in a folder its caller owns. It is never shown, so
// it is a plain object: make one, call the pictures wanted, keep the files.
//
//   Form3 form3(ws);
//   const QString qs = form3.plotQS1(folder);   // folder/"Qs.emf"; empty when not written
//
// Every picture is drawn afresh from the point arrays of the last recompute; a point whose
// position cannot be computed (a load or time of 0 or below on a log axis, a scale of 0, a
// missing point) is left out of its curve.
#include <QString>

#include <optional>

#include "pictures/picturesurface.h"
#include "workspace/workspace.h"

namespace vkt {

class Form3 {
 public:
  explicit Form3(Workspace& ws) : ws_(ws) {}

  // Combined Q-s picture "Qs.emf": Q-s, s-lgQ and s-lgt curves of the downward group
  // below the horizontal axis and of the upward group above it (fileList entry 1).
  QString plotQS1(const QString& folder);
  // One-quadrant Q-s picture "Qs.emf" with the test's curve marks (fileList entry 1);
  // repairs the marks' numeric fields in the record table.
  QString plotQS(const QString& folder);
  // s-lgQ picture "slgQ.emf" and its uplift form δ-lgU (fileList entry 2).
  QString plotSlogQ(const QString& folder);
  QString plotSlogQ1(const QString& folder);
  // s-lgt picture "slgt.emf" and its uplift form δ-lgt (fileList entry 3); with
  // slgtOption set, the s-t picture "st.emf" instead.
  QString PlotSlogT(const QString& folder);
  QString PlotSlogT1(const QString& folder);

  // Base-10 logarithm as ln(x) / ln(10); nullopt for 0 and below.
  static std::optional<double> Log10(double x);

  // The file type of the pictures: ".emf" (vector) or ".png".
  QString pictureSuffix = QStringLiteral(".emf");
  PictureSurface drawingSurface;  // what the pictures above draw on
  DrawSurface VSDraw1;            // the drawing control the curve panel's picture export uses

 private:
  QString plotST(const QString& folder);
  // The pictures of the s-lgQ and s-lgt families, top-down (s) or mirrored (δ).
  QString logLoadPicture(const QString& folder, bool mirrored);
  QString logTimePicture(const QString& folder, bool mirrored);
  QString pictureName(const QString& folder, const char* base) const;

  Workspace& ws_;
};

}  // namespace vkt
