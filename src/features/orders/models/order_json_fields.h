#pragma once

#include "common/utils/local_date_time.h"
#include "platform/cloud/cloud_map.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace quorvalin {

// Typed reads of one key of a stored order map (or of its nested stage and run maps). A value of
// the wrong kind throws a TypeError, an unreadable date a FormatError; both name the record and
// the key, never the value. Absent keys and nulls read as none.
namespace OrderJsonFields {

QString requiredText(const CloudMap &map, const QString &key, const char *record);
std::int64_t requiredInteger(const CloudMap &map, const QString &key, const char *record);
double requiredNumber(const CloudMap &map, const QString &key, const char *record);
LocalDateTime requiredDate(const CloudMap &map, const QString &key, const char *record);

std::optional<QString> optionalText(const CloudMap &map, const QString &key, const char *record);
std::optional<std::int64_t> optionalInteger(const CloudMap &map, const QString &key, const char *record);
std::optional<bool> optionalBool(const CloudMap &map, const QString &key, const char *record);
std::optional<double> optionalNumber(const CloudMap &map, const QString &key, const char *record);
// A non-empty text read as ISO-8601; anything else (absent, null, empty text, another kind) is
// none. A text that does not read throws.
std::optional<LocalDateTime> optionalDate(const CloudMap &map, const QString &key, const char *record);

// A list's elements as texts (numbers as their decimal text); anything else is an empty list.
QStringList textsOf(const CloudValue *value);
// A list's text elements only; anything else is an empty list.
QStringList textElementsOf(const CloudValue *value);

} // namespace OrderJsonFields

} // namespace quorvalin
