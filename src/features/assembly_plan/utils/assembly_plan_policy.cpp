#include "features/assembly_plan/utils/assembly_plan_policy.h"

namespace quorvalin::AssemblyPlanPolicy {

bool canWriteReservations(const std::optional<AppUser> &)
{
    return false;
}

bool canMarkReservationDelivered(const AssemblyReservation &, const std::optional<AppUser> &)
{
    return false;
}

bool canOpenOrderDetail(const Order &, const std::optional<AppUser> &)
{
    return false;
}

} // namespace quorvalin::AssemblyPlanPolicy
