/*
 * Builds the 页面设置 dialog as a view over a PageSetupForm it owns. The constructor lays out the
 * widgets, runs the form's Form_Load and copies the form's state into them with showForm. Check2
 * and Combo1 changes are written into the form at once, passed to its click handlers and shown
 * again. The other widgets are read back only by takeForm when 确  定 is pressed. While showForm
 * fills the widgets, updating_ keeps their signals from reaching the form.
 */
#include "print/ui/pagesetupdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/gridview.h"

namespace vkt {

namespace {

// A frame of radio buttons, ids 0 .. n-1 in the order of the captions.
QGroupBox* optionFrame(const QString& title, const QStringList& captions, QButtonGroup*& group, QWidget* parent) {
  // The group is parented to the frame and deleted with it. Its ids are the caption indexes, which
  // showForm and takeForm use as indexes 0 to 4 into scopeOption and signOffOption, so each
  // caption list must keep five entries.
  auto* frame = new QGroupBox(title, parent);
  auto* l = new QVBoxLayout(frame);
  group = new QButtonGroup(frame);
  for (int i = 0; i < captions.size(); ++i) {
    auto* b = new QRadioButton(captions[i], frame);
    group->addButton(b, i);
    l->addWidget(b);
  }
  return frame;
}

}  // namespace

PageSetupDialog::PageSetupDialog(Form2& f, QWidget* parent) : QDialog(parent), form_(f) {
  setWindowTitle(QStringLiteral("页面设置"));
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                 ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
  auto* outer = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);

  // Frame4: header and footer.
  {
    auto* frame = new QGroupBox(QStringLiteral("页眉、页脚设置"), this);
    auto* g = new QGridLayout(frame);
    const QString names[2] = {QStringLiteral("页眉"), QStringLiteral("页脚")};
    // Row 2k holds the caption and text for the header (k=0) or the footer (k=1), and row 2k+1
    // holds its two boxes. 打印 goes into check1_[k] and 居中 into check1_[k+2], so the header uses
    // indexes 0 and 2 and the footer 1 and 3, the order of the form's Check1.
    for (int k = 0; k < 2; ++k) {
      g->addWidget(new QLabel(names[k], frame), 2 * k, 0);
      text1_[size_t(k)] = new QLineEdit(frame);
      g->addWidget(text1_[size_t(k)], 2 * k, 1, 1, 2);
      check1_[size_t(k)] = new QCheckBox(QStringLiteral("打印"), frame);
      check1_[size_t(k + 2)] = new QCheckBox(QStringLiteral("居中"), frame);
      g->addWidget(check1_[size_t(k)], 2 * k + 1, 1);
      g->addWidget(check1_[size_t(k + 2)], 2 * k + 1, 2);
    }
    left->addWidget(frame);
  }
  // Frame3: page numbers.
  {
    auto* frame = new QGroupBox(QStringLiteral("页码设置"), this);
    auto* g = new QGridLayout(frame);
    g->addWidget(new QLabel(QStringLiteral("页码格式"), frame), 0, 0);
    combo1_ = new QComboBox(frame);
    g->addWidget(combo1_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("页码位置"), frame), 1, 0);
    combo2_ = new QComboBox(frame);
    g->addWidget(combo2_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("起始页码"), frame), 2, 0);
    // Indexes 2 and 3 of text1_ hold the first page number and the total pages, after the header
    // and footer texts at 0 and 1.
    text1_[2] = new QLineEdit(frame);
    g->addWidget(text1_[2], 2, 1);
    // Kept so that showForm can grey this caption together with text1_[3].
    totalLabel_ = new QLabel(QStringLiteral("总 页 数"), frame);
    g->addWidget(totalLabel_, 3, 0);
    text1_[3] = new QLineEdit(frame);
    g->addWidget(text1_[3], 3, 1);
    left->addWidget(frame);
  }
  // Frame5: margin additions.
  {
    auto* frame = new QGroupBox(QStringLiteral("打印边距调整"), this);
    auto* g = new QGridLayout(frame);
    const QString names[4] = {QStringLiteral("上边距增加(毫米)"), QStringLiteral("下边距增加(毫米)"),
                              QStringLiteral("左边距增加(毫米)"), QStringLiteral("右边距增加(毫米)")};
    for (int k = 0; k < 4; ++k) {
      g->addWidget(new QLabel(names[k], frame), k, 0);
      text2_[size_t(k)] = new QLineEdit(frame);
      g->addWidget(text2_[size_t(k)], k, 1);
    }
    left->addWidget(frame);
  }
  // Frame2, Frame1: the two scopes.
  right->addWidget(optionFrame(QStringLiteral("页码打印范围设置"),
                               {QStringLiteral("全部打印"), QStringLiteral("汇总表及曲线打印"),
                                QStringLiteral("仅曲线部分打印"), QStringLiteral("仅数据记录表打印"),
                                QStringLiteral("全部不打印")},
                               scope_, this));
  right->addWidget(optionFrame(QStringLiteral("试验、校核 打印设置"),
                               {QStringLiteral("全部打印"), QStringLiteral("仅汇总表打印"),
                                QStringLiteral("仅曲线部分打印"), QStringLiteral("仅数据记录表打印"),
                                QStringLiteral("全部不打印")},
                               signOff_, this));
  // Frame6: axis units.
  {
    auto* frame = new QGroupBox(QStringLiteral("坐标设置"), this);
    auto* g = new QGridLayout(frame);
    check2_ = new QCheckBox(QStringLiteral("系统自动调整"), frame);
    g->addWidget(check2_, 0, 0, 1, 2);
    unitLabels_[0] = new QLabel(QStringLiteral("X轴单位坐标"), frame);
    unitLabels_[1] = new QLabel(QStringLiteral("Y轴单位坐标"), frame);
    text3_ = new QLineEdit(frame);
    text4_ = new QLineEdit(frame);
    g->addWidget(unitLabels_[0], 1, 0);
    g->addWidget(text3_, 1, 1);
    g->addWidget(unitLabels_[1], 2, 0);
    g->addWidget(text4_, 2, 1);
    right->addWidget(frame);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = new QPushButton(QStringLiteral("确  定"), this);
  exit_ = new QPushButton(QStringLiteral("退  出"), this);
  buttons->addWidget(ok_);
  buttons->addWidget(exit_);
  outer->addLayout(buttons);

  // The form reacts to the new value in Check2_Click, and the whole window is then shown again.
  // That refresh also enables or greys the axis unit boxes by Text3.enabled.
  connect(check2_, &QCheckBox::clicked, this, [this] {
    if (updating_) return;
    form_.Check2.value = check2_->isChecked() ? 1 : 0;
    form_.Check2_Click();
    showForm();
  });
  // This also fires while showForm clears and refills the list; updating_ filters those calls out.
  // A user choice goes through Combo1_Click and then a full refresh, so whatever the handler
  // changed in the form appears.
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (updating_) return;
    form_.Combo1.listIndex = index;
    form_.Combo1_Click();
    showForm();
  });
  connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
  connect(exit_, &QPushButton::clicked, this, [this] { leave(); });

  // The form is loaded after the connections and before the first showForm, so the widgets start
  // from the loaded state.
  form_.Form_Load();
  showForm();
  // The design size of the client area, 6900 x 7665 twips.
  setFixedSize(twipsToPixelsX(this, 6900), twipsToPixelsY(this, 7665));
}

void PageSetupDialog::showForm() {
  updating_ = true;
  const PageSetupForm& p = form_;
  for (int k = 0; k < 4; ++k) {
    check1_[size_t(k)]->setChecked(p.Check1[size_t(k)].value == 1);
    text1_[size_t(k)]->setText(p.Text1[size_t(k)].text);
    text1_[size_t(k)]->setEnabled(p.Text1[size_t(k)].enabled);
    text2_[size_t(k)]->setText(p.Text2[size_t(k)].text);
  }
  totalLabel_->setEnabled(p.Text1[3].enabled);
  // The list is refilled only when its item count differs from the form's. A list of equal length
  // keeps the widget's items, and only the index is set below.
  if (combo1_->count() != p.Combo1.items.size()) {
    combo1_->clear();
    combo1_->addItems(p.Combo1.items);
  }
  if (combo2_->count() != p.Combo2.items.size()) {
    combo2_->clear();
    combo2_->addItems(p.Combo2.items);
  }
  combo1_->setCurrentIndex(p.Combo1.listIndex);
  combo2_->setCurrentIndex(p.Combo2.listIndex);
  // Each group is exclusive, so if several options are marked true, the last one set is the one
  // left checked.
  for (int i = 0; i < 5; ++i) {
    scope_->button(i)->setChecked(p.scopeOption[size_t(i)]);
    signOff_->button(i)->setChecked(p.signOffOption[size_t(i)]);
  }
  check2_->setChecked(p.Check2.value == 1);
  text3_->setText(p.Text3.text);
  text4_->setText(p.Text4.text);
  // The two unit captions and both unit boxes all follow Text3.enabled.
  for (QWidget* w : {static_cast<QWidget*>(unitLabels_[0]), static_cast<QWidget*>(unitLabels_[1]),
                     static_cast<QWidget*>(text3_), static_cast<QWidget*>(text4_)})
    w->setEnabled(p.Text3.enabled);
  updating_ = false;
}

// Only the values a user can edit are copied back; enabled states and list items stay as the form
// has them.
void PageSetupDialog::takeForm() {
  PageSetupForm& p = form_;
  for (int k = 0; k < 4; ++k) {
    p.Check1[size_t(k)].value = check1_[size_t(k)]->isChecked() ? 1 : 0;
    p.Text1[size_t(k)].text = text1_[size_t(k)]->text();
    p.Text2[size_t(k)].text = text2_[size_t(k)]->text();
  }
  p.Combo1.listIndex = combo1_->currentIndex();
  p.Combo2.listIndex = combo2_->currentIndex();
  for (int i = 0; i < 5; ++i) {
    // checkedId returns -1 when no button is checked, which leaves all five options false.
    p.scopeOption[size_t(i)] = scope_->checkedId() == i;
    p.signOffOption[size_t(i)] = signOff_->checkedId() == i;
  }
  p.Check2.value = check2_->isChecked() ? 1 : 0;
  p.Text3.text = text3_->text();
  p.Text4.text = text4_->text();
}

// The widgets are read first so that Command2_Click stores what the user typed; accept then ends
// exec with Accepted.
void PageSetupDialog::ok() {
  takeForm();
  form_.Command2_Click();  // stores, writes the info file and closes the form
  accept();
}

// Command1_Click runs without takeForm, so edits in the widgets never reach the form; reject ends
// exec with Rejected.
void PageSetupDialog::leave() {
  form_.Command1_Click();
  reject();
}

}  // namespace vkt
