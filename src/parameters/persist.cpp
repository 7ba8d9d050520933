/*
 * Routes the settings, info and jack writes to their writers. The first two take the prompter
 * themselves, while the jack result passes through orWarn, which names the file's system path.
 */
#include "parameters/persist.h"

#include "parameters/jackfile.h"
#include "platform/systemfolder.h"
#include "workspace/infofile.h"
#include "records/settingsfile.h"

namespace vkt {

namespace {

// Returns the result unchanged so the callers can return it directly.
bool orWarn(Form2& f, bool written, const QString& name) {
  if (!written)
    f.prompter.message(QStringLiteral("文件写入失败！数据仍保留在内存中。\n") + systemFile(name), kTitleWarning,
                       MsgIcon::Exclamation);
  return written;
}

}  // namespace

bool writeSettingsOrWarn(Form2& f) { return storeSettingsFile(f.prompter, f.ws); }

bool writeInfoOrWarn(Form2& f) { return saveInfoFile(f.ws, f.prompter); }

bool writeJackFileOrWarn(Form2& f) { return orWarn(f, writeJackFile(f.ws), kJackFileName); }

}  // namespace vkt
