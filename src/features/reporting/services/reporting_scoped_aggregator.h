#pragma once

#include "common/utils/local_date_time.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_summary.h"

#include <optional>
#include <vector>

namespace quorvalin {

// The summary of one period computed from the quotes and orders given (what a user may see, or
// every record of a company for its roll-ups). Never carries money: costs, revenue and the
// approved counts stay 0.
namespace ReportingScopedAggregator {

// updatedAt is `now` when given, else the clock's current time (UTC).
ReportingSummary aggregate(const std::vector<Offer> &quotes, const std::vector<Order> &orders, const ReportingPeriod &period,
                           bool includeCommercial = true, std::optional<LocalDateTime> now = std::nullopt);
ReportingSummary aggregateProductionDeliveryOnly(const std::vector<Order> &orders, const ReportingPeriod &period);
// The summary of each period, in the order given, each as aggregate gives it, from one pass over
// the records: a trend's six periods cost little more than one.
std::vector<ReportingSummary> aggregateEach(const std::vector<Offer> &quotes, const std::vector<Order> &orders,
                                            const std::vector<ReportingPeriod> &periods, bool includeCommercial = true,
                                            std::optional<LocalDateTime> now = std::nullopt);

} // namespace ReportingScopedAggregator

} // namespace quorvalin
