/*
 * Draws a ReportDocument's pages into a scroll area. relayout turns the zoom mode into a zoom
 * percent and scroll ranges; paintEvent draws the pages from page_ onward at that zoom through the
 * document's paintPage; keyPressEvent pages through them. A new document, a changed document, a
 * new zoom and a resize each call relayout, while a page change only resets the vertical scroll
 * and repaints.
 */
#include "print/ui/reportpageview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace vkt {

namespace {
constexpr int kGap = 12;            // pixels around and between pages
constexpr double kThumbnailRows = 2;  // rows of small pages in the smallest view
}  // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
}

void ReportPageView::setDocument(const ReportDocument* doc) {
  doc_ = doc;
  // Page 0 means nothing to show, which paintEvent checks; with a document that has pages the view
  // starts at page 1.
  page_ = doc_ && doc_->pageCount() > 0 ? 1 : 0;
  relayout();
}

void ReportPageView::documentChanged() {
  const int count = doc_ ? doc_->pageCount() : 0;
  // The current page is kept while it exists, otherwise clamped: page 7 of a document shrunk to 5
  // pages becomes 5.
  page_ = count > 0 ? std::clamp(page_, 1, count) : 0;
  relayout();
}

void ReportPageView::setPage(int page) {
  const int count = doc_ ? doc_->pageCount() : 0;
  const int p = count > 0 ? std::clamp(page, 1, count) : 0;
  // It returns early on an unchanged page and never emits pageChanged, which only key paging does.
  // A new page is shown from its top.
  if (p == page_) return;
  page_ = p;
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void ReportPageView::setZoom(ZoomMode mode, double percent) {
  mode_ = mode;
  percent_ = percent;
  relayout();
}

int ReportPageView::pagesAcross() const {
  if (!doc_) return 1;
  switch (mode_) {
    case ZoomMode::TwoPages: return 2;
    case ZoomMode::Thumbnails: {
      const double w = doc_->pageWidth() * twipsToPixels() + kGap;
      // Pages fit after one leading gap, each taking its width plus a gap, with at least one. This
      // reads zoom_, so it is right only once relayout has set the zoom.
      return std::max(1, int((viewport()->width() - kGap) / std::max(1.0, w)));
    }
    default: return 1;
  }
}

int ReportPageView::visiblePages() const {
  if (mode_ == ZoomMode::Thumbnails) return pagesAcross() * int(kThumbnailRows);
  return mode_ == ZoomMode::TwoPages ? 2 : 1;
}

// A twip is 1/1440 inch, so at 96 dpi and 100 % one twip is about 0.067 px. The X resolution
// serves both axes.
double ReportPageView::twipsToPixels() const { return zoom_ / 100.0 * logicalDpiX() / 1440.0; }

void ReportPageView::relayout() {
  if (!doc_) {
    viewport()->update();
    return;
  }
  const double pw = doc_->pageWidth() * logicalDpiX() / 1440.0;   // pixels at 100 %
  const double ph = doc_->pageHeight() * logicalDpiY() / 1440.0;
  const double vw = std::max(50, viewport()->width() - 2 * kGap);
  const double vh = std::max(50, viewport()->height() - 2 * kGap);
  switch (mode_) {
    case ZoomMode::Percent: zoom_ = percent_; break;
    // Example: a 12240 × 15840 twip page at 96 dpi is 816 × 1056 px; a 600 × 800 viewport gives vw
    // 576 and vh 776, so zoom is 100 × min(0.706, 0.735), about 70.6 %.
    case ZoomMode::WholePage: zoom_ = 100 * std::min(vw / pw, vh / ph); break;
    case ZoomMode::PageWidth: zoom_ = 100 * vw / pw; break;
    case ZoomMode::TwoPages: zoom_ = 100 * std::min((vw - kGap) / (2 * pw), vh / ph); break;
    // With the same page and viewport, the two rows share vh less one gap: (776 − 12) / 2 / 1056
    // gives about 36.2 %.
    case ZoomMode::Thumbnails: zoom_ = 100 * (vh - kGap) / kThumbnailRows / ph; break;
  }
  // A 1 % floor keeps the scale positive for a tiny viewport or a percent of 0.
  zoom_ = std::max(zoom_, 1.0);
  // Scroll range: the pages shown at this zoom.
  const double s = twipsToPixels();
  // This must follow the zoom above, because in Thumbnails mode pagesAcross reads the zoom just
  // set.
  const int across = pagesAcross();
  const int rows = mode_ == ZoomMode::Thumbnails ? int(kThumbnailRows) : 1;
  const int contentW = int(across * (doc_->pageWidth() * s + kGap) + kGap);
  const int contentH = int(rows * (doc_->pageHeight() * s + kGap) + kGap);
  // The range is how far the content overhangs the viewport, so it is 0 when everything fits.
  horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setPageStep(viewport()->height());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  viewport()->update();
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void ReportPageView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  if (!doc_ || page_ < 1) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const double s = twipsToPixels();
  const double w = doc_->pageWidth() * s, h = doc_->pageHeight() * s;
  const int across = pagesAcross();
  const int count = doc_->pageCount();
  // Pages centred in the view when they are narrower than it.
  const double rowW = across * (w + kGap) - kGap;
  // A row narrower than the view is centred, for example (800 − 600) / 2 = 100 px. A wider row
  // starts one gap in and scrolls.
  const double left = std::max<double>(kGap, (viewport()->width() - rowW) / 2) - horizontalScrollBar()->value();
  const double top = kGap - verticalScrollBar()->value();
  for (int k = 0; k < visiblePages(); ++k) {
    const int index = page_ - 1 + k;
    // Near the end fewer pages are drawn: in TwoPages mode the last page is shown alone.
    if (index >= count) break;
    const QRectF r(left + (k % across) * (w + kGap), top + (k / across) * (h + kGap), w, h);
    // Pages scrolled fully out of view are skipped.
    if (!r.intersects(QRectF(viewport()->rect()))) continue;
    p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 90));
    p.fillRect(r, Qt::white);
    p.save();
    p.setClipRect(r);
    p.translate(r.topLeft());
    // The document paints in twips, so after this scale its coordinates map straight onto the page
    // rectangle.
    p.scale(s, s);
    doc_->paintPage(p, index);
    p.restore();
  }
}

void ReportPageView::keyPressEvent(QKeyEvent* event) {
  const int count = doc_ ? doc_->pageCount() : 0;
  int target = page_;
  switch (event->key()) {
    case Qt::Key_PageDown: target = page_ + 1; break;
    case Qt::Key_PageUp: target = page_ - 1; break;
    case Qt::Key_Home: target = 1; break;
    case Qt::Key_End: target = count; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  // With no pages the navigation keys do nothing; other keys have already gone to the scroll area
  // for scrolling.
  if (count == 0) return;
  target = std::clamp(target, 1, count);
  if (target != page_) {
    setPage(target);
    emit pageChanged(page_);
  }
}

}  // namespace vkt
