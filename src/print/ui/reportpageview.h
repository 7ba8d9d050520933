#pragma once
// A view of a report document's pages through the document's own renderer: one page (or
// two side by side, or a row of small pages) at a zoom in percent or fitted to the view.
// Page Up / Page Down / Home / End page through the document.
#include <QAbstractScrollArea>

#include "documents/reportdocument.h"
#include "print/previewform.h"

namespace vkt {

class ReportPageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit ReportPageView(QWidget* parent = nullptr);

  // The document shown (not owned; it must outlive the view or be replaced first).
  void setDocument(const ReportDocument* doc);
  const ReportDocument* document() const { return doc_; }
  // The page shown, from 1; kept within the document's pages.
  void setPage(int page);
  int page() const { return page_; }
  // A fixed zoom in percent, or a mode that fits the pages to the view.
  void setZoom(ZoomMode mode, double percent);
  ZoomMode zoomMode() const { return mode_; }
  // The zoom the pages are drawn at (percent of their real size).
  double effectiveZoom() const { return zoom_; }
  // Pages drawn side by side in the current mode.
  int pagesAcross() const;
  // Repaints after the document changed.
  void documentChanged();

 signals:
  void pageChanged(int page);  // the view's own paging (keys)

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void relayout();
  double twipsToPixels() const;  // pixels per twip at the current zoom
  int visiblePages() const;

  const ReportDocument* doc_ = nullptr;
  int page_ = 0;
  ZoomMode mode_ = ZoomMode::WholePage;
  double percent_ = 100;
  double zoom_ = 100;
};

}  // namespace vkt
