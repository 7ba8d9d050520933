// Folders import one way: platform and documents -> workspace -> subsystems (in the order
// src/README.md lists them) -> commands -> main window -> app, and no two folders include
// each other, directly or around a loop.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

const QDir& sourceDir() {
  static const QDir src(QStringLiteral(VKT_EXAMPLES_DIR "/../src"));
  return src;
}

// The subsystem folders in the order src/README.md gives them, lowest first: the list
// after "The subsystems, lowest first" up to the next blank line. Empty when not found.
QStringList readmeSubsystemOrder() {
  QFile file(sourceDir().filePath(QStringLiteral("README.md")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  QString list;
  bool inList = false;
  for (const QString& line : lines) {
    if (!inList) {
      if (!line.startsWith(QStringLiteral("The subsystems, lowest first"))) continue;
      inList = true;
      list = line.mid(line.indexOf(QStringLiteral("):")) + 2);
    } else if (line.trimmed().isEmpty()) {
      break;
    } else {
      list += QLatin1Char(' ') + line;
    }
  }
  QStringList order;
  for (QString name : list.split(QLatin1Char(','))) {
    name = name.trimmed();
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    if (!name.isEmpty()) order << name;
  }
  return order;
}

// The floor of each folder; a file may include only folders on a lower floor (or its own).
// The subsystems stand between the workspace and the commands, each on a floor of its own
// in the README's order. -1: a folder the order does not know.
int floorOf(const QString& folder) {
  static const std::map<QString, int> fixed = {
      {QStringLiteral("platform"), 0},      {QStringLiteral("documents"), 0},
      {QStringLiteral("workspace"), 1},     {QStringLiteral("commands"), 1000},
      {QStringLiteral("mainwindow"), 1001}, {QStringLiteral("app"), 1002}};
  if (auto it = fixed.find(folder); it != fixed.end()) return it->second;
  static const QStringList order = readmeSubsystemOrder();
  const int i = int(order.indexOf(folder));
  return i < 0 ? -1 : 2 + i;
}

// The folder a source path (relative to src/) belongs to: its top folder, or for the
// report the part folder below it (report/tables, report/recordtables, report/curves);
// a ui/ folder belongs to the folder it stands in.
QString folderOf(const QString& rel) {
  const QStringList parts = rel.split(QLatin1Char('/'));
  if (parts.size() > 2 && parts[0] == QStringLiteral("report") && parts[1] != QStringLiteral("ui"))
    return parts[0] + QLatin1Char('/') + parts[1];
  return parts[0];
}

// folder -> included folder -> the includes that make the edge ("file -> header").
using FolderGraph = std::map<QString, std::map<QString, std::vector<QString>>>;

FolderGraph folderGraph(const QDir& src, int* files) {
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                          QRegularExpression::MultilineOption);
  FolderGraph graph;
  QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = src.relativeFilePath(path);
    const QString own = folderOf(rel);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    ++*files;
    auto m = include.globalMatch(QString::fromUtf8(file.readAll()));
    while (m.hasNext()) {
      const QString target = m.next().captured(1);
      if (!QFileInfo::exists(src.filePath(target))) continue;  // not one of ours
      const QString to = folderOf(target);
      if (to != own) graph[own][to].push_back(rel + QStringLiteral(" -> ") + target);
    }
  }
  return graph;
}

// The loops of the graph: each group of folders that reach each other (strongly
// connected components of more than one folder), sorted.
std::vector<std::set<QString>> folderLoops(const FolderGraph& graph) {
  std::set<QString> nodes;
  for (const auto& [from, tos] : graph) {
    nodes.insert(from);
    for (const auto& [to, why] : tos) nodes.insert(to);
  }
  std::map<QString, int> index, low;
  std::vector<QString> stack;
  std::set<QString> onStack;
  std::vector<std::set<QString>> loops;
  int next = 0;
  std::function<void(const QString&)> visit = [&](const QString& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    if (auto it = graph.find(v); it != graph.end())
      for (const auto& [w, why] : it->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    if (low[v] != index[v]) return;
    std::set<QString> group;
    QString w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      group.insert(w);
    } while (w != v);
    if (group.size() > 1) loops.push_back(group);
  };
  for (const QString& n : nodes)
    if (!index.count(n)) visit(n);
  return loops;
}

TEST(Layering, TheReadmeOrdersEverySubsystemFolder) {
  const QStringList order = readmeSubsystemOrder();
  ASSERT_GT(order.size(), 10) << "src/README.md has no list of the subsystems, lowest first";
  QDirIterator it(sourceDir().path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                  QDir::Files, QDirIterator::Subdirectories);
  std::set<QString> unknown;
  while (it.hasNext()) {
    const QString folder = folderOf(sourceDir().relativeFilePath(it.next()));
    if (floorOf(folder) < 0) unknown.insert(folder);
  }
  for (const QString& f : unknown)
    ADD_FAILURE() << "folder not in src/README.md's order: " << f.toStdString();
}

// An include may only run down the floors: down the README's subsystem order, and from
// the subsystems to the workspace and the ground floor.
TEST(Layering, NoFolderIncludesAFolderAboveIt) {
  ASSERT_TRUE(sourceDir().exists());
  int files = 0;
  const FolderGraph graph = folderGraph(sourceDir(), &files);
  EXPECT_GT(files, 50);
  for (const auto& [from, tos] : graph)
    for (const auto& [to, why] : tos)
      if (floorOf(to) > floorOf(from))
        for (const QString& w : why)
          ADD_FAILURE() << "upward (" << from.toStdString() << " is below " << to.toStdString()
                        << "): " << w.toStdString();
}

TEST(Layering, NoFoldersIncludeEachOther) {
  ASSERT_TRUE(sourceDir().exists());
  int files = 0;
  const FolderGraph graph = folderGraph(sourceDir(), &files);
  EXPECT_GT(graph.size(), 10u);
  for (const std::set<QString>& loop : folderLoops(graph)) {
    std::string text = "folders in a loop:";
    for (const QString& f : loop) text += " " + f.toStdString();
    for (const QString& f : loop)
      for (const auto& [to, why] : graph.at(f))
        if (loop.count(to)) text += "\n  " + why.front().toStdString();
    ADD_FAILURE() << text;
  }
}

TEST(Layering, FolderLoopsAreFound) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> edges;
    size_t loops;
  };
  const Case cases[] = {
      {{{"a", "b"}, {"b", "c"}}, 0},
      {{{"a", "b"}, {"b", "a"}}, 1},
      {{{"a", "b"}, {"b", "c"}, {"c", "a"}, {"c", "d"}}, 1},
      {{{"a", "b"}, {"b", "a"}, {"c", "d"}, {"d", "c"}, {"b", "c"}}, 2},
  };
  for (const Case& c : cases) {
    FolderGraph g;
    for (const auto& [from, to] : c.edges) g[from][to].push_back(QStringLiteral("x"));
    EXPECT_EQ(folderLoops(g).size(), c.loops) << c.edges.size();
  }
}

}  // namespace
