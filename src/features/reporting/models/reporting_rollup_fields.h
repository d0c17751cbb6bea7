#pragma once

#include "common/utils/local_date_time.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quorvalin {

// Typed reads of one figure of a roll-up document. Missing and null fields read 0, negatives 0;
// a value that is not a number throws TypeError naming the field.
namespace ReportingRollupFields {

// Truncated toward zero.
std::int64_t readCount(const CloudMap &data, const QString &key);
std::int64_t readCount(const CloudMap &data, const QString &key, const QString &fallbackKey);
double readAmount(const CloudMap &data, const QString &key);
// A cloud timestamp or ISO-8601 text, as UTC; none for anything that does not read as a time.
std::optional<LocalDateTime> readInstant(const CloudMap &data, const QString &key);

} // namespace ReportingRollupFields

} // namespace quorvalin
