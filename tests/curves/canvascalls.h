#pragma once
// Reading the recorded calls of a Canvas back in tests: "line x1 y1 x2 y2 #colour",
// "circle x y r #colour", "print x y text", "fontSize n", "drawStyle n", "scale ...".
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/canvas.h"

namespace vkt::testing {

struct Call {
  QString kind;
  std::vector<double> numbers;  // the numbers after the kind
  QString text;                 // print: the text after x and y
};

inline Call parseCall(const QString& s) {
  Call c;
  const qsizetype sp = s.indexOf(u' ');
  c.kind = sp < 0 ? s : s.left(sp);
  if (sp < 0) return c;
  const QString rest = s.mid(sp + 1);
  if (c.kind == QLatin1String("print")) {
    const QStringList parts = rest.split(u' ');
    c.numbers = {parts.value(0).toDouble(), parts.value(1).toDouble()};
    c.text = rest.section(u' ', 2);
    return c;
  }
  for (const QString& p : rest.split(u' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    const double v = p.toDouble(&ok);
    if (ok) c.numbers.push_back(v);
  }
  return c;
}

inline std::vector<Call> parseCalls(const QStringList& calls) {
  std::vector<Call> out;
  for (const QString& s : calls) out.push_back(parseCall(s));
  return out;
}

inline std::vector<Call> callsOfKind(const Canvas& c, const char* kind) {
  std::vector<Call> out;
  for (const Call& call : parseCalls(c.calls()))
    if (call.kind == QLatin1String(kind)) out.push_back(call);
  return out;
}

// The first "print" of a text, if any.
inline std::optional<Call> printed(const Canvas& c, const QString& text) {
  for (const Call& call : parseCalls(c.calls()))
    if (call.kind == QLatin1String("print") && call.text == text) return call;
  return std::nullopt;
}

inline bool near(double a, double b, double eps = 1e-6) { return a - b < eps && b - a < eps; }

// True when a line between the two points (either direction) was drawn.
inline bool hasLine(const Canvas& c, double x1, double y1, double x2, double y2, double eps = 1e-6) {
  for (const Call& call : callsOfKind(c, "line")) {
    if (call.numbers.size() < 4) continue;
    const auto& n = call.numbers;
    if ((near(n[0], x1, eps) && near(n[1], y1, eps) && near(n[2], x2, eps) && near(n[3], y2, eps)) ||
        (near(n[0], x2, eps) && near(n[1], y2, eps) && near(n[2], x1, eps) && near(n[3], y1, eps)))
      return true;
  }
  return false;
}

inline int circlesAt(const Canvas& c, double x, double y, double eps = 1e-6) {
  int n = 0;
  for (const Call& call : callsOfKind(c, "circle"))
    if (call.numbers.size() >= 3 && near(call.numbers[0], x, eps) && near(call.numbers[1], y, eps)) ++n;
  return n;
}

}  // namespace vkt::testing
