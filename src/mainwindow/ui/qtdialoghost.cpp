#include "mainwindow/ui/qtdialoghost.h"

#include <QDialog>

namespace vkt {

QWidget* QtDialogHost::widget(DialogId id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second.data();
}

QWidget* QtDialogHost::ensureLoaded(DialogId id) {
  if (QWidget* w = widget(id)) return w;
  auto it = factories_.find(id);
  if (it == factories_.end() || !f_) return nullptr;
  QWidget* w = it->second(*f_, parent_);
  if (!w) return nullptr;
  // A dialog closed by the user is unloaded: forget it so the next opening loads it anew.
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (parent_) w->setWindowFlag(Qt::Dialog);
  QObject::connect(w, &QObject::destroyed, &handlers_, [this, id, w] {
    // A window closed by the program may be destroyed after the dialog was loaded anew:
    // the newer window stays registered. (A widget's destroyed comes while pointers to it
    // are not yet cleared: compare which window is registered, not whether one is.)
    auto it = widgets_.find(id);
    if (it != widgets_.end() && it->second && it->second.data() != w) return;
    widgets_.erase(id);
    open_.erase(id);
  });
  widgets_[id] = w;
  return w;
}

void QtDialogHost::show(DialogId id, bool modal) {
  DialogHost::show(id, modal);
  QWidget* w = ensureLoaded(id);
  if (!w) return;
  if (modal) {
    if (auto* d = qobject_cast<QDialog*>(w)) {
      d->exec();
      return;
    }
    w->setWindowModality(Qt::ApplicationModal);
  }
  w->show();
  w->raise();
  w->activateWindow();
}

void QtDialogHost::load(DialogId id) {
  DialogHost::load(id);
  ensureLoaded(id);
}

void QtDialogHost::close(DialogId id) {
  DialogHost::close(id);
  if (QWidget* w = widget(id)) {
    widgets_.erase(id);
    w->close();
  }
}

}  // namespace vkt
