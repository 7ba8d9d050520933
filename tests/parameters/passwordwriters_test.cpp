// Passwords are hashed by the one settings writer whatever command writes the file, a
// stored hash asks for a bounded amount of work, and an older strength is renewed.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <functional>

#include "instrument/livetestfixture.h"
#include "instrument/recording.h"
#include "instrument/testcontrol.h"
#include "loadsteps/conversion.h"
#include "parameters/passwords.h"
#include "parameters/rights.h"
#include "platform/systemfolder.h"
#include "records/runstate.h"
#include "records/settingsfile.h"

namespace vkt {
namespace {

// A hash text of `password` with a given iteration count.
QString hashWithCount(const QString& password, int iterations) {
  const QByteArray salt("0123456789abcdef");
  return kPasswordHashPrefix + QString::number(iterations) + '$' + QString::fromLatin1(salt.toBase64()) + '$' +
         QString::fromLatin1(pbkdf2Sha256(password.toUtf8(), salt, iterations, 32).toBase64());
}

TEST(PasswordWriters, NoCommandWritesAPasswordInTheClear) {
  const std::vector<std::pair<const char*, std::function<void(LiveTestFixture&)>>> writers = {
      {"recorded reading",
       [](LiveTestFixture& fx) {
         fx.ws.controlState = 4;
         form2::writeFG2(fx.f);
       }},
      {"run-state save", [](LiveTestFixture& fx) { EXPECT_TRUE(hhh(fx.ws, fx.prompter)); }},
      {"end test",
       [](LiveTestFixture& fx) {
         fx.f.endProcess = [] {};
         fx.prompter.answers = {MsgAnswer::Yes};
         Form14 d;
         d.Command3_Click(fx.f);
       }},
      {"conversion confirm",
       [](LiveTestFixture& fx) {
         fx.addReading("08:00", 100, {1});
         fx.dialogs.show(DialogId::Form1, false);
         Form1State s;
         s.boxes = {"20", "3E+07", "0.5", "100", "0.8"};
         EXPECT_TRUE(form1Confirm(fx.f, s));
       }},
  };
  for (const auto& [name, write] : writers) {
    SCOPED_TRACE(name);
    QFile::remove(systemFile(kSettingsFileName));
    LiveTestFixture fx;
    fx.ws.settings[83] = QStringLiteral("boss");  // legacy plain entries
    fx.ws.settings[84] = QStringLiteral("op");
    write(fx);
    RecordState back;
    ASSERT_TRUE(readSettingsFile(back));
    EXPECT_TRUE(verifyPassword("boss", back.settings[83])) << back.settings[83].toStdString();
    EXPECT_TRUE(verifyPassword("op", back.settings[84]));
    EXPECT_TRUE(isPasswordHash(back.settings[83]) && isPasswordHash(back.settings[84]));
    EXPECT_EQ(back.settings[83], fx.ws.settings[83]);  // memory holds the same hash
  }
  QFile::remove(systemFile(kSettingsFileName));
}

// Only the settings file's own code calls its writer; every command goes through the
// checked store that warns.
TEST(PasswordWriters, EveryCommandGoesThroughTheOneWriter) {
  const QDir src(QStringLiteral(VKT_EXAMPLES_DIR "/../src"));
  static const QRegularExpression call(QStringLiteral("\\bwriteSettingsFile\\("));
  QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  int files = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ++files;
    if (src.relativeFilePath(path) == QStringLiteral("records/settingsfile.cpp")) continue;
    EXPECT_FALSE(call.match(QString::fromUtf8(file.readAll())).hasMatch()) << path.toStdString();
  }
  EXPECT_GT(files, 50);
}

TEST(PasswordHashes, CountsAreBoundedAndOlderStrengthsRenewed) {
  EXPECT_TRUE(hashPassword("x").startsWith(kPasswordHashPrefix + "600000$"));
  EXPECT_LE(hashPassword("x").toUtf8().size(), kSettingsTextMax);
  // A crafted count is refused without the work it asks for.
  const QString crafted = kPasswordHashPrefix + "10000000$MDEyMzQ1Njc4OWFiY2RlZg==$" + QString(43, 'A') + "=";
  EXPECT_FALSE(verifyPassword("x", crafted));
  EXPECT_FALSE(needsRehash(crafted));
  // Just above the bound: refused although the hash is right.
  EXPECT_FALSE(verifyPassword("x", hashWithCount("x", kPasswordIterationsMax + 1)));
  EXPECT_TRUE(verifyPassword("x", hashWithCount("x", kPasswordIterationsMax)));
  const QString older = hashWithCount("boss", 1000);
  EXPECT_TRUE(verifyPassword("boss", older));
  EXPECT_TRUE(needsRehash(older));
  EXPECT_TRUE(needsRehash("plain"));
  EXPECT_FALSE(needsRehash(hashPassword("boss")));
  EXPECT_FALSE(needsRehash(""));
}

TEST(PasswordHashes, LoginRenewsAnOlderHashAndStoresIt) {
  QFile::remove(systemFile(kSettingsFileName));
  LiveTestFixture fx;
  fx.ws.settings[84] = hashWithCount("op", 1000);
  Form4Controls c;
  c.Check1 = 1;
  c.Text1 = "op";
  ASSERT_TRUE(form4::Command1_Click(fx.f, c));
  EXPECT_TRUE(fx.ws.operatorRights);
  EXPECT_TRUE(fx.ws.settings[84].startsWith(kPasswordHashPrefix + "600000$"));
  RecordState back;
  ASSERT_TRUE(readSettingsFile(back));
  EXPECT_EQ(back.settings[84], fx.ws.settings[84]);
  EXPECT_TRUE(verifyPassword("op", back.settings[84]));
  QFile::remove(systemFile(kSettingsFileName));
}

}  // namespace
}  // namespace vkt
