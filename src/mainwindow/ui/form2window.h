#pragma once
// The main window: shows the Form2 model (caption, menus, toolbar, grid, curve panel
// with its information labels) and forwards user actions to the command handlers.
#include <QMainWindow>

#include <functional>

#include <QApplication>
#include <map>

#include "workspace/form2.h"

class QAction;
class QLabel;
class QScrollBar;
class QTimer;
class QToolBar;

namespace vkt {

class CanvasWidget;
class GridView;

class Form2Window : public QMainWindow {
  Q_OBJECT
 public:
  // Ends the application's event loop when the program quits; tests replace it, since
  // an ended loop makes every later modal dialog of the process return at once.
  std::function<void()> exitApplication = [] { QApplication::exit(0); };

  Form2Window(Form2& model, QWidget* parent = nullptr);
  ~Form2Window() override;

  // Runs a command handler, then shows the model's new state.
  void run(const std::function<void()>& handler);
  // Shows the model: caption, items, toolbar, grid, curve panel, labels, geometry.
  void syncFromModel();
  // Starts the one-shot start-up timer (10 ms), once a maximised window has its
  // maximised size.
  void startTimer3();

  QAction* action(const QString& name) const;
  QAction* toolButton(int index) const;
  GridView* gridView() const { return grid_; }
  // The window's size as the main form was designed: grid and curve panel side by side
  // below the toolbar.
  QSize designSize() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildToolbar();
  void applyGeometry();
  WindowMetrics metrics() const;
  // False while the window is set maximised but not yet given the screen's size.
  bool maximizeApplied() const;
  void startPendingTimer3();

  Form2& f_;
  QWidget* client_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  GridView* grid_ = nullptr;
  QWidget* picture1_ = nullptr;
  CanvasWidget* canvas_ = nullptr;
  QLabel* label1_[5] = {};
  QLabel* label18_ = nullptr;
  QScrollBar* hScroll1_ = nullptr;
  QScrollBar* hScroll2_ = nullptr;
  QTimer* timer3_ = nullptr;
  std::map<QString, QAction*> actions_;
  std::map<int, QAction*> buttons_;
  bool quitting_ = false;
  bool redrawing_ = false;  // a resize redraw is running
  bool waitingForMaximize_ = false;  // start-up timer held until the window is maximised
};

}  // namespace vkt
