#pragma once
// A scroll bar as the logic sees it: range, position, arrow and page steps (its
// visibility is that of its place in the window's geometry).
// Setting the position from code raises no change event; the window calls the change
// handler when the user moves the bar.
namespace vkt {

struct ScrollBar {
  int min = 0;
  int max = 32767;
  int value = 0;
  int smallChange = 1;  // arrow step
  int largeChange = 1;  // page step

  // Puts the bar at a position, clamped into its range.
  void setValue(int v) { value = v < min ? min : (v > max ? max : v); }
};

}  // namespace vkt
