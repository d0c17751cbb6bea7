#include "features/orders/utils/order_detail_display.h"

#include <QDate>

namespace quorvalin::OrderDetailDisplay {

QString formatDate(const QDateTime &value, const QString &numberLanguage)
{
    const QDate date = value.date();
    const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    const QString year = QString::number(date.year());
    if (numberLanguage == QLatin1String("en"))
        return month + QLatin1Char('/') + day + QLatin1Char('/') + year;
    return day + QLatin1Char('.') + month + QLatin1Char('.') + year;
}

} // namespace quorvalin::OrderDetailDisplay

// STUB below: the records engineer completes this file.
namespace quorvalin::OrderDetailDisplay {

QString formatDate(const LocalDateTime &value, const QString &numberLanguage)
{
    return formatDate(value.toQDateTime(), numberLanguage);
}

QString formatTime(const LocalDateTime &value)
{
    return value.toQDateTime().toString(QStringLiteral("HH:mm"));
}

QString formatDateTime(const LocalDateTime &value, const QString &numberLanguage)
{
    return formatDate(value, numberLanguage) + QLatin1Char(' ') + formatTime(value);
}

OrderDetailDisplayData fromOrder(const Order &, const QString &, const OrderDetailActorNames &)
{
    return {};
}

} // namespace quorvalin::OrderDetailDisplay
