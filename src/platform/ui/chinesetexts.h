#pragma once
// Chinese texts for what Qt's own widgets show (file dialogs, standard buttons, message
// box details, edit context menus), so that they speak the program's language. Debian
// ships no Qt 6 catalogue, so the texts are given here as a translator.
#include <QTranslator>

namespace vkt {

class ChineseQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};

// Installs one ChineseQtTexts on the application (once).
void installChineseQtTexts();

}  // namespace vkt
