#pragma once
// Shows the program's real dialogs. Each dialog registers a factory; a dialog without
// one is only tracked, so its command does nothing visible until the dialog exists.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

#include "workspace/dialoghost.h"

namespace vkt {

class Form2;

class QtDialogHost : public DialogHost {
 public:
  using Factory = std::function<QWidget*(Form2&, QWidget* parent)>;

  // The model whose dialogs these are; set once, before the first dialog opens.
  void setForm(Form2& f) { f_ = &f; }
  void setParent(QWidget* parent) { parent_ = parent; }
  void registerDialog(DialogId id, Factory factory) { factories_[id] = std::move(factory); }
  bool hasDialog(DialogId id) const { return factories_.count(id) > 0; }
  QWidget* widget(DialogId id) const;

  void show(DialogId id, bool modal) override;
  void load(DialogId id) override;
  void close(DialogId id) override;

 private:
  QWidget* ensureLoaded(DialogId id);
  Form2* f_ = nullptr;
  QPointer<QWidget> parent_;
  std::map<DialogId, Factory> factories_;
  std::map<DialogId, QPointer<QWidget>> widgets_;
  // The context of the windows' destroyed handlers: a window that outlives the host (one
  // without a parent, its deferred delete still pending) no longer reaches it. Declared
  // last, it goes first.
  QObject handlers_;
};

// Registers every dialog that exists (mainwindow/ui/dialogregistry.cpp).
void registerDialogs(QtDialogHost& host);

}  // namespace vkt
