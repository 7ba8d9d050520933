/*
 * Edits one of thirty jack calibration groups at a time through text boxes. dbtotext copies
 * jackTable[currentJack] into the boxes, and savedb copies them back after repairing non-numbers.
 * Each navigation saves the current group before moving currentJack, so edits are kept with the
 * group they belong to. Form_Load reads the jack file first, and Command2_Click saves the group
 * and writes the file.
 */
#include "parameters/form9model.h"

#include <cmath>
#include <limits>

#include "parameters/jackfile.h"
#include "parameters/persist.h"
#include "platform/vbconv.h"

namespace vkt::form9 {

namespace {

// The clamp keeps an out-of-range currentJack inside the thirty groups; for example, -1 shows
// group 0.
JackCalibration& group(Form2& f) { return f.ws.jackTable[size_t(std::clamp<int>(f.ws.currentJack, 0, 29))]; }

void setNavigation(Form2& f, Form9Controls& c) {
  // The buttons turn off at the ends, group 0 and group 29.
  c.Command3Enabled = f.ws.currentJack > 0;
  c.Command4Enabled = f.ws.currentJack < 29;
}

// A cell that does not hold a number (or a number beyond what the record holds) becomes
// "0"; true when a typed (non-blank) text was replaced.
bool repairCell(QString& text, bool whole) {
  const auto v = parseNumber(text);
  // A whole-number cell must fit a 32-bit integer; a cell like "1e40" parses but is not a finite
  // float, so it becomes "0". A blank cell also becomes "0" but is not reported.
  const bool fits = v && (whole ? bool(toInt32(*v)) : std::isfinite(float(*v)));
  if (fits) return false;
  const bool typed = !text.trimmed().isEmpty();
  text = QStringLiteral("0");
  return typed;
}

}  // namespace

void Form_Load(Form2& f, Form9Controls& c) {
  setNavigation(f, c);
  readJackFile(f.ws);
  dbtotext(f, c);
}

void dbtotext(Form2& f, Form9Controls& c) {
  JackCalibration& g = group(f);
  for (int k = 0; k < 6; ++k) {
    c.Text7[size_t(k)] = QString::number(g.standardForce[size_t(k)]);
    c.Text8[size_t(k)] = numberText(g.measuredValue[size_t(k)]);
    // Points after the first show 0 as an empty box; the first point always shows its number.
    if (k > 0 && g.standardForce[size_t(k)] == 0) c.Text7[size_t(k)].clear();
    if (k > 0 && g.measuredValue[size_t(k)] == 0) c.Text8[size_t(k)].clear();
  }
  c.Text2 = g.jackNumber.str();
  c.Text3 = g.sensorNumber.str();
  c.Text4 = g.sensorSensitivity == 0 ? QString() : numberText(g.sensorSensitivity);
  // A range of 0 is replaced by 80 in the table itself, not only in the box.
  if (g.sensorRange == 0) g.sensorRange = 80;
  c.Text5 = numberText(g.sensorRange);
  c.Option1 = g.pressureInput != 0;
  c.Option2 = !c.Option1;
  checktext(c);
  // Groups are shown numbered from 1.
  c.Label3 = QString::number(f.ws.currentJack + 1);
}

void savedb(Form2& f, Form9Controls& c) {
  JackCalibration& g = group(f);
  bool badForce = false, badValue = false;
  for (int k = 0; k < 6; ++k) {
    badForce |= repairCell(c.Text7[size_t(k)], true);
    badValue |= repairCell(c.Text8[size_t(k)], false);
  }
  // A bad sensitivity is repaired without a message.
  repairCell(c.Text4, false);
  if (badForce) f.prompter.message(QStringLiteral("标准力值输入错误！"), kTitleInfo, MsgIcon::Exclamation);
  if (badValue)
    f.prompter.message(c.Option1 ? QStringLiteral("实测油压输入错误！") : QStringLiteral("实测力值输入错误！"), kTitleInfo,
                       MsgIcon::Exclamation);
  for (int k = 0; k < 6; ++k) {
    g.standardForce[size_t(k)] = toInt32(c.Text7[size_t(k)].trimmed()).value_or(0);
    g.measuredValue[size_t(k)] = toSingle(c.Text8[size_t(k)].trimmed()).value_or(0);
  }
  g.jackNumber = c.Text2.trimmed();
  g.sensorNumber = c.Text3.trimmed();
  g.sensorSensitivity = toSingle(c.Text4.trimmed()).value_or(0);
  g.sensorRange = toSingle(c.Text5.trimmed()).value_or(0);  // 0 shows as 80 next time
  // Stored as -1 for pressure input; dbtotext treats any non-zero value as pressure.
  g.pressureInput = c.Option1 ? -1 : 0;
}

void checktext(Form9Controls& c) {
  c.Label11_6 = c.Option1 ? QStringLiteral("实测油压(MPa)") : QStringLiteral("实测力值(kN)");
}

void Option1_Click(Form9Controls& c) { checktext(c); }
void Option2_Click(Form9Controls& c) { checktext(c); }

void Command3_Click(Form2& f, Form9Controls& c) {
  savedb(f, c);
  // Saves before decrementing, so the edits go into the group that was shown.
  if (f.ws.currentJack > 0) --f.ws.currentJack;
  setNavigation(f, c);
  dbtotext(f, c);
}

void Command4_Click(Form2& f, Form9Controls& c) {
  savedb(f, c);
  if (f.ws.currentJack < 29) ++f.ws.currentJack;
  setNavigation(f, c);
  dbtotext(f, c);
}

bool Command2_Click(Form2& f, Form9Controls& c) {
  savedb(f, c);
  // The group is stored in memory even when writing the file fails.
  return writeJackFileOrWarn(f);
}

}  // namespace vkt::form9
