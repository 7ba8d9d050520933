#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/localsettings.h"
#include "platform/scratchfolder.h"
#include "support/filesizelimit.h"
#include "support/scratchplaces.h"
#include "support/scriptedprompter.h"
#include "support/systemwords.h"

namespace vkt {
namespace {

TEST(LocalSettings, StoresReadsBackAndKeepsTheFilePrivate) {
  QTemporaryDir dir;
  const ScopedEnv config{{"XDG_CONFIG_HOME", dir.path()}};
  EXPECT_EQ(localSetting("serial/device", "/dev/ttyUSB0"), "/dev/ttyUSB0");
  ASSERT_TRUE(setLocalSetting("serial/device", "/dev/ttyS1"));
  EXPECT_EQ(localSetting("serial/device", "/dev/ttyUSB0"), "/dev/ttyS1");
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(localSettingsPath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// vkt.conf is composed in a scratch folder of drafts: a failure there names vkt.conf, then
// the scratch folder and the cause, and leaves the old file as it was. A failure at
// vkt.conf's own folder names vkt.conf and the cause.
TEST(LocalSettings, FailuresNameTheFileThenTheScratchFolderWhereTheyHappened) {
  struct Case {
    std::string what;
    EnvValues env;
    QString message;  // a pattern
  };
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("config"));
  const QString plain = dir.filePath(QStringLiteral("plain"));
  QFile(plain).open(QIODevice::WriteOnly);
  ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/vkt")));
  {
    QFile file(config + QStringLiteral("/vkt/vkt.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[serial]\ndevice=/dev/ttyS1\n");
  }
  const UnwritablePlaces unwritable;
  std::vector<Case> cases;
  for (const UnwritablePlace& place : unwritable.places()) {
    EnvValues env = unwritable.environment(place);
    env.push_back({"XDG_CONFIG_HOME", config});
    cases.push_back({place.what, env,
                     QRegularExpression::escape(QStringLiteral("写文件失败 ") + config +
                                                QStringLiteral("/vkt/vkt.conf: 临时文件夹 ")) +
                         unwritable.scratchPattern(place, QStringLiteral("vkt-settings")) +
                         QRegularExpression::escape(QStringLiteral(": ") + place.cause())});
  }
  cases.push_back({"vkt.conf's folder a file", {{"XDG_CONFIG_HOME", plain}},
                   QRegularExpression::escape(QStringLiteral("写文件失败 ") + plain +
                                              QStringLiteral("/vkt/vkt.conf: ") + qt_error_string(ENOTDIR))});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv env(c.env);
    const QByteArray old = [] {
      QFile file(localSettingsPath());
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ScriptedPrompter prompter;
    EXPECT_FALSE(storeLocalSetting(prompter, QStringLiteral("serial/device"), QStringLiteral("/dev/ttyS2")));
    ASSERT_EQ(prompter.texts().size(), 1);
    const QRegularExpression expected(QStringLiteral("^") + c.message + QStringLiteral("$"));
    EXPECT_TRUE(expected.match(prompter.texts().front()).hasMatch())
        << prompter.texts().front().toStdString() << "\n" << expected.pattern().toStdString();
    QFile file(localSettingsPath());
    EXPECT_EQ(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), old);
  }
}

// A settings store into a scratch folder that cannot take a whole draft.
struct DraftCase {
  std::string what;
  EnvValues env;
  std::optional<QByteArray> old;  // vkt.conf's bytes; none: no vkt.conf yet
  QString value;
  rlim_t fileSizeLimit = RLIM_INFINITY;
  QString scratch;  // a pattern
  int error;
  bool noRoom = false;  // nothing can be written: the setting must be refused
};

// A draft that cannot be written whole (a full disk, a write cut short) is the scratch
// folder's failure, also where the old file is empty or missing, so that the draft is
// first written by QSettings: the message names vkt.conf, then the scratch folder and the
// cause, and the old file stays as it was (or missing).
TEST(LocalSettings, ADraftThatCannotBeWrittenNamesTheScratchFolderAndTheCause) {
  using Case = DraftCase;
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("config"));
  const QString longValue(8000, QLatin1Char('x'));
  const UnwritablePlaces unwritable;
  std::vector<Case> cases;
  for (const UnwritablePlace& place : unwritable.places()) {
    if (place.error != ENOSPC) continue;
    EnvValues env = unwritable.environment(place);
    env.push_back({"XDG_CONFIG_HOME", config});
    const QString scratch = unwritable.scratchPattern(place, QStringLiteral("vkt-settings"));
    cases.push_back({"a full disk, no vkt.conf yet", env, std::nullopt, QStringLiteral("/dev/ttyS2"), RLIM_INFINITY,
                     scratch, ENOSPC});
    cases.push_back({"a full disk, an empty vkt.conf", env, QByteArray(), QStringLiteral("/dev/ttyS2"), RLIM_INFINITY,
                     scratch, ENOSPC});
  }
  // A disk with room for an old file of one page and one page more: QSettings keeps the
  // draft's first page and tells no failure.
  const qint64 page = ::sysconf(_SC_PAGESIZE);
  FullTmpfs nearlyFull;
  if (nearlyFull.makeRoom(2 * page)) {
    cases.push_back({"a nearly full disk",
                     {{"XDG_RUNTIME_DIR", nearlyFull.path()}, {"XDG_CONFIG_HOME", config}},
                     QByteArray("[serial]\ndevice=/dev/") + QByteArray(page - 100, 's') + '\n', longValue,
                     RLIM_INFINITY,
                     QRegularExpression::escape(nearlyFull.path() + QStringLiteral("/vkt/vkt-settings-")) +
                         QStringLiteral("[A-Za-z0-9]{6}"),
                     ENOSPC});
  }
  // A limit on a file's size that takes the old file and the draft's first 4 KB, not the
  // whole draft.
  const QString scratch = QRegularExpression::escape(scratchParent() + QStringLiteral("/vkt-settings-")) +
                          QStringLiteral("[A-Za-z0-9]{6}");
  cases.push_back({"a draft cut short, no vkt.conf yet", {{"XDG_CONFIG_HOME", config}}, std::nullopt, longValue, 4096,
                   scratch, EFBIG});
  cases.push_back({"a draft cut short", {{"XDG_CONFIG_HOME", config}}, QByteArray("[serial]\ndevice=/dev/ttyS1\n"),
                   longValue, 4096, scratch, EFBIG});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv env(c.env);
    QDir(config).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/vkt")));
    QFile file(localSettingsPath());
    if (c.old) {
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(*c.old);
      file.close();
    }
    ScriptedPrompter prompter;
    bool stored = true;
    {
      FileSizeLimit limit(c.fileSizeLimit);
      stored = storeLocalSetting(prompter, QStringLiteral("card/image"), c.value);
    }
    EXPECT_FALSE(stored);
    ASSERT_EQ(prompter.texts().size(), 1);
    const QRegularExpression expected(
        QStringLiteral("^") +
        QRegularExpression::escape(QStringLiteral("写文件失败 ") + localSettingsPath() +
                                   QStringLiteral(": 临时文件夹 ")) +
        c.scratch + QRegularExpression::escape(QStringLiteral(": ") + qt_error_string(c.error)) + QStringLiteral("$"));
    EXPECT_TRUE(expected.match(prompter.texts().front()).hasMatch())
        << prompter.texts().front().toStdString() << "\n" << expected.pattern().toStdString();
    if (c.old) {
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), *c.old);
      file.close();
    } else {
      EXPECT_FALSE(file.exists());
    }
  }
}

// Settings that QSettings cannot write as they are (a value that does not come back as
// written) are vkt.conf's failure: the message names vkt.conf and the key, not the scratch
// folder the drafts were composed in, and the old file stays as it was.
TEST(LocalSettings, AValueThatDoesNotReadBackNamesTheFileAndTheKey) {
  QTemporaryDir dir;
  const ScopedEnv config{{"XDG_CONFIG_HOME", dir.path()}};
  ASSERT_TRUE(setLocalSetting("serial/device", "/dev/ttyS1"));
  QFile file(localSettingsPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray old = file.readAll();
  file.close();
  ScriptedPrompter prompter;
  // A lone surrogate has no UTF-8 form: it comes back as U+FFFD.
  EXPECT_FALSE(storeLocalSetting(prompter, QStringLiteral("card/image"), QString(QChar(0xD800))));
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts().front(),
            QStringLiteral("写文件失败 ") + localSettingsPath() +
                QStringLiteral(": card/image 的值读回与写入不符"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);
}

// The bytes of vkt.conf, or none when there is no file.
std::optional<QByteArray> settingsBytes() {
  QFile file(localSettingsPath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// A scratch folder with little room left (a nearly full disk, where this process may mount
// one, or a limit on a file's size) takes a setting or refuses it: a refusal names vkt.conf,
// then the scratch folder and the system's cause, never a value that does not read back, and
// leaves the old file as it was; a setting stored reads back beside the old ones.
TEST(LocalSettings, LittleRoomForDraftsStoresTheSettingOrNamesTheScratchFolderAndTheCause) {
  using Case = DraftCase;
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("config"));
  const QByteArray oldFile("[serial]\ndevice=/dev/ttyS1\nbaud=9600\n\n[report]\ntitle=试桩静载试验\n");
  const QString longValue =
      QStringLiteral("/srv/cards/") + QString(1200, QChar(0x955C)) + QString(400, QLatin1Char('s'));
  const std::vector<std::pair<std::string, QString>> values = {{"short", QStringLiteral("/dev/ttyS2")},
                                                                {"long", longValue}};
  const std::vector<std::pair<std::string, std::optional<QByteArray>>> olds = {{"no vkt.conf yet", std::nullopt},
                                                                               {"a vkt.conf", oldFile}};
  const QString parentScratch = QRegularExpression::escape(scratchParent() + QStringLiteral("/vkt-settings-")) +
                                QStringLiteral("[A-Za-z0-9]{6}");
  std::vector<std::unique_ptr<FullTmpfs>> disks;
  std::vector<Case> cases;
  for (const int kilobytes : {0, 1, 2, 4, 8, 12, 16}) {
    auto disk = std::make_unique<FullTmpfs>();
    const bool mounted = disk->makeRoom(kilobytes * 1024);
    for (const auto& [valueName, value] : values) {
      for (const auto& [oldName, old] : olds) {
        const std::string what = std::to_string(kilobytes) + " KB, a " + valueName + " value, " + oldName;
        if (mounted) {
          cases.push_back({"a nearly full disk with " + what,
                           {{"XDG_RUNTIME_DIR", disk->path()}, {"XDG_CONFIG_HOME", config}},
                           old, value, RLIM_INFINITY,
                           QRegularExpression::escape(disk->path() + QStringLiteral("/vkt/vkt-settings-")) +
                               QStringLiteral("[A-Za-z0-9]{6}"),
                           ENOSPC, kilobytes == 0});
        }
        cases.push_back({"a file size limit of " + what, {{"XDG_CONFIG_HOME", config}}, old, value,
                         rlim_t(kilobytes) * 1024, parentScratch, EFBIG, kilobytes == 0});
      }
    }
    if (mounted) disks.push_back(std::move(disk));
  }
  int stored = 0;
  int refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv env(c.env);
    QDir(config).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/vkt")));
    if (c.old) {
      QFile file(localSettingsPath());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(*c.old);
    }
    ScriptedPrompter prompter;
    bool ok = false;
    {
      FileSizeLimit limit(c.fileSizeLimit);
      ok = storeLocalSetting(prompter, QStringLiteral("card/image"), c.value);
    }
    EXPECT_FALSE(ok && c.noRoom);
    if (ok) {
      ++stored;
      EXPECT_TRUE(prompter.texts().empty());
      EXPECT_EQ(localSetting(QStringLiteral("card/image")), c.value);
      if (c.old) {
        EXPECT_EQ(localSetting(QStringLiteral("serial/device")), QStringLiteral("/dev/ttyS1"));
        EXPECT_EQ(localSetting(QStringLiteral("serial/baud")), QStringLiteral("9600"));
        EXPECT_EQ(localSetting(QStringLiteral("report/title")), QStringLiteral("试桩静载试验"));
      }
      continue;
    }
    ++refused;
    ASSERT_EQ(prompter.texts().size(), 1);
    const QRegularExpression expected(
        QStringLiteral("^") +
        QRegularExpression::escape(QStringLiteral("写文件失败 ") + localSettingsPath() +
                                   QStringLiteral(": 临时文件夹 ")) +
        c.scratch + QRegularExpression::escape(QStringLiteral(": ") + systemWords(c.error)) + QStringLiteral("$"));
    EXPECT_TRUE(expected.match(prompter.texts().front()).hasMatch())
        << prompter.texts().front().toStdString() << "\n" << expected.pattern().toStdString();
    EXPECT_FALSE(prompter.texts().front().contains(QStringLiteral("读回与写入不符")));
    EXPECT_EQ(settingsBytes(), c.old);
  }
  // The table holds both outcomes: settings that fit, and drafts that find no room.
  EXPECT_GT(stored, 0);
  EXPECT_GT(refused, 0);
}

// A vkt.conf that begins with a UTF-8 byte-order mark (as some editors save it) takes a
// setting: the other settings stay, the value reads back, and the file is read again by
// the next store.
TEST(LocalSettings, AFileThatBeginsWithAByteOrderMarkTakesASetting) {
  struct Case {
    std::string what;
    QByteArray body;  // after the mark
    std::vector<std::pair<QString, QString>> kept;
  };
  const std::vector<Case> cases = {
      {"sections", "[serial]\ndevice=/dev/ttyS1\n\n[report]\ntitle=试桩静载试验\n",
       {{"serial/device", "/dev/ttyS1"}, {"report/title", "试桩静载试验"}}},
      {"Windows line ends", "[serial]\r\ndevice=/dev/ttyS1\r\n\r\n[report]\r\ntitle=SZ1\r\n",
       {{"serial/device", "/dev/ttyS1"}, {"report/title", "SZ1"}}},
      {"a key outside any section", "device=/dev/ttyS1\n[serial]\nbaud=9600\n",
       {{"device", "/dev/ttyS1"}, {"serial/baud", "9600"}}},
      {"a comment first", "; saved by an editor\n[General]\nx=1\n", {{"x", "1"}}},
      {"nothing else", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const ScopedEnv config{{"XDG_CONFIG_HOME", dir.path()}};
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("vkt"))));
    {
      QFile file(localSettingsPath());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray("\xEF\xBB\xBF") + c.body);
    }
    for (const auto& [key, value] : c.kept) EXPECT_EQ(localSetting(key), value) << key.toStdString();
    ScriptedPrompter prompter;
    EXPECT_TRUE(storeLocalSetting(prompter, QStringLiteral("card/image"), QStringLiteral("/dev/ttyS2")));
    EXPECT_TRUE(prompter.texts().empty()) << (prompter.texts().empty() ? "" : prompter.texts().front().toStdString());
    EXPECT_EQ(localSetting(QStringLiteral("card/image")), QStringLiteral("/dev/ttyS2"));
    for (const auto& [key, value] : c.kept) EXPECT_EQ(localSetting(key), value) << key.toStdString();
    // The stored file takes the next setting too.
    EXPECT_TRUE(setLocalSetting(QStringLiteral("serial/device"), QStringLiteral("/dev/ttyS3")));
    EXPECT_EQ(localSetting(QStringLiteral("serial/device")), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(localSetting(QStringLiteral("card/image")), QStringLiteral("/dev/ttyS2"));
  }
}

// A vkt.conf that QSettings cannot parse (with or without a byte-order mark) is told as
// such, by the settings' own words and no system cause; one that it reads but whose keys do
// not come back as written (a key under an empty section name "[]") is vkt.conf's failure,
// not the scratch folder's: the draft was written whole, so the message names the key.
// Either file stays as it was.
TEST(LocalSettings, AFileThatCannotBeParsedIsToldAsSuch) {
  const struct {
    QByteArray bytes;
    QString cause;
  } cases[] = {
      {QByteArray("[serial\ndevice=/dev/ttyS1\n"), QStringLiteral("设置的格式无法读写")},
      {QByteArray("\xEF\xBB\xBF[serial\ndevice=/dev/ttyS1\n"), QStringLiteral("设置的格式无法读写")},
      {QByteArray("[]\nx=1\n"), QStringLiteral("/x 的值读回与写入不符")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    QTemporaryDir dir;
    const ScopedEnv config{{"XDG_CONFIG_HOME", dir.path()}};
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("vkt"))));
    {
      QFile file(localSettingsPath());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
    }
    ScriptedPrompter prompter;
    EXPECT_FALSE(storeLocalSetting(prompter, QStringLiteral("card/image"), QStringLiteral("/dev/ttyS2")));
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(prompter.texts().front(),
              QStringLiteral("写文件失败 ") + localSettingsPath() + QStringLiteral(": ") + c.cause);
    EXPECT_EQ(settingsBytes(), c.bytes);
  }
}

}  // namespace
}  // namespace vkt
