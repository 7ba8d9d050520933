/*
 * Computes twip rectangles for named controls in a ControlGeometry. designGeometry gives the
 * starting placement. layoutMainWindowGeometry adjusts the frames by width class, calls
 * placeGridAndCurvePanel, then places the curve-panel labels and scroll bars. layoutLivePanels
 * places the contents of Frame5 and Frame4 from one another, using a fresh design copy as
 * reference. The form2 wrappers load the design into f.geometry only when it is empty. Many
 * statements read values set just before them, so their order matters.
 */
#include "mainwindow/layout.h"

#include <cmath>
#include <vector>

namespace vkt {

namespace {

// Visible is the default; only Frame5, Frame4 and Label18 are created hidden.
ControlRect rect(float l, float t, float w, float h, bool visible = true) { return {l, t, w, h, visible}; }

// With ties going to even, 14.5 becomes 14 and 15.5 becomes 16.
float roundHalfEven(float v) { return std::nearbyint(v); }  // default rounding mode: to even

// For example, ("Label1", 3) gives "Label1_3".
QString indexed(const char* base, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i); }

}  // namespace

ControlGeometry designGeometry() {
  ControlGeometry g;
  // Window level.
  g["fg2"] = rect(0, 1500, 5735, 6135);
  g["Picture1"] = rect(5755, 1500, 5885, 6135);
  g["Frame5"] = rect(-240, 8400, 7590, 4545, false);
  g["Frame4"] = rect(7650, 8400, 5475, 1845, false);
  // Inside the curve panel.
  for (int k = 0; k < 5; ++k) g[indexed("Label1", k)] = rect(0, 0, 1935, 255);
  g["Label18"] = rect(1920, 0, 2685, 285, false);
  g["HScroll1"] = rect(0, 0, 495, 195);
  g["HScroll2"] = rect(0, 0, 465, 195);
  // Inside Frame5.
  g["Frame1"] = rect(270, 270, 7185, 945);
  const float f1Left[4] = {780, 1770, 2760, 3750};
  const float c1Left[4] = {930, 1860, 2910, 3840};
  for (int i = 0; i < 4; ++i) {
    g[indexed("Text1", 1 + i)] = rect(f1Left[i], 510, 705, 285);
    g[indexed("Label51", 1 + i)] = rect(c1Left[i], 270, 450, 180);
  }
  g["Text1_9"] = rect(4800, 510, 1245, 285);
  g["Label51_9"] = rect(4920, 270, 1080, 180);
  g["Frame2"] = rect(810, 1320, 3915, 945);
  g["Text1_5"] = rect(210, 510, 765, 285);
  g["Text1_6"] = rect(1260, 510, 795, 285);
  g["Text1_10"] = rect(2520, 510, 1245, 285);
  g["Label51_5"] = rect(360, 270, 585, 225);
  g["Label51_6"] = rect(1470, 270, 675, 255);
  g["Label51_10"] = rect(2610, 270, 1155, 225);
  g["Frame3"] = rect(810, 2070, 3915, 945);
  g["Text1_7"] = rect(180, 510, 795, 285);
  g["Text1_8"] = rect(1290, 510, 795, 285);
  g["Text1_11"] = rect(2460, 510, 1245, 285);
  g["Label51_7"] = rect(330, 270, 615, 225);
  g["Label51_8"] = rect(1440, 270, 615, 225);
  g["Label51_11"] = rect(2580, 270, 1185, 225);
  g["Label51_13"] = rect(5220, 1500, 855, 195);
  g["Label40"] = rect(5070, 1740, 1035, 285);
  g["Label51_14"] = rect(5220, 2220, 945, 195);
  g["Label24"] = rect(5070, 2460, 1035, 285);
  // Inside Frame4.
  g["Label52"] = rect(180, 180, 915, 180);
  g["Label17"] = rect(1185, 180, 915, 180);
  g["Label11"] = rect(2370, 180, 735, 180);
  g["Label12"] = rect(3210, 180, 735, 180);
  g["Text1_0"] = rect(120, 360, 945, 285);
  g["Text1_14"] = rect(1095, 360, 945, 285);
  g["Label15"] = rect(2085, 375, 945, 285);
  g["Label16"] = rect(3060, 375, 945, 285);
  g["Label10"] = rect(150, 780, 135, 255);
  g["Label20"] = rect(1320, 760, 1395, 165);
  g["Label13"] = rect(3840, 780, 135, 135);
  g["ProgressBar1"] = rect(120, 990, 3855, 195);
  g["Label23"] = rect(120, 1200, 3780, 405);
  g["Command3"] = rect(4050, 210, 675, 1515);
  g["Command2"] = rect(4800, 240, 735, 765);
  g["Command4"] = rect(4800, 1020, 735, 705);
  return g;
}

// For example, twips 19200 at 15 per pixel gives 1280. Twips 1000 at 14.5 gives a divisor of 14
// and a result of 71. A divisor of 0.5 or less rounds to 0 and returns 0.
int pixelsOf(float twips, float twipsPerPixel) {
  const double a = roundHalfEven(twips);
  const double b = roundHalfEven(twipsPerPixel);
  if (b == 0) return 0;
  return int(std::trunc(a / b));
}

// The grid's top T sets the top margin, and a third of T is kept free below the grid. For example,
// SW 12000, SH 9000 and T 520 give a grid 5900 wide and about 8286.7 high. The panel then starts
// at 5920 and is 6070 wide.
void placeGridAndCurvePanel(ControlGeometry& g, float SW, float SH) {
  ControlRect& grid = g["fg2"];
  const float T = grid.top;
  const float left = 0;
  const float width = SW / 2 - 100;
  const float height = (SH - T) - T / 3 - 20;
  if (width >= 0 && height >= 0) {
    grid.left = left;
    grid.width = width;
    grid.height = height;
  }
  ControlRect& pic = g["Picture1"];
  // The panel starts 20 twips past the grid and ends 10 twips short of the client width. It uses
  // the grid's current values even when the grid move was refused.
  const float pLeft = grid.left + grid.width + 20;
  const float pTop = grid.top;
  const float pWidth = SW - grid.left - grid.width - 30;
  const float pHeight = grid.height;
  if (pWidth >= 0 && pHeight >= 0) {
    pic.left = pLeft;
    pic.top = pTop;
    pic.width = pWidth;
    pic.height = pHeight;
  }
}

// Widths below 12000 keep the design tops and widths of the frames and of the grid top. Only the
// final placement below applies to them.
void layoutMainWindowGeometry(ControlGeometry& g, float W, float SW, float SH, int h) {
  ControlRect& grid = g["fg2"];
  ControlRect& f5 = g["Frame5"];
  ControlRect& f4 = g["Frame4"];
  ControlRect& title = g["Label18"];
  // Frame4 gets left W minus P, so its right edge meets the outer width. For example, W 13000
  // gives P 6480 and Frame4's left 6520.
  const float P = W / 2 - 20;
  if (W >= 12000 && W < 15000) {
    grid.top = 520;
    f5.top = 5500;
    f5.width = P;
    f4.width = P;
    f4.top = f5.top;
    f4.left = W - P;
    // Label18's left is increased here and again at the end, not assigned. Its final value
    // therefore depends on the value it enters with.
    title.left += 350;
  } else if (W >= 15000) {
    grid.top = 520;
    float offset = SW / 4;
    // A screen height not in the list, such as 720, keeps Frame5's design top of 8400 and shifts
    // Label18 by SW/4.
    if (h == 600) { f5.top = 5500; offset = 2600; }
    else if (h == 768) { f5.top = 7400; offset = 1200; }
    else if (h == 800) { f5.top = 7900; offset = 1600; }
    else if (h >= 801 && h <= 899) { f5.top = 8880; offset = 1600; }
    else if (h >= 900) { f5.top = 8880; offset = 2000; }
    f5.width = P - 50;
    f5.height = 3930;
    f4.width = P;
    f4.top = f5.top;
    f4.left = W - P;
    title.left += offset;
  }

  placeGridAndCurvePanel(g, SW, SH);

  // The labels take their widths from the curve panel, so this must follow placeGridAndCurvePanel.
  const float Q = g["Picture1"].width;
  ControlRect& l0 = g["Label1_0"];
  ControlRect& l1 = g["Label1_1"];
  ControlRect& l2 = g["Label1_2"];
  ControlRect& l3 = g["Label1_3"];
  ControlRect& l4 = g["Label1_4"];
  // Label1_0 takes two thirds of the top row and Label1_1 the last third. The second row holds
  // three thirds. For example, Q 6070 gives Label1_0 a width of about 4046.7 and Label1_1 a left
  // of about 4049.7. The second row's top is 0 + 255 + 6 = 261.
  l0.top = 0;
  l0.width = 2 * Q / 3;
  l0.left = 3;
  l1.top = 0;
  l1.width = Q / 3;
  l1.left = l0.width + 3;
  l2.top = l0.top + l0.height + 6;
  l2.width = Q / 3;
  l2.left = 3;
  l3.top = l2.top;
  l3.width = l2.width;
  l3.left = l2.width + 3;
  l4.top = l2.top;
  l4.width = l2.width;
  l4.left = l1.left;

  ControlRect& s1 = g["HScroll1"];
  ControlRect& s2 = g["HScroll2"];
  // The scroll bars and Label18 sit 250 twips below the second row; with the example above, at
  // 766.
  s1.top = l2.top + l2.height + 250;
  s2.top = s1.top;
  s1.left = SW / 20;
  s2.left = 3 * SW / 8;
  title.top = s1.top;
  title.left = title.left + SW / 4;
}

void layoutLivePanels(ControlGeometry& g, int screenWidthPixels) {
  // Screens up to 800 pixels wide use the small rules. design is a read-only reference, so earlier
  // runs do not change the base values.
  const bool small = screenWidthPixels <= 800;
  const ControlGeometry design = designGeometry();
  auto at = [&g](const QString& n) -> ControlRect& { return g[n]; };
  auto T = [](int i) { return indexed("Text1", i); };
  auto L = [](int i) { return indexed("Label51", i); };

  // The panels.
  ControlRect& f5 = at("Frame5");
  f5.left = 0;
  if (!small) {
    // On larger screens both panels move down 180 twips, and Frame4 follows Frame5's top.
    f5.top = f5.top + 180;
    at("Frame4").top = f5.top;
  }

  // The gauge frames.
  ControlRect& f1 = at("Frame1");
  ControlRect& f2 = at("Frame2");
  ControlRect& f3 = at("Frame3");
  f1.left = 30;
  f1.top = 0;
  f1.width = f5.width - 30;
  // On small screens Frame1 is 120 twips shorter than designed and the frames touch with no gap.
  f1.height = small ? design.at("Frame1").height - 120 : design.at("Frame1").height;
  const float F = f1.width;
  const float gap = small ? 0 : 20;
  f2.left = f1.left;
  f2.top = f1.top + f1.height + gap;
  // Frame2 and Frame3 are 70 percent as wide as Frame1.
  f2.width = F * 2.8f / 4;
  f2.height = f1.height;
  f3.left = f1.left;
  f3.top = f2.top + f2.height + gap;
  f3.width = f2.width;
  f3.height = small ? f1.height - 10 : f1.height;

  // Box width, gap and left margin all scale with Frame1's width. For example, F 7000 gives b 875,
  // gp about 388.9 and x0 280.
  const float b = F / 8;
  const float gp = F / 18;
  const float x0 = F / 25;

  struct Row {
    std::vector<int> boxes;
  };
  // Each row lists the boxes of one gauge frame: Frame1 holds 1 to 4 and 9, Frame2 holds 5, 6 and
  // 10, and Frame3 holds 7, 8 and 11.
  const Row rows[3] = {{{1, 2, 3, 4, 9}}, {{5, 6, 10}}, {{7, 8, 11}}};

  // The two rows of each gauge frame.
  for (const Row& row : rows) {
    const int first = row.boxes.front();
    ControlRect& cap0 = at(L(first));
    ControlRect& box0 = at(T(first));
    // On small screens the row's captions rise 30 twips and its boxes 70. For example, Text1_1
    // goes from 510 to 440.
    cap0.top = small ? design.at(L(first)).top - 30 : design.at(L(first)).top;
    box0.top = small ? design.at(T(first)).top - 70 : design.at(T(first)).top;
    for (int i : row.boxes) {
      at(L(i)).top = cap0.top;
      at(T(i)).top = box0.top;
    }
  }

  // Boxes and captions.
  for (const Row& row : rows) {
    // The slot k in the row sets the left, not the box number. So box 9 takes the fifth slot; with
    // the example above its left is about 5335.6.
    for (size_t k = 0; k < row.boxes.size(); ++k) {
      const int i = row.boxes[k];
      ControlRect& box = at(T(i));
      const bool mean = i == 9 || i == 10 || i == 11;
      // Boxes 9, 10 and 11 are 1.4 times wider only on small screens. Each caption keeps its
      // design width and is centred over its box.
      box.width = mean && small ? 1.4f * b : b;
      box.left = x0 + float(k) * (b + gp);
      ControlRect& cap = at(L(i));
      cap.width = design.at(L(i)).width;
      cap.left = box.left + box.width / 2 - cap.width / 2;
    }
  }

  // The time column.
  ControlRect& l40 = at("Label40");
  ControlRect& l24 = at("Label24");
  l40.width = at(T(11)).width;
  l24.width = at(T(11)).width;
  // Label40 and Label24 lie in Frame5, while the boxes lie in the gauge frames. Adding Frame1's
  // left, and below Frame2's or Frame3's top, moves them into Frame5's coordinates.
  l40.left = f1.left + at(T(9)).left;
  l24.left = f1.left + at(T(9)).left;
  for (int c : {13, 14}) {
    ControlRect& cap = at(L(c));
    cap.left = l40.left + l40.width / 2 - cap.width / 2;
  }
  const float up = small ? 30 : 0;
  at(L(13)).top = f2.top + at(L(10)).top - up;
  l40.top = f2.top + at(T(10)).top;
  at(L(14)).top = f3.top + at(L(11)).top - up;
  l24.top = f3.top + at(T(11)).top;

  // The read-out row of Frame4.
  const QString readouts[4] = {T(0), T(14), QStringLiteral("Label15"), QStringLiteral("Label16")};
  const QString captions[4] = {QStringLiteral("Label52"), QStringLiteral("Label17"), QStringLiteral("Label11"),
                               QStringLiteral("Label12")};
  const float s = small ? 1.3f : 1.2f;
  for (int k = 0; k < 4; ++k) {
    ControlRect& r = at(readouts[k]);
    r.width = at(T(1)).width;
    // Each read-out after the first sits s times b to the right of the one before. For example, b
    // 875 on a large screen gives steps of 1050.
    r.left = k == 0 ? at(T(1)).left : at(readouts[k - 1]).left + s * b;
  }
  ControlRect& t0 = at(T(0));
  // On small screens the read-out row sits 20 twips below the top-row boxes.
  t0.top = small ? at(T(1)).top + 20 : at(T(1)).top;
  for (int k = 1; k < 4; ++k) at(readouts[k]).top = t0.top;
  for (int k = 0; k < 4; ++k) {
    ControlRect& cap = at(captions[k]);
    const ControlRect& r = at(readouts[k]);
    cap.left = r.left + r.width / 2 - cap.width / 2;
    cap.top = at(L(1)).top;
  }

  // The bar and the message line.
  ControlRect& l10 = at("Label10");
  ControlRect& bar = at("ProgressBar1");
  ControlRect& l20 = at("Label20");
  ControlRect& l13 = at("Label13");
  ControlRect& l16 = at("Label16");
  l10.left = t0.left;
  bar.left = t0.left;
  // Label10 takes Label51_5's top inside Frame2, made absolute by adding Frame2's top.
  l10.top = f2.top + at(L(5)).top;
  l20.top = l10.top;
  l13.top = l10.top;
  bar.top = l10.top + l10.height;
  at("Label23").top = f3.top + at(L(7)).top;
  // Frame1's top is 0, so Frame4 is as tall as the three gauge frames stacked.
  at("Frame4").height = f3.top + f3.height - f1.top;
  // Label13 and the bar both end at Label16's right edge, and Label20 is centred over the bar.
  l13.left = l16.left + l16.width - l13.width;
  bar.width = l16.left + l16.width - t0.left;
  l20.left = t0.left + bar.width / 2 - l20.width / 2;

  // The buttons.
  ControlRect& c3 = at("Command3");
  ControlRect& c2 = at("Command2");
  ControlRect& c4 = at("Command4");
  // Command3 starts one fifth of Label16's width past Label16 and is 100 twips wider than
  // designed. Command4 shares its bottom edge with Command3.
  c3.left = l16.left + 1.2f * l16.width;
  c3.top = t0.top;
  c3.width = design.at("Command3").width + 100;
  c2.left = c3.left + 1.1f * c3.width;
  c2.top = c3.top;
  c4.left = c2.left;
  c4.top = c3.top + c3.height - c4.height;
}

namespace form2 {

void layoutMainWindow(Form2& f) {
  const WindowMetrics m = f.windowMetrics();
  // A twips-per-pixel value of zero or less leaves the stored screen size unchanged. The height
  // read here sets the class used by layoutMainWindowGeometry.
  if (m.twipsPerPixelX > 0) f.ws.screenWidthPixels = pixelsOf(m.screenWidth, m.twipsPerPixelX);
  if (m.twipsPerPixelY > 0) f.ws.screenHeightPixels = pixelsOf(m.screenHeight, m.twipsPerPixelY);
  f.fg2.setEditable(0);
  // The design geometry is loaded only when the geometry is empty, so a repeated call builds on
  // the geometry already there.
  if (f.geometry.empty()) f.geometry = designGeometry();
  layoutMainWindowGeometry(f.geometry, m.outerWidth, m.clientWidth, m.clientHeight, f.ws.screenHeightPixels);
  f.labels["Label18"] = QString();
}

void layoutLivePanels(Form2& f) {
  if (f.geometry.empty()) f.geometry = designGeometry();
  vkt::layoutLivePanels(f.geometry, f.ws.screenWidthPixels);
}

void Form_Resize(Form2& f, float SW, float SH) {
  if (f.geometry.empty()) f.geometry = designGeometry();
  placeGridAndCurvePanel(f.geometry, SW, SH);
}

}  // namespace form2
}  // namespace vkt
