#pragma once

#include <QJsonValue>
#include <QString>

namespace quorvalin {

// Reads one rate out of a source's answer. Both give a finite number above 0, or an
// ExchangeRateFormatException: an answer that says "NaN" or 0 is no rate.
namespace ExchangeRateParser {

// The central bank's "ForexSelling" text; a decimal comma counts as a point ("46,2150").
double parseTcmbForexSelling(const QString &text);
// The JSON service's "TRY" member; only a JSON number counts.
double parseFrankfurterRate(const QJsonValue &value);

} // namespace ExchangeRateParser

} // namespace quorvalin
