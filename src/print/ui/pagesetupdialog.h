#pragma once
// The page setup window Form16 ("页面设置") over its form (print/pagesetupform.h): header
// and footer, page numbers, margin additions, the two page-number and sign-off scopes and
// the curve axis units, with 确  定 and 退  出. No command of the program shows it.
#include <QDialog>

#include <array>

#include "print/pagesetupform.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vkt {

class PageSetupDialog : public QDialog {
 public:
  // Loads the form (its Form_Load) and shows its state.
  explicit PageSetupDialog(Form2& f, QWidget* parent = nullptr);

  PageSetupForm& form() { return form_; }
  QCheckBox* printBox(int index) const { return check1_[size_t(index)]; }  // Check1(0..3)
  QLineEdit* textBox(int index) const { return text1_[size_t(index)]; }   // Text1(0..3)
  QLineEdit* marginBox(int index) const { return text2_[size_t(index)]; } // Text2(0..3)
  QComboBox* formatList() const { return combo1_; }
  QComboBox* positionList() const { return combo2_; }
  QButtonGroup* scopeGroup() const { return scope_; }    // Option6 .. Option10 as 0 .. 4
  QButtonGroup* signOffGroup() const { return signOff_; } // Option1 .. Option5 as 0 .. 4
  QCheckBox* automaticScale() const { return check2_; }
  QLineEdit* xUnitBox() const { return text3_; }
  QLineEdit* yUnitBox() const { return text4_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* exitButton() const { return exit_; }

 private:
  void showForm();   // the form's state into the widgets
  void takeForm();   // the widgets into the form
  void ok();
  void leave();

  PageSetupForm form_;
  bool updating_ = false;
  std::array<QCheckBox*, 4> check1_{};
  std::array<QLineEdit*, 4> text1_{};
  std::array<QLineEdit*, 4> text2_{};
  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QLabel* totalLabel_ = nullptr;
  QButtonGroup* scope_ = nullptr;
  QButtonGroup* signOff_ = nullptr;
  QCheckBox* check2_ = nullptr;
  std::array<QLabel*, 2> unitLabels_{};
  QLineEdit* text3_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* exit_ = nullptr;
};

}  // namespace vkt
