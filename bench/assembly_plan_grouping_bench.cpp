/*
 * Times the grouping of one busy month of the assembly plan into weeks. The month is made from
 * index arithmetic, without randomness, so every run groups the same orders and reservations.
 * Orders are made first because some reservations take the id of one. The timed loop then only
 * passes the period and the two lists to the grouping.
 */
#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/assembly_plan_grouping.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_production_stage_entry.h"
#include "features/reporting/models/reporting_period_resolver.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace quorvalin;

namespace {

constexpr int kPlanBenchOrders = 1400;
constexpr int kPlanBenchPlaceholders = 450;
constexpr int kPlanBenchDayBlocks = 150;

struct PlanBenchMonth {
    ReportingPeriod period;
    std::vector<Order> orders;
    std::vector<AssemblyReservation> reservations;
};

// A key of March 2026 (days 1 to 31) for entry i.
QString planBenchKey(int i)
{
    return AssemblyPlanDateCodec::toDateKey(QDate(2026, 3, 1 + i % 31));
}

// 2,000 entries in March 2026: 1,400 orders (a third over three days, a tenth completed, some
// cancelled, some reaching in from February), 450 placeholders (a third over two days, a third
// linked to an order of the month) and 150 day blocks; sort times spread over the day.
const PlanBenchMonth &planBenchMonth()
{
    // Built on the first call and shared by later ones; the const reference keeps a caller from
    // changing what the next run groups.
    static const PlanBenchMonth month = [] {
        PlanBenchMonth made;
        made.period = ReportingPeriodResolver::resolve(LocalDateTime(2026, 3, 15, 9, 0, 0, 0, 0, true), ReportingPeriodType::Month);
        const LocalDateTime base(2026, 2, 20, 6, 0, 0, 0, 0, true);
        made.orders.reserve(kPlanBenchOrders);
        for (int i = 0; i < kPlanBenchOrders; ++i) {
            Order::Fields f;
            f.id = QStringLiteral("order-%1").arg(i, 6, 10, QLatin1Char('0'));
            f.customerTitle = QStringLiteral("Işık Yapı Sanayi %1 A.Ş.").arg(i);
            f.city = QStringLiteral("İzmir");
            f.status = i % 50 == 7 ? OrderStatus::cancelled : OrderStatus::approved;
            f.workOrderNumber = 3000 + i;
            f.createdAt = base;
            f.productionStageSnapshot = {"Sac Kesim", "Büküm", "Kaynak", "Montaj"};
            // Completed orders have an index ending in 3 and cancelled ones an index ending in 7,
            // so no order is both. A completed order has an entry for each of its four stages.
            if (i % 10 == 3) {
                for (const QString &stage : f.productionStageSnapshot) {
                    OrderProductionStageEntry::Fields entry;
                    entry.stageLabel = stage;
                    f.completedProductionStages.push_back(OrderProductionStageEntry(entry));
                }
            }
            // Orders 0, 40, 80 and so on start on 27 February. Those also divisible by 3, such as
            // 120, run for three days and reach 1 March; the others, such as 40, stay in February.
            const QString anchor = i % 40 == 0 ? QStringLiteral("2026-02-27") : planBenchKey(i);
            f.plannedAssemblyDate = AssemblyPlanDateCodec::storageUtcFromDateKey(anchor);
            if (i % 3 == 0)
                f.plannedAssemblyDateKeys = AssemblyPlanDateCodec::dateKeysBetween(anchor, AssemblyPlanDateCodec::addDaysToDateKey(anchor, 2));
            // Assigned one minute apart. Order 1399 is 83,940,000,000 microseconds after the base,
            // too much for a 32-bit int, hence the qint64.
            f.plannedAssemblyDateAssignedAt = base.addMicroseconds(qint64(i) * 60 * 1000000);
            // Odd orders have no sort time, and even ones repeat after 194 (orders 0 and 194 both
            // get the base itself), so the grouping meets missing and equal sort times too.
            if (i % 2 == 0)
                f.assemblyPlanSortAt = base.addMicroseconds(qint64(i % 97) * 1000);
            made.orders.push_back(Order(std::move(f)));
        }
        made.reservations.reserve(kPlanBenchPlaceholders + kPlanBenchDayBlocks);
        for (int i = 0; i < kPlanBenchPlaceholders + kPlanBenchDayBlocks; ++i) {
            AssemblyReservation::Fields f;
            f.id = QStringLiteral("reservation-%1").arg(i, 6, 10, QLatin1Char('0'));
            f.type = i < kPlanBenchPlaceholders ? AssemblyReservationType::Placeholder : AssemblyReservationType::DayBlock;
            // 7 and 31 have no common factor, so any 31 reservations in a row fall on 31 different
            // days.
            f.reservationDate = planBenchKey(i * 7);
            // The second day may lie outside the month: placeholder 84 covers 31 March and 1
            // April.
            if (f.type == AssemblyReservationType::Placeholder && i % 3 == 0)
                f.reservationDateKeys = {f.reservationDate, AssemblyPlanDateCodec::addDaysToDateKey(f.reservationDate, 1)};
            // Placeholders 1, 4, 7 and so on link to orders 3, 12, 21, up to 1344: a different
            // order each time, and each one a multiple of 3, so planned over three days. The
            // remainder of 1 keeps linked placeholders apart from the two-day ones above.
            if (f.type == AssemblyReservationType::Placeholder && i % 3 == 1)
                f.orderId = made.orders[std::size_t(i * 3 % kPlanBenchOrders)].id();
            f.isDelivered = i % 5 == 0;
            f.customerName = QStringLiteral("Deniz Su %1").arg(i);
            f.note = QStringLiteral("Weather conditions");
            f.createdByUserId = QStringLiteral("manager");
            f.createdAt = base;
            f.updatedAt = base;
            if (i % 2 == 1)
                f.sortAt = base.addMicroseconds(qint64(i % 89) * 1000);
            made.reservations.push_back(AssemblyReservation(std::move(f)));
        }
        return made;
    }();
    return month;
}

void BM_AssemblyPlanBuildMonthGroups(benchmark::State &state)
{
    const PlanBenchMonth &month = planBenchMonth(); // made once, outside the measurement
    for (auto _ : state)
        benchmark::DoNotOptimize(AssemblyPlanGrouping::buildWeekGroups(month.period, month.orders, month.reservations));
}
// Goal: at most 2 ms for the month (the plan rebuilds its days on every list change).
BENCHMARK(BM_AssemblyPlanBuildMonthGroups)->Unit(benchmark::kMillisecond);

} // namespace
