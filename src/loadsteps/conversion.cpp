#include "loadsteps/conversion.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <functional>

#include "loadsteps/tableviews.h"
#include "platform/vbconv.h"
#include "records/savedatafile.h"
#include "records/settingsfile.h"

namespace vkt {

namespace {

std::array<float*, 5> parameters(Workspace& ws) {
  return {&ws.pileLength, &ws.pileModulus, &ws.pileSectionArea, &ws.upperPileWeight, &ws.sideResistanceFactor};
}

std::optional<float> finite(double v) {
  return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max())
             ? std::optional<float>(float(v))
             : std::nullopt;
}

// A stored single value as the decimal number it shows (0.8f is 0.8), so that exact
// decimal halves stay halves.
double asDecimal(float v) {
  const std::string text = shortestDecimal(v);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

}  // namespace

void clearConvertedPoints(Workspace& ws) {
  ws.convertedPoints.assign(size_t(std::max(ws.lastStepIndex, 0)) + 1, ConvertedPoint{});
}

void fillConvertedPoints(Workspace& ws, int last,
                         const std::function<void(int, const StepConversion&)>& each) {
  clearConvertedPoints(ws);
  const auto& steps = ws.downwardStepPoints;
  for (int k = 0; k <= last && size_t(k) < steps.size(); ++k) {
    const StepConversion c =
        convertStepPoint(ws, steps[size_t(k)].load, steps[size_t(k)].cumulativeSettlement);
    ConvertedPoint& p = ws.convertedPoints[size_t(k)];
    p.boxLoad = c.boxLoad;
    p.equivalentLoad = c.equivalentLoad;
    p.equivalentSettlement = c.equivalentSettlement;
    if (each) each(k, c);
  }
}

bool readConversionParameters(Workspace& ws) {
  bool all = true;
  const auto p = parameters(ws);
  for (int i = 0; i < 5; ++i) {
    const auto v = toSingle(ws.testRecords[61 + i].hdrText.trimmed());
    *p[size_t(i)] = v.value_or(0);
    all = all && v.has_value();
  }
  return all;
}

bool conversionParametersPositive(const Workspace& ws) {
  return ws.pileLength > 0 && ws.pileModulus > 0 && ws.pileSectionArea > 0 && ws.upperPileWeight > 0 &&
         ws.sideResistanceFactor > 0;
}

StepConversion convertStepPoint(const Workspace& ws, float Q, float s) {
  StepConversion c;
  c.boxLoad = Q;
  c.settlement = s;
  // A step at load 0, wherever it lies, is converted without the upper pile's weight (no
  // load, no equivalent load); the shared parameter itself is kept.
  c.weight = Q == 0 ? 0.0f : ws.upperPileWeight;
  // Computed in double from the stored values; each result is rounded once when it
  // is stored. Only the product 2EA is formed in single precision.
  const double gamma = asDecimal(ws.sideResistanceFactor);
  if (gamma == 0) return c;
  const double q = asDecimal(Q);
  const double d = (q - asDecimal(c.weight)) / gamma;
  c.loadTerm = finite(d);
  if (!c.loadTerm) return c;
  if (auto whole = toInt32(q + d)) c.equivalentLoad = float(*whole);
  const float twoEA = 2.0f * ws.pileModulus * ws.pileSectionArea;
  if (twoEA == 0 || !std::isfinite(twoEA)) return c;
  const double compression = ((2.0 * q + d) * asDecimal(ws.pileLength) / double(twoEA)) * 1000.0;
  c.compression = finite(compression);
  if (c.compression) c.equivalentSettlement = finite(asDecimal(s) + compression);
  return c;
}

namespace form2 {

void menudxzz_Click(Form2& f) { f.dialogs.show(DialogId::Form1, false); }

}  // namespace form2

Form1State form1Load(const Workspace& ws) {
  Form1State s;
  for (int i = 0; i < 5; ++i) {
    const QString stored = ws.testRecords[61 + i].hdrText.trimmed();
    const auto v = toSingle(stored);
    if (i == 0) s.boxes[0] = stored;  // the pile length shows its text as stored
    else if (stored == QStringLiteral("0") || !v) s.boxes[size_t(i)].clear();
    else s.boxes[size_t(i)] = singleText(*v);
  }
  s.compression = true;
  return s;
}

std::array<QString, 5> form1LastInfo(const Workspace& ws) {
  std::array<QString, 5> boxes;
  for (int i = 0; i < 5; ++i) boxes[size_t(i)] = ws.settings[size_t(71 + i)].trimmed();
  return boxes;
}

void form1OptionClicked(Workspace& ws, bool uplift) { ws.conversionKind = uplift ? 1 : 0; }

bool form1Confirm(Form2& f, const Form1State& s) {
  Workspace& ws = f.ws;
  auto refuse = [&](const QString& text) {
    f.prompter.message(text, kTitleWarning, MsgIcon::Critical);
    ws.lastMsgBoxAnswer = MsgAnswer::Ok;
    return false;
  };
  for (const QString& b : s.boxes)
    if (b.isEmpty()) return refuse(QStringLiteral("请输入相关参数！"));
  std::array<float, 5> values{};
  for (size_t i = 0; i < 5; ++i) {
    const auto v = toSingle(s.boxes[i]);
    if (!v) return refuse(QStringLiteral("请输入数字！"));
    values[i] = *v;
  }
  for (float v : values)
    if (!(v > 0)) return refuse(kAskParameters);

  const auto p = parameters(ws);
  for (size_t i = 0; i < 5; ++i) *p[i] = values[i];
  ws.conversionKind = s.compression ? 0 : 1;
  for (int i = 0; i < 5; ++i) {
    const QString text = singleText(values[size_t(i)]);
    ws.testRecords[61 + i].hdrText = text;
    ws.settings[size_t(71 + i)] = text;
  }
  const bool hadFile = !ws.dataFilePath.isEmpty();
  const SaveOutcome saved = saveTestFile(f);
  if (saved != SaveOutcome::Written) {
    // The parameters are in memory only: the test stays unsaved and the dialog open. A
    // failed write has said so (one message for one failure); a test left without a file
    // is told here.
    ws.dataModified = true;
    if (!hadFile && ws.dataFilePath.isEmpty() && saved != SaveOutcome::WriteFailed)
      f.prompter.message(QStringLiteral("文件没有保存！"), kTitleWarning, MsgIcon::Exclamation);
    return false;
  }
  storeSettingsFile(f.prompter, ws);
  f.dialogs.close(DialogId::Form1);
  return true;
}

}  // namespace vkt
