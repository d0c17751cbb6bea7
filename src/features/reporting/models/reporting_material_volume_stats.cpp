#include "features/reporting/models/reporting_material_volume_stats.h"

namespace quorvalin {

ReportingMaterialVolumeStats ReportingMaterialVolumeStats::fromFirestorePrefix(const CloudMap &, const QString &)
{
    return {};
}

ReportingMaterialVolumeStats ReportingMaterialVolumeStats::combine(const ReportingMaterialVolumeStats &) const
{
    return *this;
}

} // namespace quorvalin
