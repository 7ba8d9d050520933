#pragma once
// The raw data window frmYssj (" 原始数据", modal): the read-only raw data grid fg, the
// equipment header beside it and the button 退出. Its load is rawdata/rawgrids.h's.
#include <QDialog>

#include <array>

#include "platform/grid.h"
#include "workspace/form2.h"

class QLabel;

namespace vkt {

class GridView;

class FrmYssjDialog : public QDialog {
 public:
  FrmYssjDialog(Form2& f, QWidget* parent = nullptr);

  const Grid& fg() const { return fg_; }
  QLabel* label3(int i) const { return label3_[size_t(i)]; }
  QLabel* lblM() const { return lblM_; }
  GridView* view() const { return view_; }

 private:
  Grid fg_;
  GridView* view_ = nullptr;
  std::array<QLabel*, 12> label3_{};
  QLabel* lblM_ = nullptr;
  QLabel* lbl_ = nullptr;
};

}  // namespace vkt
