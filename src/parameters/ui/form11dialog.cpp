/*
 * Builds the project, jack and sensor window over Form2::form11 and keeps the two in step. Each
 * text box writes user edits straight into the model through textEdited. Option and button clicks
 * set the model, call the matching form11 handler and then run syncFromModel, which copies texts,
 * read-only locks, option states, sensor labels and the 上次信息 enable state back into the controls.
 * loadForm11 fills the model before any control exists, and the window resyncs on every show.
 */
#include "parameters/ui/form11dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "parameters/form11model.h"

namespace vkt {

Form11Dialog::Form11Dialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  setWindowTitle(kForm11Caption);
  loadForm11(f_);
  for (int k = 0; k < 5; ++k) {
    Text1[size_t(k)] = new QLineEdit(this);
    Text1[size_t(k)]->setFrame(false);  // captions that look like labels
    Text1[size_t(k)]->setStyleSheet(QStringLiteral("background: transparent"));
    Text1[size_t(k)]->setFixedWidth(80);
    // textEdited fires only for typing, not for setText, so syncFromModel can refill a box without
    // writing back into the model.
    connect(Text1[size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString& t) { f_.form11.Text1[size_t(k)] = t; });
  }
  for (int k = 0; k < 22; ++k) {
    Text2[size_t(k)] = new QLineEdit(this);
    connect(Text2[size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString& t) { f_.form11.Text2[size_t(k)] = t; });
  }
  auto* heading = new QLabel(QStringLiteral("请输入以下工程信息"), this);

  auto* header = new QGroupBox(QStringLiteral("表头设计"), this);
  auto* gh = new QGridLayout(header);
  // Text1[k] is the editable caption beside Text2[k] for the five header rows; Text2[5] is not
  // here but in the jack box.
  for (int k = 0; k < 5; ++k) {
    gh->addWidget(Text1[size_t(k)], k, 0);
    gh->addWidget(Text2[size_t(k)], k, 1);
  }
  gh->addWidget(new QLabel(QStringLiteral("标    题"), header), 5, 0);
  gh->addWidget(Text2[6], 5, 1);

  auto* jack = new QGroupBox(QStringLiteral("千斤顶"), this);
  auto* gj = new QGridLayout(jack);
  const std::pair<int, const char*> jackRows[] = {
      {5, "千斤顶编号"}, {7, "额定油压(MPa)"}, {8, "额定出力(kN)"}, {12, "千斤顶并联台数"}};
  int row = 0;
  for (const auto& [k, text] : jackRows) {
    gj->addWidget(new QLabel(QString::fromUtf8(text), jack), row, 0);
    gj->addWidget(Text2[size_t(k)], row++, 1);
  }

  auto* sensor = new QGroupBox(QStringLiteral("传感器"), this);
  auto* gs = new QGridLayout(sensor);
  Option1 = new QRadioButton(QStringLiteral("油压传感器"), sensor);
  Option2 = new QRadioButton(QStringLiteral("测力传感器"), sensor);
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(Option1);
  kinds->addButton(Option2);
  gs->addWidget(Option1, 0, 0);
  gs->addWidget(Option2, 0, 1);
  gs->addWidget(new QLabel(QStringLiteral("传感器编号"), sensor), 1, 0);
  gs->addWidget(Text2[9], 1, 1);
  rangeLabel_ = new QLabel(sensor);
  sensitivityLabel_ = new QLabel(sensor);
  gs->addWidget(rangeLabel_, 2, 0);
  gs->addWidget(Text2[10], 2, 1);
  gs->addWidget(sensitivityLabel_, 3, 0);
  gs->addWidget(Text2[11], 3, 1);

  auto* project = new QGroupBox(this);
  auto* gp = new QGridLayout(project);
  const char* items[9] = {"工程地点", "试桩类型", "桩    型", "桩端持力层", "桩顶高程(m)",
                          "成桩日期", "加载方法", "建设单位", "施工单位"};
  for (int i = 0; i < 9; ++i) {
    // Item i goes to row i % 5 and columns (i / 5) * 2 and +1, so 加载方法 (i = 6) lands at row 1,
    // columns 2 and 3, beside Text2[19].
    gp->addWidget(new QLabel(QString::fromUtf8(items[i]), project), i % 5, (i / 5) * 2);
    gp->addWidget(Text2[size_t(13 + i)], i % 5, (i / 5) * 2 + 1);
  }

  Command1 = new QPushButton(QStringLiteral("确  定"), this);
  Command2 = new QPushButton(QStringLiteral("上次信息"), this);
  // With autoDefault off, Enter in a box does not press a button and reaches keyPressEvent
  // instead.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  // Both flags are set before the handler runs so it sees the new sensor kind; the sync then shows
  // any fields, locks or labels it changed.
  connect(Option1, &QRadioButton::clicked, this, [this] {
    f_.form11.Option1 = true;
    f_.form11.Option2 = false;
    form11::Option1_Click(f_);
    syncFromModel();
  });
  connect(Option2, &QRadioButton::clicked, this, [this] {
    f_.form11.Option1 = false;
    f_.form11.Option2 = true;
    form11::Option2_Click(f_);
    syncFromModel();
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    form11::Command2_Click(f_);
    syncFromModel();
  });
  connect(Command1, &QPushButton::clicked, this, [this] {
    // Form2 is bound to a local first so that, once a successful click has closed the window,
    // showModel is reached without reading this dialog's members.
    Form2& f = f_;
    if (!form11::Command1_Click(f)) syncFromModel();  // stays open; otherwise it has closed
    f.showModel();
  });

  auto* grid = new QGridLayout(this);
  grid->addWidget(heading, 0, 0, 1, 2);
  grid->addWidget(header, 1, 0, 2, 1);
  grid->addWidget(jack, 1, 1);
  grid->addWidget(sensor, 2, 1);
  grid->addWidget(project, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  grid->addLayout(buttons, 4, 0, 1, 2);
  // Positions are in twips, 1440 to the inch: at 96 dpi this is 480 * 96 / 1440 = 32 and 500 * 96
  // / 1440 = 33 pixels, the fraction dropped.
  move(480 * logicalDpiX() / 1440, 500 * logicalDpiY() / 1440);
  syncFromModel();
}

// A reopened window shows the model as it is now, not as it was when last hidden.
void Form11Dialog::showEvent(QShowEvent* event) {
  syncFromModel();
  QDialog::showEvent(event);
}

void Form11Dialog::keyPressEvent(QKeyEvent* event) {
  // Enter moves on through the pile, jack and sensor boxes, then to "确  定".
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Header boxes 0 to 4, then the title (6), then jack and sensor boxes; Text2[12] and the
    // project boxes 13 to 21 are absent, so Enter there is swallowed.
    const int order[] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11};
    for (size_t i = 0; i < std::size(order); ++i)
      if (Text2[size_t(order[i])]->hasFocus()) {
        if (i + 1 < std::size(order)) Text2[size_t(order[i + 1])]->setFocus();
        else Command1->setFocus();
        return;
      }
    return;  // Enter elsewhere does nothing
  }
  QDialog::keyPressEvent(event);
}

void Form11Dialog::syncFromModel() {
  const Form11Controls& c = f_.form11;
  for (int k = 0; k < 5; ++k)
    if (Text1[size_t(k)]->text() != c.Text1[size_t(k)]) Text1[size_t(k)]->setText(c.Text1[size_t(k)]);
  for (int k = 0; k < 22; ++k) {
    if (Text2[size_t(k)]->text() != c.Text2[size_t(k)]) Text2[size_t(k)]->setText(c.Text2[size_t(k)]);
    Text2[size_t(k)]->setReadOnly(c.Text2Locked[size_t(k)]);
  }
  Option1->setChecked(c.Option1);
  Option2->setChecked(c.Option2);
  Option1->setEnabled(c.optionsEnabled);
  Option2->setEnabled(c.optionsEnabled);
  rangeLabel_->setText(c.rangeLabel);
  sensitivityLabel_->setText(c.sensitivityLabel);
  Command2->setEnabled(c.Command2Enabled);
}

}  // namespace vkt
