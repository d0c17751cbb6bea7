#pragma once

#include "features/assembly_plan/models/assembly_reservation_type.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace quorvalin {

// What the reservation form returns: a reservation to store (its kind and texts), or the order
// that takes the chosen days (an assignment, without kind or texts).
struct AssemblyPlanReservationFormResult {
    std::optional<AssemblyReservationType> type;
    bool isAssignment = false;
    std::optional<QString> selectedOrderId;
    // Sorted, one to 14 keys.
    QStringList occupiedDateKeys;
    std::optional<QString> customerName;
    std::optional<QString> note;
    std::optional<QString> tankInfoText;

    bool operator==(const AssemblyPlanReservationFormResult &other) const = default;

    // The form sheet's close value; fromVariant reads it back, none for anything else (a
    // dismissal).
    QVariantMap toVariantMap() const;
    static std::optional<AssemblyPlanReservationFormResult> fromVariant(const QVariant &value);
};

} // namespace quorvalin
