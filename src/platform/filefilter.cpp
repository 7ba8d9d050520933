/*
 * Splits a filter string into pairs of a description and its patterns, separated by '|'. The
 * patterns are separated by ';'. The parsed list then serves three uses: name filters for a Qt
 * dialog, matching a file name, and adding the chosen filter's extension to a save path.
 */
#include "platform/filefilter.h"

#include <QRegularExpression>

namespace vkt {

QList<FileFilter> parseFileFilter(const QString& filter) {
  QList<FileFilter> result;
  const QStringList parts = filter.split(u'|');
  // Parts are taken in pairs, so "a|*.x|b" yields a single filter and the unpaired "b" is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter f;
    f.description = parts[i].trimmed();
    for (const QString& p : parts[i + 1].split(u';')) {
      const QString t = p.trimmed();
      if (!t.isEmpty()) f.patterns << t;
    }
    result << f;
  }
  return result;
}

namespace {

// True when a description already ends in its patterns in brackets ("JPEG 文件格式(*.JPEG)"),
// as the file dialog shows them.
bool endsInPatterns(const QString& description, const QStringList& patterns) {
  if (!description.endsWith(u')')) return false;
  const qsizetype open = description.lastIndexOf(u'(');
  if (open < 0) return false;
  // Takes the text between the last '(' and the closing ')': "JPEG(*.JPEG)" has open 4 and size
  // 12, so mid(5, 6) gives "*.JPEG".
  const QString inside = description.mid(open + 1, description.size() - open - 2);
  static const QRegularExpression separators(QStringLiteral("[ ;]+"));
  return inside.split(separators, Qt::SkipEmptyParts) == patterns;
}

}  // namespace

QStringList qtNameFilters(const QString& filter) {
  QStringList out;
  for (const FileFilter& f : parseFileFilter(filter)) {
    QStringList pats;
    // Qt gets "*" in place of "*.". Both pattern lists are checked so that a description ending in
    // either form is kept as written.
    for (const QString& p : f.patterns) pats << (p == "*." ? QStringLiteral("*") : p);
    if (endsInPatterns(f.description, f.patterns) || endsInPatterns(f.description, pats)) out << f.description;
    else out << QStringLiteral("%1 (%2)").arg(f.description, pats.join(u' '));
  }
  return out;
}

bool matchesFilter(const FileFilter& f, const QString& fileName) {
  for (const QString& p : f.patterns) {
    // "*." is handled here because as a wildcard it would only match names ending in a dot.
    if (p == "*.") {
      if (!fileName.contains(u'.')) return true;
      continue;
    }
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                                QRegularExpression::CaseInsensitiveOption);
    if (re.match(fileName).hasMatch()) return true;
  }
  return false;
}

QString withFilterExtension(const QString& path, const QString& filter, int filterIndex) {
  const QList<FileFilter> filters = parseFileFilter(filter);
  if (path.isEmpty() || filterIndex < 1 || filterIndex > filters.size()) return path;
  const QStringList& patterns = filters[filterIndex - 1].patterns;
  if (patterns.size() != 1) return path;
  // "*.pxn" captures "pxn". "*.*" and "*." do not match, because the capture must hold at least
  // one character that is not '*', '?', '.' or a bracket.
  static const QRegularExpression plainExtension(QStringLiteral("^\\*\\.([^*?.\\[\\]]+)$"));
  const QRegularExpressionMatch m = plainExtension.match(patterns.constFirst());
  const QString fileName = path.section(u'/', -1);
  // The file name is the text after the last '/'. A path ending in '/' or a name that already
  // holds a dot is returned unchanged.
  if (!m.hasMatch() || fileName.isEmpty() || fileName.contains(u'.')) return path;
  return path + u'.' + m.captured(1);
}

}  // namespace vkt
