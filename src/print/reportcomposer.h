#pragma once
// The whole report composed on a document, in the report's fixed order: the data record
// table, summary, anchor-pile uplift, load-settlement, raw data and conversion tables,
// then the curve pages (one reduced page or up to four full-size pages).
//
//   ReportDocument vp;
//   int pageIndex = 0;                          // next numbered page
//   buildPreview(ws, vp, marginsOf(vp), pageIndex, surface);
//
//   WordCopyComposition c = printShowWord(ws, vptemp, BaseMargins{}, surface, QString());
//
// Neither composition changes the test's mode or the print settings.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "documents/drawsurface.h"
#include "documents/reportdocument.h"
#include "report/tables/pageframe.h"
#include "workspace/workspace.h"

namespace vkt {

// The preview: a new document in "Tahoma" with the page frame, the table parts in pages of
// 25 rows, the curve pages; a page number after each block, one-call part and curve page
// that the numbering scope names (firstPageNumber + pageIndex, then pageIndex + 1).
void buildPreview(Workspace& ws, ReportDocument& vp, const BaseMargins& base, int& pageIndex, DrawSurface& surface);

// Where a composed curve page is in the document.
struct CurvePageTables {
  int page = -1;   // page index (0-based)
  int table = -1;  // index into tables() of the page's title-block table; -1 when it has none
};

struct WordCopyComposition {
  int partCount = 0;                   // table parts composed (0 to 7)
  std::vector<CurvePageTables> curvePages;
  QStringList pictureFiles;            // written into the picture folder, page and slot order
  bool curvesOk = true;                // false when a curve could not be drawn or saved
  bool written = true;                 // the export file (when one is set) was written
};

// Called with the composed Word copy before the document ends (and its file is written).
using WordCopyFinish = std::function<void(ReportDocument&, const WordCopyComposition&)>;

// The Word copy: a new document in "宋体" with the page frame and the RTF header and
// footer templates, every table part whole and followed by a new page, the equipment
// table included, no page numbers; the curve pages with their pictures saved into
// `pictureFolder` (nothing saved when empty). Ends the document, which writes the export
// file when one is set.
WordCopyComposition printShowWord(Workspace& ws, ReportDocument& vptemp, const BaseMargins& base,
                                  DrawSurface& surface, const QString& pictureFolder,
                                  const WordCopyFinish& beforeEnd = {});

}  // namespace vkt
