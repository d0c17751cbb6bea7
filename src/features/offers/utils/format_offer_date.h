#pragma once

#include <QDateTime>
#include <QString>

namespace quorvalin {

// Dates of detail screens, in the time zone the date is held in: "03/05/2024" for the number
// language "en", "05.03.2024" for every other; the date-time adds " 09:07" (24-hour clock).
QString formatOfferDate(const QDateTime &date, const QString &numberLanguage);
QString formatOfferDate(const QDate &date, const QString &numberLanguage);
QString formatOfferDateTime(const QDateTime &date, const QString &numberLanguage);

} // namespace quorvalin
