#pragma once

#include <QMetaType>
#include <QString>

namespace quorvalin {

// A placeholder keeps days for expected work; a day block closes a day.
enum class AssemblyReservationType { DayBlock, Placeholder };

// The stored texts "dayBlock" and "placeholder".
namespace AssemblyReservationTypeStorage {

QString storageValue(AssemblyReservationType type);
// "dayBlock" is a day block; every other text, a missing one included, a placeholder.
AssemblyReservationType fromStorageValue(const QString &value);
// "capacity" and "crew": retired kinds that every reader skips.
bool isRetiredStorageValue(const QString &value);
// "AssemblyReservationType.dayBlock", for diagnostics.
QString debugText(AssemblyReservationType type);

} // namespace AssemblyReservationTypeStorage

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::AssemblyReservationType)
