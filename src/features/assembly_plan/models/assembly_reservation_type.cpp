/*
 * Translates reservation kinds to and from their stored texts, recognises retired texts, and
 * builds the diagnostic text from the stored one.
 */
#include "features/assembly_plan/models/assembly_reservation_type.h"

namespace quorvalin::AssemblyReservationTypeStorage {

QString storageValue(AssemblyReservationType type)
{
    return type == AssemblyReservationType::DayBlock ? QStringLiteral("dayBlock") : QStringLiteral("placeholder");
}

AssemblyReservationType fromStorageValue(const QString &value)
{
    // The match is exact and case-sensitive, so "DayBlock" is read as a placeholder.
    return value == QLatin1String("dayBlock") ? AssemblyReservationType::DayBlock : AssemblyReservationType::Placeholder;
}

bool isRetiredStorageValue(const QString &value)
{
    // Needed on the raw text, since fromStorageValue turns both into Placeholder.
    return value == QLatin1String("capacity") || value == QLatin1String("crew");
}

QString debugText(AssemblyReservationType type)
{
    return QStringLiteral("AssemblyReservationType.") + storageValue(type);
}

} // namespace quorvalin::AssemblyReservationTypeStorage
