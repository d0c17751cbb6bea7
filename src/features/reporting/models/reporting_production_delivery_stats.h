#pragma once

#include "platform/cloud/cloud_map.h"

#include <cstdint>

namespace quorvalin {

// Orders that reached a production stage (other than the last) or the last stage in a period.
struct ReportingProductionDeliveryStats {
    std::int64_t ordersProducedCount = 0;
    double ordersProducedVolumeM3 = 0;
    std::int64_t ordersDeliveredCount = 0;
    double ordersDeliveredVolumeM3 = 0;

    // Throws TypeError for a value that is not a number.
    static ReportingProductionDeliveryStats fromFirestore(const CloudMap &data);

    ReportingProductionDeliveryStats combine(const ReportingProductionDeliveryStats &other) const;

    bool operator==(const ReportingProductionDeliveryStats &other) const = default;
};

} // namespace quorvalin
