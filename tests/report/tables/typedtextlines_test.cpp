// Texts a Chinese engineer types into the title fields, combined from their parts (Chinese
// words, colons, brackets and signs of both widths, numbers, codes, grades), in the narrowest
// cells: the Word copy and the Word report as LibreOffice Writer lays them out, and our PDF,
// judged line by line, so that a text any of them breaks badly shows here first.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "documents/reportdocument.h"
#include "documents/worddocument.h"
#include "support/writerlayouts.h"

namespace vkt {
namespace {

// The texts: every pattern with words, brackets, colons and signs taken in turn, so that each
// part meets each other in some text; then texts of their own kinds.
QStringList typedTexts() {
  const QStringList words = {"标高", "设计", "桩顶", "黄海", "吴淞高程", "桩顶标高", "实测", "高程"};
  const QStringList open = {"(", "（", "[", "［", "{", "｛", "【", "〖"};
  const QStringList close = {")", "）", "]", "］", "}", "｝", "】", "〗"};
  const QStringList colons = {":", "："};
  const QStringList signs = {"-", "+", "－", "＋", "−"};
  const QStringList numbers = {"12.345", "3.600", "0.5", "26.750", "1.2"};
  const QStringList codes = {"ZH", "K12", "SZ1", "DK", "PHC"};
  const QStringList grades = {"C30", "C80", "PHC-500", "AB-C80", "Φ800"};
  QStringList texts;
  for (int i = 0; i < 96; ++i) {
    const QString w = words[i % words.size()], o = open[i % open.size()], c = close[i % close.size()],
                  colon = colons[i % 2], s = signs[i % signs.size()], n = numbers[i % numbers.size()],
                  code = codes[i % codes.size()], g = grades[i % grades.size()],
                  w2 = words[(i + 3) % words.size()];
    switch (i % 8) {
      case 0: texts << w + colon + s + n; break;                      // 标高:-12.345
      case 1: texts << w + o + s + n + c; break;                      // 高程［-12.345］
      case 2: texts << w + o + g + c; break;                          // 桩型［C30］
      case 3: texts << code + o + s + n + c + w2; break;              // ZH｛-1｝实测
      case 4: texts << o + w + c + s + n; break;                      // （黄海）-12.345
      case 5: texts << w + s + n + "/" + w2 + s + n; break;           // 设计-3.600/实测-3.6
      case 6: texts << code + "-" + n + o + g + c; break;             // ZH-12.345（C30）
      case 7: texts << s + n + w + s + n + colon + w2; break;         // +1.2至-3.6:实测
    }
  }
  texts << "标高:-12.345" << "标高：-12.345" << "高程［-12.345］" << "高程｛+3.5｝" << "钻孔灌注桩［C30］"
        << "PHC-500［AB］-C80" << "ZH｛-1｝" << "高程＝-12.345" << "高程=-12.345" << "１Ｅ－０５"
        << "0.707×0.707" << "（-12.345）" << "PHC-500(125)AB-C80" << "（1985国家）+3.5" << "设计-3.600/实测-3.58";
  return texts;
}

// Widths (twips) of the narrowest title cells (the curve pages' 桩顶高程), and wider; 10
// points, centred.
constexpr double kWidths[] = {700, 800, 1000};
constexpr double kPoints = 10;

QString label(int text, int width) { return QStringLiteral("#%1w%2").arg(text).arg(width); }

// A document of one table per text and width: a blank-free label line, then a row of the
// text's cell and an empty cell that has room to give it.
ReportDocument reportOf(const QStringList& texts) {
  ReportDocument doc;
  doc.startDoc();
  doc.setFontName(QStringLiteral("宋体"));
  for (int i = 0; i < texts.size(); ++i)
    for (int k = 0; k < int(std::size(kWidths)); ++k) {
      doc.setFontSize(kPoints);
      doc.setTableBorder(ReportDocument::kTableNone);
      doc.paragraph(label(i, k));
      doc.setTableBorder(ReportDocument::kTableAllLines);
      doc.startTable();
      doc.setTableRows(1);
      doc.setTableCols(2);
      doc.setColWidth(1, kWidths[k]);
      doc.setColWidth(2, 5000 - kWidths[k]);
      doc.setCellsAlign(ReportDocument::kAlignCentre);
      doc.setCellText(1, 1, texts[i]);
      doc.endTable();
    }
  doc.endDoc();
  return doc;
}

WordDocument wordOf(const QStringList& texts) {
  WordDocument doc;
  doc.setFont(QStringLiteral("宋体"), kPoints, false);
  for (int i = 0; i < texts.size(); ++i)
    for (int k = 0; k < int(std::size(kWidths)); ++k) {
      doc.typeText(label(i, k));
      doc.typeParagraph();
      const int t = doc.addTable(1, 2);
      doc.setColumnWidth(t, 1, int(kWidths[k]));
      doc.setColumnWidth(t, 2, int(5000 - kWidths[k]));
      doc.setCellText(t, 1, 1, texts[i]);
      doc.setCellAlignment(t, 1, 1, WordAlign::Center);
    }
  return doc;
}

QString textOf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(120000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Each text's lines (blanks and invisible marks removed) by its label, from a layout's text.
std::map<QString, QStringList> linesByLabel(const QString& text) {
  std::map<QString, QStringList> lines;
  QStringList* current = nullptr;
  for (QString line : text.split(u'\n')) {
    line.remove(QChar(0x200B)).remove(QChar(0x2060)).remove(u' ').remove(u'\f');
    if (line.isEmpty()) continue;
    if (line.startsWith(u'#')) current = &lines[line];
    else if (current) current->append(line);
  }
  return lines;
}

bool isLatinWord(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 0xFF01 && u <= 0xFF5E) c = QChar(char16_t(u - 0xFEE0));
  return c == u'.' || (c.unicode() < 0x2E80 && c.isLetterOrNumber());
}
bool isSign(QChar c) { return QStringView(u"-+－＋−").contains(c); }
bool isDigitOrPoint(QChar c) { return c.isDigit() || QStringView(u".．").contains(c); }

// What is wrong with a text's lines, or nothing: lines that do not make the text; a line
// that begins with a closing bracket or punctuation mark, ends with an opening bracket, or
// holds marks only; a break between two Latin letters, digits or points (a word or number
// split), or after a sign that begins a number.
QString judged(const QString& text, const QStringList& lines) {
  if (lines.join(QString()) != text) return QStringLiteral("lines \"%1\"").arg(lines.join(u'|'));
  static const QString closing = QStringLiteral(")]}）］｝】〗》」』〕〉｠,;:!?，。：；、！？");
  static const QString opening = QStringLiteral("([{（［｛【〖《「『〔〈｟");
  qsizetype at = 0;
  for (int k = 0; k < lines.size(); ++k) {
    const QString& line = lines[k];
    const QString shown = lines.join(u'|');
    if (std::none_of(line.begin(), line.end(), [](QChar c) { return c.isLetterOrNumber(); }))
      return QStringLiteral("a mark alone: %1").arg(shown);
    if (k > 0 && closing.contains(line[0])) return QStringLiteral("begins with a closing mark: %1").arg(shown);
    at += line.size();
    if (k + 1 == lines.size()) break;
    if (opening.contains(line.back())) return QStringLiteral("ends with an opening bracket: %1").arg(shown);
    const QChar a = text[at - 1], b = text[at];
    if (isLatinWord(a) && isLatinWord(b)) return QStringLiteral("a word or number split: %1").arg(shown);
    if (isSign(a) && isDigitOrPoint(b) && (at < 2 || !isLatinWord(text[at - 2])))
      return QStringLiteral("a sign parted from its number: %1").arg(shown);
  }
  return {};
}

class TypedTextLines : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    texts_ = typedTexts();
    dir_ = std::make_unique<QTemporaryDir>();
    if (qEnvironmentVariableIsSet("VKT_KEEP_DOCUMENTS")) dir_->setAutoRemove(false);
    ReportDocument report = reportOf(texts_);
    ok_ = report.writePdf(dir_->filePath(QStringLiteral("ours.pdf"))) &&
          report.writeRtf(dir_->filePath(QStringLiteral("copy.rtf"))) &&
          wordOf(texts_).save(dir_->filePath(QStringLiteral("report.docx")), nullptr);
    if (ok_ && !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
      layouts_ = layOutWithWriter(
          {dir_->filePath(QStringLiteral("copy.rtf")), dir_->filePath(QStringLiteral("report.docx"))}, dir_->path());
  }
  static void TearDownTestSuite() { dir_.reset(); }

  // Every text at every width in the layout `pdf`, judged.
  static void expectWellBroken(const QString& pdf, const char* document) {
    ASSERT_TRUE(QFile::exists(pdf)) << document << ": " << layouts_.reason(pdf).toStdString();
    const auto lines = linesByLabel(textOf(pdf));
    int judgedCount = 0;
    for (int i = 0; i < texts_.size(); ++i)
      for (int k = 0; k < int(std::size(kWidths)); ++k) {
        const auto it = lines.find(label(i, k));
        if (it == lines.end()) {
          ADD_FAILURE() << document << ": no " << label(i, k).toStdString();
          continue;
        }
        ++judgedCount;
        const QString why = judged(texts_[i], it->second);
        EXPECT_TRUE(why.isEmpty()) << document << " \"" << texts_[i].toStdString() << "\" in " << kWidths[k]
                                   << ": " << why.toStdString();
      }
    EXPECT_EQ(judgedCount, texts_.size() * int(std::size(kWidths))) << document;
  }

  static inline QStringList texts_;
  static inline std::unique_ptr<QTemporaryDir> dir_;
  static inline bool ok_ = false;
  static inline WriterLayoutRun layouts_;
};

TEST_F(TypedTextLines, OurPdfBreaksEveryTextOnlyBetweenItsPieces) {
  ASSERT_TRUE(ok_);
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    VKT_WRITER_UNAVAILABLE("pdftotext missing");
  expectWellBroken(dir_->filePath(QStringLiteral("ours.pdf")), "PDF");
}

TEST_F(TypedTextLines, WritersWordCopyAndWordReportBreakEveryTextOnlyBetweenItsPieces) {
  ASSERT_TRUE(ok_);
  for (const char* tool : {"soffice", "pdftotext"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      VKT_WRITER_UNAVAILABLE(std::string(tool) + " missing");
  expectWellBroken(dir_->filePath(QStringLiteral("copy.pdf")), "Word copy");
  expectWellBroken(dir_->filePath(QStringLiteral("report.pdf")), "Word report");
}

}  // namespace
}  // namespace vkt
