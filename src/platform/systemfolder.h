#pragma once
// The folder that holds the settings, info and jack calibration files (the original
// program kept them in its system folder). Here: $XDG_CONFIG_HOME/vkt, by default
// ~/.config/vkt. Created on first use of a writer.
#include <QString>

namespace vkt {

QString systemFolder();
// The full path of one of the three files, e.g. systemFile("vkt60.dat").
QString systemFile(const QString& name);
// Creates the folder when it does not exist; false when it cannot be made.
bool ensureSystemFolder();

}  // namespace vkt
