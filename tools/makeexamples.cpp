// Writes the example data files: vkt_makeexamples [FOLDER] (default: examples).
#include <QString>
#include <QStringList>

#include <cstdio>

#include "reportcompose.h"

int main(int argc, char** argv) {
  QStringList args;
  // No Qt application object is made here, so the arguments are converted from the local 8-bit
  // encoding by hand.
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QStringList out, err;
  // Lines the command collected for out go to standard output, and lines for err go to standard
  // error. The command's status becomes the exit code.
  const int status = vkt::reporttool::runMakeExamples(args, out, err);
  for (const QString& line : out) std::printf("%s\n", qPrintable(line));
  for (const QString& line : err) std::fprintf(stderr, "%s\n", qPrintable(line));
  return status;
}
