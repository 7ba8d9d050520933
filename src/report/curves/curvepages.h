#pragma once
// The report's curve pages: their title blocks, the five full-size placements and the
// reduced page with up to three small curves. The preview, the print settings' sample
// page and the Word copy call these after starting the page themselves:
//
//   printCurvePageHeader(ws, doc);                 // full-size title block
//   placeQsCurve(ws, doc, surface);                // draws on `surface`, places a copy
//   surface.save(dir.filePath("tempsq.bmp"));      // the Word copy keeps the last drawing
//
//   const auto code = curveLayoutCode(ws);         // reduced page (reducedCurves on)
//   printReducedCurvePageHeader(ws, doc, code == 1 ? 1 : code == 2 ? 3 : 2);
//   ReducedCurves r = placeReducedCurves(ws, doc, surface, pictureDir.path());
//   // r.files: "temp1.bmp"... written into the export's own folder, in slot order
//
// Positions are page coordinates in twips; the margin additions of the print settings
// (entries 41 to 44, millimetres) move the pictures and size the tables.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "documents/drawsurface.h"
#include "documents/reportdocument.h"
#include "workspace/workspace.h"

namespace vkt {

// Title block of a full-size curve page at the current position: the title line, the
// ten-column project table with its frame row, and the sign-off line when character 5
// of the sign-off flags is "1". omitCurveHeader leaves out title and table.
void printCurvePageHeader(const Workspace& ws, ReportDocument& doc);
// Title block of the reduced curve page for `curveCount` (1 to 3) curves; any other
// count prints an empty table.
void printReducedCurvePageHeader(const Workspace& ws, ReportDocument& doc, int curveCount);

// The full-size placements: each draws its curve on `surface` and places a copy on the
// current page at (1500 + 10 L, 3200 + 10 T), "60%" x "60%". Where the title table on the
// page has text rows taller than usual (long texts wrap), the picture moves down until
// its first ink clears them, shrunk about its centre when the frame row leaves too little
// room (the reduced page's slots move together). False when the drawing or the placement
// failed (nothing is placed then); the surface keeps the drawing.
bool placeQsCurve(Workspace& ws, ReportDocument& doc, DrawSurface& surface);
bool placeUpliftCurve(Workspace& ws, ReportDocument& doc, DrawSurface& surface);
bool placeSlgtSlgQCurves(Workspace& ws, ReportDocument& doc, DrawSurface& surface);
bool placeConvertedCurve(Workspace& ws, ReportDocument& doc, DrawSurface& surface);
bool placeSlgtCurve(Workspace& ws, ReportDocument& doc, DrawSurface& surface);

// Layout of the reduced page from print settings 2, 3 and 4: 0 none, 1 one curve,
// 2 all three, 3 Q-s and s-lgt, 4 Q-s and s-lgQ, 5 s-lgt and s-lgQ. nullopt when a
// setting does not read as a whole number.
std::optional<int> curveLayoutCode(const Workspace& ws);

struct ReducedCurves {
  bool ok = true;     // false when a slot could not be drawn, placed or saved (it is skipped)
  QStringList files;  // picture files written, in slot order ("temp1.bmp" ...)
};
// The reduced page (only when reducedCurves is on): each slot's curve drawn on `surface`
// and placed at its position and size; with a non-empty `saveFolder` each drawing is
// also written there as "temp1.bmp", "temp2.bmp", "temp3.bmp".
ReducedCurves placeReducedCurves(Workspace& ws, ReportDocument& doc, DrawSurface& surface,
                                 const QString& saveFolder = {});

// The curve pages of a composed report, in the composers' order: with reducedCurves on
// one reduced page, otherwise the full-size pages whose settings are on (Q-s or U-δ,
// s-lgt/s-lgQ, converted Q-s, full-size s-lgt). Each curve page begins a new page unless
// the current page is still empty (its pictures stand at fixed page coordinates).
struct CurvePagesOptions {
  // The Word copy: the reduced page gets its own title block, and every drawing is saved
  // into `pictureFolder` (full size: "tempsq.bmp", "tempslgt.bmp", "tempsq4.bmp",
  // "tempslgt5.bmp"; reduced: "temp1.bmp" ...). The preview: the full-size title block
  // heads the reduced page and nothing is saved.
  bool wordCopy = false;
  QString pictureFolder;  // the export's own temporary folder; empty: no files
  // Called after each curve page is composed (the preview numbers its pages there).
  std::function<void()> afterPage;
};
struct CurvePagesResult {
  int pages = 0;      // curve pages composed
  bool ok = true;     // false when a drawing, placement or picture file failed (skipped)
  QStringList files;  // picture files written, in page and slot order
};
CurvePagesResult composeCurvePages(Workspace& ws, ReportDocument& doc, DrawSurface& surface,
                                   const CurvePagesOptions& options);

}  // namespace vkt
