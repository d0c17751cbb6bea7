/*
 * Reads typed values out of stored maps and turns bad data into exceptions that name the key. Each
 * read first settles whether the value is present, then whether its kind fits. Required and
 * optional reads share the kind checks and differ in how they treat absence: the former throw, the
 * latter return none.
 */
#include "features/orders/models/financial_record_json_reader.h"

#include "platform/errors/format_error.h"

namespace quorvalin::FinancialRecordJsonReader {

namespace {

// Folds a missing key and a stored null into one null pointer, so the callers need a single test
// for absence.
const CloudValue *presentFinancialValue(const CloudMap &map, const QString &key)
{
    const CloudValue *value = map.find(key);
    return value && !value->isNull() ? value : nullptr;
}

const CloudValue &requiredFinancialValue(const CloudMap &map, const QString &key)
{
    const CloudValue *value = presentFinancialValue(map, key);
    if (!value)
        throw FormatError(QStringLiteral("Financial record key \"%1\" is missing.").arg(key));
    return *value;
}

[[noreturn]] void refuseFinancialKind(const QString &key, const char *expected)
{
    // Both texts go into one arg call, so a "%2" inside the key is not taken for a placeholder, as
    // it would be with chained calls.
    throw FormatError(QStringLiteral("Financial record key \"%1\" is not %2.").arg(key, QString::fromLatin1(expected)));
}

QString financialTextOf(const CloudValue &value, const QString &key)
{
    if (!value.isText())
        refuseFinancialKind(key, "a text");
    return value.toText();
}

std::int64_t financialIntegerOf(const CloudValue &value, const QString &key)
{
    if (!value.isInteger())
        refuseFinancialKind(key, "an integer");
    return value.toInteger();
}

bool financialBoolOf(const CloudValue &value, const QString &key)
{
    if (!value.isBool())
        refuseFinancialKind(key, "a boolean");
    return value.toBool();
}

double financialRealOf(const CloudValue &value, const QString &key)
{
    // Tests for any number, so a price stored as the integer 1200 reads as 1200.0 instead of
    // failing.
    if (!value.isNumber())
        refuseFinancialKind(key, "a number");
    return value.toDouble();
}

} // namespace

QString requiredText(const CloudMap &map, const QString &key)
{
    return financialTextOf(requiredFinancialValue(map, key), key);
}

std::int64_t requiredInteger(const CloudMap &map, const QString &key)
{
    return financialIntegerOf(requiredFinancialValue(map, key), key);
}

bool requiredBool(const CloudMap &map, const QString &key)
{
    return financialBoolOf(requiredFinancialValue(map, key), key);
}

double requiredReal(const CloudMap &map, const QString &key)
{
    return financialRealOf(requiredFinancialValue(map, key), key);
}

LocalDateTime requiredDate(const CloudMap &map, const QString &key)
{
    // Absence and a non-text value already throw in requiredText; the check below catches text
    // that does not parse.
    const std::optional<LocalDateTime> date = LocalDateTime::parseIso8601(requiredText(map, key));
    if (!date)
        throw FormatError(QStringLiteral("Financial record key \"%1\" is not an ISO-8601 date.").arg(key));
    return *date;
}

std::optional<QString> optionalText(const CloudMap &map, const QString &key)
{
    const CloudValue *value = presentFinancialValue(map, key);
    // The explicit optional gives both branches a common type, which a bare QString and nullopt
    // lack.
    return value ? std::optional<QString>(financialTextOf(*value, key)) : std::nullopt;
}

std::optional<std::int64_t> optionalInteger(const CloudMap &map, const QString &key)
{
    const CloudValue *value = presentFinancialValue(map, key);
    // A wrong kind throws instead of giving none, so a caller's default cannot hide it: a quantity
    // stored as the text "2" fails and does not become 1.
    return value ? std::optional<std::int64_t>(financialIntegerOf(*value, key)) : std::nullopt;
}

std::optional<bool> optionalBool(const CloudMap &map, const QString &key)
{
    const CloudValue *value = presentFinancialValue(map, key);
    // A stored false gives an optional that holds false, so testing the optional itself tells
    // presence, not the value.
    return value ? std::optional<bool>(financialBoolOf(*value, key)) : std::nullopt;
}

std::optional<double> optionalReal(const CloudMap &map, const QString &key)
{
    const CloudValue *value = presentFinancialValue(map, key);
    return value ? std::optional<double>(financialRealOf(*value, key)) : std::nullopt;
}

} // namespace quorvalin::FinancialRecordJsonReader
