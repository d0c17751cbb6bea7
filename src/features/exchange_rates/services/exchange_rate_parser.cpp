/*
 * Turns the rate value of a source's answer, XML text or JSON, into a double. Both parsers put the
 * number through the same usability check and throw ExchangeRateFormatException with the value as
 * they received it, so neither returns a number that failed the check.
 */
#include "features/exchange_rates/services/exchange_rate_parser.h"

#include "features/exchange_rates/models/exchange_rate_format_exception.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace quorvalin::ExchangeRateParser {

namespace {

// Infinity is greater than 0, so the sign test alone would let it through.
bool isUsableSourceRate(double rate)
{
    return std::isfinite(rate) && rate > 0;
}

QString describeJsonValue(const QJsonValue &value)
{
    switch (value.type()) {
    // A member that is absent arrives as Undefined and reads the same in the message as an
    // explicit null.
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return QString();
}

} // namespace

double parseTcmbForexSelling(const QString &text)
{
    QString normalized = text.trimmed();
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double rate = normalized.toDouble(&ok);
    if (!ok || !isUsableSourceRate(rate))
        throw ExchangeRateFormatException(QStringLiteral("Invalid TCMB forex selling value: ") + text);
    return rate;
}

double parseFrankfurterRate(const QJsonValue &value)
{
    // A quoted "46.2" is a JSON string and fails here; the message then shows 46.2 without its
    // quotes.
    if (!value.isDouble() || !isUsableSourceRate(value.toDouble()))
        throw ExchangeRateFormatException(QStringLiteral("Invalid Frankfurter rate value: ") + describeJsonValue(value));
    return value.toDouble();
}

} // namespace quorvalin::ExchangeRateParser
