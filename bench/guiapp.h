#pragma once
// The benchmarks run on Qt's offscreen platform. Its screen is a full-HD one (1920 x 1080
// at 96 dpi), so the main window is measured maximised at the size users have; the report
// benchmarks measure fonts, which needs a QGuiApplication.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

// Sets QT_QPA_PLATFORM to the offscreen platform with one 1920 x 1080 screen, unless
// another platform is asked for. Call before the application is created.
inline void useFullHdOffscreenScreen() {
  const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
  if (!asked.isEmpty() && asked != "offscreen") return;
  static QTemporaryDir dir;  // the platform reads the file when the application starts
  const QString path = dir.filePath(QStringLiteral("screens.json"));
  QFile file(path);
  if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return;
  }
  file.write(R"({ "screens": [ { "name": "screen0", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
             R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

inline void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  useFullHdOffscreenScreen();
  static int argc = 1;
  static char name[] = "vkt_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}
