#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "documents/excelworkbook.h"
#include "support/pyreader.h"

namespace vkt {
namespace {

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
  EXPECT_EQ(out.toStdString(),
            "['数据汇总表', '荷载沉降表'] 数据汇总表\n"
            "A1 '荷载(KN)' s General None\n"
            "A2 '1200' s @ center\n"
            "B2 '=1+1' s @ center\n"
            "9.7109375\n");
}

TEST(ExcelWorkbook, AFailedSaveLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("missing-folder/w.xlsx");
  ExcelWorkbook wb;
  wb.addSheet("x");
  QString error;
  EXPECT_FALSE(wb.save(path, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace vkt
