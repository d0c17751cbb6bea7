/*
 * Finds the days a reservation occupies and applies a new set of days to a copy of it. dateKeys
 * joins the anchor day with the stored keys, and the multi-day test, the day count label and the
 * range test all build on its result. The rule for storing a single day is shared with orders
 * through OrderAssemblyOccupancy::persistKeys.
 */
#include "features/assembly_plan/utils/reservation_assembly_occupancy.h"

#include "core/utils/label_translation.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"

#include <algorithm>

namespace quorvalin::ReservationAssemblyOccupancy {

namespace {

// Trimmed, blanks dropped, unique and ascending as text. Keys are not parsed here.
QStringList normalisedReservationKeys(const QStringList &keys)
{
    QStringList result;
    result.reserve(keys.size());
    for (const QString &key : keys) {
        // Trimmed before duplicates are looked for, so " 2025-03-10" and "2025-03-10" merge into
        // one day.
        QString trimmed = key.trimmed();
        if (!trimmed.isEmpty())
            result.append(std::move(trimmed));
    }
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

} // namespace

QStringList dateKeys(const AssemblyReservation &reservation)
{
    const QString anchor = reservation.reservationDate().trimmed();
    // A blank anchor means no days at all, even when keys are stored.
    if (anchor.isEmpty())
        return {};
    QStringList stored = normalisedReservationKeys(reservation.reservationDateKeys());
    if (stored.isEmpty())
        return {anchor};
    // The binary search depends on the ascending order that normalisedReservationKeys has just
    // made.
    if (std::binary_search(stored.cbegin(), stored.cend(), anchor))
        return stored;
    stored.append(anchor);
    return normalisedReservationKeys(stored);
}

bool isMultiDay(const AssemblyReservation &reservation)
{
    return dateKeys(reservation).size() > 1;
}

std::optional<QString> dayCountLabel(const AssemblyReservation &reservation)
{
    const qsizetype count = dateKeys(reservation).size();
    if (count < 2)
        return std::nullopt;
    return LabelTranslation::translate(QStringLiteral("assembly_plan_occupancy_day_count"))
        .replace(QStringLiteral("{count}"), QString::number(count));
}

bool intersectsRange(const AssemblyReservation &reservation, const QString &startKey, const QString &endKey)
{
    const QStringList keys = dateKeys(reservation);
    // Tests each day, not the span from first to last: a reservation on the 3rd and the 20th does
    // not meet a range from the 10th to the 12th.
    return std::any_of(keys.cbegin(), keys.cend(), [&](const QString &key) { return startKey <= key && key <= endKey; });
}

AssemblyReservation applyDateKeys(const AssemblyReservation &reservation, const QStringList &keys, const std::optional<LocalDateTime> &sortAt,
                                  const std::optional<LocalDateTime> &updatedAt)
{
    const QStringList normalised = normalisedReservationKeys(keys);
    // Differs from the order version, where an empty list clears the planned date.
    if (normalised.isEmpty())
        return reservation;
    AssemblyReservationCopyWith changes;
    changes.reservationDate = normalised.first();
    // Empty for a single day, which the anchor set above then carries alone.
    changes.reservationDateKeys = OrderAssemblyOccupancy::persistKeys(normalised);
    changes.sortAt = sortAt;
    changes.updatedAt = updatedAt.value_or(LocalDateTime::now());
    return reservation.copyWith(changes);
}

} // namespace quorvalin::ReservationAssemblyOccupancy
