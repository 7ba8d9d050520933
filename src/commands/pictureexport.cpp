#include "commands/pictureexport.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

#include "platform/vbconv.h"
#include "pictures/form3.h"
#include "report/curves/curvedrawings.h"

namespace vkt {

QString proposedPictureName(const QString& dataFilePath) {
  QString name = dataFilePath;
  const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
  if (cut >= 0) name = name.mid(cut + 1);
  // Only a real extension goes: a dot after the first character with something behind it.
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot > 0 && dot < name.size() - 1) name.truncate(dot);
  return name;
}

namespace form2 {

namespace {

const QString kExportTitle = QStringLiteral("保存图像");

// The save dialog with its default extension and its question before replacing a file;
// an empty text when the user cancels.
QString askPicturePath(Form2& f) {
  QString proposed = proposedPictureName(f.ws.dataFilePath);
  for (;;) {
    QString path = f.prompter.saveFileName(kExportTitle, kPictureFilter, 1, proposed);
    if (path.isEmpty()) return {};
    if (QFileInfo(path).suffix().isEmpty() && !path.endsWith(u'.')) path += QStringLiteral(".JPEG");
    if (!QFileInfo::exists(path)) return path;
    const QString question = QFileInfo(path).fileName() + QStringLiteral(" 已存在。\n要替换它吗？");
    if (f.prompter.askYesNo(question, QStringLiteral("确认另存为"), MsgIcon::Exclamation, true) == MsgAnswer::Yes)
      return path;
    proposed = path;  // No: back to the dialog
  }
}

}  // namespace

void genbmp_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (ws.dataFilePath.isEmpty()) return;
  const QString path = askPicturePath(f);
  if (path.isEmpty()) return;

  ws.pictureWindowLoaded = true;  // the first export of the run loads the hidden picture window
  // The chart is drawn on the picture window's drawing control and saved from there.
  Form3 form3(ws);
  drawQsCurve(ws, form3.VSDraw1);
  if (!savePicture(form3.VSDraw1, path)) {
    f.prompter.message(QStringLiteral("导出图像保存失败！\n\n可能该文件正在被您打开中、或目标驱动器无法使用。\n"
                                      "如果您仍需导出，请更改导出文件名称、或关闭文件。"),
                       QStringLiteral("警告"), MsgIcon::Information);
    return;
  }
  f.prompter.message(QStringLiteral("图像已导出到目标文件：\n") + path, QStringLiteral("提醒"), MsgIcon::Information);
}

}  // namespace form2

}  // namespace vkt
