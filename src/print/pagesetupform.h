#pragma once
// The page setup form Form16 ("页面设置") as logic: header and footer, page numbers,
// margin additions, the curve axis units and the sign-off choice. Nothing in the program
// shows it; its load and its 确  定 are built and tested as they stand.
#include <QString>

#include <array>

#include "print/printinfoform.h"
#include "workspace/form2.h"

namespace vkt {

class PageSetupForm {
 public:
  explicit PageSetupForm(Form2& f) : f_(f) {}

  void Form_Load();
  void Check2_Click();
  void Combo1_Click();
  void Command2_Click();  // 确  定: stores, writes the info file, shows Form1
  void Command1_Click() {}  // 退  出: nothing is stored

  std::array<CheckBoxState, 4> Check1;  // print header, print footer, header centred, footer centred
  std::array<TextBoxState, 4> Text1;    // header, footer, first page, total pages
  ListBoxState Combo1, Combo2;
  std::array<bool, 5> scopeOption{false, true, false, false, false};   // Option6 .. Option10
  std::array<bool, 5> signOffOption{false, false, false, true, false};  // Option1 .. Option5
  CheckBoxState Check2{1, true, true, QStringLiteral("系统自动调整")};
  TextBoxState Text3{QStringLiteral("100")}, Text4{QStringLiteral("1")};
  std::array<TextBoxState, 4> Text2;

 private:
  Form2& f_;
};

}  // namespace vkt
