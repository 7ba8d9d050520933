#pragma once
// DrawSurface: a vector drawing kept as a display list in logical units, for curve
// pictures of the report, the sample page, the picture window and picture files.
//
//   DrawSurface d;
//   d.clear();                                  // empties the list, pen to (0, 0)
//   d.setFrame(-250, 1300, 1400, -1400);        // left, top, width, height (height < 0: y grows upward)
//   d.setFont(QStringLiteral("Tahoma"), 30);    // size in logical units (text height)
//   d.setPenWidth(2);                           // logical units
//   d.setLineStyle(DrawSurface::Solid);         // or Dashed, Dotted
//   d.setTextAlign(DrawSurface::CentreTop);     // how a text hangs from its position
//   d.text(500, 1160, QStringLiteral("Q-s 曲线"));
//   d.line(100, 465, 1070, 465);                // pen ends at (1070, 465)
//   d.moveTo(100, 465); d.lineTo(300, 400); d.circleAtPen(5);
//
//   d.paint(painter, targetRect);   // replay onto any QPainter; in a PDF lines stay vector
//                                   // and texts stay text
//   d.toImage(800, 800);            // a raster copy on white
//   d.save(path);                   // by extension: BMP, JPEG, JPG, PNG (Qt), WMF, EMF (libUEMF)
//   doc.drawPicture(toReportPicture(d), x, y, "60%", "60%");   // a copy placed on a report page
//
// For tests calls() gives the drawing since the last clear as short texts:
//   "clear", "frame L T W H", "line X1 Y1 X2 Y2" (+ " dash" / " dot"), "circle X Y R",
//   "text X Y SIZE TEXT"; numbers as QString::number writes them. ops() gives the list.
// Coordinates that are not finite are refused: nothing is recorded and the pen stays.
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace vkt {

struct ReportPicture;

class DrawSurface {
 public:
  enum LineStyle { Solid = 0, Dashed = 1, Dotted = 2 };
  // Horizontal placement of a text at its position; its top edge is always at the position.
  enum TextAlign { LeftTop = 0, CentreTop = 1, RightTop = 2 };

  struct Op {
    enum Kind { Line, Circle, Text } kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; centre and radius in x1, y1, x2
    QString text;
    int style = Solid;
    double penWidth = 1;   // logical units
    double fontSize = 10;  // logical units
    int align = LeftTop;
  };

  // Default size in pixels of raster files and of the metafiles' device space.
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 800;

  void clear();
  // A frame of zero width or height is refused (the last frame stays).
  void setFrame(double left, double top, double width, double height);
  double frameLeft() const { return left_; }
  double frameTop() const { return top_; }
  double frameWidth() const { return width_; }
  double frameHeight() const { return height_; }

  void setFont(const QString& name, double size);
  void setFontName(const QString& name) { fontName_ = name; }
  void setFontSize(double size) { fontSize_ = size; }
  QString fontName() const { return fontName_; }
  double fontSize() const { return fontSize_; }
  void setPenWidth(double w) { penWidth_ = w; }
  double penWidth() const { return penWidth_; }
  void setLineStyle(int style) { style_ = (style == Dashed || style == Dotted) ? style : Solid; }
  int lineStyle() const { return style_; }
  void setTextAlign(TextAlign a) { align_ = a; }
  void setTextCentred(bool centred) { align_ = centred ? CentreTop : LeftTop; }
  TextAlign textAlign() const { return align_; }

  // Drawing operations; each returns false (and draws nothing) for a non-finite value.
  bool line(double x1, double y1, double x2, double y2);  // pen ends at (x2, y2)
  bool lineTo(double x, double y);                        // from the pen position
  bool moveTo(double x, double y);                        // sets the pen position
  bool circle(double x, double y, double radius);
  bool circleAtPen(double radius);
  bool setTextPosition(double x, double y);
  bool text(const QString& t);  // at the text position
  bool text(double x, double y, const QString& t);

  double penX = 0, penY = 0;    // the pen position: the end of the last line
  double textX = 0, textY = 0;  // the text position

  bool isEmpty() const { return ops_.empty(); }
  // How far down the frame the drawing's first ink lies: 0 at the frame's top edge, 1 at
  // its bottom edge (1 for a drawing without ink). Texts count from their position (they
  // hang from it), circles with their radius; ink outside the frame counts at its edge.
  double inkTop() const;
  const std::vector<Op>& ops() const { return ops_; }
  QStringList calls() const;  // formatted on demand, so drawing stays cheap
  void clearCalls() { log_.clear(); }

  // The part of a line inside the frame, in place; false when no part of it is. A line
  // inside the frame is left exactly as it is; one to a point 1e38 away keeps its direction.
  bool clipToFrame(double& x1, double& y1, double& x2, double& y2) const;
  bool inFrame(double x, double y) const;

  // Replays the drawing so that the frame fills `target` (painter coordinates); nothing is
  // drawn outside `target` (a curve whose points lie beyond its axes ends at the edge).
  // The painter gets only positions within reachBox(target) and lengths no longer than
  // its side, whatever the drawing holds: circles and texts placed beyond it are left out.
  void paint(QPainter& painter, const QRectF& target) const;
  // A raster copy on a white ground.
  QImage toImage(int widthPx = kWidth, int heightPx = kHeight) const;
  // Writes a picture file of the type its extension names (case-insensitive): BMP, JPEG,
  // JPG, PNG (and other types Qt writes) at kWidth x kHeight, WMF, EMF. False when the
  // type is unknown or the file cannot be written; `error`, when given, then receives the
  // cause ("No space left on device"; empty when the system gave none).
  bool save(const QString& path, QString* error = nullptr) const;

  // Size in pixels of the raster files and of the metafiles' device space: kWidth x
  // kHeight unless set, so a drawing whose frame is not square can keep its proportions.
  void setDeviceSize(int widthPx, int heightPx);
  QSize deviceSize() const { return {deviceWidth_, deviceHeight_}; }

  // Logical units to the device space of deviceSize() (used by the metafile writers).
  double deviceX(double x) const;
  double deviceY(double y) const;
  double deviceLength(double length) const;  // a length along x
  double deviceHeight(double length) const;  // a length along y

 private:
  bool add(Op op);
  double left_ = 0, top_ = 0, width_ = kWidth, height_ = kHeight;
  int deviceWidth_ = kWidth, deviceHeight_ = kHeight;
  double penWidth_ = 1, fontSize_ = 10;
  int style_ = Solid;
  TextAlign align_ = LeftTop;
  QString fontName_ = QStringLiteral("Tahoma");
  std::vector<Op> ops_;
  // What calls() shows: clear and frame calls, and the drawing operations by index.
  struct LogEntry {
    enum Kind { Clear, Frame, Draw } kind = Draw;
    size_t op = 0;
    double left = 0, top = 0, width = 0, height = 0;
  };
  std::vector<LogEntry> log_;
};

// The drawing as a picture for a report page: a copy of the display list that paints
// itself vector into any rectangle. Its natural size is kPictureTwips square (10 inches),
// so that "60%" fills the frame of a full-size curve page.
inline constexpr double kPictureTwips = 14400;
ReportPicture toReportPicture(const DrawSurface& d);

// The metafile writers behind DrawSurface::save (device space kWidth x kHeight at 100
// units per inch; texts hang from their position on a transparent ground).
bool writeWmf(const DrawSurface& d, const QString& path);
bool writeEmf(const DrawSurface& d, const QString& path);

}  // namespace vkt
