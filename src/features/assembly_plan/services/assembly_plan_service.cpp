#include "features/assembly_plan/services/assembly_plan_service.h"

namespace quorvalin::AssemblyPlanService {

QStringList weekDateKeys(const ReportingPeriod &)
{
    return {};
}

std::pair<QString, QString> weekRange(const ReportingPeriod &)
{
    return {};
}

} // namespace quorvalin::AssemblyPlanService
