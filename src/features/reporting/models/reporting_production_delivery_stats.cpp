#include "features/reporting/models/reporting_production_delivery_stats.h"

namespace quorvalin {

ReportingProductionDeliveryStats ReportingProductionDeliveryStats::fromFirestore(const CloudMap &)
{
    return {};
}

ReportingProductionDeliveryStats ReportingProductionDeliveryStats::combine(const ReportingProductionDeliveryStats &) const
{
    return *this;
}

} // namespace quorvalin
