#include "features/assembly_plan/models/assembly_reservation.h"

namespace quorvalin {

CloudMap AssemblyReservation::toJson() const
{
    return {};
}

AssemblyReservation AssemblyReservation::fromJson(const CloudMap &)
{
    return AssemblyReservation(Fields{});
}

} // namespace quorvalin
