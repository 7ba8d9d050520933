#pragma once
// The Word copy of the print preview (生成Word文档, and the preview's 导出Word): the report
// composed once more in one pass and written as an RTF document, which word processors
// open, with its curve pictures in the curve pages' own tables and its tables centred.
#include <QString>

#include "documents/reportdocument.h"
#include "print/reportcomposer.h"
#include "workspace/form2.h"

namespace vkt {

// The save dialog's filter: the file the copy is.
inline const QString kWordCopyFilter = QStringLiteral("All files(*.*)|*.*|rtf| *.rtf|*.|*.");

// True when the file can be written by us now: it opens for writing (without being
// truncated or changed) and no LibreOffice lock file stands beside it.
bool isFileFree(const QString& path);

// The curve pictures into the cells of their pages' own tables (by the reduced page's
// layout code when `reduced`); the part tables' first column and the curve tables whole
// centred. Called on the composed copy before its document ends.
void finishWordCopy(ReportDocument& doc, const WordCopyComposition& c, int layoutCode, bool reduced);

// The chosen name with ".rtf" added when it has no extension.
QString wordCopyPath(const QString& chosen);

// Asks for the file ("另存为"), asks before replacing one ("文件已存在！是否替换？"), refuses
// one in use ("文件已经打开！请关闭后继续操作！"), composes the report on the preview form's
// second document from the document's own base margins, writes the file through a
// temporary file, hands it to the desktop's program and says "Word文件导出结束！"; a
// failed write shows a warning instead. False when no file was written.
bool exportPreviewToWord(Form2& f);

}  // namespace vkt
