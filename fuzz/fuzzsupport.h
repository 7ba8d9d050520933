#pragma once
// What the fuzz targets share: a private folder, the input written to a file in it, and
// a prompter that names that file in every file dialog and answers every question No.
#include <QString>
#include <QTemporaryDir>
#include <QFile>

#include <cstddef>
#include <cstdio>
#include <cstdint>

#include "platform/prompter.h"

namespace vkt::fuzz {

class FilePrompter : public Prompter {
 public:
  QString path;
  void message(const QString&, const QString&, MsgIcon) override {}
  MsgAnswer askYesNo(const QString&, const QString&, MsgIcon, bool) override { return MsgAnswer::No; }
  QString openFileName(const QString&, const QString&, int, const QString&) override { return path; }
  QString saveFileName(const QString&, const QString&, int, const QString&) override { return {}; }
};

// Writes the input to `name` in a folder that lives as long as the process.
inline QString inputFile(const uint8_t* data, size_t size, const char* name) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  return path;
}

}  // namespace vkt::fuzz

#include <QGuiApplication>

#include <memory>

#include "mainwindow/hooks.h"
#include "workspace/form2.h"

namespace vkt::fuzz {

// The one application object a target needs for text and pictures (offscreen).
inline void ensureApplication(const char* name) {
  static int argc = 1;
  static char arg0[64] = {};
  static QGuiApplication* app = [&] {
    std::snprintf(arg0, sizeof arg0, "%s", name);
    static char* argv[] = {arg0, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// A main window's logic with its hooks, on its own workspace, for the life of the process.
struct Window {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  FilePrompter prompter;
  DialogHost dialogs;
  Form2 f{*ws, prompter, dialogs};
  Window() {
    installMainWindowHooks(f);
    f.Picture1.setSize(400, 300);
  }
  // Reads every cell of the grid, as a view would (cells are formatted when read).
  void readGrid() {
    for (int r = 0; r < f.fg2.rows(); ++r)
      for (int c = 0; c < f.fg2.cols(); ++c) (void)f.fg2.text(r, c);
  }
};

}  // namespace vkt::fuzz
