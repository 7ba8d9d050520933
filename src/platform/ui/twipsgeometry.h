#pragma once
// Places a widget by a rectangle in twips, on its parent's screen.
#include <QWidget>

#include "platform/ui/gridview.h"

namespace vkt {

inline void setTwipsGeometry(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsToPixelsX(w, left), twipsToPixelsY(w, top), twipsToPixelsX(w, width), twipsToPixelsY(w, height));
}

inline QSize twipsSize(const QWidget* w, int width, int height) {
  return {twipsToPixelsX(w, width), twipsToPixelsY(w, height)};
}

}  // namespace vkt
