/*
 * Turns a rate's source into its stored name and back. Reading compares with the names that
 * writing produces, so the two directions cannot drift apart.
 */
#include "features/exchange_rates/models/exchange_rate_source.h"

namespace quorvalin::ExchangeRateSourceStorage {

QString toStorage(ExchangeRateSource source)
{
    switch (source) {
    case ExchangeRateSource::Tcmb:
        return QStringLiteral("tcmb");
    case ExchangeRateSource::Frankfurter:
        return QStringLiteral("frankfurter");
    case ExchangeRateSource::Cache:
        break;
    }
    return QStringLiteral("cache");
}

std::optional<ExchangeRateSource> fromStorage(const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    // A new enumerator has to be added to this list too, or its stored name reads back as nothing.
    for (const ExchangeRateSource source : {ExchangeRateSource::Tcmb, ExchangeRateSource::Frankfurter, ExchangeRateSource::Cache}) {
        if (*name == toStorage(source))
            return source;
    }
    return std::nullopt;
}

} // namespace quorvalin::ExchangeRateSourceStorage
