// WMF and EMF files of a DrawSurface, written with libUEMF. Both play the drawing in
// a device space ten times finer than the raster picture's (deviceSize() pixels at
// 100 per inch become 10 times as many units at 1000 per inch), so small markers stay round;
// texts hang from their position (left, centre or right) on a transparent background.
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "documents/drawsurface.h"
#include "platform/drawrange.h"
#include "platform/gbk.h"

#include <uwmf.h>  // pulls in uemf.h

namespace vkt {

namespace {

constexpr int kFine = 10;
constexpr int kUnitsPerInch = 100 * kFine;

double fx(const DrawSurface& d, double x) { return d.deviceX(x) * kFine; }
double fy(const DrawSurface& d, double y) { return d.deviceY(y) * kFine; }
double flen(const DrawSurface& d, double l) { return d.deviceLength(l) * kFine; }
double fheight(const DrawSurface& d, double l) { return d.deviceHeight(l) * kFine; }

// Every number a record holds is a whole one inside the 16-bit range of WMF; a value
// beyond it (or not finite) is brought into it before it becomes an integer.
constexpr double kLimit = 30000;
int32_t rounded(double v) { return roundedWithin(v, -kLimit, kLimit); }
int32_t roundedSize(double v) { return roundedWithin(v, 1, kLimit); }  // pen widths, text heights
// A text placed beyond that range is left out: it could not show in the picture.
bool textInReach(const DrawSurface& d, const DrawSurface::Op& op) {
  return std::fabs(fx(d, op.x1)) <= kLimit && std::fabs(fy(d, op.y1)) <= kLimit;
}

int textAlign(const DrawSurface::Op& op) {
  const int horizontal = op.align == DrawSurface::CentreTop  ? U_TA_CENTER
                         : op.align == DrawSurface::RightTop ? U_TA_RIGHT
                                                             : U_TA_LEFT;
  return int(U_TA_TOP | U_TA_NOUPDATECP | horizontal);
}

// Every pen is solid and as wide as the drawing asks: viewers draw a styled pen wider than
// one unit solid, so dashed and dotted lines are written as their dashes (dashSegments).
int penWidthUnits(const DrawSurface& d, const DrawSurface::Op& op) {
  return roundedSize(flen(d, op.penWidth));
}

struct Segment {
  double x1, y1, x2, y2;
};

// The pieces of a line in device units: the line itself when solid, else its dashes
// (6 on, 3 off) or dots (1.5 on, 3 off) in units of the raster picture's pixels.
// Only the part of the line inside the drawing's frame is written.
std::vector<Segment> dashSegments(const DrawSurface& d, const DrawSurface::Op& op) {
  double lx1 = op.x1, ly1 = op.y1, lx2 = op.x2, ly2 = op.y2;
  if (!d.clipToFrame(lx1, ly1, lx2, ly2)) return {};
  const double x1 = fx(d, lx1), y1 = fy(d, ly1), x2 = fx(d, lx2), y2 = fy(d, ly2);
  if (op.style == DrawSurface::Solid) return {{x1, y1, x2, y2}};
  const double on = (op.style == DrawSurface::Dashed ? 6.0 : 1.5) * kFine, off = 3.0 * kFine;
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length <= on) return {{x1, y1, x2, y2}};
  const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
  std::vector<Segment> out;
  for (double t = 0; t < length; t += on + off) {
    const double end = std::min(length, t + on);
    out.push_back({x1 + ux * t, y1 + uy * t, x1 + ux * end, y1 + uy * end});
  }
  return out;
}

int fontHeightUnits(const DrawSurface& d, double size) {
  return roundedSize(fheight(d, size));
}

// Advances of each UTF-16 unit of a text in a font of the given pixel height.
std::vector<uint32_t> advances(const QString& fontName, int height, const QString& text) {
  QFont font(fontName);
  font.setPixelSize(height);
  const QFontMetricsF fm(font);
  std::vector<uint32_t> dx;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size()) {
      dx.push_back(uint32_t(roundedWithin(fm.horizontalAdvance(text.mid(i, 2)), 0, kLimit)));
      dx.push_back(0);
      ++i;
    } else {
      dx.push_back(uint32_t(roundedWithin(fm.horizontalAdvance(text[i]), 0, kLimit)));
    }
  }
  return dx;
}

// Checks that a writer's file holds every byte the writer built (flushing it first when
// the library left it open): a write cut short by a full disk shows in the size.
bool reachedDisk(FILE* fp, size_t used, const QString& path) {
  if (fp && (std::fflush(fp) != 0 || std::ferror(fp))) return false;  // still open: flush it
  return QFileInfo(path).size() == qint64(used);
}

// ---------------------------------------------------------------------------------
// EMF

struct EmfWriter {
  EMFTRACK* et = nullptr;
  EMFHANDLES* eht = nullptr;
  bool ok = true;

  void add(char* rec) {
    if (!rec) {
      ok = false;
      return;
    }
    if (emf_append(reinterpret_cast<U_ENHMETARECORD*>(rec), et, 1) != 0) ok = false;
  }
  ~EmfWriter() {
    if (et) emf_free(&et);
    if (eht) emf_htable_free(&eht);
  }
};

}  // namespace

bool writeEmf(const DrawSurface& d, const QString& path) {
  EmfWriter w;
  const QByteArray name = QFile::encodeName(path);
  if (emf_start(name.constData(), 1 << 16, 1 << 16, &w.et) != 0) {
    w.et = nullptr;
    return false;
  }
  if (emf_htable_create(128, 128, &w.eht) != 0) {
    w.eht = nullptr;
    return false;
  }
  const int W = d.deviceSize().width() * kFine, H = d.deviceSize().height() * kFine;
  const int mmW = W * 254 / (kUnitsPerInch * 10), mmH = H * 254 / (kUnitsPerInch * 10);
  const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(W - 1, H - 1));
  const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(W * 2540 / kUnitsPerInch, H * 2540 / kUnitsPerInch));
  w.add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(W, H), sizel_set(mmW, mmH), 0));
  w.add(U_EMRSETMAPMODE_set(U_MM_TEXT));
  w.add(U_EMRSETBKMODE_set(U_TRANSPARENT));
  w.add(U_EMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
  w.add(selectobject_set(U_NULL_BRUSH, w.eht));

  uint32_t pen = 0, font = 0;
  int penWidth = -1, fontHeight = -1, align = -1;
  std::vector<uint16_t> faceName(32, 0);
  {
    const QString face = d.fontName().left(31);
    for (qsizetype i = 0; i < face.size(); ++i) faceName[size_t(i)] = face[i].unicode();
  }

  for (const DrawSurface::Op& op : d.ops()) {
    if (op.kind != DrawSurface::Op::Text) {
      const int width = penWidthUnits(d, op);
      if (width != penWidth) {
        uint32_t next = 0;
        w.add(createpen_set(&next, w.eht, logpen_set(U_PS_SOLID, point32_set(width, 0), U_RGB(0, 0, 0))));
        w.add(selectobject_set(next, w.eht));
        if (pen) w.add(deleteobject_set(&pen, w.eht));
        pen = next;
        penWidth = width;
      }
    }
    switch (op.kind) {
      case DrawSurface::Op::Line:
        for (const Segment& g : dashSegments(d, op)) {
          w.add(U_EMRMOVETOEX_set(pointl_set(rounded(g.x1), rounded(g.y1))));
          w.add(U_EMRLINETO_set(pointl_set(rounded(g.x2), rounded(g.y2))));
        }
        break;
      case DrawSurface::Op::Circle: {
        if (!d.inFrame(op.x1, op.y1)) break;  // the marker of a point outside the frame
        const double cx = fx(d, op.x1), cy = fy(d, op.y1), r = flen(d, op.x2);
        w.add(U_EMRELLIPSE_set(rectl_set(pointl_set(rounded(cx - r), rounded(cy - r)),
                                         pointl_set(rounded(cx + r), rounded(cy + r)))));
        break;
      }
      case DrawSurface::Op::Text: {
        if (op.text.isEmpty() || !textInReach(d, op)) break;
        const int height = fontHeightUnits(d, op.fontSize);
        if (height != fontHeight) {
          U_LOGFONT lf = logfont_set(-height, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_DEFAULT_CHARSET, U_OUT_DEFAULT_PRECIS,
                                     U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE,
                                     faceName.data());
          uint32_t next = 0;
          w.add(extcreatefontindirectw_set(&next, w.eht, reinterpret_cast<const char*>(&lf), nullptr));
          w.add(selectobject_set(next, w.eht));
          if (font) w.add(deleteobject_set(&font, w.eht));
          font = next;
          fontHeight = height;
        }
        if (textAlign(op) != align) {
          align = textAlign(op);
          w.add(U_EMRSETTEXTALIGN_set(uint32_t(align)));
        }
        std::vector<uint16_t> utf16(op.text.utf16(), op.text.utf16() + op.text.size());
        std::vector<uint32_t> dx = advances(d.fontName(), height, op.text);
        const U_POINTL at = pointl_set(rounded(fx(d, op.x1)), rounded(fy(d, op.y1)));
        char* text = emrtext_set(at, U_NUM_STR(utf16.size()), 2, utf16.data(), U_ETO_NONE,
                                 rectl_set(pointl_set(0, 0), pointl_set(-1, -1)), dx.data());
        if (!text) {
          w.ok = false;
          break;
        }
        w.add(U_EMREXTTEXTOUTW_set(rectl_set(pointl_set(0, 0), pointl_set(-1, -1)), U_GM_COMPATIBLE, 1.0f, 1.0f,
                                   reinterpret_cast<PU_EMRTEXT>(text)));
        std::free(text);
        break;
      }
    }
  }
  if (pen) w.add(deleteobject_set(&pen, w.eht));
  if (font) w.add(deleteobject_set(&font, w.eht));
  w.add(U_EMREOF_set(0, nullptr, w.et));
  if (!w.ok || emf_finish(w.et, w.eht) != 0) return false;
  return reachedDisk(w.et->fp, w.et->used, path);
}

// ---------------------------------------------------------------------------------
// WMF

namespace {

struct WmfWriter {
  WMFTRACK* wt = nullptr;
  WMFHANDLES* wht = nullptr;
  bool ok = true;

  void add(char* rec) {
    if (!rec) {
      ok = false;
      return;
    }
    if (wmf_append(reinterpret_cast<U_METARECORD*>(rec), wt, 1) != 0) ok = false;
  }
  ~WmfWriter() {
    if (wt) wmf_free(&wt);
    if (wht) wmf_htable_free(&wht);
  }
};

// The header's file size counts the words of the metafile proper, without the
// placeable header in front of it; libUEMF counts that header too.
bool fixWmfSize(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
  const qint64 size = file.size();
  constexpr qint64 kPlaceable = 22, kSizeField = kPlaceable + 6;
  if (size < kSizeField + 4 || size % 2 != 0) return false;
  const uint32_t words = uint32_t((size - kPlaceable) / 2);
  const char bytes[4] = {char(words & 0xFF), char((words >> 8) & 0xFF), char((words >> 16) & 0xFF),
                         char((words >> 24) & 0xFF)};
  return file.seek(kSizeField) && file.write(bytes, 4) == 4 && file.flush();
}

U_POINT16 point16(double x, double y) { return point16_set(int16_t(rounded(x)), int16_t(rounded(y))); }

}  // namespace

bool writeWmf(const DrawSurface& d, const QString& path) {
  WmfWriter w;
  const QByteArray name = QFile::encodeName(path);
  if (wmf_start(name.constData(), 1 << 16, 1 << 16, &w.wt) != 0) {
    w.wt = nullptr;
    return false;
  }
  if (wmf_htable_create(128, 128, &w.wht) != 0) {
    w.wht = nullptr;
    return false;
  }
  const int W = d.deviceSize().width() * kFine, H = d.deviceSize().height() * kFine;
  U_PAIRF* size = U_PAIRF_set(float(W) / kUnitsPerInch, float(H) / kUnitsPerInch);
  char* header = U_WMRHEADER_set(size, kUnitsPerInch);
  std::free(size);
  if (!header || wmf_header_append(reinterpret_cast<U_METARECORD*>(header), w.wt, 1) != 0) return false;
  w.add(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
  w.add(U_WMRSETWINDOWEXT_set(point16_set(int16_t(W), int16_t(H))));
  w.add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
  w.add(U_WMRSETBKMODE_set(U_TRANSPARENT));
  w.add(U_WMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
  uint32_t brush = 0;
  w.add(wcreatebrushindirect_set(&brush, w.wht, U_WLOGBRUSH_set(U_BS_NULL, U_RGB(0, 0, 0), 0)));
  w.add(wselectobject_set(brush, w.wht));

  uint32_t pen = 0, font = 0;
  int penWidth = -1, fontHeight = -1, align = -1;
  QByteArray face = d.fontName().toLatin1().left(31);

  for (const DrawSurface::Op& op : d.ops()) {
    if (op.kind != DrawSurface::Op::Text) {
      const int width = penWidthUnits(d, op);
      if (width != penWidth) {
        uint32_t next = 0;
        w.add(wcreatepenindirect_set(&next, w.wht, U_PEN_set(uint16_t(U_PS_SOLID), uint16_t(width), U_RGB(0, 0, 0))));
        w.add(wselectobject_set(next, w.wht));
        if (pen) w.add(wdeleteobject_set(&pen, w.wht));
        pen = next;
        penWidth = width;
      }
    }
    switch (op.kind) {
      case DrawSurface::Op::Line:
        for (const Segment& g : dashSegments(d, op)) {
          w.add(U_WMRMOVETO_set(point16(g.x1, g.y1)));
          w.add(U_WMRLINETO_set(point16(g.x2, g.y2)));
        }
        break;
      case DrawSurface::Op::Circle: {
        if (!d.inFrame(op.x1, op.y1)) break;  // the marker of a point outside the frame
        const double cx = fx(d, op.x1), cy = fy(d, op.y1), r = flen(d, op.x2);
        w.add(U_WMRELLIPSE_set(U_RECT16_set(point16(cx - r, cy - r), point16(cx + r, cy + r))));
        break;
      }
      case DrawSurface::Op::Text: {
        // WMF texts are 8-bit: GBK with the GB2312 character set, so that Chinese shows.
        QByteArray bytes = toGbk(op.text);
        if (bytes.isEmpty() || !textInReach(d, op)) break;
        const int height = fontHeightUnits(d, op.fontSize);
        if (height != fontHeight) {
          U_FONT* uf = U_FONT_set(int16_t(-height), 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_GB2312_CHARSET,
                                  U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                                  U_DEFAULT_PITCH | U_FF_DONTCARE, face.data());
          if (!uf) {
            w.ok = false;
            break;
          }
          uint32_t next = 0;
          w.add(wcreatefontindirect_set(&next, w.wht, uf));
          std::free(uf);
          w.add(wselectobject_set(next, w.wht));
          if (font) w.add(wdeleteobject_set(&font, w.wht));
          font = next;
          fontHeight = height;
        }
        if (textAlign(op) != align) {
          align = textAlign(op);
          w.add(U_WMRSETTEXTALIGN_set(uint16_t(align)));
        }
        w.add(U_WMRTEXTOUT_set(point16(fx(d, op.x1), fy(d, op.y1)), bytes.data()));
        break;
      }
    }
  }
  if (pen) w.add(wdeleteobject_set(&pen, w.wht));
  if (font) w.add(wdeleteobject_set(&font, w.wht));
  w.add(wdeleteobject_set(&brush, w.wht));
  w.add(U_WMREOF_set());
  if (!w.ok) return false;
  if (wmf_finish(w.wt) != 0) return false;
  if (!reachedDisk(w.wt->fp, w.wt->used, path)) return false;
  wmf_free(&w.wt);  // closes the file before its header is corrected
  w.wt = nullptr;
  return fixWmfSize(path);
}

}  // namespace vkt
