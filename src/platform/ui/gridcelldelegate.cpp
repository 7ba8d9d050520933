#include "platform/ui/gridcelldelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace vkt {

GridCellDelegate::GridCellDelegate(Grid& grid, Runner run, QObject* parent)
    : GridTextDelegate(parent), grid_(grid), run_(std::move(run)) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  if (commitPending_) return nullptr;  // the last edit is still being committed
  if (grid_.editing()) grid_.cancelEdit();
  if (!grid_.beginEdit(index.row(), index.column())) return nullptr;  // refused: no editor
  commitPending_ = false;
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  editor->setContextMenuPolicy(Qt::NoContextMenu);  // text arrives through the key filter only
  return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex&) const {
  if (auto* le = qobject_cast<QLineEdit*>(editor)) {
    le->setText(grid_.editText());
    le->selectAll();  // typing replaces the cell's text
  }
}

void GridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // An editor closed without a commit (Escape, a refused text on leaving) leaves the cell.
  if (!commitPending_ && grid_.editing()) grid_.cancelEdit();
  QStyledItemDelegate::destroyEditor(editor, index);
}

int GridCellDelegate::keyAscii(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    default:
      break;
  }
  const QString text = event->text();
  if (text.isEmpty()) return -1;
  return text.at(0).unicode();
}

bool GridCellDelegate::tryCommit(QLineEdit* editor) {
  grid_.setEditText(editor->text());
  if (!grid_.validateEdit()) return false;
  commitPending_ = true;
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  // The after-edit handling may rebuild the whole grid: run it once the editor is gone.
  QTimer::singleShot(0, this, [this] {
    commitPending_ = false;
    run_([this] { grid_.finishEdit(); });
  });
  return true;
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QLineEdit*>(object);
  if (editor && commitPending_ && event->type() == QEvent::FocusOut) return true;  // already closing
  if (!editor || !grid_.editing() || commitPending_) return QStyledItemDelegate::eventFilter(object, event);

  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      grid_.cancelEdit();
      emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
      return true;
    }
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      tryCommit(editor);
      return true;
    }
    const int code = keyAscii(key);
    if (code < 0) return false;  // movement and deletion keys work in the editor as usual
    grid_.setEditText(editor->text());
    const int passed = grid_.keyPressEdit(code);
    if (code == 13) {
      tryCommit(editor);  // a refused text keeps the editor open
      return true;
    }
    return passed == 0;  // a dropped key goes nowhere
  }
  if (event->type() == QEvent::FocusOut) {
    if (!tryCommit(editor)) {
      grid_.cancelEdit();
      emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace vkt
