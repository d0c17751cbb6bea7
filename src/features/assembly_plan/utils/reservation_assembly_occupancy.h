#pragma once

#include "common/utils/local_date_time.h"
#include "features/assembly_plan/models/assembly_reservation.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// The business days a reservation occupies. Unlike an order's, its stored keys are trimmed and
// blank ones dropped.
namespace ReservationAssemblyOccupancy {

QStringList dateKeys(const AssemblyReservation &reservation);
bool isMultiDay(const AssemblyReservation &reservation);
// "{count} days" for two days or more; none otherwise.
std::optional<QString> dayCountLabel(const AssemblyReservation &reservation);
// Some occupied day lies between the keys, both included (text comparison).
bool intersectsRange(const AssemblyReservation &reservation, const QString &startKey, const QString &endKey);
// The first key becomes the anchor; no key leaves the reservation unchanged. The sort time stays
// when none is given; updatedAt is now when none is given.
AssemblyReservation applyDateKeys(const AssemblyReservation &reservation, const QStringList &keys,
                                  const std::optional<LocalDateTime> &sortAt = std::nullopt,
                                  const std::optional<LocalDateTime> &updatedAt = std::nullopt);

} // namespace ReservationAssemblyOccupancy

} // namespace quorvalin
