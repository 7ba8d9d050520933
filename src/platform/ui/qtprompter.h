#pragma once
// Message boxes and file dialogs on Qt widgets.
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/prompter.h"

namespace vkt {

// A Yes/No question box that only its two buttons answer: Escape and the window's close
// button do nothing (the question has no cancel). Buttons speak Chinese.
class YesNoBox : public QMessageBox {
 public:
  YesNoBox(QMessageBox::Icon icon, const QString& title, const QString& text, bool defaultNo, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// Widens a message box, before it is shown, so the title bar has room for its title.
void makeRoomForTitle(QMessageBox& box);

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void message(const QString& text, const QString& title, MsgIcon icon) override;
  MsgAnswer askYesNo(const QString& text, const QString& title, MsgIcon icon, bool defaultNo) override;
  MsgAnswer askYesNoCancel(const QString& text, const QString& title, MsgIcon icon) override;
  QString openFileName(const QString& title, const QString& filter, int filterIndex,
                       const QString& initialName) override;
  QString saveFileName(const QString& title, const QString& filter, int filterIndex,
                       const QString& initialName) override;
  SaveChoice saveFileChoice(const QString& title, const QString& filter, int filterIndex,
                            const QString& initialName) override;

 private:
  SaveChoice runFileDialog(bool save, const QString& title, const QString& filter, int filterIndex,
                           const QString& initialName);
  QPointer<QWidget> parent_;
  QString lastFolder_;
};

}  // namespace vkt
