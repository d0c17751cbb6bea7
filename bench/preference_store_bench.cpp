/*
 * Times writing and reading the preference file, with one long list text beside a short locale
 * value. Each benchmark takes the record count from its argument, 100 or 5000, and keeps its file
 * in a temporary directory of its own. The data and the directory are made before the timed loop.
 */
#include "platform/preferences/json_file_preference_backend.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// The largest preference values are the cached record lists: one text of many kilobytes.
PreferenceMap cachedListOfSize(int records)
{
    QString list = QStringLiteral("[");
    for (int i = 0; i < records; ++i)
        list += QStringLiteral("{\"id\":\"offer-%1\",\"customerName\":\"Müşteri %1\",\"totalPrice\":12345.67},").arg(i);
    list += QStringLiteral("]");
    return {{QStringLiteral("saved_offers_list"), list}, {QStringLiteral("app_locale"), QStringLiteral("tr")}};
}

void BM_PreferenceFileSave(benchmark::State &state)
{
    QTemporaryDir dir;
    JsonFilePreferenceBackend backend(dir.filePath(QStringLiteral("preferences.json")));
    const PreferenceMap values = cachedListOfSize(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(backend.save(values));
}
BENCHMARK(BM_PreferenceFileSave)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PreferenceFileLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    JsonFilePreferenceBackend backend(dir.filePath(QStringLiteral("preferences.json")));
    // Written once, untimed: the loop needs a file to read, and its list must have the size under
    // test.
    backend.save(cachedListOfSize(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(backend.load());
}
BENCHMARK(BM_PreferenceFileLoad)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
