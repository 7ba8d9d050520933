#pragma once
// The picture export of the chart menu ("生成图象"): the Q-s chart of the current test
// drawn off screen as a small vector drawing and written as JPEG, JPG or BMP (Qt's image
// writers) or as WMF or EMF (libUEMF), as the file's extension asks.
#include <QString>
#include <QStringList>

#include <vector>

#include "documents/drawsurface.h"
#include "workspace/form2.h"

namespace vkt {

// The picture is drawn on the shared vector drawing surface.
using VectorPicture = DrawSurface;

// The picture is the report's Q-s drawing (drawQsCurve, report/curves/curvedrawings.h).

// Writes the drawing to a picture file whose type the extension chooses (JPEG, JPG,
// BMP, WMF, EMF, case-insensitive; other raster types Qt can write are accepted too).
// False when the type is unknown or the file cannot be written.
inline bool savePicture(const VectorPicture& d, const QString& path) { return d.save(path); }

// The proposed picture name: the data file's name without its folder and without its
// extension, when it has one ("D:\试验\桩1.zph" gives "桩1", "/data/p12" gives "p12").
QString proposedPictureName(const QString& dataFilePath);

// The save dialog's filter of the picture export.
inline const QString kPictureFilter = QStringLiteral(
    "JPEG 文件格式(*.JPEG)|*.JPEG|BMP 文件格式 (*.BMP)|*.BMP|JPG 文件格式(*.JPG)|*.JPG|WMF 文件格式(*.WMF)|*.WMF|"
    "EMF 文件格式(*.EMF)|*.EMF");

namespace form2 {
// 生成图象: asks for a file name and writes the Q-s chart there; a warning when the
// picture cannot be saved, a note with the path when it was. Nothing without a data file.
void genbmp_Click(Form2& f);
}  // namespace form2

}  // namespace vkt
