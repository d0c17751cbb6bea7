#pragma once

#include "features/assembly_plan/models/assembly_reservation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quorvalin::test {

// A one-day placeholder on 2025-03-03 made by "u1", with UTC instants to the microsecond; the case
// changes what it needs.
inline AssemblyReservation storeSampleReservation(const QString &id, const QString &day = QStringLiteral("2025-03-03"),
                                                  const std::function<void(AssemblyReservation::Fields &)> &edit = {})
{
    AssemblyReservation::Fields fields;
    fields.id = id;
    fields.reservationDate = day;
    fields.type = AssemblyReservationType::Placeholder;
    fields.createdByUserId = QStringLiteral("u1");
    fields.createdAt = LocalDateTime(2025, 2, 20, 8, 30, 0, 125, 7, true);
    fields.updatedAt = LocalDateTime(2025, 2, 21, 9, 45, 10, 0, 0, true);
    if (edit)
        edit(fields);
    return AssemblyReservation(std::move(fields));
}

inline QStringList storeReservationIds(const std::vector<AssemblyReservation> &reservations)
{
    QStringList ids;
    for (const AssemblyReservation &reservation : reservations)
        ids.append(reservation.id());
    return ids;
}

} // namespace quorvalin::test
