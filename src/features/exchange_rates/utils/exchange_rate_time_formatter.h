#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvalin {

// Times of the exchange rates: stamped in UTC, shown in the business zone (UTC+3 all year).
namespace ExchangeRateTimeFormatter {

// Now, in UTC, from Clock.
QDateTime utcNow();
// The instant in UTC+3 (no daylight saving).
QDateTime toTurkeyTime(const QDateTime &instant);
// "07.03.2025 09:05" in UTC+3; "-" for none.
QString formatLastUpdated(const std::optional<QDateTime> &instant);

} // namespace ExchangeRateTimeFormatter

} // namespace quorvalin
