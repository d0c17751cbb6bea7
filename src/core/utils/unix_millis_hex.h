#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace quorvalin {

// The compact time code of offer numbers and event identifiers: epoch milliseconds in
// upper-case hexadecimal, no prefix or padding ("18CC251F400" for 2024-01-01 00:00 UTC).
namespace UnixMillisHex {

// The instant, or the clock's current time when none is given.
QString encode(const std::optional<QDateTime> &instant = std::nullopt);
// An instant given in microseconds since the epoch; milliseconds rounded towards minus
// infinity.
QString encodeMicros(qint64 microsecondsSinceEpoch);
QString encodeMillis(qint64 millisecondsSinceEpoch);

} // namespace UnixMillisHex

} // namespace quorvalin
