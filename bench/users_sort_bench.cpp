#include "features/settings/utils/users_name_sort.h"

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// Turkish and other names with shared prefixes, so that comparisons read past the first letters.
QList<AppUser> benchUsers(int count)
{
    const QStringList first = {QStringLiteral("Çağla"), QStringLiteral("İpek"), QStringLiteral("Işık"), QStringLiteral("Şule"),
                               QStringLiteral("Ömer"), QStringLiteral("Gülşen"), QStringLiteral("can"), QStringLiteral("Zeynep")};
    QList<AppUser> users;
    users.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString name = first[i % first.size()] + QStringLiteral(" Yılmaz %1").arg((i * 7919) % count);
        users.append(AppUser(QStringLiteral("u%1").arg(i), name, QStringLiteral("user%1@example.com").arg(i)));
    }
    return users;
}

// The users list's sort of a whole company, the signed-in user first.
void BM_UsersSortByName(benchmark::State &state)
{
    const QList<AppUser> users = benchUsers(int(state.range(0)));
    const std::optional<AppUser> current = users[users.size() / 2];
    for (auto _ : state)
        benchmark::DoNotOptimize(sortUsersByName(users, current));
}
BENCHMARK(BM_UsersSortByName)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
