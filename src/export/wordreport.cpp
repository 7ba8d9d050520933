#include "export/wordreport.h"

#include <QDir>
#include <QFileInfo>

#include "export/documentoutput.h"
#include "export/reportpictures.h"
#include "loadsteps/tableviews.h"
#include "parameters/form11model.h"
#include "platform/gbk.h"
#include "platform/vbconv.h"
#include "records/timehelpers.h"
#include "report/rowrules.h"

namespace vkt {

namespace {

const QString kSong = QStringLiteral("宋体");
const QString kHei = QStringLiteral("黑体");
const QString kDash = QStringLiteral("--");

// Cut or padded with blanks to exactly n characters.
QString heldAt(const QString& text, int n) { return text.left(n).leftJustified(n, QLatin1Char(' ')); }

bool anySet(const PictureFlags& flags, std::initializer_list<int> elements) {
  for (int e : elements) {
    if (flags[size_t(e)] != 0) return true;
  }
  return false;
}

// The state of one run: the document, the header texts and the report title.
struct Report {
  Workspace& ws;
  const PictureFlags& flags;
  std::array<QString, 5> header;
  QString title;  // the report title, trimmed
  QString pictureFolder;
  WordDocument doc;

  // The centred 16-point title, then an empty left-aligned line; 10-point text follows.
  void titleLine(const QString& text) {
    doc.setFont(kSong, 16, true);
    doc.typeText(text);
    doc.setAlignment(WordAlign::Center);
    doc.setFont(kSong, 10, false);
    doc.typeParagraph();
    doc.setAlignment(WordAlign::Left);
    doc.typeParagraph();
  }

  void headerLines() {
    doc.typeText(header[0]);
    doc.typeText(header[1]);
    doc.typeParagraph();
    doc.typeText(header[2]);
    doc.typeText(header[3]);
    doc.typeText(header[4]);
    doc.typeParagraph();
  }

  QString loadCaption() const {
    return ws.pileTest ? QStringLiteral("荷载(kN)") : QStringLiteral("荷载(kPa)");
  }

  void row(int table, int r, const QStringList& texts) {
    for (int c = 0; c < texts.size(); ++c) doc.setCellText(table, r, c + 1, texts[c]);
  }

  // Merges a cell with the one below, centred both ways.
  void mergeDownCentred(int table, int r, int c) {
    doc.mergeDown(table, r, c, 1);
    doc.setCellAlignment(table, r, c, WordAlign::Center);
    doc.setCellVerticalCenter(table, r, c);
  }

  // Rows 1 and 2 of a six-column table: header texts 1 and 2 over four and two columns,
  // texts 3 to 5 over two columns each; optionally left-aligned.
  void headerBlock(int t, bool leftAligned) {
    doc.setCellText(t, 1, 1, header[0]);
    doc.setCellText(t, 1, 5, header[1]);
    doc.setCellText(t, 2, 1, header[2]);
    doc.setCellText(t, 2, 3, header[3]);
    doc.setCellText(t, 2, 5, header[4]);
    for (auto [r, c, k] : {std::array<int, 3>{1, 5, 1}, {1, 1, 3}, {2, 5, 1}, {2, 3, 1}, {2, 1, 1}}) {
      doc.mergeRight(t, r, c, k);
      if (leftAligned) doc.setCellAlignment(t, r, c, WordAlign::Left);
    }
  }

  WordPicture picture(const QString& name) const {
    return readWordPicture(QDir(pictureFolder).filePath(name));
  }
};

// Summary: the header texts, one row per load step of the downward group, closing line.
void summarySection(Report& rp) {
  Workspace& ws = rp.ws;
  WordDocument& doc = rp.doc;
  rp.titleLine(rp.title + QStringLiteral("汇总表"));
  doc.setAlignment(WordAlign::Center);
  doc.setLineSpacingOneAndHalf(2);
  const int steps = ws.lastStepIndex + 1;
  const int t = doc.addTable(steps + 3, 6);
  rp.headerBlock(t, true);
  rp.row(t, 3, {"级数", rp.loadCaption(), "本级沉降(mm)", "累计沉降(mm)", "本级历时(min)", "累计历时(fmin)"});
  doc.setHeadingRows(t, 3);  // the header texts and the captions head every page
  const auto& pts = ws.downwardStepPoints;
  for (int i = 1; i <= steps; ++i) {
    doc.setCellText(t, 3 + i, 1, QString::number(i));
    if (i - 1 >= int(pts.size())) continue;  // no such step: the row keeps its number
    const StepPoint& p = pts[size_t(i - 1)];
    rp.row(t, 3 + i,
           {QString::number(i), summaryLoadText(p.load), format00(p.stepSettlement),
            format00(p.cumulativeSettlement), p.stepDuration, singleText(p.cumulativeDuration)});
  }
  doc.setAlignment(WordAlign::Left);
  doc.typeParagraph();

  doc.setFont(kHei, 9, false);
  doc.setAlignment(WordAlign::Center);
  const QString unit = ws.pileTest ? QStringLiteral("kN") : QStringLiteral("kPa");
  const double maxSettlement = ws.maxDownwardSettlement;
  const double rebound = maxSettlement - double(ws.lastDownwardSettlement);
  QString ratio;
  if (maxSettlement != 0) ratio = formatFixed(rebound / maxSettlement * 100, 1) + QStringLiteral("%");
  doc.typeText(QStringLiteral("最大加载量:") + singleText(ws.maxStepLoad) + unit +
               QStringLiteral("   最大沉降量:") + formatFixed(maxSettlement, 2) + QStringLiteral(" mm") +
               QStringLiteral("  最大回弹量:") + formatFixed(rebound, 2) + QStringLiteral(" mm ") +
               QStringLiteral("  回弹率:") + ratio + QStringLiteral("  "));
}

// The load-settlement list row by row, with the change of each row and within its step.
void loadSettlementSection(Report& rp) {
  Workspace& ws = rp.ws;
  WordDocument& doc = rp.doc;
  if (rp.flags[1] != 0) doc.insertPageBreak();
  rp.titleLine(rp.title + QStringLiteral("荷载沉降表"));
  rp.headerLines();
  doc.setAlignment(WordAlign::Center);
  const int rows = std::clamp(ws.loadSettlementRowCount, 0, ws.testRecords.size());
  const int t = doc.addTable(rows + 1, 6);
  rp.row(t, 1, {"序号", rp.loadCaption(), "时间(min)", "位移(mm)", "本次沉降", "本级沉降"});
  doc.setHeadingRows(t, 1);
  float stepTotal = 0;
  for (int r = 1; r <= rows; ++r) {
    const DataRecord& rec = ws.testRecords[r - 1];
    const float s = rec.settlement;
    const float change = r == 1 ? s : s - ws.testRecords[r - 2].settlement;
    if (r == 1) {
      stepTotal = s;
    } else {
      const auto minutes = parseNumber(rec.lsMinutes.trimmed());
      stepTotal = (minutes && *minutes == 0) ? change : change + stepTotal;
    }
    rp.row(t, r + 1,
           {QString::number(r), singleText(rec.lsLoad), rec.lsMinutes.trimmed(), format00(s),
            format00(change), format00(stepTotal)});
  }
}

// Mean, change since the reading before and total within the step, as texts, for a list of
// rows whose times, gauges 1# to 4# and count are given.
struct MeanTexts {
  QString mean, increment, stepTotal;
};

template <typename TimeOf, typename GaugesOf>
std::vector<MeanTexts> meanSeries(const Workspace& ws, int rows, TimeOf timeOf, GaugesOf gaugesOf) {
  std::vector<MeanTexts> out(size_t(std::max(rows, 0)));
  auto isHeader = [&](int r) { return timeOf(r).trimmed() == kStepHeaderText; };
  auto value = [](const QString& text) { return toSingle(text).value_or(0.0f); };
  for (int r = 0; r < rows; ++r) {
    MeanTexts& m = out[size_t(r)];
    if (isHeader(r)) {
      m = {kDash, kDash, kDash};
      continue;
    }
    const float* g = gaugesOf(r);
    m.mean = meanCell(ws, g, 0, 4, 2);  // rounded for the standard, then two decimals
    if (r <= 1) {
      m.increment = m.stepTotal = m.mean;
    } else if (isHeader(r - 1)) {
      const QString& before = out[size_t(r - 2)].mean;
      m.increment = m.stepTotal =
          isNumeric(before) ? format00(value(m.mean) - value(before)) : format00(0.0f);
    } else {
      const float inc = value(m.mean) - value(out[size_t(r - 1)].mean);
      m.increment = format00(inc);
      m.stepTotal = format00(inc + value(out[size_t(r - 1)].stepTotal));
    }
  }
  return out;
}

// The weights of gauges 1# to 4# as every record-table producer reloads them.
void prepareGaugeWeights(Workspace& ws) {
  if (ws.readingCount > 34) refreshGaugeSelection(ws, false);
  downwardFallback(ws);
}

// A channel setting that reads as 0 hides its gauge; one that is not a number shows it.
bool channelOff(const QString& setting) {
  const auto v = parseNumber(setting);
  return v && *v == 0;
}

bool allMeanChannelsOff(const Workspace& ws) {
  for (int k = 29; k <= 32; ++k) {
    const auto v = parseNumber(ws.settings[size_t(k)]);
    if (!v) return false;
    const auto whole = toInt32(*v);
    if (!whole || *whole != 0) return false;
  }
  return true;
}

// The two heading rows of the data record and raw data tables.
void recordHeadings(Report& rp, int t) {
  rp.row(t, 1, {"序号", rp.loadCaption(), "读数时间", "沉降(mm)", "", "", "", "平均沉降(mm)", "", "", "备注"});
  rp.row(t, 2, {"", "", "", "表1", "表2", "表3", "表4", "本次", "累计", "本级", ""});
  for (int c : {11, 3, 2, 1}) rp.mergeDownCentred(t, 1, c);
  rp.doc.mergeRight(t, 1, 8, 2);
  rp.doc.mergeRight(t, 1, 4, 3);
  rp.doc.setHeadingRows(t, 2);
}

struct RecordRowSource {
  QString load, time, remark;
  const float* gauges;
};

template <typename RowOf>
void recordRows(Report& rp, int t, int rows, const std::vector<MeanTexts>& means, RowOf rowOf) {
  const bool meansOff = allMeanChannelsOff(rp.ws);
  for (int i = 1; i <= rows; ++i) {
    const RecordRowSource src = rowOf(i - 1);
    const bool header = src.time.trimmed() == kStepHeaderText;
    QStringList cells{QString::number(i), src.load, src.time.trimmed()};
    for (int g = 0; g < 4; ++g) {
      const bool off = channelOff(rp.ws.settings[size_t(29 + g)]);
      cells << ((off || header) ? kDash : format00(src.gauges[g]));
    }
    const MeanTexts& m = means[size_t(i - 1)];
    for (const QString& v : {m.increment, m.mean, m.stepTotal}) cells << ((meansOff || header) ? kDash : v);
    cells << src.remark;
    rp.row(t, i + 2, cells);
  }
}

void dataRecordSection(Report& rp) {
  Workspace& ws = rp.ws;
  prepareGaugeWeights(ws);
  const int rows = std::clamp(ws.readingCount, 0, ws.testRecords.size());
  const auto means = meanSeries(
      ws, rows, [&](int r) { return ws.testRecords[r].readTime.str(); },
      [&](int r) { return ws.testRecords[r].gauge.data(); });
  if (anySet(rp.flags, {1, 6})) rp.doc.insertPageBreak();
  rp.titleLine(rp.title + QStringLiteral("数据记录表"));
  rp.headerLines();
  rp.doc.setAlignment(WordAlign::Center);
  const int t = rp.doc.addTable(rows + 2, 11);
  recordHeadings(rp, t);
  recordRows(rp, t, rows, means, [&](int r) {
    const DataRecord& rec = ws.testRecords[r];
    return RecordRowSource{singleText(rec.load), rec.readTime.str(), QString(), rec.gauge.data()};
  });
}

// The raw list's weights are prepared whenever the reading list is not empty; the table
// follows when it is chosen.
void rawDataSection(Report& rp, bool produce) {
  Workspace& ws = rp.ws;
  prepareGaugeWeights(ws);
  if (!produce) return;
  const int rows = std::clamp(rawListRows(ws), 0, ws.testRecords.size() - 2);
  const auto means = meanSeries(
      ws, rows, [&](int r) { return ws.testRecords[r].rawTime.str(); },
      [&](int r) { return ws.testRecords[r].rawGauge.data(); });
  if (anySet(rp.flags, {0, 1, 6})) rp.doc.insertPageBreak();
  rp.titleLine(rp.title + QStringLiteral("原始数据表"));
  rp.headerLines();
  rp.doc.setFont(kSong, 9, false);
  rp.doc.setAlignment(WordAlign::Center);
  const int t = rp.doc.addTable(rows + 2, 11);
  recordHeadings(rp, t);
  recordRows(rp, t, rows, means, [&](int r) {
    const DataRecord& rec = ws.testRecords[r];
    return RecordRowSource{singleText(rec.rawLoad), rec.rawTime.str(), rec.rawRemark.trimmed(),
                           rec.rawGauge.data()};
  });
}

// Readings of gauges 5# to 12# from the raw fields at the reading list's row index.
void anchorSection(Report& rp) {
  Workspace& ws = rp.ws;
  WordDocument& doc = rp.doc;
  if (anySet(rp.flags, {0, 1, 6, 10})) doc.insertPageBreak();
  rp.titleLine(QStringLiteral("锚桩上拔数据记录表"));
  rp.headerLines();
  doc.setFont(kSong, 9, false);
  doc.setAlignment(WordAlign::Center);
  const int rows = std::clamp(ws.readingCount, 0, ws.testRecords.size());
  const int t = doc.addTable(rows + 2, 12);
  rp.row(t, 1, {"序号", rp.loadCaption(), "读数时间", "上拨量(mm)", "", "", "", "", "", "", "", "备注"});
  QStringList second{"", "", ""};
  for (int g = 5; g <= 12; ++g) second << QStringLiteral("%1#表").arg(g);
  second << QString();
  rp.row(t, 2, second);
  rp.mergeDownCentred(t, 1, 12);
  doc.mergeRight(t, 1, 4, 7);
  for (int c : {3, 2, 1}) rp.mergeDownCentred(t, 1, c);
  doc.setHeadingRows(t, 2);
  for (int y = 1; y <= rows; ++y) {
    const DataRecord& rec = ws.testRecords[y - 1];
    const bool header = rec.readTime.trimmed() == kStepHeaderText;
    QStringList cells{QString::number(y), singleText(rec.load), rec.readTime.trimmed()};
    for (int k = 0; k < 8; ++k) {
      const auto v = parseNumber(ws.settings[size_t(33 + k)]);
      const bool shown = !header && (!v || *v == 1);  // not a number: in use
      cells << (shown ? format00(rec.rawGauge[size_t(4 + k)]) : kDash);
    }
    rp.row(t, y + 2, cells);
  }
}

// The frame table of the combined page: header texts in rows 1 and 2, pictures below.
void combinedFrameTable(Report& rp) {
  WordDocument& doc = rp.doc;
  const int t = doc.addTable(4, 6);
  rp.headerBlock(t, false);
  const bool qs = rp.flags[2] == 1, slgQ = rp.flags[4] == 1, slgt = rp.flags[3] == 1;
  auto centre = [&](int r, int c) {
    doc.setCellAlignment(t, r, c, WordAlign::Center);
    doc.setCellVerticalCenter(t, r, c);
  };
  if (qs && slgQ && slgt) {
    for (auto [r, c] : {std::array<int, 2>{3, 4}, {3, 1}, {4, 4}, {4, 1}}) doc.mergeRight(t, r, c, 2);
    centre(3, 1);
    doc.addCellPicture(t, 3, 1, rp.picture(kQsPicture));
    centre(3, 4);
    doc.addCellPicture(t, 3, 4, rp.picture(kSlgQPicture));
    doc.addCellPicture(t, 4, 1, rp.picture(kSlgtPicture));
    return;
  }
  // One cell over rows 3 and 4 and the six columns.
  doc.mergeRight(t, 3, 1, 5);
  doc.mergeRight(t, 4, 1, 5);
  doc.mergeDown(t, 3, 1, 1);
  centre(3, 1);
  QStringList files;
  if (qs) files << kQsPicture;
  if (slgQ) files << kSlgQPicture;
  if (slgt) files << kSlgtPicture;
  if (files.size() == 1) {
    WordPicture pic = rp.picture(files[0]);
    if (pic.data.isEmpty()) {
      doc.setCellText(t, 3, 1, QStringLiteral("    "));
      return;
    }
    pic.widthPt = 220, pic.heightPt = 280;
    doc.addCellPicture(t, 3, 1, pic);
    return;
  }
  // Two pictures: both take 220 x 280 points when the first one is there; without it the
  // second keeps its own size.
  WordPicture first = rp.picture(files[0]);
  WordPicture second = rp.picture(files[1]);
  if (!first.data.isEmpty()) {
    first.widthPt = second.widthPt = 220;
    first.heightPt = second.heightPt = 280;
  }
  doc.addCellPicture(t, 3, 1, first);
  doc.addCellPicture(t, 3, 1, second);
}

// The 2 x 2 picture grid without header texts: pictures go in from cell (1,1) on, as the
// cursor moves (a picture at a row's end lands in the next row's first cell).
void pictureGrid(Report& rp) {
  WordDocument& doc = rp.doc;
  const int t = doc.addTable(2, 2);
  // Cursor positions: (1,1), (1,2), end of row 1, (2,1), (2,2), end of row 2.
  int pos = 0;
  auto insert = [&](const QString& name) {
    static const int rowOf[] = {1, 1, 2, 2, 2, 0}, colOf[] = {1, 2, 1, 1, 2, 0};
    if (pos < 5) doc.addCellPicture(t, rowOf[pos], colOf[pos], rp.picture(name));
  };
  if (rp.flags[2] == 1) {
    insert(kQsPicture);
    pos += 1;
  }
  if (rp.flags[4] == 1) {
    insert(kSlgQPicture);
    pos += 2;
  }
  if (rp.flags[3] == 1) insert(kSlgtPicture);
}

void combinedCurvePage(Report& rp) {
  if (anySet(rp.flags, {0, 1, 5, 6, 10})) rp.doc.insertPageBreak();
  rp.titleLine(rp.title + QStringLiteral("曲线图"));
  if (rp.flags[9] == 1) {
    pictureGrid(rp);
  } else {
    combinedFrameTable(rp);
  }
}

// One page per curve picture: title, then the picture in a frame table under the header
// texts, or straight under the title.
void curvePages(Report& rp) {
  struct Page {
    int element;
    QString file;
    std::initializer_list<int> breakAfter;
  };
  const Page pages[] = {{2, kQsPicture, {0, 1, 5, 6, 10}},
                        {4, kSlgQPicture, {0, 1, 5, 6, 10, 2}},
                        {3, kSlgtPicture, {0, 1, 5, 6, 10, 2, 4}}};
  WordDocument& doc = rp.doc;
  for (const Page& page : pages) {
    if (rp.flags[size_t(page.element)] != 1) continue;
    if (anySet(rp.flags, page.breakAfter)) doc.insertPageBreak();
    rp.titleLine(rp.title + QStringLiteral("曲线图"));
    const WordPicture pic = rp.picture(page.file);
    if (rp.flags[9] == 1) {
      if (!pic.data.isEmpty()) doc.addPicture(pic);
      continue;
    }
    const int t = doc.addTable(3, 3);
    rp.row(t, 1, {rp.header[0], "", rp.header[1]});
    rp.row(t, 2, {rp.header[2], rp.header[3], rp.header[4]});
    doc.mergeRight(t, 1, 1, 1);
    doc.mergeRight(t, 3, 1, 2);
    doc.appendCellParagraph(t, 3, 1);
    doc.appendCellParagraph(t, 3, 1);
    doc.addCellPicture(t, 3, 1, pic);
  }
}

}  // namespace

ProjectTexts projectTextsOfForm(Form2& f) {
  const Form11Controls& c = loadForm11(f);
  ProjectTexts t;
  for (size_t k : {0, 1, 2, 3, 4, 6}) t[k] = c.Text2[k].trimmed();
  return t;
}

std::array<QString, 5> wordHeaderTexts(const ProjectTexts& t, bool pileTest) {
  std::array<QString, 5> h;
  QString first = QStringLiteral("试桩名称:") + t[0].trimmed();
  const int bytes = int(toGbk(first).size());
  if (bytes <= 68) {
    if (bytes < 64) first += QString(64 - bytes, QLatin1Char(' '));
  } else {
    first = first.left(68);
  }
  if (pileTest) first += QStringLiteral("    ");
  h[0] = first;
  h[1] = (pileTest ? QStringLiteral("桩号:") : QStringLiteral("试点编号:")) + t[1].trimmed();
  h[2] = heldAt(QStringLiteral("测试日期:") + t[2].trimmed(), 31);
  h[3] = pileTest ? heldAt(QStringLiteral("桩径:") + t[3].trimmed(), 25) + QString(6, QLatin1Char(' '))
                  : heldAt(QStringLiteral("设计荷载:") + t[3].trimmed(), 25);
  h[4] = (pileTest ? QStringLiteral("桩长:") : QStringLiteral("压板面积:")) + t[4].trimmed();
  return h;
}

WordDocument buildWordReport(Workspace& ws, const PictureFlags& flags, const ProjectTexts& project,
                             const QString& pictureFolder) {
  Report rp{ws, flags, wordHeaderTexts(project, ws.pileTest), project[6].trimmed(), pictureFolder, {}};
  const bool readings = ws.testRecords[0].readTime.str() != QLatin1String(kListEnd);
  if (flags[1] == 1) summarySection(rp);
  if (flags[6] == 1) loadSettlementSection(rp);
  if (readings && flags[0] == 1) dataRecordSection(rp);
  if (readings) rawDataSection(rp, flags[10] == 1);
  if (readings && flags[5] == 1) anchorSection(rp);
  if (flags[2] == 1 || flags[3] == 1 || flags[4] == 1) {
    if (flags[8] == 1) {
      combinedCurvePage(rp);
    } else {
      curvePages(rp);
    }
  }
  return std::move(rp.doc);
}

namespace form2 {

void MenuFileToWord_Click(Form2& f) {
  WaitCursor busy(*f.desktop);
  PictureFlags flags{};
  std::copy(f.ws.pictureFlags.begin(), f.ws.pictureFlags.end(), flags.begin());
  // The curve pictures are drawn afresh from the current test into a folder of this
  // export alone, embedded, and removed with the folder. A report whose pictures cannot be
  // written is not written at all; the message names the report all the same.
  const QString path = newDocumentPath(documentsFolder(), f.ws.dataFilePath, QStringLiteral("docx"));
  PictureFolder pictures;
  QString error;
  bool saved =
      !(flags[2] == 1 || flags[3] == 1 || flags[4] == 1) || writeReportPictures(f.ws, pictures, path, &error);
  if (saved) {
    const WordDocument doc = buildWordReport(f.ws, flags, projectTextsOfForm(f), pictures.path());
    saved = doc.save(path, &error);
  }
  busy.release();
  if (!saved) {
    f.prompter.message(QStringLiteral("Word文件无法写入！\n") + error, QStringLiteral("系统警告！"),
                       MsgIcon::Exclamation);
    return;
  }
  confirmWrittenDocument(f, path, QStringLiteral("数据导出Word文档完成！"), QStringLiteral("系统提示！"), MsgIcon::None);
}

}  // namespace form2
}  // namespace vkt
