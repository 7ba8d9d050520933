#pragma once
// Turns the program's dialog filter strings into what a Qt file dialog takes.
#include <QString>
#include <QStringList>

namespace vkt {

struct FileFilter {
  QString description;
  QStringList patterns;  // "*.zph", "*.*", "*." (names without an extension)
};

// "All files(*.*)|*.*|zph| *.zph|*.|*." -> {All files(*.*): *.*}, {zph: *.zph}, {*.: *.}
QList<FileFilter> parseFileFilter(const QString& filter);

// The same as name filters for QFileDialog ("zph (*.zph)").
QStringList qtNameFilters(const QString& filter);

// True when a file name matches a pattern of the filter ("*." matches names without a dot).
bool matchesFilter(const FileFilter& f, const QString& fileName);

// A path whose file name has no extension gets the extension of the chosen filter
// (`filterIndex` counted from 1), as desktop save dialogs add it: "PB9" under "pxn| *.pxn"
// becomes "PB9.pxn". A name with a dot, or a filter without one plain extension ("*.*",
// "*."), leaves the path as it is.
QString withFilterExtension(const QString& path, const QString& filter, int filterIndex);

}  // namespace vkt
