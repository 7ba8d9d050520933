/*
 * Builds the 打印设置 dialog over the PrintInfoForm held by PrintForms, loading one if none is loaded.
 * The widgets on five tabs send each user change straight to a form setter. The form calls back
 * through changed, and showForm then copies its whole state into the widgets with signals blocked
 * and updating_ raised. eventFilter catches keys and focus changes on the text boxes for the
 * form's checks. Closing or destroying the dialog clears the form's callbacks and its shown flag
 * and reports to PrintForms.
 */
#include "print/ui/printinfodialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "print/printforms.h"
#include "print/ui/reportpageview.h"

namespace vkt {

namespace {

// Value 0 means unchecked, 1 checked, and any other value partly checked. Tristate is on only for
// value 2, so other boxes toggle between two states when clicked.
void showCheck(QCheckBox* b, const CheckBoxState& s) {
  const QSignalBlocker block(b);
  b->setText(s.caption);
  b->setTristate(s.value == 2);
  b->setCheckState(s.value == 0 ? Qt::Unchecked : s.value == 1 ? Qt::Checked : Qt::PartiallyChecked);
  b->setEnabled(s.enabled);
}

void showText(QLineEdit* e, const TextBoxState& s) {
  const QSignalBlocker block(e);
  // The text is set only when it differs, so the caret and selection survive a refresh while the
  // user types.
  if (e->text() != s.text) e->setText(s.text);
  e->setEnabled(s.enabled);
  // The limit never cuts the shown text: maxLength 3 with the text "1234" gives 4. A maxLength of
  // 0 or less keeps the box's existing limit.
  if (s.maxLength > 0) e->setMaxLength(std::max(s.maxLength, int(s.text.size())));
  // A disabled box shows the button-face ground of its own accord.
}

void showList(QComboBox* c, const ListBoxState& s) {
  const QSignalBlocker block(c);
  QStringList items;
  for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
  if (items != s.items) {
    c->clear();
    c->addItems(s.items);
  }
  // The edit text is set after the index, because setting the index replaces it; this keeps a
  // typed title that is not among the items.
  if (c->isEditable()) {
    c->setCurrentIndex(s.listIndex);
    if (c->currentText() != s.text) c->setEditText(s.text);
  } else {
    c->setCurrentIndex(s.listIndex);
  }
}

}  // namespace

// A user click passes 0 for unchecked and 1 for checked or partly checked; clicks while showForm
// runs are ignored.
QCheckBox* PrintInfoDialog::checkBox(QWidget* parent, const std::function<void(int)>& set) {
  auto* b = new QCheckBox(parent);
  connect(b, &QCheckBox::clicked, this, [this, b, set] {
    if (updating_) return;
    set(b->checkState() == Qt::Unchecked ? 0 : 1);
  });
  return b;
}

PrintInfoDialog::PrintInfoDialog(Form2& f, QWidget* parent) : QDialog(parent), f_(f) {
  form_ = printForms(f).printInfoShared();
  if (!form_) {
    printForms(f).loadPrintInfo();
    form_ = printForms(f).printInfoShared();
  }
  PrintInfoForm& p = *form_;
  setWindowTitle(QStringLiteral("打印设置"));
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  outer->addLayout(top, 1);
  tabs_ = new QTabWidget(this);
  top->addWidget(tabs_, 0);
  sample_ = new ReportPageView(this);
  sample_->setMinimumSize(300, 420);
  // The sample always fits a whole page, takes no focus, and shows the form's demo document.
  sample_->setZoom(ZoomMode::WholePage, 100);
  sample_->setDocument(&p.vpDemo);
  sample_->setFocusPolicy(Qt::NoFocus);
  top->addWidget(sample_, 1);

  // Page 0: tables.
  {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* tables = new QGroupBox(QStringLiteral("打印表格:"), page);
    auto* tl = new QVBoxLayout(tables);
    // Check1 indexes are split over two tabs: 0, 1, 9, 5, 6 and 10 here, and 2, 8, 3, 4 and 7 on
    // the curve tab. Together they cover every index from 0 to 10 that showForm walks.
    for (int i : {0, 1, 9, 5, 6, 10}) {
      check1_[size_t(i)] = checkBox(tables, [this, i](int v) { form_->setCheck1(i, v); });
      tl->addWidget(check1_[size_t(i)]);
      // Visibility is taken only here; showCheck never changes it.
      check1_[size_t(i)]->setVisible(p.Check1[size_t(i)].visible);
    }
    tl->addStretch();
    auto* sign = new QGroupBox(QStringLiteral("试验、资料整理、校核 打印设置"), page);
    auto* sl = new QVBoxLayout(sign);
    // chkXH_ is filled from index 1 to 7, matching the form's chkXH indexes; index 0 is not
    // created.
    for (int k = 1; k <= 7; ++k) {
      chkXH_[size_t(k)] = checkBox(sign, [this, k](int v) { form_->setChkXH(k, v); });
      sl->addWidget(chkXH_[size_t(k)]);
      chkXH_[size_t(k)]->setVisible(p.chkXH[size_t(k)].visible);
    }
    sl->addStretch();
    auto* format = new QGroupBox(QStringLiteral("数据记录表打印格式选择:"), page);
    auto* fl = new QHBoxLayout(format);
    // The two buttons share the group box as parent, so they are auto-exclusive.
    option1_ = new QRadioButton(QStringLiteral("格式一(原来的格式)"), format);
    option2_ = new QRadioButton(QStringLiteral("格式二(显示油压值)"), format);
    fl->addWidget(option1_);
    fl->addWidget(option2_);
    connect(option1_, &QRadioButton::clicked, this, [this] { form_->setOption1(true); });
    connect(option2_, &QRadioButton::clicked, this, [this] { form_->setOption2(true); });
    grid->addWidget(tables, 0, 0);
    grid->addWidget(sign, 0, 1);
    grid->addWidget(format, 1, 0, 1, 2);
    tabs_->addTab(page, QStringLiteral(" 表格部分 "));
  }
  // Page 1: curves.
  {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* groups = new QGroupBox(QStringLiteral("位移选择"), page);
    auto* gl = new QHBoxLayout(groups);
    check3_ = new QCheckBox(groups);
    check4_ = new QCheckBox(groups);
    check5_ = checkBox(groups, [this](int v) { form_->setCheck5(v); });
    gl->addWidget(check3_);
    gl->addWidget(check4_);
    gl->addWidget(check5_);
    auto* axis = new QGroupBox(QStringLiteral("坐标设置"), page);
    auto* al = new QGridLayout(axis);
    check6_ = checkBox(axis, [this](int v) { form_->setCheck6(v); });
    label7_3_ = new QLabel(QStringLiteral("X轴单位坐标"), axis);
    label7_2_ = new QLabel(QStringLiteral("Y轴单位坐标"), axis);
    text5_ = new QLineEdit(axis);
    text6_ = new QLineEdit(axis);
    // textEdited fires only for user edits, not for setText in showForm, so no updating_ check is
    // needed.
    connect(text5_, &QLineEdit::textEdited, this, [this](const QString& t) { form_->setText5(t); });
    connect(text6_, &QLineEdit::textEdited, this, [this](const QString& t) { form_->setText6(t); });
    al->addWidget(check6_, 0, 0, 1, 2);
    al->addWidget(label7_3_, 1, 0);
    al->addWidget(text5_, 1, 1);
    al->addWidget(label7_2_, 2, 0);
    al->addWidget(text6_, 2, 1);
    auto* style = new QGroupBox(QStringLiteral("打印样式:"), page);
    auto* stl = new QVBoxLayout(style);
    chkQx5_ = checkBox(style, [this](int v) { form_->setChkQx(5, v); });
    stl->addWidget(chkQx5_);
    auto* curves = new QGroupBox(QStringLiteral("打印内容选择:"), page);
    auto* cl = new QVBoxLayout(curves);
    for (int i : {2, 8, 3, 4, 7}) {
      check1_[size_t(i)] = checkBox(curves, [this, i](int v) { form_->setCheck1(i, v); });
      cl->addWidget(check1_[size_t(i)]);
      check1_[size_t(i)]->setVisible(p.Check1[size_t(i)].visible);
    }
    grid->addWidget(groups, 0, 0, 1, 2);
    grid->addWidget(axis, 1, 0, 2, 1);
    grid->addWidget(style, 1, 1);
    grid->addWidget(curves, 2, 1);
    tabs_->addTab(page, QStringLiteral(" 曲线部分 "));
  }
  // Page 2: title, header, footer.
  {
    auto* page = new QWidget;
    auto* vl = new QVBoxLayout(page);
    auto* titleBox = new QGroupBox(QStringLiteral("标题:"), page);
    auto* tl = new QHBoxLayout(titleBox);
    title_ = new QComboBox(titleBox);
    title_->setEditable(true);
    // NoInsert keeps typed titles out of the item list; the typed text reaches the form through
    // editTextChanged.
    title_->setInsertPolicy(QComboBox::NoInsert);
    tl->addWidget(title_);
    // This also fires while showList refills the list or sets its edit text, hence the updating_
    // check.
    connect(title_, &QComboBox::editTextChanged, this, [this](const QString& t) {
      if (!updating_) form_->setTitleText(t);
    });
    connect(title_, &QComboBox::activated, this, [this](int i) {
      if (!updating_) form_->clickTitle(i);
    });
    for (int g = 0; g < 2; ++g) {
      // The header uses ChkYMYJ 0 (print) and 2 (centre), and the footer uses 7 and 4.
      const int print = g == 0 ? 0 : 7, centre = g == 0 ? 2 : 4;
      auto* box = new QGroupBox(g == 0 ? QStringLiteral("页眉设置:") : QStringLiteral("页脚设置:"), page);
      auto* bl = new QHBoxLayout(box);
      chkYMYJ_[size_t(print)] = checkBox(box, [this, print](int v) { form_->setChkYMYJ(print, v); });
      chkYMYJ_[size_t(centre)] = checkBox(box, [this, centre](int v) { form_->setChkYMYJ(centre, v); });
      text1_[size_t(g)] = new QLineEdit(box);
      bl->addWidget(chkYMYJ_[size_t(print)]);
      bl->addWidget(chkYMYJ_[size_t(centre)]);
      bl->addWidget(new QLabel(g == 0 ? QStringLiteral("页眉") : QStringLiteral("页脚"), box));
      bl->addWidget(text1_[size_t(g)], 1);
      // The title group is added just before the header group, so the tab reads title, header,
      // footer.
      if (g == 0) vl->addWidget(titleBox);
      vl->addWidget(box);
    }
    vl->addStretch();
    tabs_->addTab(page, QStringLiteral(" 页眉页脚"));
  }
  // Page 3: page numbers.
  {
    auto* page = new QWidget;
    auto* hl = new QHBoxLayout(page);
    auto* numbers = new QGroupBox(QStringLiteral("页码设置"), page);
    auto* fl = new QFormLayout(numbers);
    combo1_ = new QComboBox(numbers);
    combo2_ = new QComboBox(numbers);
    text1_[2] = new QLineEdit(numbers);
    text1_[3] = new QLineEdit(numbers);
    fl->addRow(QStringLiteral("页码格式"), combo1_);
    fl->addRow(QStringLiteral("页码位置"), combo2_);
    fl->addRow(QStringLiteral("起始页码"), text1_[2]);
    fl->addRow(QStringLiteral("总 页 数"), text1_[3]);
    // activated is sent only for user choices, so showForm's setCurrentIndex does not call back.
    connect(combo1_, &QComboBox::activated, this, [this](int i) { form_->setCombo1(i); });
    connect(combo2_, &QComboBox::activated, this, [this](int i) { form_->setCombo2(i); });
    auto* scope = new QGroupBox(QStringLiteral("页码打印范围设置"), page);
    auto* sl = new QVBoxLayout(scope);
    const char16_t* captions[5] = {u"全部打印", u"汇总表及曲线打印", u"仅曲线部分打印", u"仅数据记录表打印", u"全部不打印"};
    for (int i = 0; i < 5; ++i) {
      scope_[size_t(i)] = new QRadioButton(QString::fromUtf16(captions[i]), scope);
      sl->addWidget(scope_[size_t(i)]);
      connect(scope_[size_t(i)], &QRadioButton::clicked, this, [this, i] { form_->setScopeOption(i); });
    }
    hl->addWidget(numbers);
    hl->addWidget(scope);
    tabs_->addTab(page, QStringLiteral("页码"));
  }
  // Page 4: margins.
  {
    auto* page = new QWidget;
    auto* vl = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("打印边距调整"), page);
    auto* fl = new QFormLayout(box);
    const char16_t* labels[4] = {u"上边距增加(毫米)", u"下边距增加(毫米)", u"左边距增加(毫米)", u"右边距增加(毫米)"};
    for (int i = 0; i < 4; ++i) {
      text2_[size_t(i)] = new QLineEdit(box);
      fl->addRow(QString::fromUtf16(labels[i]), text2_[size_t(i)]);
      connect(text2_[size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) { form_->setText2(i, t); });
      text2_[size_t(i)]->installEventFilter(this);
    }
    vl->addWidget(box);
    vl->addStretch();
    tabs_->addTab(page, QStringLiteral("页边距"));
  }
  // Text1 indexes 0 and 1 are the header and footer texts, and 2 and 3 are the page-number boxes;
  // all four go through the key filter.
  for (int i = 0; i < 4; ++i) {
    text1_[size_t(i)]->installEventFilter(this);
    connect(text1_[size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) { form_->setText1(i, t); });
  }
  // This also fires when showForm switches to the form's tab, hence the check.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
    if (!updating_) form_->setTab(i);
  });

  auto* note = new QLabel(QStringLiteral("注: 以上设置对模拟打印和导出WORD文档均有效"), this);
  note->setStyleSheet(QStringLiteral("color: red"));
  outer->addWidget(note);
  auto* buttons = new QHBoxLayout;
  chkYuLan_ = checkBox(this, [this](int v) { form_->setChkYuLan(v); });
  auto* defaults = new QPushButton(QStringLiteral("恢复默认值"), this);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* exit = new QPushButton(QStringLiteral("退出"), this);
  buttons->addWidget(chkYuLan_);
  buttons->addStretch();
  buttons->addWidget(defaults);
  buttons->addWidget(ok);
  buttons->addWidget(exit);
  outer->addLayout(buttons);
  connect(defaults, &QPushButton::clicked, this, [this] { form_->CmdMoRen_Click(); });
  connect(ok, &QPushButton::clicked, this, [this] { form_->cmdOK_Click(); });
  connect(exit, &QPushButton::clicked, this, [this] { form_->Command6_Click(); });
  // With autoDefault off, Enter in a text box presses none of the three buttons.
  exit->setAutoDefault(false);
  ok->setAutoDefault(false);
  defaults->setAutoDefault(false);

  p.changed = [this] { showForm(); };
  // Back to the box once the event that brought the message (a key, the focus leaving) is done.
  p.focusMarginBox = [this](int i) {
    QLineEdit* box = text2_[size_t(i)];
    // The box is the timer's context, so the call is dropped if the box is gone first.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
  };
  showForm();
}

PrintInfoDialog::~PrintInfoDialog() {
  // The callbacks are cleared first, so the shared form cannot call into a dialog that no longer
  // exists.
  form_->changed = nullptr;
  form_->focusMarginBox = nullptr;
  form_->shown = false;
  printForms(f_).printInfoWindowClosed(form_.get());
}

void PrintInfoDialog::showForm() {
  // A change reported while the widgets are being filled is skipped, so no second refresh nests
  // inside the first.
  if (updating_) return;
  updating_ = true;
  const PrintInfoForm& p = *form_;
  showCheck(chkYuLan_, p.chkYuLan);
  for (int k = 1; k <= 7; ++k) showCheck(chkXH_[size_t(k)], p.chkXH[size_t(k)]);
  for (int i = 0; i <= 10; ++i) showCheck(check1_[size_t(i)], p.Check1[size_t(i)]);
  showCheck(chkQx5_, p.ChkQx[5]);
  {
    const QSignalBlocker b1(option1_), b2(option2_);
    option1_->setChecked(p.Option1);
    option2_->setChecked(p.Option2);
  }
  showCheck(check3_, p.Check3);
  showCheck(check4_, p.Check4);
  showCheck(check5_, p.Check5);
  showCheck(check6_, p.Check6);
  label7_3_->setEnabled(p.Label7_3Enabled);
  label7_2_->setEnabled(p.Label7_2Enabled);
  showText(text5_, p.Text5);
  showText(text6_, p.Text6);
  showList(title_, p.txtTitle);
  for (int i : {0, 2, 4, 7}) showCheck(chkYMYJ_[size_t(i)], p.ChkYMYJ[size_t(i)]);
  for (int i = 0; i < 4; ++i) showText(text1_[size_t(i)], p.Text1[size_t(i)]);
  showList(combo1_, p.Combo1);
  showList(combo2_, p.Combo2);
  for (int i = 0; i < 5; ++i) {
    const QSignalBlocker b(scope_[size_t(i)]);
    scope_[size_t(i)]->setChecked(p.scopeOption[size_t(i)]);
  }
  for (int i = 0; i < 4; ++i) showText(text2_[size_t(i)], p.Text2[size_t(i)]);
  // The index is set only when it differs, which avoids a needless currentChanged.
  if (tabs_->currentIndex() != p.selectedTab) tabs_->setCurrentIndex(p.selectedTab);
  // The sample page beside the tabs only while 预览 is ticked.
  sample_->setVisible(p.formWidth == kPrintInfoWideWidth);
  // The sample is redrawn from vpDemo on every refresh, whether it is visible or not.
  sample_->documentChanged();
  updating_ = false;
  // The dialog shrinks or grows to fit the sample being shown or hidden; before the first show,
  // the layout alone sets the size.
  if (isVisible()) adjustSize();
}

// Decides whether a FocusOut on a margin box counts as leaving it; true sends the box to
// Text2_LostFocus.
bool PrintInfoDialog::leavesMarginBox(QEvent* event) const {
  // Another window or a menu taking the focus does not leave the box: it still has the
  // focus within the dialog.
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
  // A click on a button of the bottom row: 确定 judges the box itself once it is clicked (a
  // message here would swallow the click), 退出 and 恢复默认值 leave its text unjudged.
  return !(reason == Qt::MouseFocusReason && qobject_cast<QPushButton*>(QApplication::focusWidget()));
}

bool PrintInfoDialog::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 4; ++i) {
    if (watched == text1_[size_t(i)]) {
      // The FocusIn is reported to the form and still goes on to the box.
      if (event->type() == QEvent::FocusIn) form_->Text1_GotFocus(i);
      if (event->type() == QEvent::KeyPress) {
        // Only one-character text is filtered. Printable characters and Backspace (8) are offered
        // to Text1_KeyPress, and a false answer swallows the key. Delete (0x7f), other control
        // characters and keys with no text, such as the arrows, always pass.
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Character keys go through the box's filter; moving and deleting keys pass.
        if (t.size() == 1 && (t[0].unicode() >= 0x20 || t[0].unicode() == 8) && t[0].unicode() != 0x7f &&
            !PrintInfoForm::Text1_KeyPress(i, t[0]))
          return true;
      }
    }
    // The FocusOut is passed on to the box in every case; only the call to the form depends on
    // leavesMarginBox.
    if (watched == text2_[size_t(i)] && event->type() == QEvent::FocusOut && leavesMarginBox(event))
      form_->Text2_LostFocus(i);
  }
  return QDialog::eventFilter(watched, event);
}

void PrintInfoDialog::showEvent(QShowEvent* event) {
  // shown stays true from the first show until a close or the destructor sets it false.
  form_->shown = true;
  QDialog::showEvent(event);
}

void PrintInfoDialog::closeEvent(QCloseEvent* event) {
  form_->shown = false;
  // This runs on close as well as in the destructor, so PrintForms hears of a closed dialog before
  // it is deleted.
  printForms(f_).printInfoWindowClosed(form_.get());
  QDialog::closeEvent(event);
}

}  // namespace vkt
