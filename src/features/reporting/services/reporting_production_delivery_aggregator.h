#pragma once

#include "features/orders/models/order.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_production_delivery_stats.h"
#include "features/reporting/utils/reporting_instant_window.h"

#include <vector>

namespace quorvalin {

// Production and delivery figures from the completed stage entries of each order's active run.
namespace ReportingProductionDeliveryAggregator {

struct Contribution {
    bool produced = false;
    bool delivered = false;
    bool operator==(const Contribution &other) const = default;
};

// Cancelled orders contribute nothing; one order may count as produced and delivered.
ReportingProductionDeliveryStats aggregate(const std::vector<Order> &orders, const ReportingPeriod &period);
// The figures of each period, in the order given, from one pass over the orders (a trend).
std::vector<ReportingProductionDeliveryStats> aggregateEach(const std::vector<Order> &orders,
                                                            const std::vector<ReportingPeriod> &periods);
// Adds one order's contribution to the figures of each window (for a caller that walks the
// orders for other figures in the same pass); cancelled orders add nothing.
void addOrder(std::vector<ReportingProductionDeliveryStats> &stats, const Order &order,
              const std::vector<ReportingInstantWindow> &windows);
// An entry at a position before the pipeline's last counts as produced, at the last position or
// beyond as delivered; entries without a time or outside the period count for nothing.
Contribution contributionForOrder(const Order &order, const ReportingPeriod &period);

} // namespace ReportingProductionDeliveryAggregator

} // namespace quorvalin
