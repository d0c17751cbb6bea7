// STUB: owned by the records engineer, who replaces this file whole.
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"

namespace quorvalin::AssemblyPlanDateCodec {

QString dateKeyFromUtc(const LocalDateTime &instant) { return toDateKey(instant.toUtc().addMicroseconds(3LL * 3600 * 1000000)); }
std::optional<QString> dateKeyFromAssemblyDate(const std::optional<LocalDateTime> &instant)
{
    return instant ? std::optional<QString>(dateKeyFromUtc(*instant)) : std::nullopt;
}
QString toDateKey(const LocalDateTime &value) { return toDateKey(value.date()); }
QString toDateKey(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
QString dateKeyFromCalendarDate(const LocalDateTime &value) { return toDateKey(value); }
LocalDateTime calendarDateFromDateKey(const QString &) { return {}; }
LocalDateTime fromDateKey(const QString &) { return {}; }
QString addDaysToDateKey(const QString &key, int) { return key; }
QStringList dateKeysBetween(const QString &, const QString &) { return {}; }
int dayOffset(const QString &, const QString &) { return 0; }
LocalDateTime storageUtcFromDateKey(const QString &) { return {}; }
LocalDateTime storageUtcFromAssemblyDate(const LocalDateTime &instant) { return instant; }
bool isWeekendDateKey(const QString &) { return false; }
QString formatAssemblyDate(const LocalDateTime &, const QString &) { return {}; }

} // namespace quorvalin::AssemblyPlanDateCodec
