/*
 * Paints a Canvas's image over its back colour, repaints only on a new revision, and gives the
 * canvas each new size and pixel ratio before emitting resized.
 */
#include "platform/ui/canvaswidget.h"

#include <QPainter>
#include <QResizeEvent>

namespace vkt {

CanvasWidget::CanvasWidget(Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  // paintEvent covers every pixel, so Qt need not erase the widget first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::refresh() {
  if (canvas_.revision() == shownRevision_) return;
  shownRevision_ = canvas_.revision();
  update();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), canvas_.backColor());
  p.drawImage(0, 0, canvas_.image());
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
  canvas_.setSize(event->size().width(), event->size().height(), devicePixelRatioF());
  QWidget::resizeEvent(event);
  emit resized();
}

}  // namespace vkt
