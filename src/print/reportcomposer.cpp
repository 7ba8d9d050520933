#include "print/reportcomposer.h"

#include <algorithm>

#include "workspace/infotable.h"
#include "report/curves/curvepages.h"
#include "report/recordtables/recordtablereport.h"
#include "report/tables/tablereport.h"

namespace vkt {

namespace {

// The parts set the test's mode while they print; the test keeps its own.
class KeepPileTest {
 public:
  explicit KeepPileTest(Workspace& ws) : ws_(ws), saved_(ws.pileTest) {}
  ~KeepPileTest() { ws_.pileTest = saved_; }
  KeepPileTest(const KeepPileTest&) = delete;
  KeepPileTest& operator=(const KeepPileTest&) = delete;

 private:
  Workspace& ws_;
  bool saved_;
};

}  // namespace

void buildPreview(Workspace& ws, ReportDocument& vp, const BaseMargins& base, int& pageIndex, DrawSurface& surface) {
  KeepPileTest keep(ws);
  vp.startDoc();
  vp.setFontName(QStringLiteral("Tahoma"));
  buildRtfHeaderFooter(vp);  // the preview has no export file: changes nothing
  setMargins(ws, vp, base);
  setHeaderFooter(ws, vp);

  // Every page of a numbered block gets its own number, counted by pages; pages of blocks
  // outside the numbering scope get none and do not count.
  int numberedTo = -1;  // the last page numbered
  const PageNumberPrinter pageNumber = [&](int firstPage) {
    for (int page = std::max(firstPage, numberedTo + 1); page <= vp.currentPage(); ++page)
      printPageNumber(ws, vp, pageIndex++, page);
    numberedTo = vp.currentPage();
  };
  previewRecordTable(ws, vp, pageNumber);
  previewSummaryTable(ws, vp, pageNumber);
  previewAnchorTable(ws, vp, pageNumber);
  previewLoadSettlementTable(ws, vp, pageNumber);
  previewRawTable(ws, vp, pageNumber);
  previewConversionTable(ws, vp, pageNumber);

  // Each curve page starts on a sheet of its own (its pictures stand at page coordinates);
  // no page follows the last part.
  const int scope = pageNumberScopeCode(ws);
  CurvePagesOptions options;
  if (scope >= 0 && scope <= 2) options.afterPage = [&] { pageNumber(vp.currentPage()); };
  composeCurvePages(ws, vp, surface, options);
  // A document that received nothing has no pages at all.
  if (vp.pageCount() == 1 && !vp.page(0).hasContent()) vp.clear();
  vp.endDoc();
}

WordCopyComposition printShowWord(Workspace& ws, ReportDocument& vptemp, const BaseMargins& base,
                                  DrawSurface& surface, const QString& pictureFolder, const WordCopyFinish& beforeEnd) {
  KeepPileTest keep(ws);
  WordCopyComposition result;
  vptemp.startDoc();
  vptemp.setFontName(QStringLiteral("宋体"));
  setMargins(ws, vptemp, base);
  setHeaderFooter(ws, vptemp);
  buildRtfHeaderFooter(vptemp);

  // Each part starts on a sheet of its own (the page break that ends the part before it).
  const struct {
    InfoKey setting;
    void (*compose)(Workspace&, ReportDocument&);
  } parts[] = {
      {info::printRecordTable, wordCopyRecordTable},     {info::printSummaryTable, wordCopySummaryTable},
      {info::printAnchorTable, wordCopyAnchorTable},     {info::printLoadSettlementTable, wordCopyLoadSettlementTable},
      {info::printRawTable, wordCopyRawTable},           {info::printEquipmentTable, wordCopyEquipmentTable},
      {info::printConversionTable, wordCopyConversionTable},
  };
  for (const auto& part : parts) {
    if (!infoOn(ws, part.setting)) continue;
    vptemp.newPageIfUsed();
    part.compose(ws, vptemp);
    ++result.partCount;
  }

  vptemp.newPageIfUsed();
  size_t tablesBefore = vptemp.tables().size();
  CurvePagesOptions options;
  options.wordCopy = true;
  options.pictureFolder = pictureFolder;
  options.afterPage = [&] {
    CurvePageTables page;
    page.page = vptemp.currentPage();
    if (vptemp.tables().size() > tablesBefore) {
      page.table = int(tablesBefore);
      const ReportTable& t = vptemp.tables()[tablesBefore];
      if (!t.rowPage.empty()) page.page = t.rowPage.front();
    }
    result.curvePages.push_back(page);
    tablesBefore = vptemp.tables().size();
  };
  const CurvePagesResult curves = composeCurvePages(ws, vptemp, surface, options);
  result.pictureFiles = curves.files;
  result.curvesOk = curves.ok;
  if (beforeEnd) beforeEnd(vptemp, result);
  result.written = vptemp.endDoc();
  return result;
}

}  // namespace vkt
