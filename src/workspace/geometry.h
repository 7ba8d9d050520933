#pragma once
// Placement of the main window's controls in twips (1/1440 inch), each measured from
// the origin of its container, as the layout rules compute them.
#include <QString>

#include <map>

namespace vkt {

struct ControlRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  bool visible = true;
};

// Controls by name: "fg2", "Picture1", "Label1_0", "Frame5", "Text1_9", "Label51_13" ...
using ControlGeometry = std::map<QString, ControlRect>;

// What the layout reads from the window and the screen, all in twips except the
// twips-per-pixel factors.
struct WindowMetrics {
  float outerWidth = 0;     // W: the window's outer width, frame included
  float clientWidth = 0;    // SW: the client area below the menu bar (toolbar inside it)
  float clientHeight = 0;   // SH
  float screenWidth = 0;    // the screen in twips
  float screenHeight = 0;
  float twipsPerPixelX = 15;
  float twipsPerPixelY = 15;
};

}  // namespace vkt
