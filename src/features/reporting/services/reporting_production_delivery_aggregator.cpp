#include "features/reporting/services/reporting_production_delivery_aggregator.h"

namespace quorvalin::ReportingProductionDeliveryAggregator {

ReportingProductionDeliveryStats aggregate(const std::vector<Order> &, const ReportingPeriod &)
{
    return {};
}

Contribution contributionForOrder(const Order &, const ReportingPeriod &)
{
    return {};
}

} // namespace quorvalin::ReportingProductionDeliveryAggregator
