#pragma once
// Chinese texts for what Qt's own widgets show (file dialogs, print dialog, standard
// buttons, message box details, edit context menus), so that they speak the program's
// language: Qt's own Chinese catalogue where it is installed (Debian: qt6-translations-l10n),
// and over it the texts given here, which also stand alone where the catalogue is missing.
#include <QTranslator>

namespace vkt {

class ChineseQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};

// Installs Qt's Chinese catalogue (when found) and one ChineseQtTexts on the application
// (once); the given texts are looked up first.
void installChineseQtTexts();
// Removes what installChineseQtTexts() installed: Qt's texts are its own English again.
void removeChineseQtTexts();

// Makes a font that holds the Chinese captions the application's font, at the size of the
// font it replaces, where one is installed.
void useChineseUiFont();

}  // namespace vkt
