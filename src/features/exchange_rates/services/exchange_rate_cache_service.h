#pragma once

#include "features/exchange_rates/models/exchange_rate_source.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvalin {

class PreferenceStore;

// When the applied rates were fetched and where each came from, in the preference store. A
// value of another kind than its key holds counts as absent.
namespace ExchangeRateCacheService {

inline const QString kLastFetchedAtKey = QStringLiteral("exchange_rates_last_fetched_at");
inline const QString kLastUsdSourceKey = QStringLiteral("exchange_rates_last_usd_source");
inline const QString kLastEurSourceKey = QStringLiteral("exchange_rates_last_eur_source");
// One source for both rates, as older versions stored it: read as a fallback, removed by writes.
inline const QString kLegacyLastSourceKey = QStringLiteral("exchange_rates_last_source");

void writeMetadata(PreferenceStore &store, const QDateTime &fetchedAt, ExchangeRateSource usdSource,
                   ExchangeRateSource eurSource);
// Forgets every key above (another company's fetch says nothing about this company's rates).
void clearMetadata(PreferenceStore &store);
std::optional<QDateTime> readLastFetchedAt(const PreferenceStore &store);
std::optional<ExchangeRateSource> readLastUsdSource(const PreferenceStore &store);
std::optional<ExchangeRateSource> readLastEurSource(const PreferenceStore &store);

} // namespace ExchangeRateCacheService

} // namespace quorvalin
