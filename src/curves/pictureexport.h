#pragma once
// The picture export of the chart menu ("生成图象"): the Q-s chart of the current test
// drawn off screen as a small vector drawing and written as JPEG, JPG or BMP (Qt's image
// writers) or as WMF or EMF (libUEMF), as the file's extension asks.
#include <QString>
#include <QStringList>

#include <vector>

#include "workspace/form2.h"

namespace vkt {

// A vector drawing in the manner of a drawing control: a frame of user units (left and
// top edge, width and height; a negative height makes y grow upwards), pen width and
// line style, font size in user units, and line, circle and text operations. A text is
// placed by its top edge and either its left end or its horizontal centre (the text
// alignment). Each operation is kept in a
// display list that the picture writers play, and recorded as a short text for tests.
class VectorPicture {
 public:
  struct Op {
    enum Kind { Line, Circle, Text } kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; centre and radius in x1, y1, x2
    QString text;
    int style = 0;           // 0 solid, 1 dashed, 2 dotted
    double penWidth = 1;     // user units
    double fontSize = 10;    // user units
    bool centred = false;    // text: x is the centre of the text, else its left end
  };

  // Size of the picture in device units (pixels of the raster files).
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 800;

  void clear();
  void setFrame(double left, double top, double width, double height);
  void setPenWidth(double w) { penWidth_ = w; }
  void setLineStyle(int style) { style_ = (style == 1 || style == 2) ? style : 0; }
  void setFontName(const QString& name) { fontName_ = name; }
  void setFontSize(double size) { fontSize_ = size; }
  // Text alignment: centred on x (true) or starting at x (false); always top-aligned.
  void setTextCentred(bool centred) { centred_ = centred; }
  QString fontName() const { return fontName_; }

  void line(double x1, double y1, double x2, double y2);
  void circle(double x, double y, double radius);
  void text(double x, double y, const QString& text);

  double penX = 0, penY = 0;  // the pen position: the end of the last line

  // User units to device units.
  double deviceX(double x) const;
  double deviceY(double y) const;
  double deviceLength(double length) const;  // a length along x
  double deviceHeight(double length) const;  // a length along y

  const std::vector<Op>& ops() const { return ops_; }
  const QStringList& calls() const { return calls_; }

 private:
  double left_ = 0, top_ = 0, width_ = kWidth, height_ = kHeight;
  double penWidth_ = 1, fontSize_ = 10;
  int style_ = 0;
  bool centred_ = false;
  QString fontName_ = QStringLiteral("Tahoma");
  std::vector<Op> ops_;
  QStringList calls_;
};

// The Q-s chart of the current test (p-s for a plate test) for the picture: frame,
// axes, ticks, labels and one polyline per displacement group in use. A loadScale of 0
// becomes 200 and a settlementScale of 0 becomes 1, and both stay changed.
void drawQsPicture(Workspace& ws, VectorPicture& d);

// Writes the drawing to a picture file whose type the extension chooses (JPEG, JPG,
// BMP, WMF, EMF, case-insensitive; other raster types Qt can write are accepted too).
// False when the type is unknown or the file cannot be written.
bool savePicture(const VectorPicture& d, const QString& path);
bool writeWmf(const VectorPicture& d, const QString& path);
bool writeEmf(const VectorPicture& d, const QString& path);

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
