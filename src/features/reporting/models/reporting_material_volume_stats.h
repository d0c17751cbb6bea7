#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>

#include <cstdint>

namespace quorvalin {

// Quotes or orders of one report period, split by material.
struct ReportingMaterialVolumeStats {
    std::int64_t count = 0;
    double totalVolumeM3 = 0;
    std::int64_t stainlessCount = 0;
    double stainlessVolumeM3 = 0;
    std::int64_t galvanizedCount = 0;
    double galvanizedVolumeM3 = 0;

    // The six figures stored under the prefix ("offers" or "orders"): prefix + "Count",
    // "TotalVolumeM3", "StainlessCount", "StainlessVolumeM3", "GalvanizedCount",
    // "GalvanizedVolumeM3". A missing or null count takes "offersCreated" for "offers" and
    // "ordersCreated" for any other prefix. Throws TypeError for a value that is not a number.
    static ReportingMaterialVolumeStats fromFirestorePrefix(const CloudMap &data, const QString &prefix);

    // Field by field sums.
    ReportingMaterialVolumeStats combine(const ReportingMaterialVolumeStats &other) const;

    bool operator==(const ReportingMaterialVolumeStats &other) const = default;
};

} // namespace quorvalin
