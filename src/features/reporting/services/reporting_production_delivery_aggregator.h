#pragma once

#include "features/orders/models/order.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_production_delivery_stats.h"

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
// An entry at a position before the pipeline's last counts as produced, at the last position or
// beyond as delivered; entries without a time or outside the period count for nothing.
Contribution contributionForOrder(const Order &order, const ReportingPeriod &period);

} // namespace ReportingProductionDeliveryAggregator

} // namespace quorvalin
