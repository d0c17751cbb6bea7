/*
 * Times how long the plan page's state takes to present another period, by week and by month.
 * Twelve consecutive periods are filled with made-up orders and reservations before the loop, so
 * only the presenting is measured. The loop goes round these inputs with a single page state, as
 * when someone keeps stepping through the plan.
 */
#include "features/assembly_plan/controllers/assembly_plan_controller.h"
#include "features/assembly_plan/pages/assembly_plan_page_state.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/reporting/models/reporting_period_resolver.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace quorvalin;

namespace {

Order benchOrder(int i)
{
    Order::Fields f;
    f.id = QStringLiteral("order-%1").arg(i);
    // Orders 0, 3, 6 and so on have no work order number; at three orders a day, that is the first
    // order of each day.
    f.workOrderNumber = i % 3 == 0 ? std::optional<std::int64_t>() : std::optional<std::int64_t>(4000 + i);
    f.customerTitle = QStringLiteral("Müşteri %1 İnşaat Taahhüt A.Ş.").arg(i);
    f.city = QStringLiteral("İzmir");
    f.volume = 10.5 + i;
    f.aFull = 3;
    f.bFull = 2;
    f.hFull = 2;
    f.status = OrderStatus::approved;
    f.isOnHold = i % 7 == 0;
    return Order(std::move(f));
}

AssemblyReservation benchReservation(int i, const QString &day, bool block)
{
    AssemblyReservation::Fields f;
    f.id = QStringLiteral("res-%1").arg(i);
    f.reservationDate = day;
    f.type = block ? AssemblyReservationType::DayBlock : AssemblyReservationType::Placeholder;
    f.customerName = QStringLiteral("Yer Tutucu %1").arg(i);
    f.note = block ? QStringLiteral("Hava koşulları") : QStringLiteral("Vinç gerekli");
    f.tankInfoText = QStringLiteral("4×3×2");
    return AssemblyReservation(std::move(f));
}

// The period of the type holding the day, every day with three orders and a reservation, every
// fifth day closed.
AssemblyPlanPageInputs benchInputs(ReportingPeriodType type, const ReportingPeriod &period)
{
    AssemblyPlanPageInputs inputs;
    inputs.periodType = type;
    inputs.period = period;
    const QString first = AssemblyPlanDateCodec::dateKeyFromUtc(period.start());
    const QString end = AssemblyPlanDateCodec::dateKeyFromUtc(period.end());
    inputs.selectedDateKey = first;
    // Numbering starts again at 0 for each period, so successive periods hold the same order ids
    // on different days.
    int n = 0;
    // Date keys run from year to day with padded digits, so comparing them as text compares the
    // dates. The key of the period's end is itself left out.
    for (QString key = first; key < end; key = AssemblyPlanDateCodec::addDaysToDateKey(key, 1)) {
        AssemblyPlanDayGroup group;
        group.dateKey = key;
        for (int k = 0; k < 3; ++k)
            group.items.emplace_back(AssemblyPlanOrderItem{benchOrder(n++)});
        // n grows by three a day, so it is a multiple of five on every fifth day: after day 5 it
        // is 15, and that day's reservation becomes a day block.
        const bool block = n % 5 == 0;
        group.items.emplace_back(AssemblyPlanReservationItem{benchReservation(n, key, block)});
        group.hasDayBlock = block;
        inputs.groups.push_back(std::move(group));
    }
    return inputs;
}

// One step of the plan page: everything the page shows made again for a new period.
void BM_AssemblyPlanPageState_presentPeriod(benchmark::State &state)
{
    const auto type = state.range(0) == 0 ? ReportingPeriodType::Week : ReportingPeriodType::Month;
    AssemblyPlanPageState pageState(&AssemblyPlanController::instance());
    ReportingPeriod period = ReportingPeriodResolver::resolve(LocalDateTime(2026, 3, 31, 9, 0, 0, 0, 0, true), type);
    std::vector<AssemblyPlanPageInputs> steps;
    // For months these are March 2026 to February 2027.
    for (int i = 0; i < 12; ++i) {
        steps.push_back(benchInputs(type, period));
        period = ReportingPeriodResolver::next(period);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // After the twelfth period comes the first again, so the same period is never presented
        // twice in a row.
        pageState.present(steps[i++ % steps.size()]);
        benchmark::DoNotOptimize(pageState.monthCells().size());
    }
}
BENCHMARK(BM_AssemblyPlanPageState_presentPeriod)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
