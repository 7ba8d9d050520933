#pragma once
// The preview window frmPrint ("打印预览"): the toolbar over a view of the composed
// report. The window shows the loaded preview form (print/printforms.h) and forwards the
// toolbar's clicks to it.
#include <QDialog>

#include <memory>

#include "print/previewform.h"
#include "workspace/form2.h"

class QComboBox;
class QLabel;
class QToolBar;
class QToolButton;

namespace vkt {

class ReportPageView;

class PreviewWindow : public QDialog {
 public:
  // Shows the preview form that is loaded (loading it when none is).
  PreviewWindow(Form2& f, QWidget* parent = nullptr);
  ~PreviewWindow() override;

  PreviewForm& form() const { return *form_; }
  ReportPageView* view() const { return view_; }
  QComboBox* pageBox() const { return pageBox_; }
  QToolButton* tool(const QString& name) const;
  // Clicks a tool of the toolbar or of the zoom menu by its name.
  void clickTool(const QString& name);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showForm();  // the form's state into the widgets
  void closeLater();

  Form2& f_;
  std::shared_ptr<PreviewForm> form_;
  QToolBar* toolbar_ = nullptr;
  ReportPageView* view_ = nullptr;
  QComboBox* pageBox_ = nullptr;
  QLabel* pageCountLabel_ = nullptr;
  QToolButton* zoomTool_ = nullptr;
  bool updating_ = false;
};

}  // namespace vkt
