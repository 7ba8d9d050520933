#pragma once
// A Qt view of the Grid model: a table model adapter and a table view that shows the
// fixed rows shaded, merged cells as spans and column widths given in twips. The fixed
// rows and columns stay in place while the table scrolls (three frozen panes in the
// view's margins), and a refresh updates only the rows whose texts changed.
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
  // Tells the views that the texts of rows first to last changed.
  void rowsChanged(int first, int last) {
    if (first > last || grid_.cols() == 0) return;
    emit dataChanged(index(first, 0), index(last, grid_.cols() - 1));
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
  // Brings a cell into view below the fixed rows and right of the fixed columns.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  // The frozen pane of the fixed rows (for tests and screenshots).
  QTableView* frozenRows() const { return top_; }
  // The fixed rows and columns are always frozen; kept for the views that ask for it.
  void freezeFixedRows() { refresh(true); }

 signals:
  void mouseMoved();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void updateGeometries() override;

 private:
  void relayout();
  QTableView* makePane();
  void placePanes();
  int frozenHeight() const;
  int frozenWidth() const;
  int columnWidthFor(int col) const;
  void applyColors();

  const Grid& grid_;
  GridTableModel* model_;
  QTableView* top_ = nullptr;     // the fixed rows
  QTableView* left_ = nullptr;    // the fixed columns
  QTableView* corner_ = nullptr;  // where both meet
  unsigned shownRevision_ = ~0u;
  unsigned shownLayout_ = ~0u;
  unsigned shownHome_ = 0;
  Grid* editGrid_ = nullptr;  // set by enableEditing
  int hiddenRows_ = 0;        // fixed rows and columns hidden in the view by the last layout
  int hiddenCols_ = 0;
};

// Pixels of a length in twips on a widget's screen (its logical DPI).
int twipsToPixelsX(const QWidget* w, double twips);
int twipsToPixelsY(const QWidget* w, double twips);

}  // namespace vkt
