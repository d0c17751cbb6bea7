#include "features/offers/controllers/offers_list_controller.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/offers_list_preferences_service.h"
#include "features/offers/utils/offer_visibility.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

using namespace quorvalin;

namespace {

// 10,000 offers of three years, 40 customers, 12 creators; every seventh is shared.
std::vector<Offer> benchOffers(int count)
{
    const QStringList customers{QStringLiteral("Akar Su Depoları"), QStringLiteral("Işık Yapı"), QStringLiteral("Deniz Kent Belediyesi"),
                                QStringLiteral("Kuzey Tarım"), QStringLiteral("Özgür İnşaat"), QStringLiteral("Yıldız Otel"),
                                QStringLiteral("Bergmann GmbH"), QStringLiteral("Çınar Gıda")};
    const QDateTime newest(QDate(2026, 12, 16), QTime(17, 0));
    std::vector<Offer> offers;
    offers.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Offer::Fields fields;
        const QDateTime date = newest.addSecs(-qint64(i) * 9000);
        fields.id = QStringLiteral("offer-%1").arg(i);
        fields.offerNumber = QString::number(date.toMSecsSinceEpoch(), 16).toUpper();
        fields.date = date;
        fields.customerTitle = customers.at(i % customers.size()) + u' ' + QString::number(i % 40);
        fields.city = (i % 3 == 0) ? QStringLiteral("İstanbul") : QStringLiteral("Ankara");
        fields.contactName = QStringLiteral("Yetkili %1").arg(i % 97);
        fields.contactPhone = QStringLiteral("+90 532 %1 %2").arg(100 + i % 900).arg(1000 + i % 9000);
        fields.material = (i % 4 == 0) ? QStringLiteral("Paslanmaz") : QStringLiteral("Galvaniz");
        fields.isStainless = i % 4 == 0;
        fields.volume = 10 + i % 90;
        fields.priceInclVat = 100000 + i * 13.5;
        fields.currency = QStringLiteral("TL");
        fields.createdByUserId = QStringLiteral("u%1").arg(i % 12);
        if (i % 7 == 0)
            fields.visibleToUserIds = {QStringLiteral("u3")};
        offers.push_back(Offer(std::move(fields)));
    }
    return offers;
}

// Hands the held list to a watch at once.
class BenchOfferRepository final : public OfferRepository {
public:
    std::vector<Offer> offers;
    OffersWatcher watcher;

    QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser>) override { co_return offers; }
    CloudListenerRegistration watchOffers(std::optional<AppUser>, OffersWatcher onOffers, WatchErrorHandler) override
    {
        watcher = std::move(onOffers);
        watcher(offers);
        return CloudListenerRegistration([this] { watcher = nullptr; });
    }
    QCoro::Task<void> saveOffer(Offer) override { co_return; }
    QCoro::Task<std::optional<Offer>> getOfferById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> deleteOffer(QString) override { co_return; }
    QCoro::Task<void> updateVisibleToUserIds(QString, QStringList) override { co_return; }
};

struct BenchList {
    explicit BenchList(int count)
    {
        repository.offers = benchOffers(count);
        OffersListController::Dependencies dependencies;
        dependencies.offerRepository = [this] { return &repository; };
        dependencies.discountRequestRepository = [] { return nullptr; };
        dependencies.userRepository = [] { return nullptr; };
        dependencies.currentUser = [] { return std::optional<AppUser>(AppUser(QStringLiteral("u3"), QStringLiteral("Ayşe"), QStringLiteral("a@b.c"))); };
        dependencies.companyId = [] { return std::optional<QString>(QStringLiteral("c")); };
        dependencies.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(18, 0)); };
        dependencies.preferences = &preferences;
        controller = std::make_unique<OffersListController>(std::move(dependencies));
        auto starting = controller->startWatching();
        QCoreApplication::processEvents();
    }

    BenchOfferRepository repository;
    PreferenceStore store{std::make_shared<MemoryPreferenceBackend>()};
    OffersListPreferencesService preferences{&store};
    std::unique_ptr<OffersListController> controller;
};

void BM_OffersVisibilityFilterAndSort(benchmark::State &state)
{
    const std::vector<Offer> offers = benchOffers(int(state.range(0)));
    const AppUser staff(QStringLiteral("u3"), QStringLiteral("Ayşe"), QStringLiteral("a@b.c"));
    for (auto _ : state)
        benchmark::DoNotOptimize(OfferVisibility::filterForViewer(offers, staff));
}
BENCHMARK(BM_OffersVisibilityFilterAndSort)->Arg(10000)->Unit(benchmark::kMillisecond);

// filteredOffers with a search and a period, as a keystroke asks for it.
void BM_OffersListFilteredOffersWithSearchAndPeriod(benchmark::State &state)
{
    BenchList list(int(state.range(0)));
    list.controller->setPeriodFilter(OfferListPeriodFilter::ThisYear);
    list.controller->setSearchQuery(QStringLiteral("ışık 1"));
    for (auto _ : state)
        benchmark::DoNotOptimize(list.controller->filteredOffers(true));
}
BENCHMARK(BM_OffersListFilteredOffersWithSearchAndPeriod)->Arg(10000)->Unit(benchmark::kMillisecond);

// A keystroke in the search field: filter, date groups and the row model moved to the result.
void BM_OffersListSearchKeystrokeRows(benchmark::State &state)
{
    BenchList list(int(state.range(0)));
    bool longer = false;
    for (auto _ : state) {
        list.controller->setSearchQuery(longer ? QStringLiteral("akar") : QStringLiteral("aka"));
        longer = !longer;
    }
    if (list.controller->filteredCount() == 0)
        state.SkipWithError("the search found nothing");
}
BENCHMARK(BM_OffersListSearchKeystrokeRows)->Arg(10000)->Unit(benchmark::kMillisecond);

// The date groups of every offer: sorted by date, labelled, made into rows.
void BM_OffersListDateGroups(benchmark::State &state)
{
    BenchList list(int(state.range(0)));
    for (auto _ : state)
        list.controller->rebuildRows();
    if (list.controller->filteredCount() != state.range(0))
        state.SkipWithError("not every offer is shown");
}
BENCHMARK(BM_OffersListDateGroups)->Arg(10000)->Unit(benchmark::kMillisecond);

// A watch delivery in which one document changed, applied to the list and its rows.
void BM_OffersListDeliveryWithOneChange(benchmark::State &state)
{
    BenchList list(int(state.range(0)));
    std::vector<Offer> changed = list.repository.offers;
    Offer::Fields fields = changed[changed.size() / 2].fields();
    fields.customerTitle = QStringLiteral("Yeni Ünvan");
    changed[changed.size() / 2] = Offer(fields);
    bool toChanged = true;
    for (auto _ : state) {
        list.repository.watcher(toChanged ? changed : list.repository.offers);
        toChanged = !toChanged;
    }
}
BENCHMARK(BM_OffersListDeliveryWithOneChange)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
