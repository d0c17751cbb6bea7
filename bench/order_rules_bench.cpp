/*
 * Times the order rules on plain models, without a repository or controller. Two benchmarks run
 * the visibility filter over one shared list of 10,000 orders, once for a manager and once for a
 * user who creates quotes; the third turns the same orders into stored maps and times reading them
 * back. The list is made on first use and never changed, so every benchmark works on identical
 * data.
 */
#include "features/auth/models/app_user.h"
#include "features/offers/utils/order_visibility.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_json.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace quorvalin;

namespace {

constexpr int kOrderRulesBenchOrders = 10000;

// Ten thousand orders over two years, most of them numbered and several made at one moment (the
// units of one offer), a tenth created by the viewer.
const std::vector<Order> &orderRulesBenchOrders()
{
    // A static local: the lambda runs on the first call only, and later calls return the same
    // const list.
    static const std::vector<Order> orders = [] {
        std::vector<Order> made;
        made.reserve(kOrderRulesBenchOrders);
        const LocalDateTime start(2024, 1, 1, 8, 0);
        for (int i = 0; i < kOrderRulesBenchOrders; ++i) {
            Order::Fields f;
            // Padded to six digits, as in order-000042, so that comparing ids as text gives the
            // same order as comparing the numbers.
            f.id = QStringLiteral("order-%1").arg(i, 6, 10, QLatin1Char('0'));
            f.sourceOfferId = QStringLiteral("OFFER%1").arg(i / 3);
            f.sourceOfferNumber = f.sourceOfferId + QStringLiteral("-%1").arg(i % 3 + 1);
            f.sourceOfferUnitIndex = i % 3 + 1;
            f.sourceOfferQuantity = 3;
            f.customerTitle = QStringLiteral("Işık Yapı Sanayi %1 A.Ş.").arg(i / 3);
            f.city = QStringLiteral("İzmir");
            f.contactName = QStringLiteral("Ayşe Kaya");
            f.contactPhone = QStringLiteral("+905321234567");
            f.aFull = 3;
            f.bFull = 2;
            f.hFull = 2;
            f.volume = 12.0;
            f.material = QStringLiteral("Galvaniz Sac");
            // Each group of three shares one moment, and groups lie 18,900 s (5 h 15 min) apart.
            // The last, i / 3 = 3333, falls on 30 December 2025. The product is worked out in 64
            // bits from its first factor on.
            f.createdAt = start.addMicroseconds(qint64(i / 3) * 18900 * 1000000);
            f.createdByUserId = i % 10 == 0 ? QStringLiteral("viewer") : QStringLiteral("other");
            // Three in four are approved and numbered, 7,500 in all. Multiples of four keep the
            // default status and get no number, which leaves gaps: 3003 is followed by 3005.
            if (i % 4 != 0) {
                f.status = OrderStatus::approved;
                f.workOrderNumber = 3000 + i;
                f.approvedAt = f.createdAt.addMicroseconds(86400LL * 1000000);
                f.productionStageSnapshot = {"Sac Kesim", "Büküm", "Kaynak", "Montaj"};
            }
            made.push_back(Order(std::move(f)));
        }
        return made;
    }();
    return orders;
}

void BM_OrderRulesVisibilityFilterAndSort(benchmark::State &state)
{
    const AppUser seeAll = AppUser(QStringLiteral("m"), QStringLiteral("M"), QStringLiteral("m@firma.test")).copyWith({.isManager = true});
    orderRulesBenchOrders(); // made once, outside the measurement
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderVisibility::filterForViewer(orderRulesBenchOrders(), seeAll));
}
BENCHMARK(BM_OrderRulesVisibilityFilterAndSort)->Unit(benchmark::kMillisecond);

// This viewer's id matches createdByUserId on every tenth order, 1,000 of them, so the filter
// meets both own and foreign orders.
void BM_OrderRulesFilterForQuoteUser(benchmark::State &state)
{
    const AppUser quotes =
        AppUser(QStringLiteral("viewer"), QStringLiteral("V"), QStringLiteral("v@firma.test")).copyWith({.createQuotes = true});
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderVisibility::filterForViewer(orderRulesBenchOrders(), quotes));
}
BENCHMARK(BM_OrderRulesFilterForQuoteUser)->Unit(benchmark::kMillisecond);

// The stored forms of a whole company read back, as a snapshot of the orders delivers them.
void BM_OrderRulesDecodeStoredForms(benchmark::State &state)
{
    // Encoded once ahead of the loop, so only the reading back is timed.
    std::vector<CloudMap> maps;
    maps.reserve(orderRulesBenchOrders().size());
    for (const Order &order : orderRulesBenchOrders())
        maps.push_back(OrderJson::toJson(order));
    for (auto _ : state) {
        std::vector<Order> decoded;
        // Reserved up front so that regrowing the vector doesn't add to the decode time.
        decoded.reserve(maps.size());
        for (const CloudMap &map : maps)
            decoded.push_back(OrderJson::fromJson(map));
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_OrderRulesDecodeStoredForms)->Unit(benchmark::kMillisecond);

} // namespace
