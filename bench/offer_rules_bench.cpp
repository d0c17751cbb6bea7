/*
 * Times the in-memory work behind an offers list: filtering for a viewer, preparing search texts,
 * matching a search together with a period, and grouping by date. The four benchmarks read one
 * shared list of generated offers, built on first use and never changed afterwards. Its contents
 * depend only on the index and a fixed local start time, which keeps runs comparable.
 */
#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/offers/utils/offer_list_filter.h"
#include "features/offers/utils/offer_list_mosaro_date_grouping.h"
#include "features/offers/utils/offer_search_filter.h"
#include "features/offers/utils/offer_visibility.h"

#include <benchmark/benchmark.h>

#include <QSet>

#include <vector>

using namespace quorvalin;

namespace {

constexpr int kRulesBenchOffers = 10000;

// Ten thousand offers over two years, a tenth of them shared with the viewer, with the texts a
// company's offers carry.
const std::vector<Offer> &rulesBenchOffers()
{
    static const std::vector<Offer> offers = [] {
        const QStringList cities{QStringLiteral("İstanbul"), QStringLiteral("Ankara"), QStringLiteral("İzmir"), QStringLiteral("Bursa")};
        std::vector<Offer> made;
        made.reserve(kRulesBenchOffers);
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 0), Qt::LocalTime);
        for (int i = 0; i < kRulesBenchOffers; ++i) {
            Offer::Fields f;
            // 6300 seconds is 1 h 45 min, so the last offer, index 9999, falls about 729 days
            // after the first, near the end of December 2025. The even step also gives each offer
            // its own millisecond value, and so its own id.
            const QDateTime date = start.addSecs(qint64(i) * 6300);
            f.id = QString::number(date.toMSecsSinceEpoch(), 16).toUpper();
            f.offerNumber = f.id;
            f.customerTitle = QStringLiteral("Işık Yapı Sanayi %1 A.Ş.").arg(i);
            f.city = cities[i % cities.size()];
            f.contactName = QStringLiteral("Ayşe Kaya %1").arg(i % 97);
            // The offsets keep each group at a fixed width: index 100 gives "+90 532 200 20 21".
            f.contactPhone = QStringLiteral("+90 532 %1 %2 %3").arg(100 + i % 900).arg(10 + i % 90).arg(10 + i % 89);
            f.material = i % 3 == 0 ? QStringLiteral("AISI 304 Paslanmaz Çelik") : QStringLiteral("Galvaniz Sac");
            f.date = date;
            f.createdByUserId = i % 10 == 0 ? QStringLiteral("viewer") : QStringLiteral("other");
            // 200 offers are revisions. An index ending in 49 or 99 is no multiple of 10, so none
            // of them belongs to "viewer".
            f.isRevision = i % 50 == 49;
            made.push_back(Offer(std::move(f)));
        }
        return made;
    }();
    return offers;
}

void BM_OfferRulesVisibilityFilterAndSort(benchmark::State &state)
{
    // This user's id matches no offer's creator, so the manager flag, not ownership, is what can
    // open the list to it.
    const AppUser seeAll = AppUser(QStringLiteral("m"), QStringLiteral("M"), QStringLiteral("m@firma.test")).copyWith({.isManager = true});
    for (auto _ : state)
        benchmark::DoNotOptimize(OfferVisibility::filterForViewer(rulesBenchOffers(), seeAll));
}
BENCHMARK(BM_OfferRulesVisibilityFilterAndSort)->Unit(benchmark::kMillisecond);

// What a list does once per record and then per keystroke: the prepared search texts, then a
// search and a period over all of them.
void BM_OfferRulesPrepareSearchTexts(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<OfferSearchFilter::Prepared> prepared;
        // Reserving up front keeps regrowth of the vector out of the timing.
        prepared.reserve(rulesBenchOffers().size());
        for (const Offer &offer : rulesBenchOffers())
            prepared.push_back(OfferSearchFilter::prepare(offer, QStringLiteral("Mehmet Demir")));
        benchmark::DoNotOptimize(prepared.data());
    }
}
BENCHMARK(BM_OfferRulesPrepareSearchTexts)->Unit(benchmark::kMillisecond);

void BM_OfferRulesSearchAndPeriodPerKeystroke(benchmark::State &state)
{
    // Filled in the order of the offers, since the loop below pairs the two lists by index.
    std::vector<OfferSearchFilter::Prepared> prepared;
    for (const Offer &offer : rulesBenchOffers())
        prepared.push_back(OfferSearchFilter::prepare(offer, QStringLiteral("Mehmet Demir")));
    // A fixed moment inside the generated span, so the period finds offers whatever day the
    // benchmark runs. At one offer every 6300 seconds, seven days hold 96 of them.
    const QDateTime now(QDate(2025, 3, 12), QTime(15, 0), Qt::LocalTime);
    const QSet<QString> active;
    // "zz" occurs in none of the generated texts, so one turn in four is a search without results.
    const QStringList searches{QStringLiteral("ISIK 12"), QStringLiteral("0532 11"), QStringLiteral("ankara"), QStringLiteral("zz")};
    int turn = 0;
    for (auto _ : state) {
        // The turns cycle through the four searches, so the reported time is an average over them.
        // Query and period are prepared once per keystroke, not once per offer.
        const OfferSearchFilter::Query query = OfferSearchFilter::prepareQuery(searches[turn++ % searches.size()]);
        const OfferListFilter::Prepared period = OfferListFilter::prepare(OfferListPeriodFilter::ThisWeek, now);
        int shown = 0;
        for (std::size_t i = 0; i < prepared.size(); ++i) {
            // The period is tested first, and the text match runs only for offers that pass it;
            // swapping the two would change what is measured.
            if (OfferListFilter::matches(period, rulesBenchOffers()[i], active) && OfferSearchFilter::matches(prepared[i], query))
                ++shown;
        }
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_OfferRulesSearchAndPeriodPerKeystroke)->Unit(benchmark::kMillisecond);

void BM_OfferRulesDateGroups(benchmark::State &state)
{
    // Grouping receives the offers as generated, oldest first, with no filter or sort before it.
    for (auto _ : state)
        benchmark::DoNotOptimize(OfferListMosaroDateGrouping::groupsFor(QStringLiteral("tr"), rulesBenchOffers()));
}
BENCHMARK(BM_OfferRulesDateGroups)->Unit(benchmark::kMillisecond);

} // namespace
