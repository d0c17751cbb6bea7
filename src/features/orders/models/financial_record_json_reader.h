#pragma once

#include "common/utils/local_date_time.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace quorvalin {

// Typed reads of the stored forms of financial records. A required key that is missing, null or
// of another kind fails with a FormatError naming the key (never its value); an optional key
// that is missing or null gives none, one of another kind fails as well.
namespace FinancialRecordJsonReader {

QString requiredText(const CloudMap &map, const QString &key);
std::int64_t requiredInteger(const CloudMap &map, const QString &key);
bool requiredBool(const CloudMap &map, const QString &key);
// Integers are widened.
double requiredReal(const CloudMap &map, const QString &key);
// ISO-8601 text.
LocalDateTime requiredDate(const CloudMap &map, const QString &key);

std::optional<QString> optionalText(const CloudMap &map, const QString &key);
std::optional<std::int64_t> optionalInteger(const CloudMap &map, const QString &key);
std::optional<bool> optionalBool(const CloudMap &map, const QString &key);
std::optional<double> optionalReal(const CloudMap &map, const QString &key);

} // namespace FinancialRecordJsonReader

} // namespace quorvalin
