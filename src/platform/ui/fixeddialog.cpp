#include "platform/ui/fixeddialog.h"

#include <QDialog>
#include <QLayout>
#include <QShortcut>
#include <QWidget>

namespace vkt {

void makeFixedDialog(QWidget* dialog, std::function<void()> onEscape) {
  if (!dialog) return;
  if (QLayout* l = dialog->layout()) l->setSizeConstraint(QLayout::SetFixedSize);
  Qt::WindowFlags flags = dialog->windowFlags() | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint;
  flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint);
  dialog->setWindowFlags(flags);
  // A QDialog answers Escape with reject(); a dialog whose exit button does more, or a
  // plain widget, gets its own.
  if (!onEscape) {
    if (qobject_cast<QDialog*>(dialog)) return;
    onEscape = [dialog] { dialog->close(); };
  }
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), dialog);
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, dialog, std::move(onEscape));
}

}  // namespace vkt
