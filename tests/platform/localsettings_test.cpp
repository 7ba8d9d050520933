#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>

#include "platform/localsettings.h"
#include "support/scratchplaces.h"
#include "support/scriptedprompter.h"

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
            QStringLiteral("写文件失败 ") + localSettingsPath() + QStringLiteral(": card/image 的值读回与写入不符"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);
}

}  // namespace
}  // namespace vkt
