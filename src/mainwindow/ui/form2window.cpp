#include "mainwindow/ui/form2window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QTableWidget>

#include "records/appendfile.h"
#include "records/newtest.h"
#include "records/opendatafile.h"
#include "records/quit.h"
#include "records/savedatafile.h"

namespace vkt {

Form2Window::Form2Window(Form2& model, QWidget* parent) : QMainWindow(parent), f_(model) {
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  addCommand(file, "MenuNewproject", QStringLiteral("新试桩(&N)"), [this] { form2::MenuNewproject_Click(f_); });
  addCommand(file, "openFile", QStringLiteral("打开(&O)"), [this] { form2::openFile_Click(f_); });
  addCommand(file, "MenuFileSave", QStringLiteral("保存(&S)"), [this] { form2::MenuFileSave_Click(f_); });
  addCommand(file, "aSave", QStringLiteral("另存为(&A)"), [this] { form2::aSave_Click(f_); });
  file->addSeparator();
  addCommand(file, "MenuFileQuit", QStringLiteral("退出(&Q)"), [this] { close(); });
  QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
  addCommand(edit, "APPFILE", QStringLiteral("追加数据文件(&Z)"), [this] { form2::APPFILE_Click(f_); });
  addCommand(edit, "creT", QStringLiteral("建立空表"), [this] { form2::creT_Click(f_); });

  grid_ = new QTableWidget(this);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  setCentralWidget(grid_);
  f_.endProcess = [] { QApplication::exit(0); };
  syncFromModel();
}

QAction* Form2Window::addCommand(QMenu* menu, const QString& name, const QString& caption,
                                 const std::function<void()>& handler, const QKeySequence& key) {
  QAction* a = menu->addAction(caption);
  if (!key.isEmpty()) a->setShortcut(key);
  connect(a, &QAction::triggered, this, [this, handler] { run(handler); });
  actions_[name] = a;
  return a;
}

void Form2Window::run(const std::function<void()>& handler) {
  handler();
  syncFromModel();
}

void Form2Window::syncFromModel() {
  setWindowTitle(f_.caption);
  for (auto& [name, action] : actions_) {
    auto it = f_.commands.find(name);
    if (it == f_.commands.end()) continue;
    action->setEnabled(it->second.enabled);
    action->setVisible(it->second.visible);
    if (!it->second.caption.isEmpty()) action->setText(it->second.caption);
  }
  showGrid();
}

void Form2Window::showGrid() {
  const Grid& g = f_.fg2;
  grid_->setRowCount(g.rows());
  grid_->setColumnCount(g.cols());
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) grid_->setItem(r, c, new QTableWidgetItem(g.text(r, c)));
}

void Form2Window::closeEvent(QCloseEvent* event) {
  if (quitting_) {
    event->accept();
    return;
  }
  // Closing the window quits exactly as the menu item does.
  bool ends = false;
  f_.endProcess = [&ends] { ends = true; };
  const bool done = form2::MenuFileQuit_Click(f_);
  f_.endProcess = [] { QApplication::exit(0); };
  syncFromModel();
  if (done && ends) {
    quitting_ = true;
    event->accept();
    QApplication::exit(0);
  } else {
    event->ignore();
  }
}

}  // namespace vkt
