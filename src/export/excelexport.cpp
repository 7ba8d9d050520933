#include "export/excelexport.h"

#include "export/documentoutput.h"
#include "loadsteps/tableviews.h"
#include "platform/vbconv.h"
#include "records/timehelpers.h"

namespace vkt {

namespace {

const QString kDash = QStringLiteral("--");

QString loadHeader(const Workspace& ws) {
  return ws.pileTest ? QStringLiteral("荷载(KN)") : QStringLiteral("荷载(KPa)");
}

bool isStepHeader(const FixedText<5>& time) { return time.trimmed() == kStepHeaderText; }

// The header row, then the widths fitted to it (data written later does not refit).
void writeHeader(ExcelWorkbook& wb, int sheet, const QStringList& headers) {
  for (int c = 0; c < headers.size(); ++c) wb.setHeader(sheet, 1, c + 1, headers[c]);
  wb.autoFit(sheet);
}

// The weighted mean of gauges 1# to 4# (weights gaugeSelected 0 to 3), rounded for the
// standard and formatted; empty when the weights add up to 0. The weights are 16-bit
// numbers from the data file: their sum is kept whole, never cut to 16 bits.
QString weightedMean(const Workspace& ws, float g1, float g2, float g3, float g4) {
  const auto& w = ws.gaugeSelected;
  const int weightSum = w[0] + w[1] + w[2] + w[3];
  if (weightSum == 0) return {};
  const float mean =
      (float(w[0]) * g1 + float(w[1]) * g2 + float(w[2]) * g3 + float(w[3]) * g4) / float(weightSum);
  return format00(roundHalfEven(mean, ws.standardCode));
}

void fillSummary(ExcelWorkbook& wb, int sheet, const Workspace& ws) {
  // The header row keeps its normal height: Excel itself never took the 100 points asked.
  writeHeader(wb, sheet,
              {loadHeader(ws), "本级沉降(mm)", "累计沉降(mm)", "本级历时(min)", "累计历时(min)"});
  // Rows whenever the step points come from a load-settlement list, one step included.
  if (ws.lastStepIndex == 0 && ws.loadSettlementRowCount == 0) return;
  const auto& pts = ws.downwardStepPoints;
  for (int k = 0; k <= ws.lastStepIndex && k < int(pts.size()); ++k) {
    const StepPoint& p = pts[size_t(k)];
    const int r = k + 2;
    wb.setData(sheet, r, 1, summaryLoadText(p.load));
    wb.setData(sheet, r, 2, format00(p.stepSettlement));
    wb.setData(sheet, r, 3, format00(p.cumulativeSettlement));
    wb.setData(sheet, r, 4, p.stepDuration);
    wb.setData(sheet, r, 5, singleText(p.cumulativeDuration));
  }
}

void fillLoadSettlement(ExcelWorkbook& wb, int sheet, const Workspace& ws) {
  writeHeader(wb, sheet, {loadHeader(ws), "时间(min)", "位移(mm)", "本次位移(mm)", "本级位移(mm)"});
  float stepSum = 0;
  const int rows = std::min(ws.loadSettlementRowCount, ws.testRecords.size());
  for (int k = 0; k < rows; ++k) {
    const DataRecord& row = ws.testRecords[k];
    const float s = row.settlement;
    const float change = k == 0 ? s : s - ws.testRecords[k - 1].settlement;
    float stepDisp = change;
    if (k > 0) {
      const auto minutes = parseNumber(row.lsMinutes.trimmed());
      const bool firstOfStep = minutes && *minutes == 0;
      if (!firstOfStep) stepDisp = change + stepSum;
    }
    const int r = k + 2;
    wb.setData(sheet, r, 1, singleText(row.lsLoad));
    wb.setData(sheet, r, 2, row.lsMinutes.trimmed());
    wb.setData(sheet, r, 3, format00(s));
    wb.setData(sheet, r, 4, format00(change));
    wb.setData(sheet, r, 5, format00(stepDisp));
    stepSum = stepDisp;
  }
}

// One row per list row: load, " " and the time field, gauges 1# to 4#, their weighted mean;
// a load-step header row shows "--" for the gauges and the mean.
struct GaugeRow {
  float load;
  const FixedText<5>& time;
  const float* gauges;
};

template <typename RowOf>
void fillGaugeSheet(ExcelWorkbook& wb, int sheet, const Workspace& ws, const QStringList& headers, int count,
                    RowOf rowOf) {
  writeHeader(wb, sheet, headers);
  const int rows = std::min(count, ws.testRecords.size());
  for (int k = 0; k < rows; ++k) {
    const GaugeRow row = rowOf(ws.testRecords[k]);
    const int r = k + 2;
    wb.setData(sheet, r, 1, singleText(row.load));
    wb.setData(sheet, r, 2, QLatin1Char(' ') + row.time.str());
    const bool header = isStepHeader(row.time);
    const float* g = row.gauges;
    for (int c = 0; c < 4; ++c) wb.setData(sheet, r, 3 + c, header ? kDash : format00(g[c]));
    wb.setData(sheet, r, 7, header ? kDash : weightedMean(ws, g[0], g[1], g[2], g[3]));
  }
}

void fillRecords(ExcelWorkbook& wb, int sheet, const Workspace& ws) {
  fillGaugeSheet(wb, sheet, ws,
                 {loadHeader(ws), "读取时间", "1#表(mm)", "2#表(mm)", "3#表(mm)", "4#表(mm)", "平均位移(mm)"},
                 ws.readingCount,
                 [](const DataRecord& row) { return GaugeRow{row.load, row.readTime, row.gauge.data()}; });
}

void fillRaw(ExcelWorkbook& wb, int sheet, const Workspace& ws) {
  fillGaugeSheet(wb, sheet, ws,
                 {loadHeader(ws), "读取时间", "1#表", "2#表", "3#表(mm)", "4#表(mm)", "平均位移(mm)"},
                 ws.rawReadingCount,
                 [](const DataRecord& row) { return GaugeRow{row.rawLoad, row.rawTime, row.rawGauge.data()}; });
}

void fillAnchor(ExcelWorkbook& wb, int sheet, const Workspace& ws) {
  QStringList headers{loadHeader(ws), "读取时间"};
  for (int g = 5; g <= 12; ++g) headers << QStringLiteral("%1#表").arg(g);
  headers << QStringLiteral("备注");
  writeHeader(wb, sheet, headers);
  // A channel whose setting is not a number counts as in use.
  std::array<bool, 13> inUse{};
  for (int g = 5; g <= 12; ++g) {
    const auto v = parseNumber(ws.settings[size_t(28 + g)]);
    inUse[size_t(g)] = !v || *v == 1;
  }
  const int rows = std::min(ws.readingCount, ws.testRecords.size());
  for (int k = 0; k < rows; ++k) {
    const DataRecord& row = ws.testRecords[k];
    const int r = k + 2;
    wb.setData(sheet, r, 1, singleText(row.load));
    wb.setData(sheet, r, 2, QLatin1Char(' ') + row.readTime.str());
    const bool header = isStepHeader(row.readTime);
    for (int g = 5; g <= 12; ++g) {
      const bool show = !header && inUse[size_t(g)];
      wb.setData(sheet, r, g - 2, show ? format00(row.rawGauge[size_t(g - 1)]) : kDash);
    }
    wb.setData(sheet, r, 11, QString());
  }
}

// Gauges 1# to 4# in use as the settings give them: header rows 31 to 34 and gaugeSelected.
void reloadGaugeSelection(Workspace& ws) {
  for (int k = 0; k < 4; ++k) {
    DataRecord& header = ws.testRecords[31 + k];
    header.hdrText = ws.settings[size_t(29 + k)];
    if (const auto v = toInt16(header.hdrText.str())) ws.gaugeSelected[size_t(k)] = *v;
  }
}

}  // namespace

ExcelWorkbook buildExcelWorkbook(Workspace& ws, const PictureFlags& flags) {
  ExcelWorkbook wb;
  const int summary = wb.addSheet(QStringLiteral("数据汇总表"));
  const int loadSettlement = wb.addSheet(QStringLiteral("荷载沉降表"));
  reloadGaugeSelection(ws);
  int active = loadSettlement;  // a new sheet is the active one until another is filled
  if (flags[1] == 1) {
    fillSummary(wb, summary, ws);
    active = summary;
  }
  if (flags[6] == 1) {
    fillLoadSettlement(wb, loadSettlement, ws);
    active = loadSettlement;
  }
  if (ws.testRecords[0].readTime.str() != QLatin1String(kListEnd)) {
    if (flags[0] == 1) fillRecords(wb, active = wb.addSheet(QStringLiteral("数据记录表")), ws);
    if (flags[10] == 1) fillRaw(wb, active = wb.addSheet(QStringLiteral("原始数据")), ws);
    if (flags[5] == 1) fillAnchor(wb, active = wb.addSheet(QStringLiteral("锚桩数据")), ws);
  }
  wb.setActiveSheet(active);
  return wb;
}

namespace form2 {

void openFileExcel_Click(Form2& f) {
  WaitCursor busy(*f.desktop);
  PictureFlags flags{};
  std::copy(f.ws.pictureFlags.begin(), f.ws.pictureFlags.end(), flags.begin());
  const ExcelWorkbook wb = buildExcelWorkbook(f.ws, flags);
  const QString path = newDocumentPath(documentsFolder(), f.ws.dataFilePath, QStringLiteral("xlsx"));
  QString error;
  const bool saved = wb.save(path, &error);
  busy.release();
  if (!saved) {
    f.prompter.message(QStringLiteral("Excel文件无法写入！\n") + error, QStringLiteral("系统警告！"),
                       MsgIcon::Exclamation);
    return;
  }
  openWrittenDocument(f, path);
}

}  // namespace form2
}  // namespace vkt
