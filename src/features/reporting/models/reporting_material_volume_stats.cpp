/*
 * Reads the quote or order figures of a roll-up document and adds two such sets. The prefix picks
 * the fields, so one reader serves both sides of ReportingSummary, which passes the same document
 * twice.
 */
#include "features/reporting/models/reporting_material_volume_stats.h"

#include "features/reporting/models/reporting_rollup_fields.h"

namespace quorvalin {

ReportingMaterialVolumeStats ReportingMaterialVolumeStats::fromFirestorePrefix(const CloudMap &data, const QString &prefix)
{
    // Used when the prefixed count is absent or null; a stored 0 counts as present and stays 0.
    const QString createdKey = prefix == QLatin1String("offers") ? QStringLiteral("offersCreated") : QStringLiteral("ordersCreated");
    ReportingMaterialVolumeStats stats;
    stats.count = ReportingRollupFields::readCount(data, prefix + QStringLiteral("Count"), createdKey);
    // The volumes have no second key: a missing one reads 0.
    stats.totalVolumeM3 = ReportingRollupFields::readAmount(data, prefix + QStringLiteral("TotalVolumeM3"));
    stats.stainlessCount = ReportingRollupFields::readCount(data, prefix + QStringLiteral("StainlessCount"));
    stats.stainlessVolumeM3 = ReportingRollupFields::readAmount(data, prefix + QStringLiteral("StainlessVolumeM3"));
    stats.galvanizedCount = ReportingRollupFields::readCount(data, prefix + QStringLiteral("GalvanizedCount"));
    stats.galvanizedVolumeM3 = ReportingRollupFields::readAmount(data, prefix + QStringLiteral("GalvanizedVolumeM3"));
    return stats;
}

ReportingMaterialVolumeStats ReportingMaterialVolumeStats::combine(const ReportingMaterialVolumeStats &other) const
{
    // The total and the two materials are summed independently; nothing here makes the total equal
    // stainless plus galvanized.
    ReportingMaterialVolumeStats sum;
    sum.count = count + other.count;
    sum.totalVolumeM3 = totalVolumeM3 + other.totalVolumeM3;
    sum.stainlessCount = stainlessCount + other.stainlessCount;
    sum.stainlessVolumeM3 = stainlessVolumeM3 + other.stainlessVolumeM3;
    sum.galvanizedCount = galvanizedCount + other.galvanizedCount;
    sum.galvanizedVolumeM3 = galvanizedVolumeM3 + other.galvanizedVolumeM3;
    return sum;
}

} // namespace quorvalin
