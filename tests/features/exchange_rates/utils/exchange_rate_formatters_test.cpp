/*
 * Checks the texts shown next to exchange rates: the time of the last update, the line around it
 * and the caption of the source. Instants are turned into UTC+3 clock time first, and the line
 * formatter puts that time into a sentence in the current language. Captions are the same in the
 * languages tested, and the names used for storage are a separate set. The language is set through
 * a static call, so the fixture puts it back to English after each test.
 */
#include "core/utils/translation_language.h"
#include "features/exchange_rates/models/exchange_rate_source.h"
#include "features/exchange_rates/utils/exchange_rate_metadata_formatter.h"
#include "features/exchange_rates/utils/exchange_rate_time_formatter.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

class ExchangeRateFormattersTest : public quorvalin::test::VirtualTimeTest {
protected:
    void TearDown() override
    {
        // Also runs when a test stopped early, so a language left by the loop below cannot reach
        // the next test.
        TranslationLanguage::set(QStringLiteral("en"));
        VirtualTimeTest::TearDown();
    }
};

// Builds an instant in UTC, with months and days counted from 1.
QDateTime utcAt(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

TEST_F(ExchangeRateFormattersTest, TimesAreShownInUtcPlusThreeAllYear)
{
    // The offset is a fixed three hours, so 21:00 on 31 December becomes 00:00 on 1 January, and
    // 22:30 on 28 February 2024 lands on the leap day. The row with an offset of 3600 seconds is
    // 08:05 in UTC and so shows 11:05. Seconds are cut, not rounded: 06:05:59 still gives 09:05.
    // The year 999 is not padded to four digits.
    const struct {
        QDateTime instant;
        const char *shown;
    } rows[] = {
        {utcAt(2025, 3, 7, 6, 5), "07.03.2025 09:05"},
        {utcAt(2025, 3, 7, 6, 5, 59), "07.03.2025 09:05"},
        {utcAt(2025, 7, 15, 12, 0), "15.07.2025 15:00"}, // no summer time
        {utcAt(2024, 12, 31, 21, 0), "01.01.2025 00:00"},
        {utcAt(2024, 2, 28, 22, 30), "29.02.2024 01:30"},
        {QDateTime(QDate(2025, 3, 7), QTime(9, 5), Qt::OffsetFromUTC, 3600), "07.03.2025 11:05"},
        {utcAt(999, 1, 2, 3, 4), "02.01.999 06:04"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ExchangeRateTimeFormatter::formatLastUpdated(row.instant), QString::fromLatin1(row.shown)) << row.shown;
    EXPECT_EQ(ExchangeRateTimeFormatter::formatLastUpdated(std::nullopt), "-");
    // An invalid date time is treated like a missing one.
    EXPECT_EQ(ExchangeRateTimeFormatter::formatLastUpdated(QDateTime()), "-");
    EXPECT_EQ(ExchangeRateTimeFormatter::toTurkeyTime(utcAt(2025, 3, 7, 6, 5)).offsetFromUtc(), 3 * 3600);
    // Exact equality works because the test clock only moves when it is told to.
    EXPECT_EQ(ExchangeRateTimeFormatter::utcNow(), clock->nowUtc());
    // Comparing two QDateTime values compares instants, so the time specification needs a check of
    // its own.
    EXPECT_EQ(ExchangeRateTimeFormatter::utcNow().timeSpec(), Qt::UTC);
}

TEST_F(ExchangeRateFormattersTest, TheLastUpdatedLineAndSourceCaptionsFollowTheLanguage)
{
    const struct {
        const char *language;
        const char *line;
    } rows[] = {
        {"en", "Last updated: 07.03.2025 09:05"},
        {"tr", "Son güncelleme: 07.03.2025 09:05"},
        {"de", "Zuletzt aktualisiert: 07.03.2025 09:05"},
    };
    for (const auto &row : rows) {
        TranslationLanguage::set(QString::fromLatin1(row.language));
        // The expected lines hold characters outside ASCII and are read as UTF-8; the time in them
        // is the same 09:05 for each language.
        EXPECT_EQ(ExchangeRateMetadataFormatter::formatLastUpdatedLine(utcAt(2025, 3, 7, 6, 5)), QString::fromUtf8(row.line));
        EXPECT_EQ(ExchangeRateMetadataFormatter::fieldSourceCaption(ExchangeRateSource::Tcmb), "TCMB");
        EXPECT_EQ(ExchangeRateMetadataFormatter::fieldSourceCaption(ExchangeRateSource::Frankfurter), "ECB");
    }
    // The loop ended in German, and the line expected next is English.
    TranslationLanguage::set(QStringLiteral("en"));
    EXPECT_EQ(ExchangeRateMetadataFormatter::formatLastUpdatedLine(std::nullopt), "Last updated: -");
    // A cached rate has no caption, just like a rate with no source.
    EXPECT_EQ(ExchangeRateMetadataFormatter::fieldSourceCaption(ExchangeRateSource::Cache), std::nullopt);
    EXPECT_EQ(ExchangeRateMetadataFormatter::fieldSourceCaption(std::nullopt), std::nullopt);

    EXPECT_EQ(ExchangeRateSourceStorage::fromStorage(QStringLiteral("cache")), ExchangeRateSource::Cache);
    // Stored names are not the captions: Frankfurter is shown as ECB but stored as frankfurter, so
    // ecb is unknown here.
    EXPECT_EQ(ExchangeRateSourceStorage::fromStorage(QStringLiteral("ecb")), std::nullopt);
    EXPECT_EQ(ExchangeRateSourceStorage::toStorage(ExchangeRateSource::Frankfurter), "frankfurter");
}
