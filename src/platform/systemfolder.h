#pragma once
// The folder that holds the settings, info and jack calibration files (the original
// program kept them in its system folder). Here: $XDG_CONFIG_HOME/vkt, by default
// ~/.config/vkt. Created on first use of a writer.
#include <QFile>
#include <QString>

#include "platform/prompter.h"

namespace vkt {

QString systemFolder();
// The full path of one of the three files, e.g. systemFile("vkt60.dat").
QString systemFile(const QString& name);
// Creates the folder when it does not exist; false when it cannot be made.
bool ensureSystemFolder();

// The program's own files (settings, info, jack, vkt.conf, the card image) are read only
// when they are regular files: a pipe, device or folder in their place is refused at once
// (opening a pipe would hold the program), and no writer replaces it.
enum class OwnFile { Opened, Missing, NotRegular, Unreadable };
// Opens `file` (its name set) for reading, never blocking.
OwnFile openOwnFile(QFile& file);
// True when something other than a regular file stands at `path`.
bool isNotRegularFile(const QString& path);
inline const QString kNotRegularFileText = QStringLiteral("%1 不是普通文件，无法读取！已使用默认设置。");
// The cause a writer gives when something other than a regular file stands in its place.
inline const QString kNotRegularFileCause = QStringLiteral("不是普通文件");
// Shows kNotRegularFileText for `path` when `report` is given.
void reportNotRegularFile(Prompter* report, const QString& path);

}  // namespace vkt
