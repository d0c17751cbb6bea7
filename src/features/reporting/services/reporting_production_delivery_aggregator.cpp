/*
 * Counts orders, and sums their volume, as produced or delivered in one or more periods. Periods
 * are first turned into instant windows; each order's stage entries are then tested against every
 * window and leave two flags per window, from which the figures are raised. Periods, windows,
 * flags and figures are tied together by index alone, so their order must stay the same
 * throughout.
 */
#include "features/reporting/services/reporting_production_delivery_aggregator.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/reporting/utils/reporting_instant_window.h"

#include <QVarLengthArray>

namespace quorvalin::ReportingProductionDeliveryAggregator {

namespace {

// The window at an index belongs to the period at that index; callers rely on this to match
// figures to periods.
std::vector<ReportingInstantWindow> windowsOf(const std::vector<ReportingPeriod> &periods)
{
    std::vector<ReportingInstantWindow> windows;
    windows.reserve(periods.size());
    for (const ReportingPeriod &period : periods)
        windows.emplace_back(period);
    return windows;
}

// The contribution of one order to each window. The position of an entry in the active run
// decides, not the stage it names: the last pipeline position and beyond are deliveries.
void addContributions(const Order &order, const std::vector<ReportingInstantWindow> &windows,
                      QVarLengthArray<Contribution, 8> &contributions)
{
    const OrderProductionStageResolver::ActiveRunProgress progress = OrderProductionStageResolver::activeRunProgress(order);
    const qsizetype stages = progress.stageCount;
    // Without stages there is no last position to tell production from delivery, so the order adds
    // nothing.
    if (stages == 0)
        return;
    const std::vector<OrderProductionStageEntry> &entries = *progress.completedStages;
    for (qsizetype position = 0; position < qsizetype(entries.size()); ++position) {
        const std::optional<LocalDateTime> &enteredAt = entries[std::size_t(position)].enteredAt();
        // A skipped entry still takes up its position, so the entries after it keep their meaning.
        if (!enteredAt)
            continue;
        const ReportingInstantWindow::Instant instant(*enteredAt);
        for (std::size_t index = 0; index < windows.size(); ++index) {
            if (!windows[index].contains(instant))
                continue;
            // With 4 stages, positions 0 to 2 set produced and position 3 or higher sets
            // delivered. Setting a flag twice changes nothing, so an order with three production
            // entries in one window counts once there, with its volume added once.
            if (position < stages - 1)
                contributions[qsizetype(index)].produced = true;
            else
                contributions[qsizetype(index)].delivered = true;
        }
    }
}

} // namespace

ReportingProductionDeliveryStats aggregate(const std::vector<Order> &orders, const ReportingPeriod &period)
{
    return aggregateEach(orders, {period}).front();
}

std::vector<ReportingProductionDeliveryStats> aggregateEach(const std::vector<Order> &orders,
                                                            const std::vector<ReportingPeriod> &periods)
{
    const std::vector<ReportingInstantWindow> windows = windowsOf(periods);
    std::vector<ReportingProductionDeliveryStats> stats(periods.size());
    for (const Order &order : orders)
        addOrder(stats, order, windows);
    return stats;
}

// Needs one element in stats for each window, in the same order, since both are indexed together
// without a check. The figures are added to, not reset, so a caller starts from zeroed stats and
// calls this once per order.
void addOrder(std::vector<ReportingProductionDeliveryStats> &stats, const Order &order,
              const std::vector<ReportingInstantWindow> &windows)
{
    if (order.status() == OrderStatus::cancelled)
        return;
    // Few windows (a trend's six): on the stack.
    QVarLengthArray<Contribution, 8> contributions(qsizetype(windows.size()));
    addContributions(order, windows, contributions);
    for (std::size_t index = 0; index < windows.size(); ++index) {
        const Contribution &contribution = contributions[qsizetype(index)];
        if (contribution.produced) {
            ++stats[index].ordersProducedCount;
            stats[index].ordersProducedVolumeM3 += order.volume();
        }
        if (contribution.delivered) {
            ++stats[index].ordersDeliveredCount;
            stats[index].ordersDeliveredVolumeM3 += order.volume();
        }
    }
}

// Looks at the stage entries only: the cancelled status is tested in addOrder, so a caller here
// that must leave out cancelled orders tests it first.
Contribution contributionForOrder(const Order &order, const ReportingPeriod &period)
{
    QVarLengthArray<Contribution, 8> contributions(1);
    addContributions(order, windowsOf({period}), contributions);
    return contributions.front();
}

} // namespace quorvalin::ReportingProductionDeliveryAggregator
