#pragma once
// Shows a Canvas: the widget is the canvas's size and paints its image.
#include <QWidget>

#include "platform/canvas.h"

namespace vkt {

class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasWidget(Canvas& canvas, QWidget* parent = nullptr);
  // Repaints when the canvas has changed.
  void refresh();

 signals:
  // The canvas took a new size (or pixel ratio): what it shows must be drawn again.
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Canvas& canvas_;
  unsigned shownRevision_ = ~0u;
};

}  // namespace vkt
