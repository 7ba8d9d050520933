#pragma once
// Checks of a PDF file with qpdf: what `qpdf --check` says of it, and the operands of its
// pages' content streams that are not PDF objects (a number written as "0./,),(-*,(").
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace vkt::testing {

inline QString qpdfProgram() { return QStandardPaths::findExecutable(QStringLiteral("qpdf")); }

// What `qpdf --check` says of a file; `ran` is false when qpdf is not installed (the
// project's setup script installs it).
struct QpdfCheck {
  bool ran = false;
  int status = -1;
  QByteArray output;
};
inline QpdfCheck qpdfCheck(const QString& pdf) {
  QpdfCheck c;
  const QString qpdf = qpdfProgram();
  if (qpdf.isEmpty()) return c;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(qpdf, {QStringLiteral("--check"), pdf});
  if (!p.waitForFinished(120000)) return c;
  c.ran = p.exitStatus() == QProcess::NormalExit;
  c.status = p.exitCode();
  c.output = p.readAll();
  return c;
}

// The content streams of a PDF's pages, uncompressed as written (qpdf's QDF form, not
// normalised), in page order; empty when qpdf is missing or failed.
inline QList<QByteArray> pageContents(const QString& pdf) {
  QList<QByteArray> out;
  const QString qpdf = qpdfProgram();
  QTemporaryDir dir;
  if (qpdf.isEmpty() || !dir.isValid()) return out;
  const QString qdf = dir.filePath(QStringLiteral("qdf.pdf"));
  QProcess p;
  p.start(qpdf, {QStringLiteral("--qdf"), QStringLiteral("--normalize-content=n"),
                 QStringLiteral("--object-streams=disable"), pdf, qdf});
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() == 2) return out;
  QFile file(qdf);
  if (!file.open(QIODevice::ReadOnly)) return out;
  const QByteArray bytes = file.readAll();
  for (qsizetype k = bytes.indexOf("%% Contents for page"); k >= 0; k = bytes.indexOf("%% Contents for page", k + 1)) {
    const qsizetype begin = bytes.indexOf("stream\n", k);
    const qsizetype end = begin < 0 ? -1 : bytes.indexOf("\nendstream", begin);
    if (end < 0) break;
    out.append(bytes.mid(begin + 7, end - begin - 7));
  }
  return out;
}

// What the tokens of a content stream hold: those that are neither a PDF number nor an
// operator, resource name, string, array or dictionary bracket (what a reader refuses as
// a syntax error), and the largest magnitude of its numbers.
struct ContentScan {
  QStringList malformed;
  double largest = 0;
};
inline ContentScan scanContent(const QByteArray& content) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  static const QRegularExpression op(QStringLiteral("^[A-Za-z'\"][A-Za-z0-9*'\"]*$"));
  static const QRegularExpression name(QStringLiteral("^/[A-Za-z][A-Za-z0-9_]*$"));  // resource names
  ContentScan scan;
  const auto delimiter = [](char c) { return QByteArray("()<>[]{}/%").contains(c); };
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; };
  qsizetype i = 0;
  const qsizetype n = content.size();
  while (i < n) {
    const char c = content[i];
    if (blank(c)) {
      ++i;
    } else if (c == '%') {  // a comment to the line's end
      while (i < n && content[i] != '\n' && content[i] != '\r') ++i;
    } else if (c == '(') {  // a literal string, nested parentheses and escapes
      int depth = 0;
      for (; i < n; ++i) {
        if (content[i] == '\\') ++i;
        else if (content[i] == '(') ++depth;
        else if (content[i] == ')' && --depth == 0) break;
      }
      ++i;
    } else if (c == '<' && i + 1 < n && content[i + 1] != '<') {  // a hex string
      while (i < n && content[i] != '>') ++i;
      ++i;
    } else if (c == '<' || c == '>') {
      i += 2;
    } else if (c == '[' || c == ']' || c == '{' || c == '}') {
      ++i;
    } else if (c == ')') {  // a delimiter out of place
      scan.malformed << QStringLiteral(")");
      ++i;
    } else {
      const qsizetype start = i;
      ++i;
      while (i < n && !blank(content[i]) && !delimiter(content[i])) ++i;
      const QString token = QString::fromLatin1(content.mid(start, i - start));
      if (c == '/') {
        if (!name.match(token).hasMatch()) scan.malformed << token;
        continue;
      }
      if (number.match(token).hasMatch()) scan.largest = std::max(scan.largest, std::fabs(token.toDouble()));
      else if (!op.match(token).hasMatch()) scan.malformed << token;
      if (token == QLatin1String("BI")) {  // an inline image's data up to EI
        const qsizetype ei = content.indexOf("EI", i);
        i = ei < 0 ? n : ei + 2;
      }
    }
  }
  return scan;
}

// What is wrong with the numbers of a PDF: qpdf's complaints, then for each page the
// tokens of its content that are not PDF objects and a number beyond `limit`. Empty when
// all is well; "qpdf missing" when qpdf is not installed.
inline QStringList pdfNumberProblems(const QString& pdf, double limit) {
  const QpdfCheck check = qpdfCheck(pdf);
  if (!check.ran) return {QStringLiteral("qpdf missing")};
  QStringList problems;
  if (check.status != 0 || check.output.contains("WARNING")) problems << QString::fromUtf8(check.output);
  const QList<QByteArray> pages = pageContents(pdf);
  if (pages.isEmpty()) problems << QStringLiteral("no page contents");
  for (qsizetype p = 0; p < pages.size(); ++p) {
    const ContentScan scan = scanContent(pages[p]);
    if (!scan.malformed.isEmpty())
      problems << QStringLiteral("page %1: %2").arg(p + 1).arg(scan.malformed.mid(0, 5).join(QLatin1Char(' ')));
    if (scan.largest >= limit) problems << QStringLiteral("page %1: a number of %2").arg(p + 1).arg(scan.largest);
  }
  return problems;
}

}  // namespace vkt::testing
