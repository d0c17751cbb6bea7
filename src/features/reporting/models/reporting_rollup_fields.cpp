#include "features/reporting/models/reporting_rollup_fields.h"

#include "platform/errors/type_error.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvalin::ReportingRollupFields {

namespace {

// Null for an absent key or a stored null; throws for anything but a number.
const CloudValue *numberOf(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return nullptr;
    if (!value->isNumber())
        throw TypeError(QStringLiteral("Report roll-up field \"%1\" is not a number.").arg(key));
    return value;
}

std::int64_t truncatedCount(const CloudValue &value)
{
    if (value.isInteger())
        return std::max<qint64>(value.toInteger(), 0);
    const double number = std::trunc(value.toDouble());
    // NaN and negatives read 0; a value beyond the integer range stays at its largest.
    if (!(number > 0))
        return 0;
    if (number >= double(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(number);
}

} // namespace

std::int64_t readCount(const CloudMap &data, const QString &key)
{
    const CloudValue *value = numberOf(data, key);
    return value ? truncatedCount(*value) : 0;
}

std::int64_t readCount(const CloudMap &data, const QString &key, const QString &fallbackKey)
{
    const CloudValue *value = numberOf(data, key);
    return value ? truncatedCount(*value) : readCount(data, fallbackKey);
}

double readAmount(const CloudMap &data, const QString &key)
{
    const CloudValue *value = numberOf(data, key);
    if (!value)
        return 0;
    const double number = value->toDouble();
    return number > 0 ? number : 0;
}

std::optional<LocalDateTime> readInstant(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    if (value->isTimestamp())
        return LocalDateTime::fromMicrosecondsSinceEpoch(value->toTimestamp().microsecondsSinceEpoch(), true);
    // Any other value is read as its text, and only a time text gives a time.
    const QString text = value->isText() ? value->toText() : QString::fromStdString(value->toJson().dump());
    const std::optional<LocalDateTime> parsed = LocalDateTime::parseIso8601(text);
    if (!parsed)
        return std::nullopt;
    return parsed->toUtc();
}

} // namespace quorvalin::ReportingRollupFields
