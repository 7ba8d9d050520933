#pragma once
// Opens and closes the program's dialogs by name. The window supplies one that shows
// real dialogs; until a dialog exists (or in tests) the base class only keeps track of
// which are open.
#include <QString>

#include <set>

namespace vkt {

enum class DialogId {
  Form1, Form3, Form4, Form5, Form6, frmWYxz, FrmAT24C64, Form8, Form9, Form10, Form11,
  Form12, Form13, Form14, Form15, Form16, orm16, frmAbout, frmPrintInfo, frmPrint, frmYssj,
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // Shows a dialog (loading it first); modal dialogs return when closed.
  virtual void show(DialogId id, bool modal) {
    (void)modal;
    open_.insert(id);
  }
  // Loads a dialog without showing it (its load handler runs); nothing when loaded.
  virtual void load(DialogId id) { open_.insert(id); }
  // Closes and unloads a dialog; nothing when it is not open.
  virtual void close(DialogId id) { open_.erase(id); }
  // Loaded (shown or hidden).
  virtual bool isOpen(DialogId id) const { return open_.count(id) > 0; }

 protected:
  std::set<DialogId> open_;
};

}  // namespace vkt
