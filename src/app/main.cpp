// The pile load-test workstation.
#include <QApplication>

#include <memory>

#include "documents/ui/printingdesktop.h"
#include "workspace/dialoghost.h"
#include "workspace/form2.h"
#include "mainwindow/ui/form2window.h"
#include "mainwindow/ui/qtdialoghost.h"
#include "platform/seriallink.h"
#include "platform/ui/chinesetexts.h"
#include "platform/ui/qtprompter.h"
#include "workspace/workspace.h"
#include "platform/heappolicy.h"

int main(int argc, char** argv) {
  vkt::useLargeBlockHeap();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vkt"));
  vkt::installChineseQtTexts();  // Qt's own dialogs and buttons in Chinese
  vkt::useChineseUiFont();  // a font that holds the Chinese captions

  auto ws = std::make_unique<vkt::Workspace>();
  vkt::QtPrompter prompter;
  vkt::QtPrintingDesktop desktop;
  vkt::QtDialogHost dialogs;
  vkt::Form2 form2(*ws, prompter, dialogs);
  dialogs.setForm(form2);
  vkt::registerDialogs(dialogs);
  form2.desktop = &desktop;
  vkt::QtSerialLink serial;  // the device of vkt.conf's serial/device
  form2.MSComm1 = &serial;

  // The window is created (its load handler runs), shown maximised, and the one-shot
  // start-up timer then restores the persisted state.
  vkt::Form2Window window(form2);
  prompter.setParent(&window);
  dialogs.setParent(&window);
  // Restored from maximised, the window takes the main form's design size.
  window.resize(window.designSize());
  window.showMaximized();
  window.startTimer3();
  return app.exec();
}
