#pragma once
// The print-settings dialog frmPrintInfo ("打印设置"): five tabs of settings, the sample
// page beside them, and 预览 / 恢复默认值 / 确定 / 退出. The dialog shows the loaded
// print-settings form (print/printinfoform.h) and hands every user action to it.
#include <QDialog>

#include <array>
#include <memory>

#include "print/printinfoform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace vkt {

class ReportPageView;

class PrintInfoDialog : public QDialog {
 public:
  PrintInfoDialog(Form2& f, QWidget* parent = nullptr);
  ~PrintInfoDialog() override;

  PrintInfoForm& form() const { return *form_; }
  QTabWidget* tabs() const { return tabs_; }
  QLineEdit* marginBox(int i) const { return text2_[size_t(i)]; }
  QLineEdit* pageNumberBox(int i) const { return text1_[size_t(i)]; }
  QCheckBox* check1(int i) const { return check1_[size_t(i)]; }
  ReportPageView* samplePage() const { return sample_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void showForm();  // the form's state into the widgets
  bool leavesMarginBox(QEvent* focusOut) const;  // the focus moves on within the dialog
  QCheckBox* checkBox(QWidget* parent, const std::function<void(int)>& set);

  Form2& f_;
  std::shared_ptr<PrintInfoForm> form_;
  bool updating_ = false;
  QTabWidget* tabs_ = nullptr;
  ReportPageView* sample_ = nullptr;
  QCheckBox* chkYuLan_ = nullptr;
  std::array<QCheckBox*, 8> chkXH_{};
  std::array<QCheckBox*, 11> check1_{};
  QCheckBox* chkQx5_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QCheckBox* check3_ = nullptr;
  QCheckBox* check4_ = nullptr;
  QCheckBox* check5_ = nullptr;
  QCheckBox* check6_ = nullptr;
  QLabel* label7_3_ = nullptr;
  QLabel* label7_2_ = nullptr;
  QLineEdit* text5_ = nullptr;
  QLineEdit* text6_ = nullptr;
  QComboBox* title_ = nullptr;
  std::array<QCheckBox*, 8> chkYMYJ_{};
  std::array<QLineEdit*, 4> text1_{};
  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  std::array<QRadioButton*, 5> scope_{};
  std::array<QLineEdit*, 4> text2_{};
};

}  // namespace vkt
