#pragma once
// Layout of the main window for the screen: the grid, the curve panel with its
// information labels and scroll bars, the two live-value panel frames, and the contents
// of those panels. All lengths are twips, computed in single precision.
#include "workspace/form2.h"
#include "workspace/geometry.h"

namespace vkt {

// The designed placement of every control the layout moves or reads.
ControlGeometry designGeometry();

// Pixels of a length in twips: both operands rounded to whole numbers (halves to even),
// then the quotient truncated toward zero. 0 when the divisor rounds to 0.
int pixelsOf(float twips, float twipsPerPixel);

// Width and height classes and the final placement (W outer width, SW and SH the client
// area), on a geometry that starts from the designed one.
void layoutMainWindowGeometry(ControlGeometry& g, float W, float SW, float SH, int screenHeightPixels);

// Grid and curve panel from the client area: the rule of the layout and of every resize.
// A negative width or height refuses that move; the panel then follows the grid as it is.
void placeGridAndCurvePanel(ControlGeometry& g, float SW, float SH);

// Arranges the contents of the two live-value panels (small-screen rules up to 800
// pixels, large-screen rules above).
void layoutLivePanels(ControlGeometry& g, int screenWidthPixels);

namespace form2 {
// Measures the screen, makes fg2 read-only and lays the window out (once, at start-up).
void layoutMainWindow(Form2& f);
// Arranges the live-value panels for the measured screen width.
void layoutLivePanels(Form2& f);
// The window's resize: grid and curve panel follow the client area.
void Form_Resize(Form2& f, float SW, float SH);
}  // namespace form2

}  // namespace vkt
