/*
 * Builds dates from their numeric parts rather than from a system locale, so the output depends
 * only on the arguments. The QDateTime overload and the date-time form both go through the QDate
 * version, which alone chooses the layout.
 */
#include "features/offers/utils/format_offer_date.h"

namespace quorvalin {

namespace {

QString twoDigits(int value)
{
    // Width 2, base 10, padded with zeros: 7 gives "07" and 12 stays "12".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatOfferDate(const QDate &date, const QString &numberLanguage)
{
    const QString day = twoDigits(date.day());
    const QString month = twoDigits(date.month());
    const QString year = QString::number(date.year());
    // Only the exact code "en" selects month first; a code such as "en_US" would get the dotted
    // form.
    if (numberLanguage == QLatin1String("en"))
        return month + QLatin1Char('/') + day + QLatin1Char('/') + year;
    return day + QLatin1Char('.') + month + QLatin1Char('.') + year;
}

QString formatOfferDate(const QDateTime &date, const QString &numberLanguage)
{
    return formatOfferDate(date.date(), numberLanguage);
}

QString formatOfferDateTime(const QDateTime &date, const QString &numberLanguage)
{
    const QTime time = date.time();
    return formatOfferDate(date.date(), numberLanguage) + QLatin1Char(' ') + twoDigits(time.hour()) + QLatin1Char(':')
           + twoDigits(time.minute());
}

} // namespace quorvalin
