/*
 * Builds the generated-file list window at fixed twips positions. Its grid is shaped before a
 * GridView is bound to it, and it is filled from the workspace once, at construction. The button
 * routes its closing through Form2's dialog registry.
 */
#include "rawdata/ui/form12window.h"

#include <QLabel>
#include <QPushButton>

#include "platform/ui/gridview.h"
#include "platform/ui/twipsgeometry.h"
#include "rawdata/filelist.h"

namespace vkt {

Form12Window::Form12Window(Form2& f, QWidget* parent) : QWidget(parent), f_(f) {
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("文件列表"));
  setFixedSize(twipsSize(this, 6210, 4950));
  move(twipsToPixelsX(this, 1480), twipsToPixelsY(this, 1800));

  auto* label1 = new QLabel(QStringLiteral("生成的文件列表如下 "), this);
  label1->setFont(QFont(QStringLiteral("宋体"), 12));
  setTwipsGeometry(label1, 1710, 450, 3045, 285);

  // The grid gets its design before the view wraps it, so the view starts from the designed
  // columns.
  form12DesignGrid(grid_);
  view_ = new GridView(grid_, this);
  view_->setFont(QFont(QStringLiteral("宋体"), 9));
  setTwipsGeometry(view_, 1020, 870, 4725, 2895);

  auto* command1 = new QPushButton(QStringLiteral("确  定"), this);
  setTwipsGeometry(command1, 2880, 4080, 1155, 405);
  connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });

  // The load runs only after every widget exists; the view is then refreshed from the filled grid.
  form12Load(f_.ws, grid_);
  view_->refresh(true);
}

void Form12Window::command1Click() {
  // The workspace is confirmed first, then the window is closed through Form2's dialog list rather
  // than by close().
  form12Confirm(f_.ws);
  f_.dialogs.close(DialogId::Form12);
}

}  // namespace vkt
