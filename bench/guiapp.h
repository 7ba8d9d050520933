#pragma once
// The report benchmarks measure fonts, which needs a QGuiApplication (offscreen).
#include <QGuiApplication>

inline void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vkt_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}
