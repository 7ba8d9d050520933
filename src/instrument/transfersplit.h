#pragma once
// Saving the data of an instrument transfer: the whole data into one file the user
// names, then, when the data hold several piles and the user agrees, one pile file per
// pile beside it. Nothing in the program starts the save; the steps are complete
// operations of the main window for a caller to use.
#include <QString>

#include <cstdint>

#include "records/savedatafile.h"
#include "workspace/form2.h"

namespace vkt {

inline const QString kSplitQuestion = QStringLiteral("根据桩号自动分割数据？");
inline const QString kPileFileExtension = QStringLiteral(".pxn");

// The folder and name stem of the pile files of a whole-data file: the file's own
// folder, and its name without the last 4 characters (the extension) when the name is
// longer than 5 characters, else the first pile's number.
QString pileBaseName(const QString& wholeFile, int16_t firstPileNumber);

namespace form2 {
// Saves the transfer held in testRecords: the whole data through the save-as (the name
// becomes the data file), then either reads it back (one pile, or the split declined)
// or writes one pile file per pile number in column 0 of the main grid and lists them
// in Form12. Stops with the data in memory as they were when nothing was saved.
void tranSave(Form2& f);
// Reads the data file just saved back as the current test; a file that cannot be read
// leaves the test in memory as it is.
void opys(Form2& f);
}  // namespace form2

}  // namespace vkt
