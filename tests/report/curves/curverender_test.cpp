// Renders every curve drawing of an example test to PNG files and checks each picture
// carries ink. With VKT_CURVE_PNG_DIR set the files stay in that folder for a look.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "documents/reportdocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "curves/curvecommands.h"
#include "exampledata.h"
#include "curves/convertedcurve.h"
#include "loadsteps/conversion.h"
#include "loadsteps/recompute.h"
#include "report/curves/curvedrawings.h"
#include "report/curves/curvepages.h"

namespace vkt {
namespace {

// Samples every second pixel in each direction, so about a quarter of the image, and counts those
// whose grey value is below 128; a 1000×1000 picture gives 250000 samples.
int darkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

// Each of the ten drawings is rendered for examples 0 and 2, saved as PNG, reloaded and checked
// for at least 500 dark samples.
TEST(CurveRender, EveryDrawingOfTheExamplesRenders) {
  QTemporaryDir tmp;
  // With the variable set, the files go to that folder and outlive the test; otherwise they go to
  // the QTemporaryDir and vanish when tmp goes out of scope.
  const QString dir = qEnvironmentVariableIsSet("VKT_CURVE_PNG_DIR") ? qEnvironmentVariable("VKT_CURVE_PNG_DIR")
                                                                      : tmp.path();
  // The folder named by the variable may not exist yet, while the temporary one always does.
  QDir().mkpath(dir);
  // Pairs the stem of each file name with the drawing that fills the surface.
  const std::vector<std::pair<const char*, std::function<void(Workspace&, DrawSurface&)>>> drawings = {
      {"qs", drawQsCurve},
      {"converted", drawConvertedCurve},
      {"uplift", [](Workspace& ws, DrawSurface& d) { drawUpliftCurve(ws, d); }},
      {"slgt-slgq", drawSlgtSlgQCurves},
      {"st", drawStCurve},
      {"slgt", drawSlgtCurve},
      {"slgt-reduced", drawSlgtCurveReduced},
      {"slgq", drawSlgQCurve},
      {"delta-lgt", drawDeltaLgtCurve},
      {"delta-lgu", drawDeltaLgUCurve},
  };
  for (int example : {0, 2}) {
    auto owner = std::make_unique<Workspace>();
    Workspace& ws = *owner;
    // The steps run in this order: the example, a non-empty data file path, the list and points,
    // the top-load conversion, then the XY arrays. Without the path a drawing shows only its
    // frame, as NoDataFileDrawsTheFrameOnly checks.
    examples::buildExample(ws, example);
    ws.dataFilePath = QStringLiteral("example");
    rebuildListAndPoints(ws);
    convertToTopLoad(ws);
    genXY(ws);
    genXY4(ws);
    for (const auto& [name, draw] : drawings) {
      // A fresh surface per drawing, so no drawing inherits another's operations.
      DrawSurface d;
      draw(ws, d);
      // Example 2 and "slgt" give "2-slgt.png".
      const QString path = QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(example).arg(QLatin1String(name)));
      ASSERT_TRUE(d.save(path)) << name;
      // The PNG is read back from disk, so the check covers the saved file and not only the
      // surface in memory.
      EXPECT_GT(darkPixels(QImage(path)), 500) << name;
      // The EMF and WMF files are written for example 0 only, named without the example number
      // (e.g. "qs.emf"), so a second example would overwrite them.
      if (example == 0) {
        for (const char* ext : {"emf", "wmf"}) {
          ASSERT_TRUE(d.save(QDir(dir).filePath(QStringLiteral("%1.%2").arg(QLatin1String(name), QLatin1String(ext)))))
              << name << ext;
        }
      }
    }
  }
}

// A full-size page and the reduced pages of each layout code, written as a PDF.
TEST(CurveRender, CurvePagesWriteAPdf) {
  // tmp also serves as the working folder handed to placeReducedCurves below, even when the PDF
  // goes to the variable's folder.
  QTemporaryDir tmp;
  const QString dir = qEnvironmentVariableIsSet("VKT_CURVE_PNG_DIR") ? qEnvironmentVariable("VKT_CURVE_PNG_DIR")
                                                                      : tmp.path();
  auto owner = std::make_unique<Workspace>();
  Workspace& ws = *owner;
  examples::buildExample(ws, 0);
  ws.dataFilePath = QStringLiteral("example");
  rebuildListAndPoints(ws);
  genXY(ws);
  // Every info entry from 0 to 60 starts as "0", so only the entries set below shape the pages.
  for (int e = 0; e <= 60; ++e) ws.infoTable[size_t(e)].value = "0";
  ws.infoTable[50].text = "0000100";
  installReportFontSubstitutions();
  ReportDocument doc;
  doc.startDoc();
  DrawSurface surface;
  // Two full-size pages come first: the Q-s curve, then on a new page the s-lgt and s-lgQ curves.
  printCurvePageHeader(ws, doc);
  EXPECT_TRUE(placeQsCurve(ws, doc, surface));
  doc.newPage();
  printCurvePageHeader(ws, doc);
  EXPECT_TRUE(placeSlgtSlgQCurves(ws, doc, surface));
  ws.infoTable[9].value = "1";
  // Each flag string is written one character per entry into entries 2, 3 and 4; "101" sets 2="1",
  // 3="0", 4="1".
  for (const char* flags : {"100", "111", "110", "101", "011"}) {
    for (int i = 0; i < 3; ++i) ws.infoTable[size_t(2 + i)].value = QString(QChar(flags[i]));
    // A workspace with no layout code gives -1.
    const int code = curveLayoutCode(ws).value_or(-1);
    doc.newPage();
    // Code 1 passes 1 and code 2 passes 3; any other code, -1 included, passes 2.
    printReducedCurvePageHeader(ws, doc, code == 1 ? 1 : code == 2 ? 3 : 2);
    const ReducedCurves r = placeReducedCurves(ws, doc, surface, tmp.path());
    EXPECT_TRUE(r.ok) << flags;
  }
  // Two full-size pages plus five reduced ones make seven.
  EXPECT_EQ(doc.pageCount(), 7);
  EXPECT_TRUE(doc.writePdf(QDir(dir).filePath(QStringLiteral("curvepages.pdf"))));
}

}  // namespace
}  // namespace vkt
