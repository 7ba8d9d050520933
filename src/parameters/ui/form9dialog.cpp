/*
 * Builds the jack calibration window around its own Form9Controls member, model, instead of a part
 * of Form2. Text boxes write user edits into model through pointers handed to the edit helper;
 * option and command clicks call the form9 handlers with model, and with Form2 where they take it,
 * then run syncFromModel to copy texts, option states, the group and force labels and the
 * previous/next enable states back. Form_Load fills model only after every control is built and
 * connected.
 */
#include "parameters/ui/form9dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vkt {

Form9Dialog::Form9Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(kForm9Caption);
  // Each box captures a pointer into model; model is a member and the connection is owned by this
  // dialog, so the pointer is not used after the dialog is gone.
  const auto edit = [this](QString* target) {
    auto* e = new QLineEdit(this);
    connect(e, &QLineEdit::textEdited, this, [target](const QString& t) { *target = t; });
    return e;
  };
  Text2 = edit(&model.Text2);
  Text3 = edit(&model.Text3);
  Text4 = edit(&model.Text4);
  Text5 = edit(&model.Text5);
  for (int k = 0; k < 6; ++k) {
    Text7[size_t(k)] = edit(&model.Text7[size_t(k)]);
    Text8[size_t(k)] = edit(&model.Text8[size_t(k)]);
  }
  auto* grid = new QGridLayout(this);
  auto* groupRow = new QHBoxLayout;
  label3_ = new QLabel(this);
  groupRow->addStretch();
  groupRow->addWidget(new QLabel(QStringLiteral("第"), this));
  groupRow->addWidget(label3_);
  groupRow->addWidget(new QLabel(QStringLiteral("组"), this));
  groupRow->addStretch();
  grid->addLayout(groupRow, 0, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("千斤顶编号"), this), 1, 0);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("传感器编号"), this), 1, 2);
  grid->addWidget(Text3, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("传感器灵敏度"), this), 2, 0);
  auto* sens = new QHBoxLayout;
  sens->addWidget(Text4);
  sens->addWidget(new QLabel(QStringLiteral("mv/V"), this));
  grid->addLayout(sens, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("传感器量程"), this), 2, 2);
  auto* range = new QHBoxLayout;
  range->addWidget(Text5);
  range->addWidget(new QLabel(QStringLiteral("MPa"), this));
  grid->addLayout(range, 2, 3);
  Option1 = new QRadioButton(QStringLiteral("输入油压值"), this);
  Option2 = new QRadioButton(QStringLiteral("输入力值"), this);
  auto* modes = new QButtonGroup(this);
  modes->addButton(Option1);
  modes->addButton(Option2);
  grid->addWidget(Option1, 3, 1);
  grid->addWidget(Option2, 3, 3);
  grid->addWidget(new QLabel(QStringLiteral("标准力值(kN)"), this), 4, 1);
  label11_6_ = new QLabel(this);
  grid->addWidget(label11_6_, 4, 3);
  for (int k = 0; k < 6; ++k) {
    grid->addWidget(new QLabel(QString::number(k + 1), this), 5 + k, 0, Qt::AlignRight);
    grid->addWidget(Text7[size_t(k)], 5 + k, 1);
    grid->addWidget(Text8[size_t(k)], 5 + k, 3);
  }
  Command3 = new QPushButton(QStringLiteral("上一组标定"), this);
  Command4 = new QPushButton(QStringLiteral("下一组标定"), this);
  Command1 = new QPushButton(QStringLiteral("退  出"), this);
  Command2 = new QPushButton(QStringLiteral("存盘退出"), this);
  auto* buttons = new QHBoxLayout;
  // Buttons appear as previous, next, save-and-exit, exit; autoDefault is off so Enter goes to
  // keyPressEvent rather than pressing one.
  for (QPushButton* b : {Command3, Command4, Command2, Command1}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  grid->addLayout(buttons, 11, 0, 1, 4);

  connect(Option1, &QRadioButton::clicked, this, [this] {
    model.Option1 = true;
    model.Option2 = false;
    form9::Option1_Click(model);
    syncFromModel();
  });
  connect(Option2, &QRadioButton::clicked, this, [this] {
    model.Option1 = false;
    model.Option2 = true;
    form9::Option2_Click(model);
    syncFromModel();
  });
  // After moving to another group the focus returns to the jack number, the first box of the Enter
  // chain.
  connect(Command3, &QPushButton::clicked, this, [this] {
    form9::Command3_Click(f_, model);
    syncFromModel();
    Text2->setFocus();
  });
  connect(Command4, &QPushButton::clicked, this, [this] {
    form9::Command4_Click(f_, model);
    syncFromModel();
    Text2->setFocus();
  });
  // Exit closes without calling any form9 handler.
  connect(Command1, &QPushButton::clicked, this, [this] { f_.dialogs.close(DialogId::Form9); });
  connect(Command2, &QPushButton::clicked, this, [this] {
    // The window closes only when the handler reports success; otherwise the sync shows what the
    // handler left in model.
    if (form9::Command2_Click(f_, model)) f_.dialogs.close(DialogId::Form9);
    else syncFromModel();
  });
  // Twips to pixels at 1440 per inch: at 96 dpi, 1480 * 96 / 1440 = 98 and 1800 * 96 / 1440 = 120.
  move(1480 * logicalDpiX() / 1440, 1800 * logicalDpiY() / 1440);
  form9::Form_Load(f_, model);
  syncFromModel();
}

void Form9Dialog::keyPressEvent(QKeyEvent* event) {
  // Enter moves on: jack, range, sensor, sensitivity, forces 1-6, values 1-6, "存盘退出".
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Rebuilt on each press; the loop stops one short of the end, so Enter on Command2, or on any
    // widget outside this list, does nothing.
    std::vector<QWidget*> order = {Text2, Text5, Text3, Text4};
    for (auto* e : Text7) order.push_back(e);
    for (auto* e : Text8) order.push_back(e);
    order.push_back(Command2);
    for (size_t i = 0; i + 1 < order.size(); ++i)
      if (order[i]->hasFocus()) {
        order[i + 1]->setFocus();
        return;
      }
    return;
  }
  QDialog::keyPressEvent(event);
}

void Form9Dialog::syncFromModel() {
  // Unchanged text is skipped so the box in use keeps its cursor; setText does not emit
  // textEdited, so nothing is written back.
  const auto set = [](QLineEdit* e, const QString& t) {
    if (e->text() != t) e->setText(t);
  };
  set(Text2, model.Text2);
  set(Text3, model.Text3);
  set(Text4, model.Text4);
  set(Text5, model.Text5);
  for (int k = 0; k < 6; ++k) {
    set(Text7[size_t(k)], model.Text7[size_t(k)]);
    set(Text8[size_t(k)], model.Text8[size_t(k)]);
  }
  Option1->setChecked(model.Option1);
  Option2->setChecked(model.Option2);
  label3_->setText(model.Label3);
  label11_6_->setText(model.Label11_6);
  // The previous and next buttons are enabled only as far as model allows.
  Command3->setEnabled(model.Command3Enabled);
  Command4->setEnabled(model.Command4Enabled);
}

}  // namespace vkt
