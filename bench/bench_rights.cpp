// The rights dialog's OK with a wrong password, every stored password a current hash (the
// administrator and operator entries and the service code): the slowest refusal. Goal:
// under 0.6 s on an idle machine.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "fulltest.h"
#include "parameters/passwords.h"
#include "parameters/rights.h"

namespace vkt::bench {
namespace {

void BM_RightsDialogWrongPassword(benchmark::State& state) {
  // The service code goes into a settings folder of this benchmark's own.
  QTemporaryDir config;
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  FullForm x;
  x.ws->settings[83] = hashPassword(QStringLiteral("boss"));
  x.ws->settings[84] = hashPassword(QStringLiteral("operator"));
  setAdminCode(QStringLiteral("service"));
  for (auto _ : state) {
    Form4Controls c;
    c.Check1 = 1;
    c.Text1 = QStringLiteral("wrong");
    benchmark::DoNotOptimize(form4::Command1_Click(x.f, c));
  }
  if (oldConfig.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", oldConfig);
}
BENCHMARK(BM_RightsDialogWrongPassword)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vkt::bench
