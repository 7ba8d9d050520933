/*
 * Builds the non-modal gauge correction dialog over a FrmWYxz model: a value box, add or multiply,
 * and four checkboxes choosing the rows. A checkbox click is resolved by the model's Check2_Click,
 * which may change the other boxes. Keys typed into Text1 pass through FrmWYxz::Text1_KeyPress
 * first. On OK, every widget state is copied into the model and Command1_Click runs; the main
 * window redraws in either case, and the dialog closes only when the model says so.
 */
#include "editing/ui/frmwyxzdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/gridcelldelegate.h"
#include "platform/ui/fixeddialog.h"

namespace vkt {

FrmWYxzDialog::FrmWYxzDialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(QStringLiteral("位移修正"));
  setModal(false);
  auto* top = new QVBoxLayout(this);
  auto* frame1 = new QGroupBox(QStringLiteral("输入系数"));
  auto* grid = new QGridLayout(frame1);
  grid->addWidget(new QLabel(QStringLiteral("请输入数值")), 0, 0);
  text1_ = new QLineEdit;
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setContextMenuPolicy(Qt::NoContextMenu);
  text1_->installEventFilter(this);
  grid->addWidget(text1_, 0, 1);
  option1_ = new QRadioButton(QStringLiteral("加固定值"));
  option2_ = new QRadioButton(QStringLiteral("乘以系数"));
  // Only the first choice is seeded from the model; both buttons share frame1, so Qt keeps at most
  // one of them checked.
  option1_->setChecked(model_.Option1);
  grid->addWidget(option1_, 1, 0);
  grid->addWidget(option2_, 1, 1);
  const QString captions[4] = {QStringLiteral("当前行以后的数据"), QStringLiteral("当前行以前的数据"),
                               QStringLiteral("选中列的\"全部数据\""), QStringLiteral("选中列的\"本级数据\"")};
  for (int i = 0; i < 4; ++i) {
    check2_[size_t(i)] = new QCheckBox(captions[i]);
    check2_[size_t(i)]->setChecked(model_.Check2[size_t(i)]);
    // Two boxes per grid row from row 2 on: index 0 at (2,0), 1 at (2,1), 2 at (3,0) and 3 at
    // (3,1).
    grid->addWidget(check2_[size_t(i)], 2 + i / 2, i % 2);
    connect(check2_[size_t(i)], &QCheckBox::clicked, this, [this, i] { checkClicked(i); });
  }
  top->addWidget(frame1);

  auto* buttons = new QHBoxLayout;
  auto* command1 = new QPushButton(QStringLiteral("确定"));
  auto* cmd = new QPushButton(QStringLiteral("退出"));
  // Neither button becomes the default when focused, so Enter in the value box presses neither of
  // them.
  command1->setAutoDefault(false);
  cmd->setAutoDefault(false);
  buttons->addWidget(command1);
  buttons->addWidget(cmd);
  top->addLayout(buttons);
  connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });
  connect(cmd, &QPushButton::clicked, this, [this] { close(); });
  makeFixedDialog(this);
}

void FrmWYxzDialog::checkClicked(int index) {
  // The model's rule needs every box's state, not just the clicked one, and it may change the
  // others, so all four are written back afterwards.
  for (int i = 0; i < 4; ++i) model_.Check2[size_t(i)] = check2_[size_t(i)]->isChecked();
  model_.Check2_Click(index);
  for (int i = 0; i < 4; ++i) check2_[size_t(i)]->setChecked(model_.Check2[size_t(i)]);
}

bool FrmWYxzDialog::command1Click() {
  model_.Text1 = text1_->text();
  model_.Option1 = option1_->isChecked();
  model_.Option2 = option2_->isChecked();
  for (int i = 0; i < 4; ++i) model_.Check2[size_t(i)] = check2_[size_t(i)]->isChecked();
  // The main window redraws even when the dialog stays open; on refusal, focus goes back to the
  // value box for another try.
  const bool closes = model_.Command1_Click(f_);
  f_.showModel();
  if (!closes) {
    text1_->setFocus();
    return false;
  }
  close();
  return true;
}

bool FrmWYxzDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text1_ && event->type() == QEvent::KeyPress) {
    const int code = GridCellDelegate::keyAscii(static_cast<QKeyEvent*>(event));
    // Typed characters and Backspace go through the filter; Escape, Tab and Enter keep
    // their dialog meaning (Escape exits as 退出 does, Tab moves on).
    const bool typed = code == 8 || (code >= 0x20 && code != 0x7f);
    // A zero from Text1_KeyPress swallows the key so Text1 never sees it; any other result lets
    // the event reach the line edit as it is.
    if (typed && FrmWYxz::Text1_KeyPress(code) == 0) return true;  // dropped
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vkt
