#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"

namespace quorvalin::ReservationAssemblyOccupancy {

QStringList dateKeys(const AssemblyReservation &)
{
    return {};
}

bool isMultiDay(const AssemblyReservation &)
{
    return false;
}

std::optional<QString> dayCountLabel(const AssemblyReservation &)
{
    return std::nullopt;
}

bool intersectsRange(const AssemblyReservation &, const QString &, const QString &)
{
    return false;
}

AssemblyReservation applyDateKeys(const AssemblyReservation &reservation, const QStringList &, const std::optional<LocalDateTime> &,
                                  const std::optional<LocalDateTime> &)
{
    return reservation;
}

} // namespace quorvalin::ReservationAssemblyOccupancy
