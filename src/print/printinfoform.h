#pragma once
// The print-settings form frmPrintInfo as the program's logic sees it.
#include "platform/drawsurface.h"
#include "platform/reportdocument.h"
#include "workspace/form2.h"

namespace vkt {

class PrintInfoForm {
 public:
  explicit PrintInfoForm(Form2& f) : f_(f) {}

  // Loading: validates and repairs the settings the report reads.
  void Form_Load();

  ReportDocument vpDemo;  // the sample page
  DrawSurface VSDraw1;    // where the report's curves are drawn

 private:
  Form2& f_;
};

}  // namespace vkt
