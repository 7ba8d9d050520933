#pragma once
// The prompter of the command-line tools: answers the open dialog with the given file,
// every question with No, and writes messages to the error stream.
#include <QString>

#include <cstdio>

#include "platform/prompter.h"

namespace vkt {

class ToolPrompter : public Prompter {
 public:
  explicit ToolPrompter(QString path) : path_(std::move(path)) {}
  void message(const QString& text, const QString& title, MsgIcon) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
  }
  MsgAnswer askYesNo(const QString&, const QString&, MsgIcon, bool) override { return MsgAnswer::No; }
  QString openFileName(const QString&, const QString&, int, const QString&) override { return path_; }
  QString saveFileName(const QString&, const QString&, int, const QString&) override { return {}; }

 private:
  QString path_;
};

}  // namespace vkt
