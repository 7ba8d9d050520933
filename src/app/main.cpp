// The pile load-test workstation.
#include <QApplication>
#include <QScreen>

#include <memory>

#include "mainwindow/dialoghost.h"
#include "mainwindow/form2.h"
#include "mainwindow/ui/form2window.h"
#include "platform/ui/qtprompter.h"
#include "records/recordfile.h"
#include "records/settingsfile.h"
#include "workspace/workspace.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vkt"));
  auto ws = std::make_unique<vkt::Workspace>();
  vkt::QtPrompter prompter;
  vkt::DialogHost dialogs;
  vkt::Form2 form2(*ws, prompter, dialogs);

  vkt::resetRecordTable(ws->testRecords, 3200);
  vkt::readSettingsFile(*ws);

  vkt::Form2Window window(form2);
  prompter.setParent(&window);
  window.showMaximized();
  return app.exec();
}
