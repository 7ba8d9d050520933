// Password hashes, the login and the password change; the jack calibration window.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "parameters/form9model.h"
#include "parameters/jackfile.h"
#include "parameters/passwords.h"
#include "parameters/rights.h"
#include "platform/localsettings.h"
#include "platform/systemfolder.h"
#include "records/settingsfile.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// Each expectation pins the derived bytes as hex for fixed inputs, from one iteration up to 80000.
// A change in the HMAC, the block counter or the iteration loop therefore shows as a mismatch
// rather than as a hash that merely verifies against itself.
TEST(Passwords, Pbkdf2KnownVector) {
  // RFC 7914 section 11: PBKDF2-HMAC-SHA256 ("passwd", "salt", 1 iteration, 64 bytes).
  EXPECT_EQ(pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
            QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
  // RFC 7914 section 11, many rounds: ("Password", "NaCl", 80000 iterations, 64 bytes).
  EXPECT_EQ(pbkdf2Sha256("Password", "NaCl", 80000, 64).toHex(),
            QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                       "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
  // The commonly published PBKDF2-HMAC-SHA256 vectors ("password", "salt", 32 bytes).
  EXPECT_EQ(pbkdf2Sha256("password", "salt", 1, 32).toHex(),
            QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
  // Same password and salt as the line above with 4096 iterations. The 32-byte length is one
  // SHA-256 block, so only the iteration loop differs between the two.
  EXPECT_EQ(pbkdf2Sha256("password", "salt", 4096, 32).toHex(),
            QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
  // A key longer than a block, a length that is not a whole block.
  EXPECT_EQ(pbkdf2Sha256(QByteArray(100, 'k'), "salt", 3, 40).toHex(),
            QByteArray("219c68bb88f1010f4a763b7c8fd58639c2280baf6820814c6d404891fcd85c3d19af9f11e8544f70"));
}

// The password mixes non-ASCII and ASCII characters, so the UTF-8 size limit is checked on more
// bytes than characters.
TEST(Passwords, HashFitsTheSettingsEntryAndVerifies) {
  const QString h = hashPassword(QStringLiteral("密码abc"));
  EXPECT_TRUE(isPasswordHash(h));
  EXPECT_LE(h.toUtf8().size(), 126);
  // Two hashes of one password must differ, which holds only if every call draws a new salt.
  EXPECT_NE(h, hashPassword(QStringLiteral("密码abc")));  // salted
  EXPECT_TRUE(verifyPassword(QStringLiteral("密码abc"), h));
  EXPECT_FALSE(verifyPassword(QStringLiteral("密码abC"), h));
  // An empty stored text never matches, not even an empty entry, so an unset password cannot be
  // passed by typing nothing.
  EXPECT_FALSE(verifyPassword("", ""));
  // A stored text without the hash prefix is compared as plain text, character for character; the
  // trailing space in the next line makes it fail.
  EXPECT_TRUE(verifyPassword("plain", "plain"));  // legacy entry
  EXPECT_FALSE(verifyPassword("plain ", "plain"));
  // A prefixed text whose salt and hash parts are empty is refused, not compared as plain text.
  EXPECT_FALSE(verifyPassword("x", kPasswordHashPrefix + "9$$"));
}

// checkPassword checks one entered password against a list of stored texts. Each result is one of
// three: Matches, DoesNotMatch, or Unusable for a prefixed text that cannot be parsed or whose
// count exceeds the bound.
TEST(Passwords, OneEnteredPasswordAgainstSeveralStoredTexts) {
  const QString boss = hashPassword(QStringLiteral("boss"));
  const struct {
    const char* name;
    QString stored;
    PasswordMatch expected;
  } cases[] = {
      {"current hash", boss, PasswordMatch::Matches},
      {"hash of another password", hashPassword(QStringLiteral("op")), PasswordMatch::DoesNotMatch},
      {"the same salt and count again", boss, PasswordMatch::Matches},
      {"legacy plain text", QStringLiteral("boss"), PasswordMatch::Matches},
      {"another legacy plain text", QStringLiteral("Boss"), PasswordMatch::DoesNotMatch},
      {"no password set", QString(), PasswordMatch::DoesNotMatch},
      {"a part missing", kPasswordHashPrefix + "600000$c2FsdA==", PasswordMatch::Unusable},
      {"count not a number", kPasswordHashPrefix + "many$c2FsdA==$" + boss.section('$', 3), PasswordMatch::Unusable},
      {"hash of the wrong length", kPasswordHashPrefix + "1000$c2FsdA==$YWJj", PasswordMatch::Unusable},
      {"count above the bound", kPasswordHashPrefix + "10000000$c2FsdA==$" + boss.section('$', 3),
       PasswordMatch::Unusable},
  };
  // The texts go in in case order and the results are compared by index, so checkPassword must
  // keep both the order and the length of its input.
  std::vector<QString> stored;
  for (const auto& c : cases) stored.push_back(c.stored);
  const std::vector<PasswordMatch> got = checkPassword(QStringLiteral("boss"), stored);
  ASSERT_EQ(got.size(), stored.size());
  for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(got[i], cases[i].expected) << cases[i].name;
  // An empty list gives an empty result rather than a refusal.
  EXPECT_TRUE(checkPassword(QStringLiteral("boss"), {}).empty());
}

// Each test starts and ends with neither the settings file nor the local settings file. Stored
// passwords and the service code therefore come only from what the test itself sets.
class Rights : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile::remove(systemFile(kSettingsFileName));
    QFile::remove(localSettingsPath());
  }
  // TearDown reuses SetUp, so files a test wrote are removed for the next test.
  void TearDown() override { SetUp(); }
  FormFixture x;
  Workspace& ws = x.ws;
  Form2& f = x.f;

  // Form_Load runs before the controls are filled, as in the dialog. check 1 asks for a right;
  // check 0 is the cleared box, which drops the rights held.
  bool login(const QString& password, int check = 1) {
    Form4Controls c;
    form4::Form_Load(f, c);
    c.Check1 = check;
    c.Text1 = password;
    return form4::Command1_Click(f, c);
  }
};

TEST_F(Rights, LoginCases) {
  ws.settings[83] = hashPassword("boss");
  ws.settings[84] = "op";  // legacy plain
  // An empty entry is refused with the wrong-password message although a hash is stored.
  EXPECT_FALSE(login(""));
  EXPECT_FALSE(ws.adminRights);
  EXPECT_EQ(x.prompter.log.back().text, QStringLiteral("密码不对！请重新输入"));
  EXPECT_TRUE(login("op"));
  EXPECT_TRUE(ws.operatorRights);
  EXPECT_FALSE(ws.adminRights);
  // A login against a legacy plain entry replaces it in memory with its hash. The next login then
  // has to pass through verification of that hash.
  EXPECT_TRUE(isPasswordHash(ws.settings[84]));  // rewritten hashed
  EXPECT_TRUE(login("op"));                      // and still accepted
  // The service code grants administrator rights with neither entry holding it. Its hash is then
  // kept in the local settings, as the check two lines down shows.
  EXPECT_TRUE(login("3148061"));                 // the service code
  EXPECT_TRUE(ws.adminRights);
  EXPECT_TRUE(ws.operatorRights);  // an earlier right stays
  EXPECT_TRUE(isPasswordHash(localSetting("rights/adminCode")));
  EXPECT_TRUE(login("", 0));  // the clear box drops both
  EXPECT_FALSE(ws.adminRights || ws.operatorRights);
  // Once a new code is set, the former service code is refused and only the new one grants.
  ASSERT_TRUE(setAdminCode("new-code"));
  EXPECT_FALSE(login("3148061"));
  EXPECT_TRUE(login("new-code"));
}

// With nothing stored, an empty entry grants no right. When a right is already held, Form_Load
// shows the box checked, with the caption asserted below.
TEST_F(Rights, EmptyStoredPasswordGrantsNothing) {
  EXPECT_FALSE(login(""));
  EXPECT_FALSE(ws.adminRights || ws.operatorRights);
  Form4Controls c;
  ws.operatorRights = true;
  form4::Form_Load(f, c);
  EXPECT_EQ(c.Check1, 1);
  EXPECT_EQ(c.checkCaption, QStringLiteral("打开"));
}

TEST_F(Rights, PasswordChange) {
  QString a = "new", b = "new";
  // The second argument picks the administrator entry 83 when true and the operator entry 84 when
  // false. Without administrator rights nothing is stored and no settings file is written.
  form5::setPassword(f, true, a, b);  // no administrator right: refused
  EXPECT_TRUE(ws.settings[83].isEmpty());
  EXPECT_FALSE(QFile::exists(systemFile(kSettingsFileName)));
  ws.adminRights = true;
  QString c = "new", d = "New";
  // Entries that differ only in case are refused. Both boxes are emptied and entry 83 stays empty.
  form5::setPassword(f, true, c, d);
  EXPECT_TRUE(c.isEmpty() && d.isEmpty());
  EXPECT_TRUE(ws.settings[83].isEmpty());
  x.prompter.log.clear();
  // a and b still hold "new", since the refusal for lack of rights left them untouched. The
  // operator entry is then stored hashed in the file.
  form5::setPassword(f, false, a, b);
  EXPECT_EQ(x.prompter.log.back().text, QStringLiteral("操作人员密码修改成功！"));
  RecordState back;
  ASSERT_TRUE(readSettingsFile(back));
  EXPECT_TRUE(isPasswordHash(back.settings[84]));
  EXPECT_TRUE(verifyPassword("new", back.settings[84]));
  // Command3 ends the administrator right of the session.
  form5::Command3_Click(f);
  EXPECT_FALSE(ws.adminRights);
}

// A directory where the settings file belongs makes the write fail. The change must then warn and
// never report success, while the new hash stays in memory.
TEST_F(Rights, FailedSettingsWriteIsReportedNotSuccess) {
  ws.adminRights = true;
  ensureSystemFolder();
  // A folder in the place of the settings file: the write fails.
  QDir(systemFolder()).mkdir(kSettingsFileName);
  QString a = "p", b = "p";
  form5::setPassword(f, true, a, b);
  // The directory is removed before any assertion, so a failing check cannot leave it in place for
  // later tests.
  QDir(systemFolder()).rmdir(kSettingsFileName);
  ASSERT_FALSE(x.prompter.log.empty());
  EXPECT_EQ(x.prompter.log.back().title, kTitleWarning);
  for (const auto& m : x.prompter.log) EXPECT_NE(m.text, QStringLiteral("管理人员密码修改成功！"));
  EXPECT_TRUE(verifyPassword("p", ws.settings[83]));  // kept in memory
}

// Records the pointer changes and how many messages had been shown when it came back.
struct CursorDesktop : Desktop {
  // Points at the prompter log so its size can be taken at the moment the pointer comes back; it
  // must be set before any restore.
  const std::vector<PromptRecord>* log = nullptr;
  int waits = 0, restores = 0;
  size_t messagesAtRestore = 0;
  void setWaitCursor(bool on) override {
    if (on) {
      ++waits;
    } else {
      ++restores;
      messagesAtRestore = log->size();
    }
  }
};

// Each login, granted or refused, shows the wait pointer once and restores it once, before any
// message appears. A grant shows no message at all.
TEST_F(Rights, HourglassWhileCheckingDefaultPointerBeforeTheMessage) {
  ws.settings[83] = hashPassword("boss");
  ws.settings[84] = hashPassword("op");
  const struct {
    const char* password;
    bool granted;
  } cases[] = {{"wrong", false}, {"op", true}, {"boss", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password);
    CursorDesktop desktop;
    desktop.log = &x.prompter.log;
    // The earlier desktop is put back after each case, so the form does not keep a pointer to the
    // local desktop once it goes out of scope.
    Desktop* before = f.desktop;
    f.desktop = &desktop;
    x.prompter.log.clear();
    EXPECT_EQ(login(c.password), c.granted);
    f.desktop = before;
    EXPECT_EQ(desktop.waits, 1);
    EXPECT_EQ(desktop.restores, 1);
    EXPECT_EQ(desktop.messagesAtRestore, 0u);  // the refusal is read with the default pointer
    EXPECT_EQ(x.prompter.log.size(), c.granted ? 0u : 1u);
  }
}

// The stored text has the prefix but no hash part, so it is unusable. Three failed attempts must
// each give the refusal, while the warning naming the broken setting appears only once.
TEST_F(Rights, UnusableStoredPasswordIsReportedOnceNamingItsSetting) {
  const QString unusable = kPasswordHashPrefix + "600000$c2FsdA==";
  const struct {
    const char* name;
    std::function<void(Workspace&)> store;
    const char* setting;
  } cases[] = {
      {"administrator", [&](Workspace& w) { w.settings[83] = unusable; }, "第83项"},
      {"operator", [&](Workspace& w) { w.settings[84] = unusable; }, "第84项"},
      {"service code", [&](Workspace&) { ASSERT_TRUE(setLocalSetting(kAdminCodeKey, unusable)); }, "rights/adminCode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture per case, so a warning already given in one case cannot hide the warning of
    // the next.
    FormFixture y;
    // The local settings are cleared, so a service code stored by an earlier case does not carry
    // over.
    QFile::remove(localSettingsPath());
    c.store(y.ws);
    for (int attempt = 0; attempt < 3; ++attempt) {
      Form4Controls controls;
      controls.Check1 = 1;
      controls.Text1 = QStringLiteral("x");
      EXPECT_FALSE(form4::Command1_Click(y.f, controls));
    }
    int named = 0, refused = 0;
    for (const auto& m : y.prompter.log) {
      // A message counts as naming the setting when it contains the case's setting text; each such
      // message must carry the warning title.
      if (m.text.contains(QString::fromUtf8(c.setting))) {
        ++named;
        EXPECT_EQ(m.title, kTitleWarning);
      }
      if (m.text == QStringLiteral("密码不对！请重新输入")) ++refused;
    }
    EXPECT_EQ(named, 1);
    EXPECT_EQ(refused, 3);
  }
  QFile::remove(localSettingsPath());
}

// A refusal writes nothing to the local settings. The first grant stores the code as a hash of
// current strength, so needsRehash reports false for it.
TEST_F(Rights, ServiceCodeIsStoredHashedAtItsFirstSuccessfulUse) {
  EXPECT_FALSE(login("wrong"));
  EXPECT_TRUE(localSetting(kAdminCodeKey).isEmpty());  // nothing derived for a refusal
  EXPECT_TRUE(login("3148061"));
  const QString stored = localSetting(kAdminCodeKey);
  EXPECT_TRUE(isPasswordHash(stored));
  EXPECT_FALSE(needsRehash(stored));
  EXPECT_TRUE(verifyPassword("3148061", stored));
}

// Each test starts and ends without the jack file, so Form_Load finds no file and keeps the table
// already in memory.
class JackWindow : public ::testing::Test {
 protected:
  void SetUp() override { QFile::remove(systemFile(kJackFileName)); }
  void TearDown() override { SetUp(); }
  FormFixture x;
  Workspace& ws = x.ws;
  Form2& f = x.f;
  Form9Controls c;
};

TEST_F(JackWindow, ShowStoreAndNavigate) {
  ws.jackTable[0].jackNumber = "AB";
  ws.jackTable[0].standardForce = {0, 100, 0, 0, 0, 0};
  form9::Form_Load(f, c);  // no file: memory kept
  EXPECT_FALSE(c.Command3Enabled);
  EXPECT_TRUE(c.Command4Enabled);
  // The jack number is shown padded with spaces to 20 characters: "AB" plus 18.
  EXPECT_EQ(c.Text2, QStringLiteral("AB") + QString(18, ' '));
  // Index 0 shows 0 and index 1 shows 100, while the zero at index 2 shows as an empty box.
  EXPECT_EQ(c.Text7[0], "0");
  EXPECT_EQ(c.Text7[1], "100");
  EXPECT_TRUE(c.Text7[2].isEmpty());
  // Loading puts a range of 80 both in the box and in the table entry.
  EXPECT_EQ(c.Text5, "80");
  EXPECT_FLOAT_EQ(ws.jackTable[0].sensorRange, 80);
  EXPECT_TRUE(c.Option2);
  EXPECT_EQ(c.Label11_6, QStringLiteral("实测力值(kN)"));
  EXPECT_EQ(c.Label3, "1");
  // 12.5 is stored as 12 and 13.5 as 14, which matches rounding half to even. An unparsable
  // measured value stores 0, sets pressureInput to -1 and shows the message checked below.
  c.Text7[2] = "12.5";
  c.Text7[3] = "13.5";
  c.Text8[1] = "abc";
  c.Option1 = true;
  c.Option2 = false;
  form9::Command4_Click(f, c);
  EXPECT_EQ(ws.jackTable[0].standardForce[2], 12);
  EXPECT_EQ(ws.jackTable[0].standardForce[3], 14);
  EXPECT_EQ(ws.jackTable[0].measuredValue[1], 0);
  EXPECT_EQ(ws.jackTable[0].pressureInput, -1);
  EXPECT_EQ(x.prompter.log.back().text, QStringLiteral("实测油压输入错误！"));
  // Command4 stores the shown group and moves on, so currentJack goes from 0 to 1, the label shows
  // 2 and the previous button is enabled.
  EXPECT_EQ(ws.currentJack, 1);
  EXPECT_TRUE(c.Command3Enabled);
  EXPECT_EQ(c.Label3, "2");
  // Save: the file is exactly 3660 bytes with the stored group.
  ASSERT_TRUE(form9::Command2_Click(f, c));
  // The test pins the saved file at 3660 bytes, so any change to the record layout shows here.
  EXPECT_EQ(FormFixture::fileSize(systemFile(kJackFileName)), 3660);
  auto back = std::make_unique<Workspace>();
  ASSERT_TRUE(readJackFile(*back));
  EXPECT_EQ(back->jackTable[0].standardForce[3], 14);
  // Group 1, shown after the move, also reads back with the range 80.
  EXPECT_FLOAT_EQ(back->jackTable[1].sensorRange, 80);
}

// Index 29 is the last of the 30 groups, so the next button is disabled and the label shows 30.
TEST_F(JackWindow, LastGroupDisablesNext) {
  ws.currentJack = 29;
  form9::Form_Load(f, c);
  EXPECT_FALSE(c.Command4Enabled);
  EXPECT_EQ(c.Label3, "30");
}

}  // namespace
}  // namespace vkt
