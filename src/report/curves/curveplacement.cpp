// Placement of the curve pictures: five full-size pages and the reduced page.
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/vbconv.h"
#include "workspace/infotable.h"
#include "report/curves/curvedrawings.h"
#include "report/curves/curvepages.h"
#include "report/reportparts.h"

namespace vkt {

namespace {

// Top and left margin additions (entries 41 and 43); nullopt when one is not a number.
struct Shift {
  double top = 0, left = 0;
};
std::optional<Shift> pictureShift(const Workspace& ws) {
  const MarginAdditions add = marginAdditions(ws);
  if (!add.top || !add.left) return std::nullopt;
  return Shift{*add.top, *add.left};
}

// Room that a drawing's first ink keeps from the text rows of the title table above it.
constexpr double kTableClearance = 200;

// The frame rows of the title table printed on the current page: from the top of row 3
// (the first frame row of every title block) to the table's bottom. nullopt when the
// current page holds no such table (a title block left out, or none printed).
struct FrameArea {
  double top = 0, bottom = 0;
};
std::optional<FrameArea> titleFrameArea(const ReportDocument& doc) {
  if (doc.tables().empty()) return std::nullopt;
  const ReportTable& t = doc.tables().back();
  const size_t rows = size_t(std::max(0, t.rows));
  if (rows < 3 || t.rowPage.size() < rows || t.rowTop.size() < rows || t.rowHeight.size() < rows) return std::nullopt;
  if (t.rowPage[2] != doc.currentPage() || t.rowPage[rows - 1] != doc.currentPage()) return std::nullopt;
  return FrameArea{t.rowTop[2], t.rowTop[rows - 1] + t.rowHeight[rows - 1]};
}

// A picture of a curve page: its fixed place on the page, and how far down it the ink begins.
struct PagePicture {
  ReportPicture picture;
  QString width, height;  // the page's size arguments ("60%")
  QRectF rect;            // the rectangle they give at the fixed position
  double inkTop = 0;      // fraction of the picture's height
  bool scaled = false;    // sized in twips by clearOfTitleTable
};

// The pictures stand at fixed page coordinates that suit a title table of the usual
// height. Where the table's text rows reach lower (long texts wrap), the pictures move
// down together until their first ink clears the table's text rows; and where they reach
// below the table (its frame rows gave up height to keep above the sign-off line), they
// shrink about their first ink's line, keeping their horizontal centre.
void clearOfTitleTable(const ReportDocument& doc, std::vector<PagePicture>& pictures) {
  const std::optional<FrameArea> frame = titleFrameArea(doc);
  if (!frame || pictures.empty()) return;
  double ink = pictures.front().rect.top() + pictures.front().inkTop * pictures.front().rect.height();
  QRectF all = pictures.front().rect;
  for (const PagePicture& p : pictures) {
    ink = std::min(ink, p.rect.top() + p.inkTop * p.rect.height());
    all |= p.rect;
  }
  const double shift = std::max(0.0, frame->top + kTableClearance - ink);
  ink += shift;
  all.translate(0, shift);
  double scale = 1;
  if (all.bottom() > frame->bottom && all.bottom() > ink)
    scale = std::clamp((frame->bottom - ink) / (all.bottom() - ink), 0.05, 1.0);
  if (shift <= 0 && scale >= 1) return;
  const double cx = all.center().x();
  for (PagePicture& p : pictures) {
    const QRectF r = p.rect.translated(0, shift);
    p.rect = QRectF(cx + (r.left() - cx) * scale, ink + (r.top() - ink) * scale, r.width() * scale,
                    r.height() * scale);
    p.scaled = scale < 1;
  }
}

// Places the pictures; a picture shrunk to the room left is sized in twips.
void placePictures(ReportDocument& doc, std::vector<PagePicture> pictures) {
  clearOfTitleTable(doc, pictures);
  for (const PagePicture& p : pictures) {
    if (p.scaled)
      doc.drawPicture(p.picture, p.rect.left(), p.rect.top(), QString::number(p.rect.width(), 'g', 17),
                      QString::number(p.rect.height(), 'g', 17));
    else
      doc.drawPicture(p.picture, p.rect.left(), p.rect.top(), p.width, p.height);
  }
}

// A picture of the current drawing at its fixed position and size arguments ("60%" of
// its natural size).
PagePicture pagePicture(const DrawSurface& surface, double x, double y, const QString& width, const QString& height) {
  PagePicture p{toReportPicture(surface), width, height, {}, surface.inkTop()};
  p.rect = QRectF(x, y, pictureLength(width, p.picture.naturalSize.width()),
                  pictureLength(height, p.picture.naturalSize.height()));
  return p;
}

bool placeFullSize(Workspace& ws, ReportDocument& doc, DrawSurface& surface,
                   const std::function<bool(Workspace&, DrawSurface&)>& draw) {
  if (!draw(ws, surface)) return false;
  const std::optional<Shift> shift = pictureShift(ws);
  if (!shift) return false;
  placePictures(doc, {pagePicture(surface, 10 * shift->left + 1500, 10 * shift->top + 3200, QStringLiteral("60%"),
                                  QStringLiteral("60%"))});
  return true;
}

// Wraps a drawing that cannot fail.
template <void (*Draw)(Workspace&, DrawSurface&)>
bool always(Workspace& ws, DrawSurface& d) {
  Draw(ws, d);
  return true;
}

enum class Slot { Qs, Slgt, SlgQ };

// The drawing of a reduced-page slot under the current settings.
bool drawSlot(Workspace& ws, DrawSurface& d, Slot slot) {
  const bool uplift = infoOn(ws, info::printUpliftCurves);
  switch (slot) {
    case Slot::Qs:
      if (uplift) return drawUpliftCurve(ws, d);
      drawQsCurve(ws, d);
      return true;
    case Slot::Slgt:
      if (infoOn(ws, info::printStCurve))
        drawStCurve(ws, d);
      else if (uplift)
        drawDeltaLgtCurve(ws, d);
      else
        drawSlgtCurveReduced(ws, d);
      return true;
    case Slot::SlgQ:
      if (uplift)
        drawDeltaLgUCurve(ws, d);
      else
        drawSlgQCurve(ws, d);
      return true;
  }
  return false;
}

// Writes the drawing as `name` into `folder`, removing an older file of that name first
// so that a failed write never leaves a stale picture behind. Adds the path to `files`.
bool savePictureFile(const DrawSurface& surface, const QString& folder, const QString& name, QStringList& files) {
  const QString path = QDir(folder).filePath(name);
  QFile::remove(path);
  if (!surface.save(path)) return false;
  files << path;
  return true;
}

struct Placement {
  Slot slot;
  double x, y;
  const char* width;
  const char* height;
};

}  // namespace

bool placeQsCurve(Workspace& ws, ReportDocument& doc, DrawSurface& surface) {
  return placeFullSize(ws, doc, surface, always<drawQsCurve>);
}
bool placeUpliftCurve(Workspace& ws, ReportDocument& doc, DrawSurface& surface) {
  return placeFullSize(ws, doc, surface, drawUpliftCurve);
}
bool placeSlgtSlgQCurves(Workspace& ws, ReportDocument& doc, DrawSurface& surface) {
  return placeFullSize(ws, doc, surface, always<drawSlgtSlgQCurves>);
}
bool placeConvertedCurve(Workspace& ws, ReportDocument& doc, DrawSurface& surface) {
  return placeFullSize(ws, doc, surface, always<drawConvertedCurve>);
}
bool placeSlgtCurve(Workspace& ws, ReportDocument& doc, DrawSurface& surface) {
  return placeFullSize(ws, doc, surface, always<drawSlgtCurve>);
}

std::optional<int> curveLayoutCode(const Workspace& ws) {
  const auto Q = toInt16(infoText(ws, info::printQsCurve));
  const auto S = toInt16(infoText(ws, info::printSlgtSlgQCurves));
  const auto C = toInt16(infoText(ws, info::printConvertedCurve));
  if (!Q || !S || !C) return std::nullopt;
  const int n = *S + *Q + *C;
  int code = 0;
  if (n == 1) code = 1;
  if (n == 3) code = 2;
  if (n == 2) {
    if (*S == 1 && *Q == 1) code = 3;
    if (*Q == 1 && *C == 1) code = 4;
    if (*S == 1 && *C == 1) code = 5;
  }
  return code;
}

ReducedCurves placeReducedCurves(Workspace& ws, ReportDocument& doc, DrawSurface& surface, const QString& saveFolder) {
  ReducedCurves result;
  if (!infoOn(ws, info::reducedCurves)) return result;
  const std::optional<int> code = curveLayoutCode(ws);
  const std::optional<Shift> shift = pictureShift(ws);
  if (!code || !shift) {
    result.ok = false;
    return result;
  }
  const double x = 5 * shift->left, y = 5 * shift->top;

  std::vector<Placement> placements;
  switch (*code) {
    case 1: {
      std::optional<Slot> only;
      if (infoOn(ws, info::printQsCurve))
        only = Slot::Qs;
      else if (infoOn(ws, info::printSlgtSlgQCurves))
        only = Slot::Slgt;
      else if (infoOn(ws, info::printConvertedCurve))
        only = Slot::SlgQ;
      if (only) placements.push_back({*only, x + 4000, y + 5000, "32%", "34%"});
      break;
    }
    case 2: {
      const double lowerY = double(toInt32(y + 8500).value_or(0));
      placements = {{Slot::Qs, x + 1700, y + 3500, "30%", "34%"},
               {Slot::SlgQ, x + 6000, y + 3500, "30%", "34%"},
               {Slot::Slgt, x + 1700, lowerY, "30%", "34%"}};
      break;
    }
    case 3:
    case 4:
    case 5: {
      const Slot upper = *code == 5 ? Slot::Slgt : Slot::Qs;
      const Slot lower = *code == 3 ? Slot::Slgt : Slot::SlgQ;
      placements = {{upper, x + 4000, y + 3500, "32%", "32%"}, {lower, x + 4000, y + 8500, "32%", "32%"}};
      break;
    }
    default:
      break;
  }

  std::vector<PagePicture> pictures;
  for (size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    // A slot whose drawing fails is left out; the other placements still follow.
    if (!drawSlot(ws, surface, p.slot)) {
      result.ok = false;
      continue;
    }
    pictures.push_back(
        pagePicture(surface, p.x, p.y, QString::fromLatin1(p.width), QString::fromLatin1(p.height)));
    if (saveFolder.isEmpty()) continue;
    if (!savePictureFile(surface, saveFolder, QStringLiteral("temp%1.bmp").arg(i + 1), result.files)) result.ok = false;
  }
  placePictures(doc, std::move(pictures));
  return result;
}

CurvePagesResult composeCurvePages(Workspace& ws, ReportDocument& doc, DrawSurface& surface,
                                   const CurvePagesOptions& options) {
  CurvePagesResult result;
  auto pageDone = [&] {
    ++result.pages;
    if (options.afterPage) options.afterPage();
  };
  if (infoOn(ws, info::reducedCurves)) {
    doc.newPageIfUsed();
    if (options.wordCopy) {
      const int code = curveLayoutCode(ws).value_or(0);
      printReducedCurvePageHeader(ws, doc, code == 1 ? 1 : code == 2 ? 3 : 2);
    } else {
      printCurvePageHeader(ws, doc);
    }
    const ReducedCurves reduced =
        placeReducedCurves(ws, doc, surface, options.wordCopy ? options.pictureFolder : QString());
    result.ok = reduced.ok;
    result.files = reduced.files;
    pageDone();
    return result;
  }

  struct FullPage {
    InfoKey setting;
    bool (*place)(Workspace&, ReportDocument&, DrawSurface&);
    const char* file;
  };
  const FullPage fullPages[] = {
      {info::printQsCurve, infoOn(ws, info::printUpliftCurves) ? placeUpliftCurve : placeQsCurve, "tempsq.bmp"},
      {info::printSlgtSlgQCurves, placeSlgtSlgQCurves, "tempslgt.bmp"},
      {info::printConvertedCurve, placeConvertedCurve, "tempsq4.bmp"},
      {info::printSlgtCurve, placeSlgtCurve, "tempslgt5.bmp"},
  };
  for (const FullPage& page : fullPages) {
    if (!infoOn(ws, page.setting)) continue;
    // The pictures stand at fixed page coordinates that fit a title block at the top of a
    // page, so every curve page starts a page unless the current one is still empty.
    doc.newPageIfUsed();
    printCurvePageHeader(ws, doc);
    // A curve that cannot be drawn leaves its page without a picture; the others follow.
    if (!page.place(ws, doc, surface)) {
      result.ok = false;
    } else if (options.wordCopy && !options.pictureFolder.isEmpty() &&
               !savePictureFile(surface, options.pictureFolder, QString::fromLatin1(page.file), result.files)) {
      result.ok = false;
    }
    pageDone();
  }
  return result;
}

}  // namespace vkt
