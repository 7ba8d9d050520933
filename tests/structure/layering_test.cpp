// Imports run one way: platform -> workspace -> subsystems -> main window -> app.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>
#include <vector>

namespace {

// The layer of each top-level source folder; a file may include only its own layer
// and those below.
int layerOf(const QString& folder) {
  static const std::map<QString, int> layers = {
      {QStringLiteral("platform"), 0}, {QStringLiteral("workspace"), 1},
      {QStringLiteral("mainwindow"), 3}, {QStringLiteral("app"), 4}};
  auto it = layers.find(folder);
  return it == layers.end() ? 2 : it->second;  // every other folder is a subsystem
}

TEST(Layering, NoFolderIncludesAFolderAboveIt) {
  const QDir src(QStringLiteral(VKT_EXAMPLES_DIR "/../src"));
  ASSERT_TRUE(src.exists());
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z0-9_]+)/"),
                                          QRegularExpression::MultilineOption);
  std::vector<QString> upward;
  int files = 0;
  QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = src.relativeFilePath(path);
    const int own = layerOf(rel.section(QLatin1Char('/'), 0, 0));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    ++files;
    auto m = include.globalMatch(QString::fromUtf8(file.readAll()));
    while (m.hasNext()) {
      const QString target = m.next().captured(1);
      if (!QDir(src.filePath(target)).exists()) continue;  // not one of ours
      if (layerOf(target) > own) upward.push_back(rel + QStringLiteral(" -> ") + target);
    }
  }
  EXPECT_GT(files, 50);
  for (const QString& u : upward) ADD_FAILURE() << u.toStdString();
}

}  // namespace
