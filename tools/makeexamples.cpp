// Writes the example data files: vkt_makeexamples [folder] (default: examples).
#include <QDir>

#include <cstdio>

#include "exampledata.h"

int main(int argc, char** argv) {
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("examples");
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
    return 1;
  }
  const std::vector<QString> written = vkt::examples::writeExampleFiles(dir);
  if (written.empty()) {
    std::fprintf(stderr, "writing the examples into %s failed\n", qPrintable(dir));
    return 1;
  }
  for (const QString& path : written) std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
  return 0;
}
