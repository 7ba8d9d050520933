#pragma once
// The raw data table window Form13 (" 原始数据", modeless, maximised): the read-only grid
// Fg2, the equipment header beside it and the button 关  闭. Its content is built once,
// when it loads.
#include <QWidget>

#include <array>

#include "platform/grid.h"
#include "workspace/form2.h"

class QLabel;

namespace vkt {

class GridView;

class Form13Window : public QWidget {
 public:
  Form13Window(Form2& f, QWidget* parent = nullptr);

  const Grid& Fg2() const { return fg2_; }
  QLabel* label3(int i) const { return label3_[size_t(i)]; }
  GridView* view() const { return view_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void widenToHeadings();

  Grid fg2_;
  GridView* view_ = nullptr;
  std::array<QLabel*, 10> label3_{};
};

}  // namespace vkt
