#pragma once
// The item delegate of the grid views: paints a cell as the style does, but keeps the
// laid-out text of the cells it has painted, so a repaint of the same texts does not lay
// every text out again. Only plain one-line texts that fit their cell take this way; the
// rest (and the cell with the focus or an editor) are painted by the style as they are.
#include <QFont>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <memory>
#include <unordered_map>

namespace vkt {

class GridTextDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit GridTextDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Paint every cell through the style (for tests that compare the two ways' pixels).
  static void setKeepLayouts(bool on);

 private:
  struct Key {
    QString text;
    QFont font;  // compared and hashed as it is, without spelling out QFont::key() per cell
    int width;
    int flags;  // wrap mode, alignment
    bool operator==(const Key& o) const {
      return width == o.width && flags == o.flags && text == o.text && font == o.font;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return qHash(k.text) ^ (qHash(k.font) << 1) ^ size_t(k.width * 31 + k.flags); }
  };
  struct Laid {
    std::unique_ptr<QTextLayout> layout;
    bool oneLine = false;  // one line, as wide as the cell at most
    qreal height = 0;      // of the lines, as the style sums them
  };
  const Laid& laidOut(const QStyleOptionViewItem& opt, int width) const;

  mutable std::unordered_map<Key, Laid, KeyHash> layouts_;
};

}  // namespace vkt
