// Data files and the settings file under conditions a user meets: a nearly full disk,
// names that exist already, files of the other format, special files, full tables.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <functional>
#include <optional>

#include "commands/filecommands.h"
#include "records/appendfile.h"
#include "records/newtest.h"
#include "records/opendatafile.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"
#include "records/settingsfile.h"
#include "documents/reportdocument.h"
#include "parameters/jackfile.h"
#include "parameters/rights.h"
#include "platform/cardreader.h"
#include "platform/localsettings.h"
#include "platform/systemfolder.h"
#include "workspace/infofile.h"
#include "support/filesizelimit.h"
#include "support/formfixture.h"
#include "support/pipewatchdog.h"
#include "support/scratchplaces.h"

using namespace vkt;

namespace {

const QByteArray kOldBytes(5000, 'o');

// A fixture holding `readings` readings (a step header row first) with one gauge value.
void fillReadings(FormFixture& fx, int readings, float rawGauge3 = 0) {
  for (int i = 0; i < readings; ++i) fx.addReading(i == 0 ? "--:--" : "08:30", 100 + i, {1, 2});
  fx.ws.testRecords[1].rawGauge[2] = rawGauge3;
}

QString lastText(const ScriptedPrompter& p) {
  const QStringList t = p.texts();
  return t.isEmpty() ? QString() : t.back();
}

// The message of a data file that could not be written: the program's own words, then
// the file and the system's cause on a second line.
QString saveFailed(const QString& path, int error) {
  return QStringLiteral("文件保存失败！\n写文件失败 %1: %2").arg(path, systemWords(error));
}

int fileMode(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return int(st.st_mode & 0777);
}

}  // namespace

TEST(FullDisk, SaveThatCannotFlushReportsAndKeepsTheOldFile) {
  FormFixture fx;
  fillReadings(fx, 100);
  fx.ws.currentFormat = 1;
  fx.ws.dataModified = true;
  fx.ws.dataFilePath = fx.path("t.zph");
  FormFixture::writeAll(fx.ws.dataFilePath, kOldBytes);
  bool saved = true;
  {
    // The first 64 records reach the disk; the buffered rest does not.
    FileSizeLimit limit(311 * 64 + 100);
    saved = form2::MenuFileSave_Click(fx.f);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(FormFixture::readAll(fx.ws.dataFilePath), kOldBytes);
  EXPECT_TRUE(fx.ws.dataModified);
  EXPECT_EQ(lastText(fx.prompter), saveFailed(fx.ws.dataFilePath, EFBIG));
  EXPECT_EQ(QDir(fx.dir.path()).entryList(QDir::Files).size(), 1);  // no temporary left
}

TEST(FullDisk, SettingsFileThatCannotFlushKeepsTheOldFile) {
  FormFixture fx;
  const QString p = fx.path("vkt60.dat");
  FormFixture::writeAll(p, kOldBytes);
  fx.ws.settings[3] = QStringLiteral("2.5");
  bool written = true;
  {
    FileSizeLimit limit(4000);
    written = writeSettingsFile(fx.ws, p);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(FormFixture::readAll(p), kOldBytes);
  EXPECT_EQ(fx.ws.settings[3], "2.5");
}

// Every record is written whole, padded with zero bytes: no former text of an entry (a
// cleared plain password, a longer path) survives a write behind a shorter one. Bytes
// after the 89 records (entries of a program that knows more of them) stay byte for
// byte, through every write; a file that ends inside record 89 has none.
TEST(SettingsFile, NoFormerTextSurvivesAWriteAndTheBytesAfterTheRecordsStay) {
  // Another program's entries: length-prefixed texts and every byte value.
  const auto moreEntries = [](int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 37 + 11) & 0xFF);
    bytes.replace(0, 12, QByteArray("\x0a\x00SZ-extra-1", 12));
    return bytes;
  };
  const struct {
    const char* what;
    int length;        // of the old file
    QByteArray after;  // its bytes after record 89
  } cases[] = {
      {"89 records", 89 * 128, {}},
      {"496 bytes after them", 89 * 128 + 496, moreEntries(496)},
      {"more than one copy piece after them", 89 * 128 + 200000, moreEntries(200000)},
      {"record 89 cut short", 88 * 128 + 60, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FormFixture fx;
    const QString p = fx.path("vkt60.dat");
    QByteArray file(89 * 128, '\0');
    const auto put = [&](int entry, const QByteArray& text) {
      file[entry * 128] = char(text.size());
      file.replace(entry * 128 + 2, text.size(), text);
    };
    put(51, "/home/engineer/tests/a-very-long-folder/SZ1.zph");
    put(83, "AdminSecret42");
    put(84, "OperSecret77");
    FormFixture::writeAll(p, (file + c.after).left(c.length));
    ASSERT_TRUE(readSettingsFile(fx.ws, p));
    ASSERT_EQ(fx.ws.settings[83], QStringLiteral("AdminSecret42"));
    fx.ws.settings[83].clear();
    fx.ws.settings[84].clear();
    fx.ws.settings[51] = QStringLiteral("/d/SZ1.zph");
    ASSERT_TRUE(writeSettingsFile(fx.ws, p));
    fx.ws.settings[3] = QStringLiteral("2.5");
    ASSERT_TRUE(writeSettingsFile(fx.ws, p));  // a second write keeps them too
    const QByteArray written = FormFixture::readAll(p);
    ASSERT_EQ(written.size(), 89 * 128 + c.after.size());
    EXPECT_TRUE(written.mid(89 * 128) == c.after);
    const QByteArray records = written.left(89 * 128);
    for (const char* former : {"AdminSecret42", "OperSecret77", "a-very-long-folder"})
      EXPECT_FALSE(records.contains(former)) << former;
    for (int k = 0; k < 89; ++k) {
      const int n = uint8_t(written[k * 128]) | uint8_t(written[k * 128 + 1]) << 8;
      EXPECT_EQ(written.mid(k * 128 + 2 + n, 126 - n), QByteArray(126 - n, '\0')) << "record " << k + 1;
    }
    auto back = std::make_unique<Workspace>();
    ASSERT_TRUE(readSettingsFile(*back, p));
    EXPECT_EQ(back->settings, fx.ws.settings);
  }
}

TEST(SettingsFile, IsReadableByItsOwnerOnly) {
  FormFixture fx;
  const QString p = fx.path("vkt60.dat");
  ASSERT_TRUE(writeSettingsFile(fx.ws, p));
  EXPECT_EQ(fileMode(p), 0600);
  ::chmod(QFile::encodeName(p).constData(), 0644);  // an old file readable by all
  ASSERT_TRUE(writeSettingsFile(fx.ws, p));
  EXPECT_EQ(fileMode(p), 0600);
}

TEST(FullDisk, InfoFileAndReportCopyKeepTheOldFiles) {
  FormFixture fx;
  const QString info = fx.path("vktinfo.dat");
  const QString rtf = fx.path("report.rtf");
  FormFixture::writeAll(info, kOldBytes);
  FormFixture::writeAll(rtf, kOldBytes);
  ReportDocument doc;
  for (int i = 0; i < 200; ++i) doc.paragraph(QStringLiteral("试桩报告 %1").arg(i));
  bool infoWritten = true, rtfWritten = true;
  {
    FileSizeLimit limit(1000);
    infoWritten = writeInfoFile(fx.ws, info);
    rtfWritten = doc.writeRtf(rtf);
  }
  EXPECT_FALSE(infoWritten);
  EXPECT_FALSE(rtfWritten);
  EXPECT_EQ(FormFixture::readAll(info), kOldBytes);
  EXPECT_EQ(FormFixture::readAll(rtf), kOldBytes);
}

TEST(InfoFile, IsReadableByItsOwnerOnly) {
  FormFixture fx;
  const QString p = fx.path("vktinfo.dat");
  ASSERT_TRUE(writeInfoFile(fx.ws, p));
  EXPECT_EQ(fileMode(p), 0600);
}

TEST(FormatDecision, RawTimeOffsetsMatchTheLayouts) {
  DataRecord d;
  d.rawTime = "12:34";
  QByteArray bytes(DataRecord::kFileSize, '\0');
  d.toBytes(bytes.data());
  EXPECT_EQ(bytes.mid(DataRecord::kRawTimeOffset, 5), "12:34");
  LegacyDataRecord l;
  l.rawTime = "12:34";
  QByteArray old(LegacyDataRecord::kFileSize, '\0');
  l.toBytes(old.data());
  EXPECT_EQ(old.mid(LegacyDataRecord::kRawTimeOffset, 5), "12:34");
}

TEST(FormatDecision, OwnFileOfBothSizesStaysCurrentWhateverItsRawBytes) {
  // 267 records of 311 bytes = 311 records of 267 bytes. A raw gauge of 11.625 puts a
  // ':' where the legacy reading looks for the third character of a time.
  for (float rawGauge3 : {0.0f, 11.625f}) {
    FormFixture src;
    fillReadings(src, 266, rawGauge3);
    const QString p = src.path("own.zph");
    ASSERT_TRUE(writeRecords(src.ws, p, 311, 266));
    ASSERT_EQ(FormFixture::fileSize(p), 83037);

    FormFixture fx;
    fx.prompter.fileNames = {p};
    form2::openFile_Click(fx.f);
    EXPECT_EQ(fx.ws.currentFormat, 1) << rawGauge3;
    EXPECT_EQ(fx.ws.readingCount, 266) << rawGauge3;
    EXPECT_EQ(fx.ws.testRecords[5].readTime.trimmed(), "08:30") << rawGauge3;
    EXPECT_EQ(fx.ws.testRecords[5].load, 105.f) << rawGauge3;
  }
  // A legacy file of the same length is still read as legacy.
  FormFixture src;
  fillReadings(src, 310);
  const QString p = src.path("old.vkt");
  ASSERT_TRUE(writeRecords(src.ws, p, 267, 310));
  ASSERT_EQ(FormFixture::fileSize(p), 83037);
  FormFixture fx;
  fx.prompter.fileNames = {p};
  form2::openFile_Click(fx.f);
  EXPECT_EQ(fx.ws.currentFormat, 0);
  EXPECT_EQ(fx.ws.readingCount, 310);
  EXPECT_EQ(fx.ws.testRecords[7].load, 107.f);
}

TEST(Append, LegacyFileIsConvertedAndAnUnknownOneRefused) {
  FormFixture src;
  for (int i = 0; i < 10; ++i) src.addReading("10:0" + QString::number(i), 7 + i, {3});
  const QString legacy = src.path("second.vkt");
  ASSERT_TRUE(writeRecords(src.ws, legacy, 267, 73));  // 74 x 267 bytes: no multiple of 311

  FormFixture fx;
  for (int i = 0; i < 5; ++i) fx.addReading("08:00", 1, {});
  fx.f.fg2.setRows(3);
  fx.prompter.fileNames = {legacy};
  form2::APPFILE_Click(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 15);
  EXPECT_EQ(fx.ws.rawReadingCount, 15);
  EXPECT_EQ(fx.ws.testRecords[5].readTime.trimmed(), "10:00");
  EXPECT_EQ(fx.ws.testRecords[14].load, 16.f);
  EXPECT_EQ(fx.ws.testRecords[14].gauge[0], 3.f);
  EXPECT_EQ(fx.ws.testRecords[14].rawTime.trimmed(), "10:09");

  FormFixture other;
  for (int i = 0; i < 5; ++i) other.addReading("08:00", 1, {});
  other.f.fg2.setRows(3);
  FormFixture::writeAll(other.path("x.pxn"), QByteArray(1000, 'x'));
  other.prompter.fileNames = {other.path("x.pxn")};
  form2::APPFILE_Click(other.f);
  EXPECT_EQ(lastText(other.prompter), "当前文件为空！");
  EXPECT_EQ(other.ws.readingCount, 5);
  EXPECT_FALSE(other.ws.dataModified);
}

TEST(SaveFile, ChosenNameThatExistsIsOverwrittenOnlyOnYes) {
  FormFixture fx;
  fillReadings(fx, 3);
  fx.ws.currentFormat = 1;
  fx.ws.dataModified = true;
  const QString p = fx.path("exists.zph");
  FormFixture::writeAll(p, kOldBytes);
  fx.prompter.fileNames = {p};
  fx.prompter.answers = {MsgAnswer::No};
  EXPECT_FALSE(form2::MenuFileSave_Click(fx.f));
  ASSERT_FALSE(fx.prompter.log.empty());
  ASSERT_EQ(fx.prompter.log.back().kind, PromptRecord::Question);
  EXPECT_EQ(fx.prompter.log.back().text, "该文件已经存在！覆盖它？");
  EXPECT_EQ(fx.prompter.log.back().title, kTitleWarning);
  EXPECT_TRUE(fx.prompter.log.back().defaultNo);
  EXPECT_EQ(FormFixture::readAll(p), kOldBytes);
  EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
  EXPECT_TRUE(fx.ws.dataModified);

  fx.prompter.fileNames = {p};
  fx.prompter.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(form2::MenuFileSave_Click(fx.f));
  EXPECT_EQ(fx.ws.dataFilePath, p);
  EXPECT_EQ(FormFixture::fileSize(p), 74 * 311);
}

TEST(SaveFile, GaugeSwapLeavesTheFileOnDiskUnchanged) {
  FormFixture fx;
  fillReadings(fx, 3);
  fx.ws.currentFormat = 1;
  fx.ws.gaugesSwapped = 1;
  fx.ws.dataModified = true;
  fx.ws.dataFilePath = fx.path("s.zph");
  FormFixture::writeAll(fx.ws.dataFilePath, kOldBytes);
  EXPECT_FALSE(form2::MenuFileSave_Click(fx.f));
  EXPECT_EQ(FormFixture::readAll(fx.ws.dataFilePath), kOldBytes);
  EXPECT_TRUE(fx.ws.dataModified);
  EXPECT_EQ(lastText(fx.prompter), "位移数据已交换！请选择另存");
}

TEST(NewTest, FileThatCannotBeCreatedIsReported) {
  FormFixture fx;
  fx.prompter.fileNames = {fx.path("no/such/folder/new.pxn")};
  form2::MenuNewproject_Click(fx.f);
  EXPECT_EQ(lastText(fx.prompter), saveFailed(fx.path("no/such/folder/new.pxn"), ENOENT));
  EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
  EXPECT_FALSE(fx.dialogs.isOpen(DialogId::Form11));
}

TEST(RangeSave, StartAfterEndIsRefused) {
  FormFixture fx;
  fillReadings(fx, 20);
  fx.prompter.fileNames = {fx.path("r.pxn")};
  QString last;
  EXPECT_FALSE(saveRecordRange(fx.f, {"15", "10"}, last));
  EXPECT_EQ(lastText(fx.prompter), "输入数据非法！");
  EXPECT_FALSE(QFile::exists(fx.path("r.pxn")));
  // An empty range (end = start - 1) is refused too.
  EXPECT_FALSE(saveRecordRange(fx.f, {"15", "14"}, last));
  EXPECT_FALSE(QFile::exists(fx.path("r.pxn")));
}

TEST(FullTest, SavedByTheProgramReopensWhole) {
  FormFixture src;
  fillReadings(src, kLastRow);
  src.ws.currentFormat = 1;
  src.ws.dataFilePath = src.path("full.zph");
  ASSERT_TRUE(form2::MenuFileSave_Click(src.f));
  EXPECT_TRUE(src.prompter.texts().isEmpty());

  FormFixture fx;
  fx.prompter.fileNames = {src.ws.dataFilePath};
  form2::openFile_Click(fx.f);
  EXPECT_FALSE(fx.prompter.texts().contains("文件超长！"));
  EXPECT_EQ(fx.ws.readingCount, kLastRow);
  EXPECT_EQ(fx.ws.testRecords[kLastRow - 1].load, float(100 + kLastRow - 1));
}

TEST(OpenFile, SpecialFileIsRefusedAtOnce) {
  FormFixture fx;
  const QString fifo = fx.path("pipe.zph");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  fx.prompter.fileNames = {fifo};
  // Should the open wait for a writer, the watchdog comes as one and closes at once.
  PipeWatchdog watchdog(fifo);
  form2::openFile_Click(fx.f);
  EXPECT_FALSE(watchdog.through()) << "the open waited for a writer";
  EXPECT_EQ(lastText(fx.prompter), "当前文件为空！");
  EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());

  fx.prompter.fileNames = {QStringLiteral("/dev/zero")};
  fx.f.fg2.setRows(3);
  form2::APPFILE_Click(fx.f);
  EXPECT_EQ(lastText(fx.prompter), "当前文件为空！");
}

// Something other than a regular file in place of one of the program's own files is
// neither read (at once, no waiting for a writer) nor replaced by a writer.
TEST(OwnFiles, WritersLeaveAPipeInTheirPlaceAlone) {
  FormFixture fx;
  const QString fifo = fx.path("own.dat");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const std::vector<std::pair<const char*, std::function<bool()>>> writers = {
      {"settings", [&] { return writeSettingsFile(fx.ws, fifo); }},
      {"info", [&] { return writeInfoFile(fx.ws, fifo); }},
      {"jack", [&] { return writeJackFile(fx.ws, fifo); }},
      {"card", [&] {
         CardImageReader card(fifo);
         const uint8_t byte = 1;
         return card.write(1, 0, 1, &byte) == 0;
       }},
  };
  for (const auto& [name, write] : writers) {
    EXPECT_FALSE(write()) << name;
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
  }
  // Readers refuse it at once and say so when asked to.
  ScriptedPrompter told;
  EXPECT_FALSE(readSettingsFile(fx.ws, fifo, &told));
  EXPECT_FALSE(readInfoFile(fx.ws, fifo, &told));
  EXPECT_FALSE(readJackFile(fx.ws, fifo, &told));
  EXPECT_EQ(told.texts(), QStringList(3, kNotRegularFileText.arg(fifo)));
  EXPECT_EQ(CardImageReader(fifo).init(1, 9600), 0);
}

// vkt.conf on a nearly full disk: the store fails and the old file stays whole.
TEST(FullDisk, LocalSettingsThatCannotBeWrittenKeepTheOldFile) {
  QTemporaryDir dir;
  const ScopedEnv config{{"XDG_CONFIG_HOME", dir.path()}};
  ASSERT_TRUE(setLocalSetting("serial/device", "/dev/ttyS1"));
  ASSERT_TRUE(setLocalSetting("card/image", "/home/u/card.bin"));
  const QByteArray before = FormFixture::readAll(localSettingsPath());
  bool stored = true;
  {
    // The lock file fits, the new file does not: cut short, yet "written".
    FileSizeLimit limit(150);
    stored = setLocalSetting("rights/adminCode", QString(200, 'h'));
  }
  EXPECT_FALSE(stored);
  EXPECT_EQ(FormFixture::readAll(localSettingsPath()), before);
  EXPECT_EQ(localSetting("serial/device"), "/dev/ttyS1");
  EXPECT_EQ(localSetting("card/image"), "/home/u/card.bin");
  EXPECT_EQ(QDir(dir.path() + "/vkt").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"vkt.conf"});
  // A value with the INI format's special characters comes back as it was.
  const QString odd = QStringLiteral("a,b;c=d \"e\" \\f 中文 $x+/=");
  ASSERT_TRUE(setLocalSetting("odd/value", odd));
  EXPECT_EQ(localSetting("odd/value"), odd);
  EXPECT_EQ(localSetting("serial/device"), "/dev/ttyS1");
}

// Where a file cannot be written, for any user: a size limit (a nearly full disk cuts the
// write short), a folder that is a plain file, and a full disk (a tmpfs, where this
// process may mount one).
struct FailingPlace {
  const char* what;
  QString folder;
  int error;         // the system's error for it
  rlim_t sizeLimit;  // 0: none
};
class FailingPlaces {
 public:
  explicit FailingPlaces(rlim_t sizeLimit) : sizeLimit_(sizeLimit) {
    FormFixture::writeAll(plain_, "a file where a folder should be");
  }
  std::vector<FailingPlace> places() const {
    std::vector<FailingPlace> out = {{"a size limit", dir_.path(), EFBIG, sizeLimit_},
                                     {"a folder that is a file", plain_, ENOTDIR, 0}};
    if (full_.isMounted()) out.push_back({"a full disk", full_.path(), ENOSPC, 0});
    return out;
  }

 private:
  rlim_t sizeLimit_;
  QTemporaryDir dir_;
  QString plain_ = dir_.filePath(QStringLiteral("plain"));
  FullTmpfs full_;
};

// 保存, 另存为 and the record range save that fail say "文件保存失败！" and, on a second
// line, which file and why; an old file stays as it was.
TEST(FullDisk, DataFileSaveFailuresNameTheFileAndTheCause) {
  struct Command {
    const char* what;
    const char* name;
    std::function<void(FormFixture&, const QString&)> run;
  };
  const Command commands[] = {
      {"保存", "t.zph",
       [](FormFixture& fx, const QString& p) {
         fx.ws.dataFilePath = p;
         form2::MenuFileSave_Click(fx.f);
       }},
      {"另存为", "copy.pxn",
       [](FormFixture& fx, const QString& p) {
         fx.prompter.fileNames = {p};
         form2::aSave_Click(fx.f);
       }},
      {"记录段保存", "part.pxn",
       [](FormFixture& fx, const QString& p) {
         fx.prompter.fileNames = {p};
         QString last;
         saveRecordRange(fx.f, {"1", "5"}, last);
       }},
  };
  const FailingPlaces failing(311 * 10);
  for (const FailingPlace& place : failing.places()) {
    for (const Command& c : commands) {
      SCOPED_TRACE(std::string(place.what) + " / " + c.what);
      FormFixture fx;
      fillReadings(fx, 100);
      fx.ws.currentFormat = 1;
      fx.ws.dataModified = true;
      const QString target = place.folder + QLatin1Char('/') + QString::fromLatin1(c.name);
      if (place.sizeLimit) {  // an old file that the new one fails to replace
        FormFixture::writeAll(target, kOldBytes);
        fx.prompter.answers = {MsgAnswer::Yes};  // to the overwrite question
      }
      {
        std::optional<FileSizeLimit> limit;
        if (place.sizeLimit) limit.emplace(place.sizeLimit);
        c.run(fx, target);
      }
      EXPECT_EQ(lastText(fx.prompter), saveFailed(target, place.error));
      EXPECT_EQ(fx.prompter.log.back().title, kTitleWarning);
      if (place.sizeLimit) EXPECT_EQ(FormFixture::readAll(target), kOldBytes);
      EXPECT_TRUE(fx.ws.dataModified);
    }
  }
}

// The settings file (a password changed) and vkt.conf (the service code stored hashed at
// its first use) that cannot be written say so, naming the file and the cause.
TEST(FullDisk, SettingsFileAndLocalSettingsFailuresNameTheFileAndTheCause) {
  const FailingPlaces failing(4000);
  for (const FailingPlace& place : failing.places()) {
    SCOPED_TRACE(place.what);
    const ScopedEnv config{{"XDG_CONFIG_HOME", place.folder}};
    FormFixture fx;
    fx.ws.adminRights = true;
    QString password = QStringLiteral("new"), confirmation = password;
    {
      std::optional<FileSizeLimit> limit;
      if (place.sizeLimit) limit.emplace(place.sizeLimit);
      form5::setPassword(fx.f, true, password, confirmation);
    }
    EXPECT_EQ(lastText(fx.prompter), QStringLiteral("设置文件保存失败！\n写文件失败 %1: %2")
                                         .arg(systemFile(kSettingsFileName), systemWords(place.error)));
    EXPECT_EQ(fx.prompter.log.back().title, kTitleWarning);
    // QSettings does not tell why it could not write its draft (the size limit): only the
    // places the system names are asked of vkt.conf.
    if (place.sizeLimit) continue;
    fx.prompter.log.clear();
    Form4Controls login;
    login.Check1 = 1;
    login.Text1 = QStringLiteral("3148061");
    EXPECT_TRUE(form4::Command1_Click(fx.f, login));  // granted all the same
    EXPECT_EQ(fx.prompter.texts(),
              QStringList{QStringLiteral("写文件失败 %1: %2").arg(localSettingsPath(), systemWords(place.error))});
    EXPECT_EQ(fx.prompter.log.back().title, kTitleWarning);
  }
}

// A first save that fails leaves the test without a current file (nothing of it is in
// the chosen file) and says so: a name chosen at the save, and the empty file of a new test.
TEST(SaveFile, FailedFirstSaveLeavesNoCurrentFile) {
  {
    FormFixture fx;
    fillReadings(fx, 5);
    fx.ws.dataModified = true;
    fx.prompter.fileNames = {fx.path("no/such/folder/t.zph")};
    EXPECT_FALSE(form2::MenuFileSave_Click(fx.f));
    EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
    EXPECT_EQ(lastText(fx.prompter), saveFailed(fx.path("no/such/folder/t.zph"), ENOENT));
    EXPECT_TRUE(fx.ws.dataModified);
  }
  {
    FormFixture fx;
    const QString name = fx.path("new.pxn");
    fx.prompter.fileNames = {name};
    form2::MenuNewproject_Click(fx.f);
    ASSERT_EQ(fx.ws.dataFilePath, name);
    fillReadings(fx, 5);
    bool saved = true;
    {
      FileSizeLimit limit(311 * 10);
      saved = form2::MenuFileSave_Click(fx.f);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(fx.ws.dataFilePath.isEmpty());
    EXPECT_EQ(lastText(fx.prompter), saveFailed(name, EFBIG));
    // A later save that works asks for a name again.
    fx.prompter.fileNames = {name};
    fx.prompter.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(form2::MenuFileSave_Click(fx.f));
    EXPECT_EQ(fx.ws.dataFilePath, name);
  }
}
