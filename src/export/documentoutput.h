#pragma once
// Where the exports put the documents the user is to see: a new file named after the data
// file in the user's documents folder (never over an existing file), then opened with the
// desktop's own program; when nothing opens it, the user is told where it is.
#include <QString>

#include "workspace/form2.h"

namespace vkt {

// The documents folder ($HOME/Documents or the desktop's choice; $HOME when missing).
QString documentsFolder();
// A path in `folder` named after the data file ("SZ1.xlsx"; "未命名.xlsx" without one) that
// does not exist yet: "SZ1(2).xlsx", "SZ1(3).xlsx" ... when taken.
QString newDocumentPath(const QString& folder, const QString& dataFilePath, const QString& extension);
// Opens a written document with the desktop's program; when that fails, shows its path.
void openWrittenDocument(Form2& f, const QString& path);
// Opens a written document with the desktop's program (when there is one) and confirms
// the export in one message: `text`, then the document's path on a line of its own.
void confirmWrittenDocument(Form2& f, const QString& path, const QString& text, const QString& title, MsgIcon icon);

}  // namespace vkt
