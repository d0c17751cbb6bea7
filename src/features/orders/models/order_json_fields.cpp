/*
 * Reads single values out of a stored map and turns a wrong kind or an unreadable date into an
 * error naming the record and the key. The required readers look the key up directly, so an absent
 * key fails the same check as a wrong kind. The optional text, integer, boolean and number readers
 * share a lookup that folds absent and null into none before the kind is tested. Both date readers
 * end in one parser. The two list readers take a value that was already looked up and convert or
 * skip elements that are not texts.
 */
#include "features/orders/models/order_json_fields.h"

#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"

namespace quorvalin::OrderJsonFields {

namespace {

// Returns the error instead of throwing it, so the throw stays visible in each reader. For the
// record "Production stage" and the key "stageLabel" the message is: Production stage field
// "stageLabel" is not a text.
TypeError wrongKind(const char *record, const QString &key, const char *expected)
{
    return TypeError(QStringLiteral("%1 field \"%2\" is not %3.").arg(QLatin1String(record), key, QLatin1String(expected)));
}

// Null for an absent key or a stored null.
const CloudValue *presentValue(const CloudMap &map, const QString &key)
{
    const CloudValue *value = map.find(key);
    return value && !value->isNull() ? value : nullptr;
}

LocalDateTime parseDate(const QString &text, const QString &key, const char *record)
{
    const std::optional<LocalDateTime> parsed = LocalDateTime::parseIso8601(text);
    if (!parsed)
        throw FormatError(QStringLiteral("%1 field \"%2\" is not an ISO-8601 date.").arg(QLatin1String(record), key));
    return *parsed;
}

// A null element becomes the word "null" instead of vanishing, which keeps the list's length and
// positions. Kinds without a case of their own are written as their JSON text.
QString elementText(const CloudValue &element)
{
    switch (element.type()) {
    case CloudValueType::Text: return element.toText();
    case CloudValueType::Integer: return QString::number(element.toInteger());
    case CloudValueType::Null: return QStringLiteral("null");
    case CloudValueType::Boolean: return element.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: return QString::fromStdString(element.toJson().dump());
    }
}

} // namespace

QString requiredText(const CloudMap &map, const QString &key, const char *record)
{
    const CloudValue *value = map.find(key);
    if (!value || !value->isText())
        throw wrongKind(record, key, "a text");
    return value->toText();
}

std::int64_t requiredInteger(const CloudMap &map, const QString &key, const char *record)
{
    const CloudValue *value = map.find(key);
    if (!value || !value->isInteger())
        throw wrongKind(record, key, "an integer");
    return value->toInteger();
}

double requiredNumber(const CloudMap &map, const QString &key, const char *record)
{
    const CloudValue *value = map.find(key);
    if (!value || !value->isNumber())
        throw wrongKind(record, key, "a number");
    return value->toDouble();
}

LocalDateTime requiredDate(const CloudMap &map, const QString &key, const char *record)
{
    // The kind is checked before the date, so a missing key is a type error and only a text that
    // does not parse is a format error. An empty text goes to the parser here, unlike in
    // optionalDate.
    return parseDate(requiredText(map, key, record), key, record);
}

std::optional<QString> optionalText(const CloudMap &map, const QString &key, const char *record)
{
    const CloudValue *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    // Comes after the null test: a stored null is none, but a value of another kind is reported
    // instead of being dropped.
    if (!value->isText())
        throw wrongKind(record, key, "a text");
    return value->toText();
}

std::optional<std::int64_t> optionalInteger(const CloudMap &map, const QString &key, const char *record)
{
    const CloudValue *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    if (!value->isInteger())
        throw wrongKind(record, key, "an integer");
    return value->toInteger();
}

std::optional<bool> optionalBool(const CloudMap &map, const QString &key, const char *record)
{
    const CloudValue *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    if (!value->isBool())
        throw wrongKind(record, key, "a boolean");
    return value->toBool();
}

std::optional<double> optionalNumber(const CloudMap &map, const QString &key, const char *record)
{
    const CloudValue *value = presentValue(map, key);
    if (!value)
        return std::nullopt;
    if (!value->isNumber())
        throw wrongKind(record, key, "a number");
    return value->toDouble();
}

std::optional<LocalDateTime> optionalDate(const CloudMap &map, const QString &key, const char *record)
{
    const CloudValue *value = map.find(key);
    // Looks the key up without presentValue because a wrong kind is also none here: a stored
    // integer 5 gives none, while the text "soon" reaches the parser and throws.
    if (!value || !value->isText() || value->toText().isEmpty())
        return std::nullopt;
    return parseDate(value->toText(), key, record);
}

QStringList textsOf(const CloudValue *value)
{
    QStringList texts;
    if (!value || !value->isArray())
        return texts;
    texts.reserve(int(value->toArray().size()));
    for (const CloudValue &element : value->toArray())
        texts.append(elementText(element));
    return texts;
}

QStringList textElementsOf(const CloudValue *value)
{
    QStringList texts;
    if (!value || !value->isArray())
        return texts;
    for (const CloudValue &element : value->toArray()) {
        // The result can be shorter than the list: "a", 3, "b" gives two texts here but three from
        // textsOf.
        if (element.isText())
            texts.append(element.toText());
    }
    return texts;
}

} // namespace quorvalin::OrderJsonFields
