/*
 * Turns an instant into signed hexadecimal milliseconds; the clock path goes through encodeMicros,
 * and both paths end in encodeMillis.
 */
#include "core/utils/unix_millis_hex.h"

#include "platform/clock/clock.h"

namespace quorvalin {

QString UnixMillisHex::encode(const std::optional<QDateTime> &instant)
{
    if (instant)
        return encodeMillis(instant->toMSecsSinceEpoch());
    return encodeMicros(Clock::instance().nowMicrosecondsSinceEpoch());
}

QString UnixMillisHex::encodeMicros(qint64 microsecondsSinceEpoch)
{
    qint64 millis = microsecondsSinceEpoch / 1000;
    // Division truncates towards zero, so a negative remainder needs one step down: -1500 gives -1
    // remainder -500, then -2.
    if (microsecondsSinceEpoch % 1000 < 0)
        --millis;
    return encodeMillis(millis);
}

QString UnixMillisHex::encodeMillis(qint64 millisecondsSinceEpoch)
{
    // Unsigned, so that the smallest value has a magnitude too.
    const quint64 magnitude = millisecondsSinceEpoch < 0 ? 0 - quint64(millisecondsSinceEpoch)
                                                         : quint64(millisecondsSinceEpoch);
    const QString digits = QString::number(magnitude, 16).toUpper();
    // The sign goes before the magnitude's digits, so -255 becomes "-FF".
    return millisecondsSinceEpoch < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace quorvalin
