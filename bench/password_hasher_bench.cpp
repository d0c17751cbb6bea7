#include "platform/cloud/auth/password_hasher.h"

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// The cost of one sign-in's password check with the production setting; it runs on the
// authentication worker, never on the UI thread.
void BM_PasswordHashInteractive(benchmark::State &state)
{
    const PasswordHasher hasher(PasswordHasher::interactiveLimits());
    for (auto _ : state)
        benchmark::DoNotOptimize(hasher.hash(QStringLiteral("correct horse battery staple")));
}
BENCHMARK(BM_PasswordHashInteractive)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PasswordVerifyInteractive(benchmark::State &state)
{
    const PasswordHasher hasher(PasswordHasher::interactiveLimits());
    const QString stored = hasher.hash(QStringLiteral("correct horse battery staple"));
    for (auto _ : state)
        benchmark::DoNotOptimize(hasher.verify(stored, QStringLiteral("correct horse battery staple")));
}
BENCHMARK(BM_PasswordVerifyInteractive)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
