#include "features/reporting/services/reporting_scoped_aggregator.h"

namespace quorvalin::ReportingScopedAggregator {

ReportingSummary aggregate(const std::vector<Offer> &, const std::vector<Order> &, const ReportingPeriod &, bool,
                           std::optional<LocalDateTime>)
{
    return ReportingSummary::empty();
}

ReportingSummary aggregateProductionDeliveryOnly(const std::vector<Order> &orders, const ReportingPeriod &period)
{
    return aggregate({}, orders, period, false);
}

} // namespace quorvalin::ReportingScopedAggregator
