/*
 * Stores the last fetch's time and sources under separate preference keys and reads them back as
 * optionals. Sources pass through their storage names, and a per-currency key without a usable
 * name falls back to the legacy key. Writing replaces the legacy key, while clearing removes the
 * whole set.
 */
#include "features/exchange_rates/services/exchange_rate_cache_service.h"

#include "platform/preferences/preference_store.h"

namespace quorvalin::ExchangeRateCacheService {

namespace {

std::optional<ExchangeRateSource> readSource(const PreferenceStore &store, const QString &key)
{
    // An unknown name falls through just like a missing one. A store holding just the legacy value
    // "tcmb" thus gives Tcmb for both USD and EUR.
    if (const std::optional<ExchangeRateSource> source = ExchangeRateSourceStorage::fromStorage(store.getString(key)))
        return source;
    return ExchangeRateSourceStorage::fromStorage(store.getString(kLegacyLastSourceKey));
}

} // namespace

void writeMetadata(PreferenceStore &store, const QDateTime &fetchedAt, ExchangeRateSource usdSource,
                   ExchangeRateSource eurSource)
{
    // QDateTime holds whole milliseconds, so this is already rounded towards minus infinity.
    store.setInt(kLastFetchedAtKey, fetchedAt.toMSecsSinceEpoch());
    store.setString(kLastUsdSourceKey, ExchangeRateSourceStorage::toStorage(usdSource));
    store.setString(kLastEurSourceKey, ExchangeRateSourceStorage::toStorage(eurSource));
    // Without this, an old shared source could resurface through the fallback in readSource() if a
    // per-currency key became unreadable.
    store.remove(kLegacyLastSourceKey);
}

void clearMetadata(PreferenceStore &store)
{
    for (const QString &key : {kLastFetchedAtKey, kLastUsdSourceKey, kLastEurSourceKey, kLegacyLastSourceKey})
        store.remove(key);
}

std::optional<QDateTime> readLastFetchedAt(const PreferenceStore &store)
{
    const std::optional<qint64> millis = store.getInt(kLastFetchedAtKey);
    if (!millis)
        return std::nullopt;
    // Read as UTC, matching the epoch milliseconds written above; a number that yields no valid
    // date counts as no fetch time.
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(*millis, Qt::UTC);
    if (!instant.isValid())
        return std::nullopt;
    return instant;
}

std::optional<ExchangeRateSource> readLastUsdSource(const PreferenceStore &store)
{
    return readSource(store, kLastUsdSourceKey);
}

std::optional<ExchangeRateSource> readLastEurSource(const PreferenceStore &store)
{
    return readSource(store, kLastEurSourceKey);
}

} // namespace quorvalin::ExchangeRateCacheService
