#pragma once
// Message boxes and file dialogs. The program's commands ask through this interface so
// that a test can answer in their place (see tests/support/scriptedprompter.h).
#include <QString>

namespace vkt {

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class Prompter {
 public:
  virtual ~Prompter() = default;

  // An OK-only message box.
  virtual void message(const QString& text, const QString& title, MsgIcon icon) = 0;

  // A Yes/No question; `defaultNo` preselects No. Only the two buttons answer it.
  virtual MsgAnswer askYesNo(const QString& text, const QString& title, MsgIcon icon,
                             bool defaultNo) = 0;

  // A Yes/No/Cancel question, Yes preselected; closing the box answers Cancel. By default
  // the Yes/No question's answer (a scripted prompter queues Cancel as well).
  virtual MsgAnswer askYesNoCancel(const QString& text, const QString& title, MsgIcon icon) {
    return askYesNo(text, title, icon, false);
  }

  // File dialogs. `filter` is in the program's own form, pairs of description and
  // pattern separated by '|' ("All files(*.*)|*.*|zph| *.zph"); `filterIndex` counts
  // from 1. The dialog adds no extension and asks nothing about overwriting.
  // Both return the chosen full path, or an empty text when the user cancels.
  virtual QString openFileName(const QString& title, const QString& filter, int filterIndex,
                               const QString& initialName) = 0;
  virtual QString saveFileName(const QString& title, const QString& filter, int filterIndex,
                               const QString& initialName) = 0;

  // A save dialog's name together with the filter (counted from 1) chosen in it when the
  // name was taken. By default the filter the dialog was opened with.
  struct SaveChoice {
    QString name;
    int filterIndex = 0;
  };
  virtual SaveChoice saveFileChoice(const QString& title, const QString& filter, int filterIndex,
                                    const QString& initialName) {
    return {saveFileName(title, filter, filterIndex, initialName), filterIndex};
  }
};

// The system's message titles.
inline const QString kTitleInfo = QStringLiteral("系统提示！");
inline const QString kTitleWarning = QStringLiteral("系统警告！");

}  // namespace vkt
