#pragma once
// Message boxes and file dialogs on Qt widgets.
#include <QPointer>
#include <QWidget>

#include "platform/prompter.h"

namespace vkt {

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

 private:
  QString runFileDialog(bool save, const QString& title, const QString& filter, int filterIndex,
                        const QString& initialName);
  QPointer<QWidget> parent_;
  QString lastFolder_;
};

}  // namespace vkt
