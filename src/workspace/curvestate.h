#pragma once
// Shared state of the curve panel.
#include <cstdint>
#include <optional>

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
  float convertedLoadScale = 0;  // kN per major division of the converted Q-s curve
  float convertedScale = 0;      // mm per major division of the converted Q-s curve
  bool pictureWindowLoaded = false;  // the hidden picture window has been loaded once
  bool slgqCurveShown = false;    // the s-lgQ curve is shown
  int32_t maxConvertedLoad = 0;   // largest equivalent load, kept by genXY4 for HScroll2
  int16_t timeScale = 0;          // minutes per division of the s-t time axis
  bool timeScrollMode = false;    // HScroll2 also sets timeScale (nothing sets it)
  bool timeScrollSynced = false;  // the time part of HScroll2 has been synchronised
  bool pictureRefreshPending = false;  // the next pointer release refreshes grid and labels
  // Load-step value offset: step (empty counts as 0), minutes of the row, amount in mm.
  std::optional<double> offsetStepIndex;
  std::optional<double> offsetStepIndexQs;
  int16_t offsetMinutes = 0;
  float offsetValue = 0;
  // Curve marks: the values handed to and returned by the look-ups on the curve, and a
  // mark waiting to be placed when the marks dialog opens.
  int32_t markLoad = 0;
  float markSettlement = 0;
  bool pendingMarkFlag = false;
  std::optional<double> pendingMarkLoad;
  float pendingMarkSettlement = 0;
};

}  // namespace vkt
