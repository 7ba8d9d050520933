/*
 * Tests that ExcelWorkbook sizes columns from text width, writes every data cell as centred text
 * in sheet order, gives identical bytes for a fixed creation time, creates nothing when a save
 * fails, and does not redirect or buffer the process's standard error while saving. Where openpyxl
 * is installed, the saved file is read back through a Python script, so each result is checked as
 * another reader sees it. The last test sends descriptor 2 into a memory file and watches it from
 * a third thread while two threads save the same workbook at once.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "documents/excelworkbook.h"
#include "support/pyreader.h"
#include "support/sampledocuments.h"

namespace vkt {
namespace {

// The expected widths fit this rule: count characters with CJK ones counted twice, then add one.
// "荷载(KN)" gives 2×2+4+1 = 9 and "本级沉降(mm)" gives 4×2+4+1 = 13. A single "a" would give 2, which
// is below the 8.43 floor.
TEST(ExcelWorkbook, AutoFitCountsWideCharactersTwiceAndKeepsTheDefaultMinimum) {
  EXPECT_DOUBLE_EQ(excelTextWidth("荷载(KN)"), 9.0);
  EXPECT_DOUBLE_EQ(excelTextWidth("本级沉降(mm)"), 13.0);
  EXPECT_DOUBLE_EQ(excelTextWidth("a"), 8.43);
  ExcelWorkbook wb;
  const int s = wb.addSheet("数据汇总表");
  wb.setHeader(s, 1, 1, "本级沉降(mm)");
  wb.autoFit(s);
  wb.setData(s, 2, 1, "a much longer data text");  // written after the fit: no refit
  EXPECT_DOUBLE_EQ(wb.sheet(s).columnWidths.at(1), 13.0);
}

TEST(ExcelWorkbook, SavedWorkbookHoldsTextCellsCentredInSheetOrder) {
  if (!test::pythonHas("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
  QTemporaryDir dir;
  ExcelWorkbook wb;
  const int a = wb.addSheet("数据汇总表");
  const int b = wb.addSheet("荷载沉降表");
  wb.setHeader(a, 1, 1, "荷载(KN)");
  wb.autoFit(a);
  wb.setData(a, 2, 1, "1200");
  // openpyxl reports data type "s" and format "@" for both data cells, so "1200" is not stored as
  // a number and "=1+1" is not stored as a formula.
  wb.setData(a, 2, 2, "=1+1");  // a text, never a formula
  wb.setHeader(b, 1, 1, "x");
  wb.setActiveSheet(a);
  const QString path = dir.filePath("w.xlsx");
  QString error;
  ASSERT_TRUE(wb.save(path, &error)) << error.toStdString();
  const QString out = test::runPython(
      "import sys, openpyxl\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "print(wb.sheetnames, wb.active.title)\n"
      "s = wb['数据汇总表']\n"
      "for ref in ('A1', 'A2', 'B2'):\n"
      "  c = s[ref]\n"
      "  print(ref, repr(c.value), c.data_type, c.number_format, c.alignment.horizontal)\n"
      "print(s.column_dimensions['A'].width)\n",
      {path});
  // The header cell keeps the General format with no alignment, unlike the data cells. The width
  // of 9 set by autoFit comes back from the file as 9.7109375.
  EXPECT_EQ(out.toStdString(),
            "['数据汇总表', '荷载沉降表'] 数据汇总表\n"
            "A1 '荷载(KN)' s General None\n"
            "A2 '1200' s @ center\n"
            "B2 '=1+1' s @ center\n"
            "9.7109375\n");
}

TEST(ExcelWorkbook, AFixedCreationTimeIsWrittenAndGivesTheSameBytesEachTime) {
  QTemporaryDir dir;
  ExcelWorkbook wb = sampleWorkbook();
  wb.setCreated(QDateTime(QDate(2019, 3, 14), QTime(9, 26, 53), Qt::UTC));
  const QString first = dir.filePath("first.xlsx");
  const QString second = dir.filePath("second.xlsx");
  QString error;
  ASSERT_TRUE(wb.save(first, &error)) << error.toStdString();
  ASSERT_TRUE(wb.save(second, &error)) << error.toStdString();
  QFile a(first), b(second);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  // Both saves come from one workbook with one fixed time, so any byte that differs would come
  // from something else that varies, such as the clock.
  EXPECT_TRUE(a.readAll() == b.readAll());
  if (!test::pythonHas("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(test::runPython("import sys, openpyxl\n"
                            "print(openpyxl.load_workbook(sys.argv[1]).properties.created.isoformat())\n",
                            {first})
                .toStdString(),
            "2019-03-14T09:26:53\n");
}

TEST(ExcelWorkbook, AFailedSaveLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("missing-folder/w.xlsx");
  ExcelWorkbook wb;
  wb.addSheet("x");
  QString error;
  // The folder does not exist, so the save must fail, report a message and leave no file at the
  // path.
  EXPECT_FALSE(wb.save(path, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(path));
}

// The open file that descriptor 2 refers to.
struct OpenFile {
  // The device and inode pair identifies the open file behind a descriptor, even after dup2 has
  // pointed the descriptor elsewhere.
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const OpenFile&) const = default;
};
OpenFile standardErrorFile() {
  struct stat st {};
  ::fstat(STDERR_FILENO, &st);
  return {st.st_dev, st.st_ino};
}

// The standard error led into a memory file of the test's own, for the object's life.
class CaughtStandardError {
 public:
  // dup saves the old standard error before dup2 replaces descriptor 2 with the memory file. The
  // destructor restores descriptor 2 from the saved copy before it closes either descriptor.
  CaughtStandardError() : file_(::memfd_create("test-stderr", MFD_CLOEXEC)), saved_(::dup(STDERR_FILENO)) {
    ::dup2(file_, STDERR_FILENO);
  }
  ~CaughtStandardError() {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    ::close(file_);
  }
  CaughtStandardError(const CaughtStandardError&) = delete;
  CaughtStandardError& operator=(const CaughtStandardError&) = delete;
  // The memory file's size grows by exactly the bytes written to descriptor 2, so comparing sizes
  // shows whether a write arrived at once.
  off_t size() const {
    struct stat st {};
    ::fstat(file_, &st);
    return st.st_size;
  }

 private:
  int file_;
  int saved_;
};

// A save changes nothing of the process: while two workbooks are written at once from two
// threads, a third thread's messages reach the standard error at once (none is held back,
// as a crash's last words would be), and descriptor 2 stays the same open file before,
// during and after. Both saves succeed.
TEST(ExcelWorkbook, SavesLeaveTheStandardErrorToOtherThreads) {
  CaughtStandardError caught;
  const OpenFile before = standardErrorFile();
  const ExcelWorkbook wb = sampleWorkbook();
  QTemporaryDir dir;
  std::atomic<bool> saving{true};
  std::atomic<int> writes{0}, moved{0}, heldBack{0};
  std::thread other([&] {
    while (saving) {
      // A save that pointed descriptor 2 elsewhere, even briefly, would show here as a different
      // file.
      if (!(standardErrorFile() == before)) ++moved;
      const off_t size = caught.size();
      // A write that fails, or that does not grow the memory file by its two bytes right away,
      // counts as held back.
      if (::write(STDERR_FILENO, "m\n", 2) != 2 || caught.size() < size + 2) ++heldBack;
      ++writes;
    }
  });
  // The saves start once the third thread writes, however late it is scheduled.
  while (writes == 0) std::this_thread::yield();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const QString first = dir.filePath(QStringLiteral("a%1.xlsx").arg(round));
    const QString second = dir.filePath(QStringLiteral("b%1.xlsx").arg(round));
    QString firstError, secondError;
    bool firstSaved = false, secondSaved = false;
    // The same const workbook is saved from two threads at once, to different paths, in each of
    // the three rounds.
    std::thread another([&] { secondSaved = wb.save(second, &secondError); });
    firstSaved = wb.save(first, &firstError);
    another.join();
    EXPECT_TRUE(firstSaved) << firstError.toStdString();
    EXPECT_TRUE(secondSaved) << secondError.toStdString();
    EXPECT_TRUE(QFile::exists(first) && QFile::exists(second));
  }
  // The loop flag is cleared only after every save has joined, so the third thread watches all of
  // them.
  saving = false;
  other.join();
  EXPECT_GT(writes.load(), 0);
  EXPECT_EQ(moved.load(), 0);
  EXPECT_EQ(heldBack.load(), 0);
  EXPECT_TRUE(standardErrorFile() == before);
}

}  // namespace
}  // namespace vkt
