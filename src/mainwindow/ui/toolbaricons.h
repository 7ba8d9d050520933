#pragma once
// The toolbar's pictures, drawn in code: 24 x 23 pixels, one per image key r1 .. r14.
#include <QIcon>
#include <QString>

namespace vkt {

QIcon toolbarIcon(const QString& pictureKey);

}  // namespace vkt
