#pragma once
// The main window's Word report (生成Word文件): summary, optional load-settlement, data
// record, raw data and anchor-pile tables, then the curve pages, written as a .docx.
#include <QString>

#include <array>

#include "export/excelexport.h"
#include "documents/worddocument.h"
#include "workspace/form2.h"

namespace vkt {

// The project texts the report shows: 0 pile name, 1 pile or test-point number, 2 test
// date, 3 pile diameter or design load, 4 pile length or plate area, 6 report title.
using ProjectTexts = std::array<QString, 7>;

// The project texts as the project-information window shows them, blanks trimmed: the
// window is loaded hidden when it is not open (its load fills them from the header rows,
// shows a stored "0" as empty, an empty test date as today's date and the test's report
// title, "自平衡试验" where it has none); an open window gives its current texts.
ProjectTexts projectTextsOfForm(Form2& f);

// Header texts 1 to 5 of every section, brought to their widths (GBK bytes for text 1).
std::array<QString, 5> wordHeaderTexts(const ProjectTexts& t, bool pileTest);

// The picture files the curve pages embed, by their file names in `pictureFolder`.
inline const QString kQsPicture = QStringLiteral("Qs.emf");
inline const QString kSlgQPicture = QStringLiteral("slgQ.emf");
inline const QString kSlgtPicture = QStringLiteral("slgt.emf");

// Builds the report from the records and the downward step points as the last recompute
// left them. The data record and raw data parts reload the weights of gauges 1# to 4#
// (gaugeSelected) as every record-table producer does. Pictures that are missing from
// `pictureFolder` leave their place empty.
WordDocument buildWordReport(Workspace& ws, const PictureFlags& flags, const ProjectTexts& project,
                             const QString& pictureFolder);

namespace form2 {
// 生成Word文件: draws the curve pictures into a private folder, builds the report, writes it
// into the documents folder under a new name and opens it. A picture that cannot be written
// (or a folder for them that cannot be made) fails the export with a warning naming the
// cause; no document is written then.
void MenuFileToWord_Click(Form2& f);
}  // namespace form2

}  // namespace vkt
