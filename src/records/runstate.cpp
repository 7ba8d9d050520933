/*
 * Records the running test's state as text, with flags as "1"/"0" and numbers via QString::number,
 * in header rows of testRecords and settings entries 4 and 51, then stores the settings file.
 */
#include "records/runstate.h"

#include <QDate>
#include <QLocale>

#include "records/settingsfile.h"

namespace vkt {

bool hhh(Workspace& ws, Prompter& prompter) {
  auto& t = ws.testRecords;
  t[31].hdrValue = QString::number(ws.readingCount);
  t[41].hdrText = QString::number(ws.controlState);
  t[42].hdrText = ws.newStepPending ? "1" : "0";
  t[43].hdrText = QString::number(ws.controlTarget);
  t[44].hdrText = ws.holdingStarted ? "1" : "0";
  const QString load = QString::number(ws.controlLoad);
  t[4].hdrValue = load;
  ws.settings[4] = load;
  t[45].hdrText = QString::number(ws.nextReadingTime);
  t[46].hdrText = QString::number(ws.readingNumber);
  t[47].hdrText = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  // Entry 51 holds the data file path only while a test is under control; otherwise it is emptied.
  ws.settings[51] = ws.controlState != 0 ? ws.dataFilePath : QString();
  return storeSettingsFile(prompter, ws);
}

}  // namespace vkt
