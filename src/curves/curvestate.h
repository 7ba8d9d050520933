#pragma once
// Shared state of the curve panel.
namespace vkt {

struct CurveState {
  bool qsCurveShown = false;
  bool slgCurveShown = false;
  int curveKind = 0;
  bool curvePanelClosed = false;
  int slgtOption = 0;
  bool hScroll1Moved = false;
  bool hScroll2Moved = false;
  float loadScale = 0;        // load units per axis division
  float settlementScale = 0;  // settlement units per axis division
  bool manualAxisScale = false;
  bool compareFlag1 = false;
  bool compareFlag2 = false;
};

}  // namespace vkt
