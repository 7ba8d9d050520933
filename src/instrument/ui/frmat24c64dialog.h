#pragma once
// The IC-card dialog FrmAT24C64 ("读取IC卡数据"): connect the reader, import the card,
// clear it. The logic lives in instrument/iccardimport.h.
#include <QDialog>

#include <memory>

#include "instrument/iccardimport.h"

class QLabel;
class QPushButton;

namespace vkt {

class FrmAT24C64Dialog : public QDialog {
 public:
  // `reader` is the card reader to use; null uses the card image of the settings.
  FrmAT24C64Dialog(Form2& f, QWidget* parent = nullptr, std::unique_ptr<CardReader> reader = nullptr);

  FrmAT24C64& model() { return model_; }
  QPushButton* command2() const { return command2_; }
  QPushButton* comRead() const { return comRead_; }
  QPushButton* comWrite() const { return comWrite_; }
  QLabel* label1() const { return label1_; }

 private:
  void run(void (FrmAT24C64::*handler)(Form2&));
  void sync();

  Form2& f_;
  std::unique_ptr<CardReader> reader_;
  FrmAT24C64 model_;
  QLabel* label1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* comRead_ = nullptr;
  QPushButton* comWrite_ = nullptr;
};

}  // namespace vkt
