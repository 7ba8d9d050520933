#pragma once
// Lower bounds of the report's composition and rendering: what any composition must at
// least produce (the page items, copied into pages), and what any rendering must at least
// draw (every cell's box and every line, on the same number of pages; no text).
#include <QPainter>
#include <QPdfWriter>

#include <vector>

#include "documents/reportdocument.h"

namespace vkt::bench {

// The composed document's items copied into a new list of pages.
inline std::vector<ReportPage> copyPages(const ReportDocument& doc) {
  std::vector<ReportPage> pages(size_t(doc.pageCount()));
  for (int i = 0; i < doc.pageCount(); ++i) {
    pages[size_t(i)].items.reserve(doc.page(i).items.size());
    for (const PageItem& item : doc.page(i).items) pages[size_t(i)].items.push_back(item);
  }
  return pages;
}

// The composed document's boxes and lines drawn onto a PDF writer, page by page.
inline void drawBoxes(const ReportDocument& doc, QPdfWriter& writer) {
  writer.setResolution(1440);
  writer.setPageSize(QPageSize(QSizeF(doc.pageWidth() / 20.0, doc.pageHeight() / 20.0), QPageSize::Point));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p(&writer);
  p.setPen(QPen(Qt::black, 15));
  for (int i = 0; i < doc.pageCount(); ++i) {
    if (i > 0) writer.newPage();
    for (const PageItem& item : doc.page(i).items) {
      if (item.kind == PageItem::Cell && item.lineWidth > 0) p.drawRect(item.rect);
      if (item.kind == PageItem::Line) p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
    }
  }
}

}  // namespace vkt::bench
