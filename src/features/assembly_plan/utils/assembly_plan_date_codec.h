#pragma once

#include "common/utils/local_date_time.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// Business days of the assembly plan: a fixed calendar three hours ahead of UTC, each day
// written as a date key "YYYY-MM-DD". Keys compare as text in date order. A key that does not
// read fails with a format error "Invalid assembly plan date key: " and the key.
namespace AssemblyPlanDateCodec {

// The business day of the instant.
QString dateKeyFromUtc(const LocalDateTime &instant);
std::optional<QString> dateKeyFromAssemblyDate(const std::optional<LocalDateTime> &instant);
// The value's own year, month and day (UTC fields of a UTC value, local ones of a local value).
QString toDateKey(const LocalDateTime &value);
QString toDateKey(const QDate &date);
QString dateKeyFromCalendarDate(const LocalDateTime &value);
// UTC midnight of the key's date.
LocalDateTime calendarDateFromDateKey(const QString &key);
// Local midnight of the key's date.
LocalDateTime fromDateKey(const QString &key);
QString addDaysToDateKey(const QString &key, int days);
// Both ends included, ascending; empty when the end lies before the start.
QStringList dateKeysBetween(const QString &startKey, const QString &endKey);
int dayOffset(const QString &fromKey, const QString &toKey);
// The instant the key's business day begins: UTC midnight of its date minus three hours.
LocalDateTime storageUtcFromDateKey(const QString &key);
LocalDateTime storageUtcFromAssemblyDate(const LocalDateTime &instant);
bool isWeekendDateKey(const QString &key);
// The instant's business day, "MM/DD/YYYY" for "en", else "DD.MM.YYYY".
QString formatAssemblyDate(const LocalDateTime &instant, const QString &languageCode);

} // namespace AssemblyPlanDateCodec

} // namespace quorvalin
