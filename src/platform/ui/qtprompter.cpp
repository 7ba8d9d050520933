/*
 * Builds the Qt message boxes and file dialogs behind the Prompter interface, with Chinese button
 * and label texts. Every box is widened by makeRoomForTitle before exec. YesNoBox ignores Escape
 * and the close button, so only Yes or No ends it. runFileDialog serves all three file methods: it
 * remembers the folder of the last chosen file for the next dialog and converts between the
 * 1-based filter index and Qt's list of name filters.
 */
#include "platform/ui/qtprompter.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/filefilter.h"

namespace vkt {

namespace {
// MsgIcon::None and any unlisted value become NoIcon.
QMessageBox::Icon toQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

void makeRoomForTitle(QMessageBox& box) {
  // The window manager writes the title in bold beside the title bar's icon and buttons;
  // a short message would leave a box too narrow for it ("系统提示！" shown as "...").
  constexpr int kTitleBarAllowance = 120;  // icon, minimise/maximise/close, margins
  QFont bold = box.font();
  bold.setBold(true);
  // Integer arithmetic on the bold title width plus a quarter: a title 80 px wide needs 80*5/4+120
  // = 220 px.
  const int need = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) * 5 / 4 + kTitleBarAllowance;
  // A fixed-height spacer in a new bottom row spanning every column sets the minimum width; a
  // layout that is not a QGridLayout is left unchanged.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

YesNoBox::YesNoBox(QMessageBox::Icon icon, const QString& title, const QString& text, bool defaultNo, QWidget* parent)
    : QMessageBox(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent) {
  button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
  button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
  setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
}

void YesNoBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Consuming Escape here keeps the base class from handling it, so Escape closes nothing.
    event->accept();  // no answer
    return;
  }
  QMessageBox::keyPressEvent(event);
}

// Ignoring every close request keeps the box open, so exec can end only through a button.
void YesNoBox::closeEvent(QCloseEvent* event) { event->ignore(); }

void QtPrompter::message(const QString& text, const QString& title, MsgIcon icon) {
  QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, parent_);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  makeRoomForTitle(box);
  box.exec();
}

MsgAnswer QtPrompter::askYesNo(const QString& text, const QString& title, MsgIcon icon, bool defaultNo) {
  YesNoBox box(toQt(icon), title, text, defaultNo, parent_);
  makeRoomForTitle(box);
  // Because only the two buttons end the box, any result other than Yes means No.
  return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

MsgAnswer QtPrompter::askYesNoCancel(const QString& text, const QString& title, MsgIcon icon) {
  QMessageBox box(toQt(icon), title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Yes);
  // With Cancel as the escape button, Escape and the close button both answer Cancel.
  box.setEscapeButton(QMessageBox::Cancel);
  makeRoomForTitle(box);
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    // Any result other than Yes or No, such as a closed box, counts as Cancel.
    default: return MsgAnswer::Cancel;
  }
}

Prompter::SaveChoice QtPrompter::runFileDialog(bool save, const QString& title, const QString& filter, int filterIndex,
                                  const QString& initialName) {
  QFileDialog dialog(parent_, title);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);  // the commands ask themselves
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("文件名(&N):"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("文件类型:"));
  dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("保存(&S)") : QStringLiteral("打开(&O)"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
  const QStringList filters = qtNameFilters(filter);
  dialog.setNameFilters(filters);
  // filterIndex counts from 1; a value out of range keeps the dialog's own choice of filter.
  if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters[filterIndex - 1]);
  if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
  if (!initialName.isEmpty()) dialog.selectFile(initialName);
  // A cancelled dialog, or one with no selected file, gives a default-constructed SaveChoice.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().constFirst();
  // The next dialog opens in this folder (see setDirectory above).
  lastFolder_ = QFileInfo(chosen).absolutePath();
  // Converts back to 1-based: the second filter gives 2, and a selected filter missing from the
  // list gives -1 + 1 = 0.
  return {chosen, int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

QString QtPrompter::openFileName(const QString& title, const QString& filter, int filterIndex,
                                 const QString& initialName) {
  // Only the chosen name is kept; the filter index is dropped.
  return runFileDialog(false, title, filter, filterIndex, initialName).name;
}

QString QtPrompter::saveFileName(const QString& title, const QString& filter, int filterIndex,
                                 const QString& initialName) {
  return runFileDialog(true, title, filter, filterIndex, initialName).name;
}

Prompter::SaveChoice QtPrompter::saveFileChoice(const QString& title, const QString& filter, int filterIndex,
                                                const QString& initialName) {
  return runFileDialog(true, title, filter, filterIndex, initialName);
}

}  // namespace vkt
