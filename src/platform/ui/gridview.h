#pragma once
// A Qt view of the Grid model: a table model adapter and a table view that shows the
// fixed rows shaded, merged cells as spans and column widths given in twips.
#include <QAbstractTableModel>
#include <QTableView>

#include <functional>

#include "platform/grid.h"

namespace vkt {

class GridTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridTableModel(const Grid& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_.rows(); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_.cols(); }
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Tells the views that everything may have changed.
  void reload() {
    beginResetModel();
    endResetModel();
  }

 private:
  const Grid& grid_;
};

class GridView : public QTableView {
  Q_OBJECT
 public:
  explicit GridView(const Grid& grid, QWidget* parent = nullptr);
  // Shows the model again when it has changed since the last refresh.
  void refresh(bool force = false);
  // Lets the user edit the cells in place through the grid's edit session (an item
  // delegate); `run` wraps the commit so the window shows its result. The grid's
  // current cell and first visible row then follow the view, and a refresh puts
  // the view back on them.
  void enableEditing(Grid& grid, std::function<void(const std::function<void()>&)> run);
  // Keeps the grid's fixed rows in view at the top while the other rows scroll (a
  // read-only copy of the view laid over the first rows, scrolled sideways with it).
  void freezeFixedRows();
  QTableView* frozenRows() const { return frozen_; }

 signals:
  void mouseMoved();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;

 private:
  void applyColors();
  void layoutFrozenRows();
  const Grid& grid_;
  GridTableModel* model_;
  unsigned shownRevision_ = ~0u;
  Grid* editGrid_ = nullptr;  // set by enableEditing
  QTableView* frozen_ = nullptr;  // set by freezeFixedRows
};

// Pixels of a length in twips on a widget's screen (its logical DPI).
int twipsToPixelsX(const QWidget* w, double twips);
int twipsToPixelsY(const QWidget* w, double twips);

}  // namespace vkt
