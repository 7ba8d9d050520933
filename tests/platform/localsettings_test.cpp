#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/localsettings.h"
#include "support/scratchplaces.h"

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

}  // namespace
}  // namespace vkt
