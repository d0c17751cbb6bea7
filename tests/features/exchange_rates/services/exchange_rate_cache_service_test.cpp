/*
 * Checks how the time of the last fetch and the source of each rate are kept in a preference
 * store. The store sits on a memory backend, so a test can preload raw keys and inspect what is
 * left. One test follows a write, a read and a clear on the same store; the other reads prepared
 * maps, including an older key that serves both currencies.
 */
#include "features/exchange_rates/services/exchange_rate_cache_service.h"

#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::ExchangeRateCacheService;

namespace {

using CachedSource = std::optional<ExchangeRateSource>;

struct RateCacheReading {
    std::optional<QDateTime> fetchedAt;
    CachedSource usd;
    CachedSource eur;
};

// Takes the map by value and moves it into a store of its own, so table rows cannot affect each
// other.
RateCacheReading readRateCache(PreferenceMap stored)
{
    PreferenceStore store(std::make_shared<MemoryPreferenceBackend>(std::move(stored)));
    return {readLastFetchedAt(store), readLastUsdSource(store), readLastEurSource(store)};
}

} // namespace

TEST(ExchangeRateCacheServiceTest, WritesTheTimeInUtcMillisecondsAndTheSourcesByName)
{
    // The older key is present from the start; otherwise its removal by the write could not be
    // seen.
    PreferenceStore store(std::make_shared<MemoryPreferenceBackend>(PreferenceMap{{kLegacyLastSourceKey, QStringLiteral("tcmb")}}));
    // 09:05:30.250 at three hours ahead of UTC must be stored as 06:05:30.250 UTC.
    const QDateTime fetchedAt = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 30, 250), Qt::OffsetFromUTC, 3 * 3600);
    writeMetadata(store, fetchedAt, ExchangeRateSource::Frankfurter, ExchangeRateSource::Tcmb);

    EXPECT_EQ(store.getInt(kLastFetchedAtKey), QDateTime(QDate(2025, 3, 7), QTime(6, 5, 30, 250), Qt::UTC).toMSecsSinceEpoch());
    EXPECT_EQ(store.getString(kLastUsdSourceKey), "frankfurter");
    EXPECT_EQ(store.getString(kLastEurSourceKey), "tcmb");
    EXPECT_FALSE(store.containsKey(kLegacyLastSourceKey)) << "the older key goes at every write";
    EXPECT_EQ(readLastFetchedAt(store), fetchedAt);
    // QDateTime equality compares instants, not time zones, so UTC needs its own check.
    EXPECT_EQ(readLastFetchedAt(store)->timeSpec(), Qt::UTC);

    clearMetadata(store);
    EXPECT_TRUE(store.keys().isEmpty());
}

// Older installations kept one source for both rates; a key of the wrong kind counts as absent.
TEST(ExchangeRateCacheServiceTest, ReadsFallBackToTheOlderKeyAndIgnoreWrongKinds)
{
    const QString legacy = kLegacyLastSourceKey;
    // Fallback is decided per currency: with frankfurter stored for USD only, EUR still takes tcmb
    // from the older key. Names must match in case, so TCMB is unknown. Without the older key, EUR
    // does not borrow the source stored for USD. The time must be an integer; the same number as
    // text or as a real reads as absent.
    const struct {
        const char *name;
        PreferenceMap stored;
        bool hasTime;
        CachedSource usd;
        CachedSource eur;
    } rows[] = {
        {"nothing", {}, false, std::nullopt, std::nullopt},
        {"only the older key", {{legacy, QStringLiteral("tcmb")}}, false, ExchangeRateSource::Tcmb, ExchangeRateSource::Tcmb},
        {"new keys first",
         {{legacy, QStringLiteral("tcmb")}, {kLastUsdSourceKey, QStringLiteral("frankfurter")}},
         false,
         ExchangeRateSource::Frankfurter,
         ExchangeRateSource::Tcmb},
        {"unknown and empty names fall back",
         {{legacy, QStringLiteral("frankfurter")}, {kLastUsdSourceKey, QStringLiteral("TCMB")}, {kLastEurSourceKey, QString()}},
         false,
         ExchangeRateSource::Frankfurter,
         ExchangeRateSource::Frankfurter},
        {"a stored cache", {{kLastUsdSourceKey, QStringLiteral("cache")}}, false, ExchangeRateSource::Cache, std::nullopt},
        {"wrong kinds",
         {{kLastFetchedAtKey, QStringLiteral("1741327500000")}, {kLastUsdSourceKey, qint64(1)}, {kLastEurSourceKey, QStringList{"tcmb"}}},
         false,
         std::nullopt,
         std::nullopt},
        {"time as a real", {{kLastFetchedAtKey, 1741327500000.0}}, false, std::nullopt, std::nullopt},
        {"time", {{kLastFetchedAtKey, qint64(1741327500000)}}, true, std::nullopt, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const RateCacheReading reading = readRateCache(row.stored);
        EXPECT_EQ(reading.fetchedAt.has_value(), row.hasTime);
        EXPECT_EQ(reading.usd, row.usd);
        EXPECT_EQ(reading.eur, row.eur);
    }
}
