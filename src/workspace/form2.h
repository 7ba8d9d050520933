#pragma once
// The main window's state and controls as the program's logic sees them: the grid
// model fg2, the menu and toolbar items, the caption and the dialogs. The command
// handlers of every subsystem are free functions in namespace form2 that take this
// object; the Qt window (ui/form2window.h) only shows it and forwards user actions.
#include <QString>

#include <functional>
#include <map>
#include <memory>

#include "workspace/dialoghost.h"
#include "workspace/geometry.h"
#include "workspace/parameterdialogs.h"
#include "platform/canvas.h"
#include "platform/desktop.h"
#include "platform/grid.h"
#include "platform/prompter.h"
#include "platform/scrollbar.h"
#include "platform/seriallink.h"
#include "workspace/workspace.h"

namespace vkt {

// Enabled, visible and checked state and caption of one menu item or toolbar button,
// addressed by its name ("openFile", "MenuFileSave", toolbar buttons "tb1" .. "tb14").
struct CommandItem {
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  QString caption;  // empty = the design caption
};

class PrintForms;

class Form2 {
 public:
  Form2(Workspace& ws, Prompter& prompter, DialogHost& dialogs)
      : ws(ws), prompter(prompter), dialogs(dialogs) {}

  Workspace& ws;
  Prompter& prompter;
  DialogHost& dialogs;

  Grid fg2;                                   // the main grid
  Canvas Picture1;                            // the curve panel's drawing surface
  ScrollBar HScroll1{0, 600, 1, 1, 10};       // settlement zoom bar of the curve panel
  ScrollBar HScroll2{1, 10000, 10, 1, 10};    // load zoom bar of the curve panel
  ControlGeometry geometry;                   // placement of the window's controls, twips
  bool timer3Enabled = true;                  // the one-shot start-up timer
  int commonDialogFilterIndex = 0;            // filter index of the window's file dialog
  Desktop* desktop = &noDesktop_;             // printers, documents, printer settings
  std::map<QString, CommandItem> commands;    // menu items and toolbar buttons by name
  QString caption = QStringLiteral("VKT vadedizerir 1.2.8");
  std::map<QString, QString> labels;          // label captions by name ("Label17", "Label1_0")
  std::shared_ptr<PrintForms> printForms;     // the loaded print forms (print/printforms.h)
  Orm16Controls orm16;                        // the parameter dialog's controls
  Form11Controls form11;                      // the project dialog's controls

  CommandItem& command(const QString& name) { return commands[name]; }
  void setEnabled(const QString& name, bool on) { commands[name].enabled = on; }
  bool isEnabled(const QString& name) const {
    auto it = commands.find(name);
    return it == commands.end() || it->second.enabled;
  }

  // Asks a Yes/No question and keeps the answer in lastMsgBoxAnswer.
  MsgAnswer ask(const QString& text, const QString& title, MsgIcon icon, bool defaultNo) {
    ws.lastMsgBoxAnswer = prompter.askYesNo(text, title, icon, defaultNo);
    return ws.lastMsgBoxAnswer;
  }

  // Clears the curve panel.
  std::function<void()> clearPicture1 = [this] { Picture1.cls(); };
  // Draws the curve panel's last drawing again (after a resize); each curve command
  // names itself here.
  std::function<void()> redrawPicture1;
  // Hooks the main window's logic sets (installMainWindowHooks): the command states by
  // the program's state, the information labels from the project dialog's items.
  std::function<void()> updateCommandStates = [] {};
  std::function<void()> refreshInfoLabels = [] {};
  // Redraws the curves the shown flags name after the list grid changed (the curve
  // panel's reDrawxy); the main window's logic sets it.
  std::function<void()> redrawCurves = [] {};
  // Builds the planned table of the empty-table mode and redraws (the file commands'
  // Newfilectr); the parameter dialog's OK runs it, the main window's logic sets it.
  std::function<void()> buildPlannedTable = [] {};
  // Shows the model's current state in the window at once (the window sets it).
  std::function<void()> showModel = [] {};
  // The window's measures for the layout; the window sets it, tests give fixed ones.
  std::function<WindowMetrics()> windowMetrics = [] { return WindowMetrics{}; };
  // Sets the window maximised / shows it and brings it to the front.
  std::function<void()> maximizeWindow = [] {};
  std::function<void()> showWindow = [] {};
  // Ends the process; the window sets it, tests record it.
  std::function<void()> endProcess = [] {};
  // The clock (seconds since midnight) and a uniform random number in [0, 1);
  // replaceable so that tests are repeatable.
  std::function<double()> secondsSinceMidnight = defaultSecondsSinceMidnight;
  std::function<double()> uniformRandom = defaultUniformRandom;

  // The serial link to the field instrument (MSComm1) and one burst of the system beep.
  SerialLink* MSComm1 = &noSerial_;
  std::function<void()> beep = [] {};

  static double defaultSecondsSinceMidnight();
  static double defaultUniformRandom();

 private:
  Desktop noDesktop_;
  NoSerialLink noSerial_;
};

// The name under which a toolbar button's state is kept: "tb1" .. "tb14".
inline QString toolButtonName(int index) { return QStringLiteral("tb%1").arg(index); }

// The program's version caption.
inline const QString kProgramCaption = QStringLiteral("VKT vadedizerir 1.2.8");

}  // namespace vkt
