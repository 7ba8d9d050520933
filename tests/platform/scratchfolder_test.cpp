// Scratch folders live in a folder private to the user, and the clean-up removes nothing
// but the program's own folders that a killed program left: not a folder in use, not a
// user's folder that only looks like one, not another user's, and never anything a link
// or a rename made meanwhile leads to.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/scratchfolder.h"
#include "support/scratchplaces.h"

namespace vkt {
namespace {

QStringList namesIn(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  names.sort();
  return names;
}

mode_t modeOf(const QString& path) {
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 07777;
}

bool makeFolder(const QString& path, mode_t mode = 0700) {
  return ::mkdir(QFile::encodeName(path).constData(), mode) == 0 && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

void makeFile(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("mine");
}

TEST(ScratchFolders, LiveInAFolderPrivateToTheUser) {
  QTemporaryDir home;
  const QString runtime = home.filePath(QStringLiteral("runtime"));
  const QString cache = home.filePath(QStringLiteral("cache"));
  ASSERT_TRUE(makeFolder(runtime));
  {
    // The session's runtime folder, private to the user: the scratch folders go there.
    ScopedEnv env{{"XDG_RUNTIME_DIR", runtime}, {"XDG_CACHE_HOME", cache}};
    EXPECT_EQ(scratchParent(), runtime + QStringLiteral("/vkt"));
    ScratchFolder folder(QStringLiteral("vkt-pictures"));
    ASSERT_TRUE(folder.isValid()) << folder.errorString().toStdString();
    EXPECT_EQ(QFileInfo(folder.path()).path(), runtime + QStringLiteral("/vkt"));
    EXPECT_TRUE(QFileInfo(folder.path()).fileName().startsWith(QStringLiteral("vkt-pictures-")));
    EXPECT_EQ(modeOf(runtime + QStringLiteral("/vkt")), 0700u);
    EXPECT_EQ(modeOf(folder.path()), 0700u);
  }
  // A runtime folder that others may enter is not used: the cache folder is, made private.
  ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0755), 0);
  {
    ScopedEnv env{{"XDG_RUNTIME_DIR", runtime}, {"XDG_CACHE_HOME", cache}};
    EXPECT_EQ(scratchParent(), cache + QStringLiteral("/vkt"));
    ScratchFolder folder(QStringLiteral("vkt-pictures"));
    ASSERT_TRUE(folder.isValid()) << folder.errorString().toStdString();
    EXPECT_EQ(modeOf(cache + QStringLiteral("/vkt")), 0700u);
  }
  // A parent of the user's own that others may enter is made private.
  ASSERT_EQ(::chmod(QFile::encodeName(cache + QStringLiteral("/vkt")).constData(), 0755), 0);
  {
    ScratchFolder folder(QStringLiteral("vkt-pictures"), cache + QStringLiteral("/vkt"));
    EXPECT_TRUE(folder.isValid());
    EXPECT_EQ(modeOf(cache + QStringLiteral("/vkt")), 0700u);
  }
  // A link in the parent's place, or a parent that cannot be made, is refused with the cause.
  ASSERT_TRUE(QFile::link(runtime, home.filePath(QStringLiteral("linked"))));
  makeFile(home.filePath(QStringLiteral("plain")));
  for (const QString& parent : {home.filePath(QStringLiteral("linked")), home.filePath(QStringLiteral("plain/vkt"))}) {
    ScratchFolder folder(QStringLiteral("vkt-pictures"), parent);
    EXPECT_FALSE(folder.isValid()) << parent.toStdString();
    EXPECT_TRUE(folder.errorString().startsWith(QStringLiteral("无法创建文件夹 ") + parent + QStringLiteral(": ")))
        << folder.errorString().toStdString();
  }
  EXPECT_EQ(namesIn(runtime), QStringList{QStringLiteral("vkt")});
}

TEST(ScratchFolders, StaleOnesAreRemovedThoseInUseAndLookAlikesKept) {
  QTemporaryDir dir;
  const QString parent = dir.filePath(QStringLiteral("vkt"));
  const QDir p(parent);
  // Left by killed programs: removed, whatever they hold.
  const QString stale = leftByAKilledProgram(QStringLiteral("vkt-settings"), parent);
  ASSERT_FALSE(stale.isEmpty());
  const QString staleDeep = leftByAKilledProgram(QStringLiteral("vkt-pictures"), parent);
  ASSERT_TRUE(QDir().mkpath(staleDeep + QStringLiteral("/a/b")));
  makeFile(staleDeep + QStringLiteral("/a/b/c.emf"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent"), staleDeep + QStringLiteral("/a/dangling")));
  // Made and not yet marked when its program was killed: empty, removed as well.
  ASSERT_TRUE(makeFolder(p.filePath(QStringLiteral("vkt-settings-Empty0"))));
  // Not the program's, or not stale: kept.
  const QString markedElsewhere = leftByAKilledProgram(QStringLiteral("vkt-pictures"), dir.path());
  enum Kind { Folder, OpenFolder, File, Link };
  const struct {
    const char* name;
    Kind kind;
  } lookAlikes[] = {
      {"vkt-pictures-backup", Folder},   // the user's own, no mark
      {"vkt-pictures-2024ab", Folder},   // the user's own, no mark
      {"vkt.conf-aB3dE9", Folder},       // another name form
      {"vkt-pictures-toolong1", Folder},
      {"other-aB3dE9", Folder},
      {"vkt-pictures-Zz0000", File},     // a plain file of the form
      {"vkt-pictures-LiNk00", Link},     // a link to a marked folder elsewhere
      {"vkt-pictures-Open00", OpenFolder},  // marked, but open to other users
  };
  for (const auto& l : lookAlikes) {
    const QString path = p.filePath(QString::fromLatin1(l.name));
    switch (l.kind) {
      case Folder:
        ASSERT_TRUE(makeFolder(path));
        makeFile(path + QStringLiteral("/mine.jpg"));
        break;
      case OpenFolder: {
        const QString marked = leftByAKilledProgram(QStringLiteral("vkt-pictures"), parent);
        ASSERT_TRUE(QDir().rename(marked, path));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
        break;
      }
      case File:
        makeFile(path);
        break;
      case Link:
        ASSERT_TRUE(QFile::link(markedElsewhere, path));
        break;
    }
  }
  QStringList kept;
  for (const auto& l : lookAlikes) kept << QString::fromLatin1(l.name);
  {
    ScratchFolder inUse(QStringLiteral("vkt-workbook"), parent);
    ASSERT_TRUE(inUse.isValid());
    makeFile(inUse.filePath(QStringLiteral("tmp.1")));
    removeStaleScratchFolders(parent);
    QStringList expected = kept;
    expected << QFileInfo(inUse.path()).fileName();
    expected.sort();
    EXPECT_EQ(namesIn(parent), expected);
    EXPECT_TRUE(QFile::exists(inUse.filePath(QStringLiteral("tmp.1"))));
    EXPECT_EQ(namesIn(p.filePath(QStringLiteral("vkt-pictures-backup"))), QStringList{QStringLiteral("mine.jpg")});
    EXPECT_TRUE(QFile::exists(markedElsewhere + QStringLiteral("/draft")));
  }
  // The folder in use goes with its owner.
  kept.sort();
  EXPECT_EQ(namesIn(parent), kept);
}

// The removal works relative to the folders it opened and never follows a link: another
// thread that keeps swapping a sub-folder of a stale scratch folder with a link to the
// user's files cannot lead it there.
TEST(ScratchFolders, SwappedLinkNeverLeadsTheRemovalOutside) {
  QTemporaryDir dir;
  const QString parent = dir.filePath(QStringLiteral("vkt"));
  VictimFolder victim;
  for (int round = 0; round < 40; ++round) {
    const QString stale = leftByAKilledProgram(QStringLiteral("vkt-pictures"), parent);
    ASSERT_FALSE(stale.isEmpty());
    ASSERT_TRUE(fillLookAlike(stale, victim.path()));
    {
      NameSwapper swapper(stale, "sub", "link");
      removeStaleScratchFolders(parent);
    }
    ASSERT_TRUE(victim.intact()) << "round " << round;
    // The clean-up did work on the folder: its own file went.
    EXPECT_FALSE(QFileInfo::exists(stale + QStringLiteral("/draft"))) << "round " << round;
    QDir(stale).removeRecursively();  // what the race left (no swapping now)
  }
}

// Run as root, the clean-up leaves a folder of another user alone, even one that carries
// the mark in a scratch parent of root's, and does not descend into another user's folder.
TEST(ScratchFolders, AnotherUsersFolderSurvivesACleanUpAsRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
  QTemporaryDir dir;
  const QString parent = dir.filePath(QStringLiteral("vkt"));
  const uid_t other = 65534;
  const QString theirs = leftByAKilledProgram(QStringLiteral("vkt-pictures"), parent);
  const QString mine = leftByAKilledProgram(QStringLiteral("vkt-pictures"), parent);
  ASSERT_TRUE(makeFolder(mine + QStringLiteral("/their-sub")));
  makeFile(mine + QStringLiteral("/their-sub/keep.txt"));
  QStringList given = {theirs, mine + QStringLiteral("/their-sub"), mine + QStringLiteral("/their-sub/keep.txt")};
  for (const QString& name : namesIn(theirs)) given << theirs + QLatin1Char('/') + name;  // the mark too
  for (const QString& path : given)
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), other, other), 0) << path.toStdString();
  removeStaleScratchFolders(parent);
  EXPECT_TRUE(QFile::exists(theirs + QStringLiteral("/draft")));
  EXPECT_TRUE(QFile::exists(mine + QStringLiteral("/their-sub/keep.txt")));
  EXPECT_FALSE(QFile::exists(mine + QStringLiteral("/draft")));
}

}  // namespace
}  // namespace vkt
