#pragma once
// The curve marks dialog Form15 ("标记编辑"): twelve boxes, one row of load, displacement
// and text per mark, the box "清除标记" and the buttons 确 定 and 退 出. The rules live in
// curves/curvemarks.h.
#include <QWidget>

#include <array>

#include "curves/curvemarks.h"

class QCheckBox;
class QLineEdit;

namespace vkt {

class Form15Dialog : public QWidget {
 public:
  Form15Dialog(Form2& f, QWidget* parent = nullptr);

  QLineEdit* box(int i) const { return boxes_[size_t(i)]; }
  QCheckBox* clearBox() const { return check1_; }
  void confirm();  // 确 定
  void exit();     // 退 出

 private:
  MarkFields fields() const;
  void showFields(const MarkFields& fields);

  Form2& f_;
  std::array<QLineEdit*, kMarkFields> boxes_{};
  QCheckBox* check1_ = nullptr;
};

}  // namespace vkt
