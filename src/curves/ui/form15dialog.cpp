/*
 * Builds the mark editing window: four rows of load, displacement and text boxes, a clear box, and
 * the buttons 确 定 and 退 出. The boxes start with the text that form15Load returns. Toggling the
 * clear box passes the current texts through form15ClearFields and shows the result. 确 定 passes
 * the texts and the clear state to form15Confirm, shows the texts again, redraws the main window
 * and closes the dialog; 退 出 only closes it.
 */
#include "curves/ui/form15dialog.h"
#include "platform/ui/fixeddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace vkt {

Form15Dialog::Form15Dialog(Form2& f, QWidget* parent) : QWidget(parent), f_(f) {
  setWindowTitle(QStringLiteral("标记编辑"));
  setWindowFlag(Qt::Window);
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* captions[3] = {"荷 载", "位 移", "标记内容"};
  for (int c = 0; c < 3; ++c) {
    auto* caption = new QLabel(QString::fromUtf8(captions[c]));
    caption->setAlignment(Qt::AlignCenter);
    grid->addWidget(caption, 0, c + 1);
  }
  for (int k = 0; k < 4; ++k) {
    grid->addWidget(new QLabel(QString::number(k + 1)), k + 1, 0);
    for (int c = 0; c < 3; ++c) {
      QLineEdit* e = new QLineEdit;
      // Box 3*k+c (row k, column c) has that same index in boxes_ and in its name: row 2,
      // displacement column is box 7, named Text1_7.
      e->setObjectName(QStringLiteral("Text1_%1").arg(3 * k + c));
      e->setMinimumWidth(c == 2 ? 180 : 70);
      boxes_[size_t(3 * k + c)] = e;
      grid->addWidget(e, k + 1, c + 1);
    }
  }
  top->addLayout(grid);
  auto* hint = new QLabel(QStringLiteral("只输入荷载或位移值时，系统自动在曲线上定位"));
  hint->setWordWrap(true);
  top->addWidget(hint);

  auto* buttons = new QHBoxLayout;
  check1_ = new QCheckBox(QStringLiteral("清除标记"));
  auto* command1 = new QPushButton(QStringLiteral("确 定"));
  auto* command2 = new QPushButton(QStringLiteral("退 出"));
  buttons->addWidget(check1_);
  buttons->addStretch();
  buttons->addWidget(command1);
  buttons->addWidget(command2);
  top->addLayout(buttons);
  // The toggle state is not read, so both checking and unchecking the box clear the fields.
  connect(check1_, &QCheckBox::toggled, this, [this] {
    MarkFields cleared = fields();
    form15ClearFields(cleared);
    showFields(cleared);
  });
  connect(command1, &QPushButton::clicked, this, [this] { confirm(); });
  connect(command2, &QPushButton::clicked, this, [this] { exit(); });

  const Form15Fields loaded = form15Load(f_.ws);
  showFields(loaded.text);
  // A negative index keeps the default tab order and focus.
  if (loaded.firstTabField >= 0) {
    // The waiting mark's text comes first in the tab order.
    QLineEdit* first = boxes_[size_t(loaded.firstTabField)];
    QWidget* previous = first;
    // Every other box follows in index order. With first box 5, the order runs 5, 0, 1, 2, 3, 4, 6
    // and on to 11.
    for (QLineEdit* e : boxes_) {
      if (e == first) continue;
      setTabOrder(previous, e);
      previous = e;
    }
    first->setFocus();
  }
  makeFixedDialog(this, [this] { exit(); });
}

MarkFields Form15Dialog::fields() const {
  MarkFields out;
  for (int j = 0; j < kMarkFields; ++j) out[size_t(j)] = boxes_[size_t(j)]->text();
  return out;
}

void Form15Dialog::showFields(const MarkFields& fields) {
  for (int j = 0; j < kMarkFields; ++j) boxes_[size_t(j)]->setText(fields[size_t(j)]);
}

void Form15Dialog::confirm() {
  MarkFields values = fields();
  form15Confirm(f_, values, check1_->isChecked());
  // The boxes are refilled from values after the call, so they show the fields as form15Confirm
  // left them.
  showFields(values);
  // The main window shows the redrawn Q-s curve at once.
  f_.showModel();
  f_.dialogs.close(DialogId::Form15);
}

void Form15Dialog::exit() { f_.dialogs.close(DialogId::Form15); }

}  // namespace vkt
