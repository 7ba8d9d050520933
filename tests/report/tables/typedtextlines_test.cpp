// Texts a Chinese engineer types into the title fields, combined from their elements (Chinese
// words, colons, brackets, signs and dashes of both widths, numbers, codes, grades, units,
// full-width letters and digits, typed blanks), in the narrowest cells and in a wide one: the
// Word copy and the Word report as LibreOffice Writer lays them out, and our PDF, judged line
// by line, so that a text any of them breaks badly shows here first; and Writer's Find, which
// must find every such text that Writer lays out on one line wherever it stands (most of them
// stand so in the wide cell).
//
// The texts still broken badly are listed in typedtextlimits.txt with the lines they are laid
// out in; a listed text is judged against them. VKT_WRITE_TYPEDTEXT_LIMITS=PATH writes the list
// of the current layouts to PATH instead (see that file's head).
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "documents/reportdocument.h"
#include "documents/worddocument.h"
#include "support/writerlayouts.h"

namespace vkt {
namespace {

// Rows of indices into lists, one row a text.
using Rows = std::vector<std::vector<int>>;

// Whether value `value` of list `list` and value `otherValue` of list `other` stand in one row.
bool meets(const Rows& rows, int list, int value, int other, int otherValue) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::vector<int>& r) { return r[list] == value && r[other] == otherValue; });
}

// Rows into lists of the sizes given in which every two values of two different lists meet:
// the two longest lists in full product, every other list stepped along the longest by a stride
// of its own, prime to its size and unlike the stride of any other list of that size (so that
// two lists of one prime size meet in every pair too); then a row for each pair those miss
// (lists of sizes that share a factor, a list longer than the second longest).
Rows combined(const std::vector<int>& sizes) {
  const int n = int(sizes.size());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sizes[a] > sizes[b]; });
  const int along = order[0], across = order[1];
  std::vector<int> strides(n, 0);
  for (int j = 2; j < n; ++j) {
    const int l = order[j];
    int s = 1;
    auto taken = [&](int s) {
      for (int e = 2; e < j; ++e)
        if (sizes[order[e]] == sizes[l] && (strides[order[e]] - s) % sizes[l] == 0) return true;
      return false;
    };
    while (s < sizes[l] && (std::gcd(s, sizes[l]) != 1 || taken(s))) ++s;
    strides[l] = s;
  }
  Rows rows;
  for (int y = 0; y < sizes[across]; ++y)
    for (int x = 0; x < sizes[along]; ++x) {
      std::vector<int> r(n);
      r[along] = x;
      r[across] = y;
      for (int j = 2; j < n; ++j) r[order[j]] = (y + strides[order[j]] * x) % sizes[order[j]];
      rows.push_back(r);
    }
  const size_t stepped = rows.size();
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (int u = 0; u < sizes[a]; ++u)
        for (int v = 0; v < sizes[b]; ++v)
          if (!meets(rows, a, u, b, v)) {
            std::vector<int> r = rows[rows.size() % stepped];
            r[a] = u;
            r[b] = v;
            rows.push_back(r);
          }
  return rows;
}

// The full-width form of a text's ASCII letters, digits and marks ("-12.345" "－１２．３４５").
QString fullWidth(QString s) {
  for (QChar& c : s)
    if (c.unicode() > 0x20 && c.unicode() < 0x7F) c = QChar(char16_t(c.unicode() + 0xFEE0));
  return s;
}

// A combination of lists in one shape: which lists (by name, for the messages), their sizes
// and the rows taken.
struct Combination {
  QString shape;
  QStringList lists;
  std::vector<int> sizes;
  Rows rows;
};

struct TypedTexts {
  QStringList texts;
  std::vector<Combination> combinations;
  QStringList elements;  // each word, sign, dash, unit, number, code and grade listed
  std::vector<std::pair<QString, QString>> brackets;
};

TypedTexts makeTypedTexts() {
  const QStringList words = {"标高", "设计", "桩顶", "黄海", "吴淞高程", "桩顶标高", "实测", "高程"};
  const QStringList open = {"(", "（", "[", "［", "{", "｛", "【", "〖", "「", "『", "〔", "〈", "《"};
  const QStringList close = {")", "）", "]", "］", "}", "｝", "】", "〗", "」", "』", "〕", "〉", "》"};
  const QStringList colons = {":", "："};
  // Signs, and the dashes typed for a minus.
  const QStringList signs = {"-", "+", "－", "＋", "−", "—", "–", "―"};
  const QStringList numbers = {"12.345", "3.600", "0.5", "26.750", "1.2"};
  const QStringList codes = {"ZH", "K12", "SZ1", "DK", "PHC"};
  const QStringList grades = {"C30", "C80", "PHC-500", "AB-C80", "Φ800"};
  // Units after a number, each with what it measures; the signs a measure or tolerance takes.
  const QStringList units = {"‰", "％", "%", "℃", "°", "㎡", "m²", "m"};
  const QStringList measures = {"配筋率", "含水率", "偏差", "温度", "坡度", "面积", "截面", "直径"};
  const QStringList tolerances = {"", "-", "＋", "±", "∓"};
  const QStringList blanks = {"", " "};
  const QStringList forms = {"half", "full"};  // the number (or code and number) as typed, or full-width

  TypedTexts t;
  t.elements = words + signs + numbers + codes + grades + units + QStringList{"±", "∓", "：", ":"};
  for (int b = 0; b < int(open.size()); ++b) t.brackets.push_back({open[b], close[b]});
  auto form = [](int f, const QString& s) { return f ? fullWidth(s) : s; };
  // A combination's lists by name; "shape" is which of the combination's shapes a text takes,
  // a list like the others, so that each value meets each shape too.
  auto add = [&](const QString& shape, const QStringList& lists, int shapes,
                 const std::function<QString(const std::vector<int>&)>& text) {
    const QHash<QString, qsizetype> sizes = {
        {"word", words.size()},     {"bracket", open.size()}, {"colon", colons.size()}, {"sign", signs.size()},
        {"number", numbers.size()}, {"code", codes.size()},   {"grade", grades.size()}, {"unit", units.size()},
        {"tolerance", tolerances.size()}, {"blank", blanks.size()}, {"form", forms.size()}, {"shape", shapes}};
    Combination c{shape, lists, {}, {}};
    for (const QString& l : lists) c.sizes.push_back(int(sizes.value(l)));
    c.rows = combined(c.sizes);
    for (const auto& r : c.rows) t.texts << text(r);
    t.combinations.push_back(c);
  };
  // The word that follows a first word in a text of two: another, by the row's other values.
  auto next = [&](int w, int by) { return words[(w + 1 + by % (words.size() - 1)) % words.size()]; };

  // 高程［-12.345］  （黄海）-12.345  （-12.345）实测
  add("w(sn) (w)sn (sn)w", {"word", "bracket", "sign", "number", "shape"}, 3, [&](const auto& r) -> QString {
    const QString w = words[r[0]], o = open[r[1]], c = close[r[1]], sn = signs[r[2]] + numbers[r[3]];
    switch (r[4]) {
      case 0: return w + o + sn + c;
      case 1: return o + w + c + sn;
      default: return o + sn + c + w;
    }
  });
  // ZH-12.345（C30）  ＺＨ－１２．３４５（C30）
  add("k-n(g)", {"code", "number", "bracket", "grade", "form"}, 1, [&](const auto& r) -> QString {
    return form(r[4], codes[r[0]] + "-" + numbers[r[1]]) + open[r[2]] + grades[r[3]] + close[r[2]];
  });
  // 标高:-12.345  设计：－３．６００/实测：－３．６００  +1.2标高+1.2:实测  桩顶—12.345
  add("w:sn w:sn/w:sn snwsn:w", {"word", "sign", "number", "colon", "form", "shape"}, 3,
      [&](const auto& r) -> QString {
    const QString w = words[r[0]], sn = form(r[4], signs[r[1]] + numbers[r[2]]), colon = colons[r[3]],
                  w2 = next(r[0], r[1] + r[2]);
    switch (r[5]) {
      case 0: return w + colon + sn;
      case 1: return w + colon + sn + "/" + w2 + colon + sn;
      default: return sn + w + sn + colon + w2;
    }
  });
  // 配筋率0.5‰  直径±0.5 m  温度－１２．３４５℃
  add("qtn u", {"unit", "tolerance", "number", "blank", "form"}, 1, [&](const auto& r) -> QString {
    return measures[r[0]] + form(r[4], tolerances[r[1]] + numbers[r[2]]) + blanks[r[3]] + units[r[0]];
  });

  // Texts of their own kinds, each once.
  const QStringList own = {
      "标高:-12.345", "标高：-12.345", "高程［-12.345］", "高程｛+3.5｝", "钻孔灌注桩［C30］", "PHC-500［AB］-C80",
      "ZH｛-1｝", "高程＝-12.345", "高程=-12.345", "１Ｅ－０５", "0.707×0.707", "（-12.345）",
      "PHC-500(125)AB-C80", "（1985国家）+3.5", "设计-3.600/实测-3.58",
      // numbers with their marks and units
      "配筋率0.65‰", "-12.345±0.05", "-12.345∓0.05", "直径0.8 m〔圆板〕", "预应力管桩〈PHC〉", "「-12.345」",
      "『+3.500』设计", "0.707m×0.707m", "C30～C35水下混凝土桩", "±0.000相当于+14.250", "设计＋4.250实测-3.65",
      "SZ１-３号桩（补测）A", "〔-3.600〕", "《-12.345》", "含水率12.5％", "面积1.5㎡",
      // dashes
      "—12.345", "桩顶标高—12.345", "设计–3.600", "实测―0.5", "3.600–12.345", "C30–C35",
      // full-width letters and digits
      "高程１２３４５６７", "桩号ＳＺ１２３４５６", "型号ＰＨＣ５００ＡＢ", "－１２．３４５ｍ", "高程＝－１２．３４５",
      // typed blanks
      "直径0.8 m", "PHC 500 AB",
      // the texts judged before the combinations above (words, brackets and signs in turn)
      "标高:-12.345", "设计（+3.600）", "桩顶[PHC-500]", "DK［＋26.750］实测", "{吴淞高程}−1.2", "桩顶标高-12.345/标高-12.345",
      "K12-3.600【C80】", "－0.5高程－0.5：桩顶", "标高:＋26.750", "设计（−1.2）", "桩顶[C30]", "K12［+3.600］实测",
      "{吴淞高程}－0.5", "桩顶标高＋26.750/标高＋26.750", "PHC-1.2【Φ800】", "-12.345高程-12.345：桩顶", "标高:+3.600",
      "设计（－0.5）", "桩顶[AB-C80]", "PHC［−1.2］实测", "{吴淞高程}-12.345", "桩顶标高+3.600/标高+3.600",
      "SZ1-0.5【PHC-500】", "＋26.750高程＋26.750：桩顶", "标高:−1.2", "设计（-12.345）", "桩顶[C80]", "SZ1［－0.5］实测",
      "{吴淞高程}＋26.750", "桩顶标高−1.2/标高−1.2", "ZH-12.345【C30】", "+3.600高程+3.600：桩顶", "标高:－0.5",
      "设计（＋26.750）", "桩顶[Φ800]", "ZH［-12.345］实测", "{吴淞高程}+3.600", "桩顶标高－0.5/标高－0.5",
      "DK-26.750【AB-C80】", "−1.2高程−1.2：桩顶"};
  const QSet<QString> combinedTexts(t.texts.begin(), t.texts.end());
  for (const QString& s : own)
    if (!combinedTexts.contains(s)) t.texts << s;
  return t;
}

const TypedTexts& typedTexts() {
  static const TypedTexts t = makeTypedTexts();
  return t;
}

// Widths (twips) of the narrowest title cells (the curve pages' 桩顶高程), and wider; and a
// wide cell in which most texts stand on one line, so that Writer's Find is asked for them
// (in the narrow ones almost every text wraps); 10 points, centred. Each table is kTableWidth
// wide: the text's cell and one beside it.
constexpr double kWidths[] = {700, 800, 1000, 4000};
constexpr double kTableWidth = 5000;
constexpr double kPoints = 10;

// A table's label: its text's and width's numbers in Chinese numerals after 题 and 宽, of
// Chinese characters only, so that the layouts' text shows it whole on a line of its own and
// Writer's Find script passes over it (it searches for texts that hold a Latin letter, a digit
// or a mark).
QString label(int text, int width) {
  static const QString digits = QStringLiteral("〇一二三四五六七八九");
  QString l = QStringLiteral("题");
  for (QChar c : QString::number(text)) l += digits[c.digitValue()];
  return l + u'宽' + digits[width];
}
constexpr char16_t kLabelMark = u'题';

// The Word copy and the Word report are each written as kFiles files (copy1.rtf..., report1.docx...),
// each of a slice of the texts, which Writer lays out and searches side by side: Writer's Find
// script reads a document's tables one by one through the Python bridge, in time that grows
// faster than the document.
constexpr int kFiles = 4;
int sliceStart(int file, int texts) { return file * texts / kFiles; }
struct Kind {
  const char* name;
  const char* stem;
  const char* suffix;
};
constexpr Kind kKinds[] = {{"Word copy", "copy", ".rtf"}, {"Word report", "report", ".docx"}};
QString fileName(const Kind& kind, int file, const char* suffix) {
  return QString::fromLatin1(kind.stem) + QString::number(file + 1) + QString::fromLatin1(suffix);
}

// A document of one table per text (of the texts from `from` to `to`) and width: a label line,
// then a row of the text's cell and an empty cell that has room to give it.
ReportDocument reportOf(const QStringList& texts, int from, int to) {
  ReportDocument doc;
  doc.startDoc();
  doc.setFontName(QStringLiteral("宋体"));
  for (int i = from; i < to; ++i)
    for (int k = 0; k < int(std::size(kWidths)); ++k) {
      doc.setFontSize(kPoints);
      doc.setTableBorder(ReportDocument::kTableNone);
      doc.paragraph(label(i, k));
      doc.setTableBorder(ReportDocument::kTableAllLines);
      doc.startTable();
      doc.setTableRows(1);
      doc.setTableCols(2);
      doc.setColWidth(1, kWidths[k]);
      doc.setColWidth(2, kTableWidth - kWidths[k]);
      doc.setCellsAlign(ReportDocument::kAlignCentre);
      doc.setCellText(1, 1, texts[i]);
      doc.endTable();
    }
  doc.endDoc();
  return doc;
}

WordDocument wordOf(const QStringList& texts, int from, int to) {
  WordDocument doc;
  doc.setFont(QStringLiteral("宋体"), kPoints, false);
  for (int i = from; i < to; ++i)
    for (int k = 0; k < int(std::size(kWidths)); ++k) {
      doc.typeText(label(i, k));
      doc.typeParagraph();
      const int t = doc.addTable(1, 2);
      doc.setColumnWidth(t, 1, int(kWidths[k]));
      doc.setColumnWidth(t, 2, int(kTableWidth - kWidths[k]));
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

// A text without its blanks and the invisible marks a document may hold (the layouts' text
// shows blanks where a typed one stands and where Writer spaces Latin from Chinese alike, so
// lines are compared without them).
QString withoutBlanks(QString s) {
  static const QString hidden = QStringLiteral("\u200B\u2060\uFEFF\u00AD\u200C\u200D\f");
  s.removeIf([](QChar c) { return c.isSpace() || hidden.contains(c); });
  return s;
}

// Each text's lines (without blanks) by its label, from a layout's text.
std::map<QString, QStringList> linesByLabel(const QString& text) {
  std::map<QString, QStringList> lines;
  QStringList* current = nullptr;
  for (QString line : text.split(u'\n')) {
    line = withoutBlanks(line);
    if (line.isEmpty()) continue;
    if (line.startsWith(QChar(kLabelMark))) current = &lines[line];
    else if (current) current->append(line);
  }
  return lines;
}

// A full-width letter, digit or mark as its half-width form.
QChar folded(QChar c) {
  const char16_t u = c.unicode();
  return u >= 0xFF01 && u <= 0xFF5E ? QChar(char16_t(u - 0xFEE0)) : c;
}
// A Latin letter or digit (of either width, "²" of m² and "Φ" included) or a point: what a
// word, code or number is made of.
bool isLatinWord(QChar c) {
  c = folded(c);
  return c == u'.' || (c.unicode() < 0x2E80 && c.isLetterOrNumber());
}
bool isDigit(QChar c) { return folded(c).unicode() >= u'0' && folded(c).unicode() <= u'9'; }
bool isDigitOrPoint(QChar c) { return isDigit(c) || folded(c) == u'.'; }
// A sign or dash that may begin a number: - + − ± ∓ — – ― (of either width).
bool isSign(QChar c) { return QStringView(u"-+\u2212\u00B1\u2213\u2014\u2013\u2015").contains(folded(c)); }
// A unit that goes with the number before it: ‰ ％ % ℃ ° ㎡, or m (of m and m²).
bool isUnit(QChar c) { return QStringView(u"\u2030%\u2103\u00B0\u33A1m").contains(folded(c)); }
bool isClosing(QChar c) {
  static const QString marks = QStringLiteral(",.:;!?，。．：；、！？｡､…‥");
  return c.category() == QChar::Punctuation_Close || c.category() == QChar::Punctuation_FinalQuote ||
         marks.contains(c);
}
bool isOpening(QChar c) {
  return c.category() == QChar::Punctuation_Open || c.category() == QChar::Punctuation_InitialQuote;
}

// What is wrong with a text's lines (as the layouts' text shows them, without blanks), or
// nothing: lines that do not make the text (a character not drawn, or drawn twice); a line
// that begins with a closing bracket, closing quote or punctuation mark, ends with an opening
// bracket or quote, or holds marks only; a break inside a number, word or code (between two
// Latin letters, digits or points, full-width ones as their half-width forms), between a
// number and its unit (‰ ％ % ℃ ° ㎡ m², m), or after a sign or dash that begins a number
// ("标高:-" "12.345", "—" "12.345", "１Ｅ－" "０５"). A break where the text holds a typed blank
// is the engineer's own; a break after a sign between two numbers ("-12.345±" "0.05") or after
// a hyphen in a code ("PHC-" "500") is allowed.
QString faultOf(const QString& typed, const QStringList& lines) {
  // The text without its blanks, and where a typed blank stood before each of its characters.
  QString text;
  std::vector<bool> blankBefore;
  bool blank = false;
  for (QChar c : typed) {
    if (c.isSpace()) {
      blank = true;
      continue;
    }
    text += c;
    blankBefore.push_back(blank);
    blank = false;
  }
  if (lines.join(QString()) != text) return QStringLiteral("a character lost or doubled");
  qsizetype at = 0;
  for (int k = 0; k < lines.size(); ++k) {
    const QString& line = lines[k];
    if (std::none_of(line.begin(), line.end(), [](QChar c) { return c.isLetterOrNumber(); }))
      return QStringLiteral("a mark alone");
    if (k > 0 && isClosing(line[0])) return QStringLiteral("begins with a closing mark");
    at += line.size();
    if (k + 1 == lines.size()) break;
    if (isOpening(line.back())) return QStringLiteral("ends with an opening bracket");
    if (blankBefore[at]) continue;
    const QChar a = text[at - 1], b = text[at];
    if (isDigit(a) && isUnit(b)) return QStringLiteral("a number torn from its unit");
    if (isLatinWord(a) && isLatinWord(b)) return QStringLiteral("a word or number split");
    if (isSign(a) && isDigitOrPoint(b)) {
      // A sign begins a number unless it follows a word or number ("PHC-500", "-12.345±0.05"),
      // or is an exponent's ("１Ｅ－０５").
      const bool joins = at >= 2 && isLatinWord(text[at - 2]);
      const bool exponent = at >= 3 && QStringView(u"eE").contains(folded(text[at - 2])) && isDigit(text[at - 3]);
      if (!joins || exponent) return QStringLiteral("a sign torn from its number");
    }
  }
  return {};
}

// A text's lines as typedtextlimits.txt holds them, and as messages show them.
QString shownLines(const QStringList& lines) { return lines.join(QStringLiteral(" | ")); }

// A text known to be broken badly still, in a document at a width: the fault faultOf finds,
// and its lines.
struct Limit {
  QString fault, lines;
};
// By "DOCUMENT<TAB>WIDTH<TAB>TEXT".
using Limits = std::map<QString, Limit>;
QString limitKey(const QString& document, double width, const QString& text) {
  return document + u'\t' + QString::number(width) + u'\t' + text;
}

// typedtextlimits.txt: its head (the comment lines it begins with), and its lines
// "DOCUMENT<TAB>WIDTH<TAB>TEXT<TAB>FAULT<TAB>LINES"; the lines that are not such, as they are.
struct LimitsList {
  QStringList head;
  Limits limits;
  QStringList malformed;
};
const QString& limitsPath() {
  static const QString path = QStringLiteral(VKT_TESTS_DIR "/report/tables/typedtextlimits.txt");
  return path;
}
LimitsList readLimits() {
  LimitsList list;
  QFile f(limitsPath());
  if (!f.open(QIODevice::ReadOnly)) {
    list.malformed << QStringLiteral("cannot read %1: %2").arg(limitsPath(), f.errorString());
    return list;
  }
  bool inHead = true;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (line.startsWith(u'#')) {
      if (inHead) list.head << line;
      continue;
    }
    inHead = false;
    if (line.trimmed().isEmpty()) continue;
    const QStringList fields = line.split(u'\t');
    bool number = false;
    const double width = fields.size() == 5 ? fields[1].toDouble(&number) : 0;
    if (!number || fields[0].isEmpty() || fields[2].isEmpty() || fields[3].isEmpty() || fields[4].isEmpty() ||
        !list.limits.insert({limitKey(fields[0], width, fields[2]), {fields[3], fields[4]}}).second)
      list.malformed << line;
  }
  return list;
}

// Where VKT_WRITE_TYPEDTEXT_LIMITS asks the list of the current layouts to be written; empty
// when the layouts are judged.
QString limitsToWrite() { return qEnvironmentVariable("VKT_WRITE_TYPEDTEXT_LIMITS"); }

// Writes to `path` the head of typedtextlimits.txt, then the texts broken badly now of the
// documents in `now`, and as listed those of the others; sorted by document, width and text.
// Empty when written, else why not.
QString writeLimits(const QString& path, const std::map<QString, Limits>& now) {
  const LimitsList listed = readLimits();
  Limits all;
  for (const auto& [key, limit] : listed.limits)
    if (!now.count(key.section(u'\t', 0, 0))) all.insert({key, limit});
  for (const auto& [document, limits] : now) all.insert(limits.begin(), limits.end());
  std::vector<std::pair<QString, Limit>> sorted(all.begin(), all.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    const QString da = a.first.section(u'\t', 0, 0), db = b.first.section(u'\t', 0, 0);
    if (da != db) return da < db;
    const double wa = a.first.section(u'\t', 1, 1).toDouble(), wb = b.first.section(u'\t', 1, 1).toDouble();
    if (wa != wb) return wa < wb;
    return a.first.section(u'\t', 2) < b.first.section(u'\t', 2);
  });
  QString text = listed.head.join(u'\n') + u'\n';
  for (const auto& [key, limit] : sorted) text += key + u'\t' + limit.fault + u'\t' + limit.lines + u'\n';
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit())
    return QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
  return {};
}

// How a listed text's lines now differ from those listed (both broken badly).
QString howChanged(const QString& typed, const QStringList& now, const QString& listed) {
  const qsizetype listedLines = listed.split(QStringLiteral(" | ")).size();
  if (now.join(QString()) != withoutBlanks(typed)) return QStringLiteral("a character lost or doubled");
  if (now.size() > listedLines) return QStringLiteral("more lines (%1, listed %2)").arg(now.size()).arg(listedLines);
  if (now.size() < listedLines)
    return QStringLiteral("fewer lines (%1, listed %2), broken elsewhere").arg(now.size()).arg(listedLines);
  return QStringLiteral("broken elsewhere");
}

// Why the Word layouts this file expects cannot be had here: the Word judgements and the Word
// entries of typedtextlimits.txt are LibreOffice Writer 7.4's with fonts-noto-cjk, as the
// recorded column positions (WordCopyKeepsTheColumnsOfItsEarlierLayout). Without the fonts, or
// where soffice tells no version, Writer counts as unavailable (`unavailable`); another version
// of Writer breaks lines its own way, and the reason to skip is returned (in CI too).
QString otherWriter(QString* unavailable) {
  QString why;
  const QString version = writerVersion(QStandardPaths::findExecutable(QStringLiteral("soffice")), &why);
  if (version.isEmpty()) {
    *unavailable = why;
    return {};
  }
  if (QStandardPaths::findExecutable(QStringLiteral("fc-list")).isEmpty()) {
    *unavailable = QStringLiteral("fc-list (fontconfig) missing: cannot tell whether fonts-noto-cjk is installed");
    return {};
  }
  QProcess fcList;
  fcList.start(QStringLiteral("fc-list"), {QStringLiteral(":lang=zh"), QStringLiteral("family")});
  fcList.waitForFinished(60000);
  if (!QString::fromUtf8(fcList.readAllStandardOutput()).contains(QStringLiteral("Noto Sans CJK"))) {
    *unavailable = QStringLiteral("no Noto Sans CJK (fonts-noto-cjk), with which the expected Word layouts were measured");
    return {};
  }
  if (!version.contains(QStringLiteral("LibreOffice 7.4")))
    return QStringLiteral("the expected Word layouts (and the Word entries of typedtextlimits.txt) are LibreOffice "
                          "7.4's; here %1, which breaks lines its own way: not judged")
        .arg(version);
  return {};
}

class TypedTextLines : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    texts_ = typedTexts().texts;
    dir_ = std::make_unique<QTemporaryDir>();
    if (qEnvironmentVariableIsSet("VKT_KEEP_DOCUMENTS")) dir_->setAutoRemove(false);
    const int n = int(texts_.size());
    ok_ = reportOf(texts_, 0, n).writePdf(dir_->filePath(QStringLiteral("ours.pdf")));
    QStringList documents;
    for (int f = 0; f < kFiles; ++f) {
      const int from = sliceStart(f, n), to = sliceStart(f + 1, n);
      documents << path(kKinds[0], f, kKinds[0].suffix) << path(kKinds[1], f, kKinds[1].suffix);
      ok_ = ok_ && reportOf(texts_, from, to).writeRtf(documents[documents.size() - 2]) &&
            wordOf(texts_, from, to).save(documents.back(), nullptr);
    }
    if (ok_ && !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
      layouts_ = layOutWithWriter(documents, dir_->path());
  }
  static QString path(const Kind& kind, int file, const char* suffix) {
    return dir_->filePath(fileName(kind, file, suffix));
  }
  static void TearDownTestSuite() {
    dir_.reset();
    const QString path = limitsToWrite();
    if (path.isEmpty()) return;
    if (written_.empty()) {
      std::cout << "VKT_WRITE_TYPEDTEXT_LIMITS: no document judged, " << path.toStdString() << " not written\n";
      return;
    }
    const QString why = writeLimits(path, written_);
    if (!why.isEmpty()) ADD_FAILURE() << why.toStdString();
    std::cout << "wrote " << path.toStdString() << ": the texts broken badly now in";
    for (const auto& [document, limits] : written_) std::cout << " " << document.toStdString();
    std::cout << "; the other documents' entries as listed\n";
    written_.clear();
  }

  // Each text's lines at each width (by text, then width) in the layouts of a kind of document
  // (ours: the one PDF); a failure for each layout missing and each table its text does not show.
  static std::vector<std::vector<QStringList>> linesOf(const Kind* kind, const char* document,
                                                        bool* complete = nullptr) {
    if (complete) *complete = false;
    std::map<QString, QStringList> lines;
    for (int f = 0; f < (kind ? kFiles : 1); ++f) {
      const QString pdf = kind ? path(*kind, f, ".pdf") : dir_->filePath(QStringLiteral("ours.pdf"));
      if (!QFile::exists(pdf)) {
        ADD_FAILURE() << document << ": " << (kind ? layouts_.reason(pdf).toStdString() : "no PDF");
        return {};
      }
      lines.merge(linesByLabel(textOf(pdf)));
    }
    std::vector<std::vector<QStringList>> byText(texts_.size(), std::vector<QStringList>(std::size(kWidths)));
    bool all = true;
    for (int i = 0; i < texts_.size(); ++i)
      for (int k = 0; k < int(std::size(kWidths)); ++k) {
        const auto it = lines.find(label(i, k));
        if (it == lines.end() || it->second.isEmpty()) {
          all = false;
          ADD_FAILURE() << document << ": " << (it == lines.end() ? "no table " : "no text in table ")
                        << label(i, k).toStdString() << " (\"" << texts_[i].toStdString() << "\" in " << kWidths[k]
                        << ")";
        } else {
          byText[i][k] = it->second;
        }
      }
    if (complete) *complete = all;
    return byText;
  }

  // Every text at every width in the layouts of a kind of document (ours: the PDF), judged.
  // A text typedtextlimits.txt lists for the document at that width (one known to be broken
  // badly still: a full-width number or code with no room on one line even at the least size
  // in the narrowest cells) is judged against what is listed: it passes laid out as listed,
  // is told when it now stands whole (so the list can shrink), and fails when it is broken
  // badly in any other way (a character lost, more lines, a break elsewhere: no rule tells
  // those better or worse, so a layout meant is listed anew). Any other text broken badly
  // fails; so does a listed text this document does not lay out at that width.
  // With VKT_WRITE_TYPEDTEXT_LIMITS set, the texts broken badly are kept for the list to be
  // written (TearDownTestSuite) and nothing is judged.
  static void expectWellBroken(const Kind* kind, const char* document) {
    bool complete = false;
    const auto lines = linesOf(kind, document, &complete);
    if (lines.empty()) return;
    const QString name = QString::fromUtf8(document);
    const bool writing = !limitsToWrite().isEmpty();
    const LimitsList list = readLimits();
    // A line not understood fails the test of the document it names, and our PDF's where it
    // names none of them.
    for (const QString& line : list.malformed) {
      const QString named = line.section(u'\t', 0, 0);
      const bool known = named == QLatin1String("PDF") ||
                         std::any_of(std::begin(kKinds), std::end(kKinds),
                                     [&](const Kind& k) { return named == QLatin1String(k.name); });
      if (!writing && (named == name || (!known && !kind)))
        ADD_FAILURE() << "typedtextlimits.txt: not DOCUMENT<TAB>WIDTH<TAB>TEXT<TAB>FAULT<TAB>LINES, or listed twice: "
                      << line.toStdString();
    }
    Limits now;  // this document's texts broken badly
    std::set<QString> laidOut;
    int asListed = 0, whole = 0, otherwise = 0;
    for (int i = 0; i < texts_.size(); ++i)
      for (int k = 0; k < int(std::size(kWidths)); ++k) {
        if (lines[i][k].isEmpty()) continue;
        const QString fault = faultOf(texts_[i], lines[i][k]);
        const QString key = limitKey(name, kWidths[k], texts_[i]);
        laidOut.insert(key);
        if (!fault.isEmpty()) now.insert({key, {fault, shownLines(lines[i][k])}});
        if (writing) continue;
        const auto listed = list.limits.find(key);
        if (listed == list.limits.end()) {
          EXPECT_TRUE(fault.isEmpty()) << document << " \"" << texts_[i].toStdString() << "\" in " << kWidths[k]
                                       << ": " << fault.toStdString() << ": " << shownLines(lines[i][k]).toStdString();
          continue;
        }
        if (fault.isEmpty()) {
          ++whole;
          std::cout << "now whole: " << key.toStdString() << " (listed as " << listed->second.lines.toStdString()
                    << "): it can leave typedtextlimits.txt\n";
          continue;
        }
        if (listed->second.lines == now[key].lines && listed->second.fault == fault) {
          ++asListed;
          continue;
        }
        ++otherwise;
        ADD_FAILURE() << document << " \"" << texts_[i].toStdString() << "\" in " << kWidths[k] << ": "
                      << howChanged(texts_[i], lines[i][k], listed->second.lines).toStdString() << ": laid out "
                      << now[key].lines.toStdString() << " (" << fault.toStdString() << "), listed as "
                      << listed->second.lines.toStdString() << " (" << listed->second.fault.toStdString()
                      << "); where this layout is meant, write the list anew (VKT_WRITE_TYPEDTEXT_LIMITS: see "
                         "typedtextlimits.txt)";
      }
    if (writing) {
      if (complete) written_[name] = now;
      else std::cout << document << ": not every table laid out; its entries are not written\n";
      std::cout << document << ": " << now.size() << " texts broken badly, to be written to "
                << limitsToWrite().toStdString() << "\n";
      return;
    }
    for (const auto& [key, limit] : list.limits)
      if (key.section(u'\t', 0, 0) == name && !laidOut.count(key))
        ADD_FAILURE() << "typedtextlimits.txt lists " << key.toStdString() << ", which " << document
                      << " does not lay out: write the list anew";
    std::cout << document << ": " << texts_.size() << " texts at " << std::size(kWidths) << " widths, " << now.size()
              << " broken badly: " << asListed << " as listed, " << otherwise << " listed but broken otherwise; "
              << whole << " listed now whole\n";
  }

  static inline QStringList texts_;
  static inline std::unique_ptr<QTemporaryDir> dir_;
  static inline bool ok_ = false;
  static inline WriterLayoutRun layouts_;
  static inline std::map<QString, Limits> written_;  // by document, with VKT_WRITE_TYPEDTEXT_LIMITS
};

// The texts are distinct and few enough for Writer to lay out and search in seconds; each word,
// sign, dash, unit, number, code, grade and bracket pair listed stands in some text; in each
// combination every two values of two of its lists meet in some text; and each text is one
// that Writer's Find script searches for (2 to 40 characters, a Latin letter, a digit or a mark
// among them) and never looks like a label.
TEST_F(TypedTextLines, TextsAreDistinctAndMeetEveryOtherValueOfTheirCombination) {
  const TypedTexts& t = typedTexts();
  EXPECT_EQ(QSet<QString>(t.texts.begin(), t.texts.end()).size(), t.texts.size());
  EXPECT_LE(t.texts.size(), 400);
  for (const QString& s : t.texts) {
    EXPECT_TRUE(s.size() >= 2 && s.size() <= 40 && std::any_of(s.begin(), s.end(), [](QChar c) {
                  return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c.isDigit() || c.isPunct() || c.isSymbol();
                })) << s.toStdString();
    EXPECT_FALSE(s.contains(QChar(kLabelMark))) << s.toStdString();
  }
  auto standsSomewhere = [&](const std::function<bool(const QString&)>& in) {
    return std::any_of(t.texts.begin(), t.texts.end(), in);
  };
  for (const QString& e : t.elements)
    EXPECT_TRUE(standsSomewhere([&](const QString& s) { return s.contains(e); })) << e.toStdString();
  for (const auto& [o, c] : t.brackets)
    EXPECT_TRUE(standsSomewhere([&](const QString& s) {
      const qsizetype at = s.indexOf(o);
      return at >= 0 && s.indexOf(c, at + 1) > at;
    })) << (o + c).toStdString();
  int rows = 0;
  for (const Combination& c : t.combinations) {
    rows += int(c.rows.size());
    std::cout << c.shape.toStdString() << ": " << c.rows.size() << " texts of " << c.lists.join(u' ').toStdString()
              << "\n";
    for (int a = 0; a < int(c.sizes.size()); ++a)
      for (int b = a + 1; b < int(c.sizes.size()); ++b)
        for (int u = 0; u < c.sizes[a]; ++u)
          for (int v = 0; v < c.sizes[b]; ++v)
            EXPECT_TRUE(meets(c.rows, a, u, b, v)) << c.shape.toStdString() << ": " << c.lists[a].toStdString()
                                                   << " " << u << " never meets " << c.lists[b].toStdString() << " "
                                                   << v;
  }
  std::cout << t.texts.size() << " texts, " << rows << " of them combined\n";
}

TEST_F(TypedTextLines, OurPdfBreaksEveryTextOnlyWhereItMayBreak) {
  ASSERT_TRUE(ok_);
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    VKT_WRITER_UNAVAILABLE("pdftotext missing");
  expectWellBroken(nullptr, "PDF");
}

// The Word layouts judged here, and the Word entries of typedtextlimits.txt, are Writer 7.4's
// with fonts-noto-cjk: on another version of Writer this test skips, saying so (in CI too).
TEST_F(TypedTextLines, WritersWordCopyAndWordReportBreakEveryTextOnlyWhereItMayBreak) {
  ASSERT_TRUE(ok_);
  for (const char* tool : {"soffice", "pdftotext"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      VKT_WRITER_UNAVAILABLE(std::string(tool) + " missing");
  QString unavailable;
  const QString other = otherWriter(&unavailable);
  if (!unavailable.isEmpty()) VKT_WRITER_UNAVAILABLE(unavailable);
  if (!other.isEmpty()) GTEST_SKIP() << other.toStdString();
  for (const Kind& kind : kKinds) expectWellBroken(&kind, kind.name);
}

// Writer's Find finds every typed text that Writer lays out on one line wherever it stands,
// in the Word copy and in the Word report: an engineer who searches for what they typed finds
// it. Each file is searched by tests/support/writerfind.py, which names every text it finds
// fewer times than the file shows it; such a text fails here when Find found it fewer times
// than the cells Writer lays it out on one line in hold it. A text that wraps may hold the
// marks that let it break, and Find need not find it there.
TEST_F(TypedTextLines, WritersFindFindsEveryTextItLaysOutOnOneLine) {
  ASSERT_TRUE(ok_);
  for (const char* tool : {"soffice", "pdftotext"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      VKT_WRITER_UNAVAILABLE(std::string(tool) + " missing");
  const QString python = QStringLiteral("/usr/bin/python3");
  {
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import uno")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
      VKT_WRITER_UNAVAILABLE("LibreOffice's Python bridge (python3-uno) missing");
  }
  // Each file: its kind, how often each text stands in its cells laid out on one line, and
  // which texts those are.
  struct File {
    const Kind* kind;
    QHash<QString, int> oneLine;
    QSet<QString> texts;
    QHash<QString, std::pair<int, int>> named;  // the texts the script names: shown, found
  };
  std::map<QString, File> files;  // by name
  QStringList paths;
  std::map<std::string, std::vector<int>> oneLineAt;  // by kind, how many texts stand on one line at each width
  const int n = int(texts_.size());
  for (const Kind& kind : kKinds) {
    const auto lines = linesOf(&kind, kind.name);
    ASSERT_FALSE(lines.empty()) << kind.name;
    std::vector<int>& at = oneLineAt[kind.name];
    at.assign(std::size(kWidths), 0);
    for (int f = 0; f < kFiles; ++f) {
      File& file = files[fileName(kind, f, kind.suffix)];
      file.kind = &kind;
      std::vector<QString> cells;
      for (int i = sliceStart(f, n); i < sliceStart(f + 1, n); ++i)
        for (int k = 0; k < int(std::size(kWidths)); ++k)
          if (lines[i][k].size() == 1 && lines[i][k][0] == withoutBlanks(texts_[i])) {
            ++at[k];
            cells.push_back(texts_[i]);
            file.texts.insert(texts_[i]);
          }
      // A text stands in its own cells and in those of the texts that hold it.
      for (const QString& text : file.texts)
        for (const QString& cell : cells)
          for (qsizetype at = cell.indexOf(text); at >= 0; at = cell.indexOf(text, at + text.size()))
            ++file.oneLine[text];
      paths << path(kind, f, kind.suffix);
    }
  }
  const QString script = QStringLiteral(VKT_TESTS_DIR "/support/writerfind.py");
  QString why;
  const QString out = QString::fromUtf8(
      runWithWriter(python, QStringList{script, dir_->filePath(QStringLiteral("lo"))} + paths, 15 * 60 * 1000, &why));
  ASSERT_TRUE(why.isEmpty()) << why.toStdString();
  std::map<QString, int> checked;   // by file
  std::map<std::string, int> lost;  // by kind, the texts Find does not find wherever they stand
  for (const QString& line : out.split(u'\n')) {
    if (line.isEmpty()) continue;
    const QStringList f = line.split(u'\t');
    if (f.size() == 1 && line.startsWith(QStringLiteral("checked "))) {
      checked[line.section(u' ', 2)] = line.section(u' ', 1, 1).toInt();
      continue;
    }
    ASSERT_EQ(f.size(), 4) << line.toStdString();
    const auto file = files.find(f[0]);
    ASSERT_NE(file, files.end()) << line.toStdString();
    // The text as typed: a blank Writer holds as a no-break one as a blank.
    QString text = f[1];
    text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    const int shown = f[2].toInt(), found = f[3].toInt(), oneLine = file->second.oneLine.value(text);
    file->second.named.insert(text, {shown, found});
    if (found < oneLine) {
      ++lost[file->second.kind->name];
      ADD_FAILURE() << file->second.kind->name << " (" << f[0].toStdString() << "): \"" << text.toStdString()
                    << "\" shown " << shown << " times, " << oneLine << " of them on one line, found " << found
                    << " times";
    }
  }
  for (const Kind& kind : kKinds) {
    int oneLine = 0;
    for (int f = 0; f < kFiles; ++f) {
      const QString name = fileName(kind, f, kind.suffix);
      ASSERT_TRUE(checked.count(name)) << name.toStdString() << " not searched: " << out.toStdString();
      // Find looked for every text the file shows as a cell's text (the labels it passes over).
      const File& file = files[name];
      EXPECT_GE(checked[name], file.texts.size()) << name.toStdString();
      oneLine += int(file.texts.size());
      QStringList texts(file.texts.begin(), file.texts.end());
      texts.sort();
      for (const QString& text : texts) {
        const auto named = file.named.find(text);
        std::cout << kind.name << " (" << name.toStdString() << "): \"" << text.toStdString() << "\" on one line in "
                  << file.oneLine.value(text) << " cells, ";
        if (named == file.named.end()) std::cout << "found wherever shown\n";
        else std::cout << "shown " << named->first << " times, found " << named->second << "\n";
      }
    }
    std::cout << kind.name << ": " << oneLine << " of " << n << " texts laid out on one line somewhere, "
              << lost[kind.name] << " of them found fewer times than cells show them on one line; on one line";
    for (int k = 0; k < int(std::size(kWidths)); ++k)
      std::cout << (k ? ", " : " ") << oneLineAt[kind.name][k] << " in " << kWidths[k];
    std::cout << "\n";
    // Most texts are asked for: the wide cell holds them on one line.
    EXPECT_GT(oneLineAt[kind.name].back() * 4, n * 3) << kind.name << ": Find is asked for too few texts";
  }
}

}  // namespace
}  // namespace vkt
