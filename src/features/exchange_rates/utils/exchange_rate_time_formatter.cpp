/*
 * Supplies the UTC time stamp for rate snapshots and formats such instants for display at a fixed
 * offset of three hours.
 */
#include "features/exchange_rates/utils/exchange_rate_time_formatter.h"

#include "platform/clock/clock.h"

namespace quorvalin::ExchangeRateTimeFormatter {

namespace {

constexpr int kTurkeyOffsetSeconds = 3 * 3600;

// Pads to at least two digits: 7 gives "07", 12 stays "12".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QDateTime utcNow()
{
    return Clock::instance().nowUtc();
}

QDateTime toTurkeyTime(const QDateTime &instant)
{
    // The instant stays the same and only its wall clock moves, which can change the date: 22:30
    // UTC on 6 March reads 01:30 on 7 March.
    return instant.toOffsetFromUtc(kTurkeyOffsetSeconds);
}

QString formatLastUpdated(const std::optional<QDateTime> &instant)
{
    if (!instant || !instant->isValid())
        return QStringLiteral("-");
    // Date and time are both taken from the shifted value, so they agree when the shift crosses
    // midnight.
    const QDateTime local = toTurkeyTime(*instant);
    const QDate date = local.date();
    const QTime time = local.time();
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(twoDigits(date.day()), twoDigits(date.month()), QString::number(date.year()), twoDigits(time.hour()),
             twoDigits(time.minute()));
}

} // namespace quorvalin::ExchangeRateTimeFormatter
