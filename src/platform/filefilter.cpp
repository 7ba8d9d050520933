#include "platform/filefilter.h"

#include <QRegularExpression>

namespace vkt {

QList<FileFilter> parseFileFilter(const QString& filter) {
  QList<FileFilter> result;
  const QStringList parts = filter.split(u'|');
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

QStringList qtNameFilters(const QString& filter) {
  QStringList out;
  for (const FileFilter& f : parseFileFilter(filter)) {
    QStringList pats;
    for (const QString& p : f.patterns) pats << (p == "*." ? QStringLiteral("*") : p);
    out << QStringLiteral("%1 (%2)").arg(f.description, pats.join(u' '));
  }
  return out;
}

bool matchesFilter(const FileFilter& f, const QString& fileName) {
  for (const QString& p : f.patterns) {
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

}  // namespace vkt
