/*
 * Times the offers list at several sizes, from the bare visibility rule to a whole watch delivery.
 * benchOffers makes the records; BenchList puts them into an in-memory repository and only then
 * starts an OffersListController on it, so the offers come from memory and not from the cloud. The
 * first benchmark calls the visibility rule directly, while the others go through the controller
 * or its watch. The records are built ahead of the timed loop, their number taken from
 * state.range(0).
 */
#include "features/offers/controllers/offers_list_controller.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/offers_list_preferences_service.h"
#include "features/offers/utils/offer_visibility.h"
#include "support/list_bench_support.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace quorvalin;

namespace {

// Offers 2.5 hours apart, newest first, 40 customers, 12 creators; every seventh is shared.
std::vector<Offer> benchOffers(int count)
{
    const QDateTime newest(QDate(2026, 12, 16), QTime(17, 0));
    std::vector<Offer> offers;
    offers.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Offer::Fields fields;
        ListBench::fillCommonFields(fields, i);
        // Widened before the multiplication: in 32 bits i * 9000 would overflow from i = 238,610.
        // Offer 2 lies 18,000 s before the newest, at 12:00 the same day.
        const QDateTime date = newest.addSecs(-qint64(i) * 9000);
        fields.id = QStringLiteral("offer-%1").arg(i);
        // The date's milliseconds in hex; no two offers share a date, so the numbers are distinct
        // too.
        fields.offerNumber = QString::number(date.toMSecsSinceEpoch(), 16).toUpper();
        fields.date = date;
        fields.priceInclVat = 100000 + i * 13.5;
        fields.currency = QStringLiteral("TL");
        if (i % 7 == 0)
            fields.visibleToUserIds = {QStringLiteral("u3")};
        offers.push_back(Offer(std::move(fields)));
    }
    return offers;
}

class BenchOfferRepository final : public OfferRepository {
public:
    ListBench::HeldList<Offer> held;

    // Returns a copy, so the held list stays whole for later reads and deliveries.
    QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser>) override { co_return held.records; }
    CloudListenerRegistration watchOffers(std::optional<AppUser>, OffersWatcher onOffers, WatchErrorHandler) override
    {
        // The callback goes to held, through which the delivery benchmark works. The error handler
        // is dropped: this repository never reports a failed watch.
        return held.watch(std::move(onOffers));
    }
    QCoro::Task<void> saveOffer(Offer) override { co_return; }
    QCoro::Task<std::optional<Offer>> getOfferById(QString) override { co_return std::nullopt; }
    QCoro::Task<void> deleteOffer(QString) override { co_return; }
    QCoro::Task<void> updateVisibleToUserIds(QString, QStringList) override { co_return; }
};

struct BenchList : ListBench::Fixture<OffersListController, BenchOfferRepository, OffersListPreferencesService> {
    explicit BenchList(int count)
    {
        repository.held.records = benchOffers(count);
        OffersListController::Dependencies dependencies;
        // Points into this very object, so a BenchList must stay where it was made while its
        // controller can still ask for the repository.
        dependencies.offerRepository = [this] { return &repository; };
        dependencies.discountRequestRepository = [] { return nullptr; };
        // A fixed clock, one hour after the newest offer: results that depend on the current time
        // don't change with the day of the run, and no offer lies in the future.
        dependencies.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(18, 0)); };
        start(std::move(dependencies));
    }
};

void BM_OffersVisibilityFilterAndSort(benchmark::State &state)
{
    const std::vector<Offer> offers = benchOffers(int(state.range(0)));
    const AppUser staff = ListBench::viewer();
    for (auto _ : state)
        benchmark::DoNotOptimize(OfferVisibility::filterForViewer(offers, staff));
}
BENCHMARK(BM_OffersVisibilityFilterAndSort)->Apply(ListBench::sizes);

// filteredOffers with a search and a period, as a keystroke asks for it.
void BM_OffersListFilteredOffersWithSearchAndPeriod(benchmark::State &state)
{
    BenchList list(int(state.range(0)));
    // By the fixed clock this year is 2026. Offers up to about index 3,357 are dated in it, so
    // only longer lists hold older ones.
    list.controller->setPeriodFilter(OfferListPeriodFilter::ThisYear);
    list.controller->setSearchQuery(QStringLiteral("ışık 1"));
    for (auto _ : state)
        benchmark::DoNotOptimize(list.controller->filteredOffers(true));
}
BENCHMARK(BM_OffersListFilteredOffersWithSearchAndPeriod)->Apply(ListBench::sizes);

// A keystroke in the search field: filter, date groups and the row model moved to the result.
void BM_OffersListSearchKeystrokeRows(benchmark::State &state)
{
    BenchList list(int(state.range(0)));
    ListBench::typeInSearch(state, *list.controller);
}
BENCHMARK(BM_OffersListSearchKeystrokeRows)->Apply(ListBench::sizes);

// The date groups of every offer: sorted by date, labelled, made into rows.
void BM_OffersListDateGroups(benchmark::State &state)
{
    BenchList list(int(state.range(0)));
    ListBench::rebuildAllRows(state, *list.controller);
}
BENCHMARK(BM_OffersListDateGroups)->Apply(ListBench::sizes);

// A watch delivery in which one document changed, applied to the list and its rows.
void BM_OffersListDeliveryWithOneChange(benchmark::State &state)
{
    BenchList list(int(state.range(0)));
    ListBench::deliverOneChangeAtATime(state, list.repository.held);
}
BENCHMARK(BM_OffersListDeliveryWithOneChange)->Apply(ListBench::sizes);

} // namespace
