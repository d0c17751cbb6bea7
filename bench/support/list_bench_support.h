#pragma once

// What the offers and orders list benches share: the list sizes, the sample records' common
// fields, the viewer and the list controller started on a repository that delivers at once.

#include "features/auth/models/app_user.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::ListBench {

// Every list step is measured at these sizes: what grows worse than n log n shows between them.
inline void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

// The fields offers and orders have in common, for the i-th record of a list of 40 customers
// and 12 creators.
template <typename Fields>
void fillCommonFields(Fields &fields, int i)
{
    static const QStringList customers{QStringLiteral("Akar Su Depoları"), QStringLiteral("Işık Yapı"), QStringLiteral("Deniz Kent Belediyesi"),
                                       QStringLiteral("Kuzey Tarım"), QStringLiteral("Özgür İnşaat"), QStringLiteral("Yıldız Otel"),
                                       QStringLiteral("Bergmann GmbH"), QStringLiteral("Çınar Gıda")};
    fields.customerTitle = customers.at(i % customers.size()) + u' ' + QString::number(i % 40);
    fields.city = (i % 3 == 0) ? QStringLiteral("İstanbul") : QStringLiteral("Ankara");
    fields.contactName = QStringLiteral("Yetkili %1").arg(i % 97);
    fields.contactPhone = QStringLiteral("+90 532 %1 %2").arg(100 + i % 900).arg(1000 + i % 9000);
    fields.material = (i % 4 == 0) ? QStringLiteral("Paslanmaz") : QStringLiteral("Galvaniz");
    fields.isStainless = i % 4 == 0;
    fields.volume = 10 + i % 90;
    fields.createdByUserId = QStringLiteral("u%1").arg(i % 12);
}

// The member the lists are shown to: not one who sees every record.
inline AppUser viewer()
{
    return AppUser(QStringLiteral("u3"), QStringLiteral("Ayşe"), QStringLiteral("a@b.c"));
}

// The records as a repository holds them, handed to a watch at once.
template <typename Record>
struct HeldList {
    using Watcher = std::function<void(const std::vector<Record> &)>;

    CloudListenerRegistration watch(Watcher onRecords)
    {
        watcher = std::move(onRecords);
        watcher(records);
        return CloudListenerRegistration([this] { watcher = nullptr; });
    }

    std::vector<Record> records;
    Watcher watcher;
};

// A list controller over a bench repository, its first delivery taken. Fill the dependencies
// only the controller's own feature has; the rest is filled here.
template <typename Controller, typename Repository, typename Preferences>
struct Fixture {
    void start(typename Controller::Dependencies dependencies)
    {
        dependencies.userRepository = [] { return nullptr; };
        dependencies.currentUser = [] { return std::optional<AppUser>(viewer()); };
        dependencies.companyId = [] { return std::optional<QString>(QStringLiteral("c")); };
        dependencies.preferences = &preferences;
        controller = std::make_unique<Controller>(std::move(dependencies));
        auto starting = controller->startWatching();
        QCoreApplication::processEvents();
    }

    Repository repository;
    PreferenceStore store{std::make_shared<MemoryPreferenceBackend>()};
    Preferences preferences{&store};
    std::unique_ptr<Controller> controller;
};

// The held records with the middle one under a new customer title: a delivery with one change.
template <typename Record>
std::vector<Record> withOneChange(const std::vector<Record> &records)
{
    std::vector<Record> changed = records;
    auto fields = changed[changed.size() / 2].fields();
    fields.customerTitle = QStringLiteral("Yeni Ünvan");
    changed[changed.size() / 2] = Record(std::move(fields));
    return changed;
}

// Deliveries alternating between the held records and a copy with one change.
template <typename Record>
void deliverOneChangeAtATime(benchmark::State &state, HeldList<Record> &held)
{
    const std::vector<Record> changed = withOneChange(held.records);
    bool toChanged = true;
    for (auto _ : state) {
        held.watcher(toChanged ? changed : held.records);
        toChanged = !toChanged;
    }
}

// Keystrokes in the search field, one letter added and taken away in turn.
template <typename Controller>
void typeInSearch(benchmark::State &state, Controller &controller)
{
    bool longer = false;
    for (auto _ : state) {
        controller.setSearchQuery(longer ? QStringLiteral("akar") : QStringLiteral("aka"));
        longer = !longer;
    }
    if (controller.filteredCount() == 0)
        state.SkipWithError("the search found nothing");
}

// The rows of every record, rebuilt.
template <typename Controller>
void rebuildAllRows(benchmark::State &state, Controller &controller)
{
    for (auto _ : state)
        controller.rebuildRows();
    if (controller.filteredCount() != state.range(0))
        state.SkipWithError("not every record is shown");
}

} // namespace quorvalin::ListBench
