#pragma once
// The main window: shows the Form2 model (caption, menus, grid) and forwards commands.
#include <QMainWindow>

#include <functional>
#include <map>

#include "mainwindow/form2.h"

class QAction;
class QTableWidget;

namespace vkt {

class Form2Window : public QMainWindow {
  Q_OBJECT
 public:
  Form2Window(Form2& model, QWidget* parent = nullptr);

  // Runs a command handler, then shows the model's new state.
  void run(const std::function<void()>& handler);
  // Shows the model: caption, enabled and checked items, grid.
  void syncFromModel();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* addCommand(QMenu* menu, const QString& name, const QString& caption,
                      const std::function<void()>& handler, const QKeySequence& key = {});
  void showGrid();

  Form2& f_;
  std::map<QString, QAction*> actions_;
  QTableWidget* grid_ = nullptr;
  bool quitting_ = false;
};

}  // namespace vkt
