#pragma once
// The generated-file list Form12 ("文件列表"): the names in the grid and 确  定, which
// empties the list and closes the window.
#include <QWidget>

#include "platform/grid.h"
#include "workspace/form2.h"

namespace vkt {

class GridView;

class Form12Window : public QWidget {
 public:
  Form12Window(Form2& f, QWidget* parent = nullptr);

  const Grid& grid() const { return grid_; }
  void command1Click();  // 确  定

 private:
  Form2& f_;
  Grid grid_;
  GridView* view_ = nullptr;
};

}  // namespace vkt
