#include "features/assembly_plan/utils/assembly_plan_mosaro_display.h"

namespace quorvalin::AssemblyPlanMosaroDisplay {

QString selectedDaySectionTitle(const QString &)
{
    return {};
}

std::optional<QString> headerCountLabel(int)
{
    return std::nullopt;
}

int dayScheduledCount(const AssemblyPlanDayGroup &)
{
    return 0;
}

int periodScheduledCount(const std::vector<AssemblyPlanDayGroup> &)
{
    return 0;
}

QString closedDayBanner(const AssemblyPlanDayGroup &)
{
    return {};
}

} // namespace quorvalin::AssemblyPlanMosaroDisplay
