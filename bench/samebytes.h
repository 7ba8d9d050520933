#pragma once
// The lower bound of a document written to a file: the same bytes written as they are.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vkt::bench {

inline void timeWritingSameBytes(benchmark::State& state, const QString& path, const QByteArray& bytes) {
  for (auto _ : state) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    benchmark::DoNotOptimize(f.write(bytes));
  }
  state.counters["bytes"] = double(bytes.size());
}

}  // namespace vkt::bench
