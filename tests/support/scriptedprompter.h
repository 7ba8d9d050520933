#pragma once
// A prompter for tests: answers and file names are queued beforehand, every message
// and question is recorded.
#include <QString>
#include <QStringList>

#include <deque>
#include <ostream>

#include "platform/prompter.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace vkt {

struct PromptRecord {
  enum Kind { Message, Question, OpenDialog, SaveDialog } kind;
  QString text;   // message text, or the dialog's title
  QString title;  // message title, or the dialog's filter
  MsgIcon icon = MsgIcon::None;
  bool defaultNo = false;
  int filterIndex = 0;
};

class ScriptedPrompter : public Prompter {
 public:
  std::deque<MsgAnswer> answers;  // Yes/No answers; No when empty
  std::deque<QString> fileNames;  // dialog results; empty (cancel) when none left
  std::deque<int> chosenFilters;  // filters chosen in save dialogs; the offered one when none left
  std::vector<PromptRecord> log;

  void message(const QString& text, const QString& title, MsgIcon icon) override {
    log.push_back({PromptRecord::Message, text, title, icon, false, 0});
  }
  MsgAnswer askYesNo(const QString& text, const QString& title, MsgIcon icon, bool defaultNo) override {
    log.push_back({PromptRecord::Question, text, title, icon, defaultNo, 0});
    if (answers.empty()) return MsgAnswer::No;
    MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  QString openFileName(const QString& title, const QString& filter, int index, const QString&) override {
    log.push_back({PromptRecord::OpenDialog, title, filter, MsgIcon::None, false, index});
    return next();
  }
  QString saveFileName(const QString& title, const QString& filter, int index, const QString&) override {
    log.push_back({PromptRecord::SaveDialog, title, filter, MsgIcon::None, false, index});
    return next();
  }
  SaveChoice saveFileChoice(const QString& title, const QString& filter, int index, const QString& initial) override {
    int chosen = index;
    if (!chosenFilters.empty()) {
      chosen = chosenFilters.front();
      chosenFilters.pop_front();
    }
    return {saveFileName(title, filter, index, initial), chosen};
  }

  // The texts of the messages and questions shown, in order.
  QStringList texts() const {
    QStringList out;
    for (const auto& r : log)
      if (r.kind == PromptRecord::Message || r.kind == PromptRecord::Question) out << r.text;
    return out;
  }

 private:
  QString next() {
    if (fileNames.empty()) return {};
    QString n = fileNames.front();
    fileNames.pop_front();
    return n;
  }
};

}  // namespace vkt
