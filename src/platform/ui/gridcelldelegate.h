#pragma once
// The in-place cell editor of a grid view: a line edit whose opening, keys and commit
// go through the Grid model's edit session (beginEdit, keyPressEdit, validateEdit,
// finishEdit), so the grid owner's edit events decide what may be typed and kept.
#include "platform/ui/gridtextdelegate.h"

#include <functional>

#include "platform/grid.h"

class QLineEdit;

namespace vkt {

class GridCellDelegate : public GridTextDelegate {
  Q_OBJECT
 public:
  // `run` wraps the steps that may change the model, so that the window shows the result.
  using Runner = std::function<void(const std::function<void()>&)>;
  GridCellDelegate(Grid& grid, Runner run, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  // The grid's own commit writes the cell; the item model is not written.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  // The key code the grid's key filter sees for a key event: 13 Enter, 8 Backspace,
  // else the first character typed; -1 for keys that type nothing (arrows, Delete...).
  static int keyAscii(const QKeyEvent* event);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  // Validates the editor's text; when accepted, closes the editor and finishes the edit
  // once the event has been handled. False when refused.
  bool tryCommit(QLineEdit* editor);

  Grid& grid_;
  Runner run_;
  mutable bool commitPending_ = false;
};

}  // namespace vkt
