/*
 * Checks the report figures computed directly from lists of quotes and orders for one period, and
 * for several periods in one pass. Short row structs are turned into real quotes and orders,
 * aggregated over March 2026, and compared with expected counts, volumes, conversions and
 * production figures. Separate tests place records around the month's bounds in several time
 * zones, hold the one-pass result against one call per period, and check which time stamps the
 * summary. The clock test runs on a virtual clock, while the table and the one-pass test hand in a
 * time of their own.
 */
#include "features/reporting/services/reporting_scoped_aggregator.h"

#include "features/reporting/models/reporting_period_resolver.h"
#include "support/offer_record_samples.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorvalin {
namespace {

LocalDateTime scopedUtc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return LocalDateTime(year, month, day, hour, minute, 0, 0, 0, true);
}

// March 2026 in business time: 28 February 21:00 UTC to 31 March 21:00 UTC.
ReportingPeriod scopedMarch()
{
    // The 15th is far from both bounds, so the choice of month doesn't hang on the zone. The
    // bounds fall at 21:00 UTC because the business day starts three hours ahead of the UTC day.
    return ReportingPeriodResolver::resolve(scopedUtc(2026, 3, 15), ReportingPeriodType::Month);
}

// The defaults let a table row name just what it tests: an untouched quote has volume 10 and
// quantity 1 and is an unlinked root. Designated initialisers must follow the order of these
// fields, so moving one breaks the rows.
struct ScopedQuote {
    const char *id;
    QDateTime date;
    double volume = 10;
    std::int64_t quantity = 1;
    bool isStainless = false;
    // A non-null value also makes the quote a revision, see makeScopedQuote().
    const char *rootOfferId = nullptr;
    const char *linkedOrderId = nullptr;
};

// The source has no default because the rows give one, if need be an id such as "x" that no quote
// in the list carries. Such an order can count by itself but converts no quote.
struct ScopedOrder {
    const char *id;
    LocalDateTime createdAt;
    const char *sourceOfferId;
    const char *activeSourceOfferId = nullptr;
    double volume = 10;
    bool isStainless = false;
    bool cancelled = false;
    // One completed stage of a two-stage pipeline: a production step at that time.
    std::optional<LocalDateTime> producedAt = {};
};

// Noon by default keeps a quote well away from the 21:00 UTC change of the business day.
QDateTime scopedQuoteDate(int month, int day, int hour = 12)
{
    return scopedUtc(2026, month, day, hour).toQDateTime();
}

// The revision flag and the root id are set from the same pointer, so they can't disagree. The ids
// are copied into QStrings here, so the caller's characters need to live only until this returns;
// the loops further down rely on that when they pass pointers into short-lived byte arrays.
Offer makeScopedQuote(const ScopedQuote &quote)
{
    Offer::Fields fields;
    fields.id = QString::fromLatin1(quote.id);
    fields.date = quote.date;
    fields.volume = quote.volume;
    fields.quantity = quote.quantity;
    fields.isStainless = quote.isStainless;
    fields.isRevision = quote.rootOfferId != nullptr;
    if (quote.rootOfferId)
        fields.rootOfferId = QString::fromLatin1(quote.rootOfferId);
    if (quote.linkedOrderId)
        fields.linkedOrderId = QString::fromLatin1(quote.linkedOrderId);
    return Offer(std::move(fields));
}

Order makeScopedOrder(const ScopedOrder &order)
{
    Order::Fields fields;
    fields.id = QString::fromLatin1(order.id);
    fields.createdAt = order.createdAt;
    fields.sourceOfferId = QString::fromLatin1(order.sourceOfferId);
    if (order.activeSourceOfferId)
        fields.activeSourceOfferId = QString::fromLatin1(order.activeSourceOfferId);
    fields.volume = order.volume;
    fields.isStainless = order.isStainless;
    fields.status = order.cancelled ? OrderStatus::cancelled : OrderStatus::approved;
    // The single entry stands at the first of two stages, so it's a production step and not a
    // delivery. With "Cutting" as the whole pipeline it would be the last stage and land in the
    // delivery figures instead.
    if (order.producedAt) {
        OrderProductionStageEntry::Fields entry;
        entry.stageLabel = QStringLiteral("Cutting");
        entry.enteredAt = order.producedAt;
        fields.productionStageSnapshot = {QStringLiteral("Cutting"), QStringLiteral("Delivery")};
        fields.completedProductionStages = {OrderProductionStageEntry(std::move(entry))};
    }
    return Order(std::move(fields));
}

struct ScopedCase {
    const char *name;
    std::vector<ScopedQuote> quotes;
    std::vector<ScopedOrder> orders;
    bool includeCommercial;
    // Three pairs of count and volume: the total, stainless, and the rest as galvanised. Quotes of
    // 5 stainless and 7 galvanised give {2, 12, 1, 5, 1, 7}, so the last two pairs add up to the
    // first.
    ReportingMaterialVolumeStats offers;
    ReportingMaterialVolumeStats ordersStats;
    std::int64_t converted;
    // Count and volume produced, then count and volume delivered; one order of volume 6 with a
    // first stage done gives {1, 6, 0, 0}.
    ReportingProductionDeliveryStats production;
    bool hasData;
};

void PrintTo(const ScopedCase &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<ScopedCase> scopedCases()
{
    const QDateTime inMarch = scopedQuoteDate(3, 10);
    const QDateTime inFebruary = scopedQuoteDate(2, 10);
    const LocalDateTime orderInMarch = scopedUtc(2026, 3, 12);
    // Orders made in April don't count in March's order figures but can still convert a March
    // quote. The rows use this date to see conversion apart from counting: the converted figure
    // rises to 1 while the order figures stay empty.
    const LocalDateTime orderInApril = scopedUtc(2026, 4, 12);
    // A quote's volume is multiplied by its quantity, 12.5 x 3 = 37.5, and a quantity below 1 is
    // taken as 1, so 12.5 with 0 and 2 with -4 give 14.5. In the bounds row the quotes at the
    // start and one minute before the end count, 2 and 20, and the one at the end doesn't; of the
    // orders just the one at the start counts, 1 and 10. An order of a revision converts the root,
    // which is why that row has one quote counted and one converted.
    return {
        {"nothing", {}, {}, true, {}, {}, 0, {}, false},
        {"quantity multiplies a quote's volume",
         {{.id = "q1", .date = inMarch, .volume = 12.5, .quantity = 3}}, {}, true, {1, 37.5, 0, 0, 1, 37.5}, {}, 0, {}, true},
        {"a quantity of 0 or less counts as 1",
         {{.id = "q1", .date = inMarch, .volume = 12.5, .quantity = 0}, {.id = "q2", .date = inMarch, .volume = 2, .quantity = -4}},
         {}, true, {2, 14.5, 0, 0, 2, 14.5}, {}, 0, {}, true},
        {"stainless and galvanised quotes and orders",
         {{.id = "q1", .date = inMarch, .volume = 5, .isStainless = true}, {.id = "q2", .date = inMarch, .volume = 7}},
         {{.id = "o1", .createdAt = orderInMarch, .sourceOfferId = "x1", .volume = 3, .isStainless = true},
          {.id = "o2", .createdAt = orderInMarch, .sourceOfferId = "x2", .volume = 4}},
         true, {2, 12, 1, 5, 1, 7}, {2, 7, 1, 3, 1, 4}, 0, {}, true},
        {"records outside the period do not count",
         {{.id = "q1", .date = inFebruary}, {.id = "q2", .date = scopedQuoteDate(4, 1)}},
         {{.id = "o1", .createdAt = orderInApril, .sourceOfferId = "q1"}}, true, {}, {}, 0, {}, false},
        {"an order counts once with its volume, not its source's quantity",
         {{.id = "q1", .date = inFebruary, .volume = 10, .quantity = 4}},
         {{.id = "o1", .createdAt = orderInMarch, .sourceOfferId = "q1", .volume = 10}}, true, {}, {1, 10, 0, 0, 1, 10}, 0, {},
         true},
        {"a revision is neither counted nor converted, and maps its order to the root",
         {{.id = "q1", .date = inMarch}, {.id = "q1-r1", .date = inMarch, .rootOfferId = "q1"}},
         {{.id = "o1", .createdAt = orderInApril, .sourceOfferId = "q1", .activeSourceOfferId = "q1-r1"}}, true,
         {1, 10, 0, 0, 1, 10}, {}, 1, {}, true},
        {"the active source wins over the first source",
         {{.id = "q1", .date = inMarch}, {.id = "q2", .date = inMarch}},
         {{.id = "o1", .createdAt = orderInApril, .sourceOfferId = "q1", .activeSourceOfferId = "q2"}}, true,
         {2, 20, 0, 0, 2, 20}, {}, 1, {}, true},
        {"a linked order converts without an order in the list", {{.id = "q1", .date = inMarch, .linkedOrderId = "o9"}}, {}, true,
         {1, 10, 0, 0, 1, 10}, {}, 1, {}, true},
        {"an order whose source is not in the list converts no listed quote", {{.id = "q1", .date = inMarch}},
         {{.id = "o1", .createdAt = orderInApril, .sourceOfferId = "elsewhere"}}, true, {1, 10, 0, 0, 1, 10}, {}, 0, {}, true},
        {"a converted quote counts in its own period, not the order's", {{.id = "q1", .date = inFebruary}},
         {{.id = "o1", .createdAt = orderInMarch, .sourceOfferId = "q1"}}, true, {}, {1, 10, 0, 0, 1, 10}, 0, {}, true},
        {"two orders of one quote convert it once", {{.id = "q1", .date = inMarch}},
         {{.id = "o1", .createdAt = orderInApril, .sourceOfferId = "q1"}, {.id = "o2", .createdAt = orderInApril, .sourceOfferId = "q1"}},
         true, {1, 10, 0, 0, 1, 10}, {}, 1, {}, true},
        {"a cancelled order neither counts, converts nor produces", {{.id = "q1", .date = inMarch}},
         {{.id = "o1", .createdAt = orderInMarch, .sourceOfferId = "q1", .cancelled = true, .producedAt = orderInMarch}}, true,
         {1, 10, 0, 0, 1, 10}, {}, 0, {}, true},
        {"production figures come from the stage entries",
         {}, {{.id = "o1", .createdAt = orderInApril, .sourceOfferId = "q1", .volume = 6, .producedAt = orderInMarch}}, true, {}, {}, 0,
         {1, 6, 0, 0}, true},
        {"without commercial figures only production counts", {{.id = "q1", .date = inMarch, .linkedOrderId = "o1"}},
         {{.id = "o1", .createdAt = orderInMarch, .sourceOfferId = "q1", .volume = 6, .producedAt = orderInMarch}}, false, {}, {}, 0,
         {1, 6, 0, 0}, true},
        {"without commercial figures a period without production has no data", {{.id = "q1", .date = inMarch}},
         {{.id = "o1", .createdAt = orderInMarch, .sourceOfferId = "q1"}}, false, {}, {}, 0, {}, false},
        {"bounds: the start counts, the end does not",
         {{.id = "q1", .date = scopedUtc(2026, 2, 28, 21).toQDateTime()}, {.id = "q2", .date = scopedUtc(2026, 3, 31, 21).toQDateTime()},
          {.id = "q3", .date = scopedUtc(2026, 3, 31, 20, 59).toQDateTime()}},
         {{.id = "o1", .createdAt = scopedUtc(2026, 2, 28, 21), .sourceOfferId = "x"},
          {.id = "o2", .createdAt = scopedUtc(2026, 3, 31, 21), .sourceOfferId = "x"},
          {.id = "o3", .createdAt = scopedUtc(2026, 2, 28, 20, 59), .sourceOfferId = "x"}},
         true, {2, 20, 0, 0, 2, 20}, {1, 10, 0, 0, 1, 10}, 0, {}, true},
    };
}

class ReportingScopedAggregatorTest : public testing::TestWithParam<ScopedCase> {};

TEST_P(ReportingScopedAggregatorTest, FiguresOfOnePeriod)
{
    const ScopedCase &c = GetParam();
    std::vector<Offer> quotes;
    for (const ScopedQuote &quote : c.quotes)
        quotes.push_back(makeScopedQuote(quote));
    std::vector<Order> orders;
    for (const ScopedOrder &order : c.orders)
        orders.push_back(makeScopedOrder(order));
    // Lies after March, so the check of updatedAt can't pass by picking up a bound of the period.
    const LocalDateTime now = scopedUtc(2026, 4, 2, 8);
    const ReportingSummary summary = ReportingScopedAggregator::aggregate(quotes, orders, scopedMarch(), c.includeCommercial, now);
    EXPECT_EQ(summary.offers, c.offers);
    EXPECT_EQ(summary.orders, c.ordersStats);
    EXPECT_EQ(summary.offersConverted, c.converted);
    EXPECT_EQ(summary.productionDelivery, c.production);
    EXPECT_EQ(summary.hasData, c.hasData);
    EXPECT_EQ(summary.updatedAt, now);
    // Never money.
    EXPECT_EQ(summary.costBreakdown, ReportingCostBreakdown{});
    EXPECT_EQ(summary.revenueExclVatTry, 0);
    EXPECT_EQ(summary.revenueWithCostExclVatTry, 0);
    EXPECT_EQ(summary.ordersApproved, 0);
    EXPECT_EQ(summary.ordersApprovedWithCost, 0);
    if (!c.includeCommercial) {
        ReportingSummary expected = ReportingScopedAggregator::aggregateProductionDeliveryOnly(orders, scopedMarch());
        // The production-only call isn't given a time and stamps its result from the clock, so the
        // stamp is aligned before the whole summaries are compared. The comparison then proves
        // that the quotes leave no trace when commercial figures are off.
        expected.updatedAt = now;
        EXPECT_EQ(summary, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, ReportingScopedAggregatorTest, testing::ValuesIn(scopedCases()));

TEST(ReportingScopedAggregatorZoneTest, LocalRecordTimesCountByTheirInstant)
{
    // Records stamped in the device's local time just either side of the business month's
    // bounds, in zones on both sides of UTC and one whose clock changes in March.
    for (const char *zoneName : {"Europe/Istanbul", "America/New_York", "Europe/Berlin", "Pacific/Apia"}) {
        SCOPED_TRACE(zoneName);
        // Must be in place before the toLocal() calls below, which turn each instant into the wall
        // time of the zone under test.
        const test::ScopedLocalTimeZone zone(zoneName);
        // The start and end of scopedMarch(), as instants.
        const LocalDateTime bounds[] = {scopedUtc(2026, 2, 28, 21), scopedUtc(2026, 3, 31, 21)};
        std::vector<Offer> quotes;
        std::vector<Order> orders;
        int index = 0;
        for (const LocalDateTime &bound : bounds) {
            // Offsets in milliseconds: the bound itself, one step to either side, an hour, and
            // stretches longer than any zone's distance from UTC.
            for (const qint64 offsetMs : {-1LL, 0LL, 1LL, -3600LL * 1000, 3600LL * 1000, -30LL * 3600 * 1000, -72LL * 3600 * 1000,
                                          72LL * 3600 * 1000}) {
                // The offset is in milliseconds and the call takes microseconds. It has to be
                // 64-bit: 72 hours come to 259,200,000,000 microseconds, far beyond a 32-bit int.
                const LocalDateTime local = bound.addMicroseconds(offsetMs * 1000).toLocal();
                // The index runs on across both bounds, so the sixteen quotes have sixteen
                // different ids, and no record can hide behind another with the same id.
                const QByteArray id = QByteArray::number(index++);
                quotes.push_back(makeScopedQuote({.id = id.constData(), .date = local.toQDateTime()}));
                orders.push_back(makeScopedOrder({.id = id.constData(), .createdAt = local, .sourceOfferId = "x"}));
            }
        }
        // Of the eight around the start, those at or after it: 0, +1 ms, +1 h, +72 h; of those
        // around the end, those before it: -1 ms, -1 h, -30 h, -72 h. Three days off a bound is
        // decided by the local fields, nearer by the instant.
        const ReportingSummary summary = ReportingScopedAggregator::aggregate(quotes, orders, scopedMarch());
        EXPECT_EQ(summary.offers.count, 8);
        EXPECT_EQ(summary.orders.count, 8);
    }
}

TEST(ReportingScopedAggregatorEachTest, OnePassGivesEachPeriodsOwnSummary)
{
    // Records every 17 hours over half a year: revisions, linked quotes, orders of revisions,
    // cancelled orders and stage entries; periods that touch and periods that overlap.
    std::vector<Offer> quotes;
    std::vector<Order> orders;
    const LocalDateTime first = scopedUtc(2026, 1, 1, 5);
    for (int i = 0; i < 260; ++i) {
        // Widening i first keeps the product in 64 bits; the last step, 259 x 17 hours, is about
        // 1.6e13 microseconds. Steps of 17 hours also move the time of day, so records fall on
        // varying sides of the 21:00 UTC day change.
        const LocalDateTime at = first.addMicroseconds(qint64(i) * 17 * 3600 * 1000000);
        const QByteArray id = "q" + QByteArray::number(i);
        // Used where i % 5 is 4, so the root is a quote with i % 5 equal to 3, which is itself no
        // revision. For i = 4 that's "q3"; the "q-1" made for i = 0 goes unused.
        const QByteArray root = "q" + QByteArray::number(i - 1);
        // Used at multiples of 11. Orders exist for even i alone, so q22 links to an order in the
        // list while q11 links to "o11", which isn't there; both kinds of link are covered.
        const QByteArray linked = "o" + QByteArray::number(i);
        // The quantity cycles through 0, 1 and 2, so the rule that 0 counts as 1 is also exercised
        // here.
        quotes.push_back(makeScopedQuote({.id = id.constData(), .date = at.toLocal().toQDateTime(), .volume = double(1 + i % 9),
                                          .quantity = i % 3, .isStainless = i % 4 == 0,
                                          .rootOfferId = i % 5 == 4 ? root.constData() : nullptr,
                                          .linkedOrderId = i % 11 == 0 ? linked.constData() : nullptr}));
        if (i % 2 == 0) {
            const QByteArray orderId = "o" + QByteArray::number(i);
            // The source is quote i, which is a revision for i = 4, 14, 24 and so on, so these
            // orders have to be traced to a root. The stage time trails the quote by 0 to 4 days,
            // which lets an order be produced in a later week or month than it was made in.
            orders.push_back(makeScopedOrder({.id = orderId.constData(), .createdAt = at.addMicroseconds(3600LL * 1000000).toLocal(),
                                              .sourceOfferId = id.constData(), .volume = double(1 + i % 7),
                                              .isStainless = i % 4 == 0, .cancelled = i % 10 == 6,
                                              .producedAt = at.addMicroseconds(qint64(i % 5) * 86400 * 1000000)}));
        }
    }
    std::vector<ReportingPeriod> periods;
    for (const ReportingPeriodType type : {ReportingPeriodType::Week, ReportingPeriodType::Month, ReportingPeriodType::Year}) {
        const ReportingPeriod last = ReportingPeriodResolver::resolve(scopedUtc(2026, 5, 20), type);
        // The push order fixes the indexes used below: 0 and 1 are weeks, 2 is April, 3 is May, 4
        // is 2025 and 5 is 2026. The custom range comes last at 6. Changing the types or their
        // order means changing those indexes too.
        periods.push_back(ReportingPeriodResolver::previous(last));
        periods.push_back(last);
    }
    periods.push_back(ReportingPeriodResolver::resolveCustomRange(QDate(2026, 2, 14), QDate(2026, 4, 3)));
    const LocalDateTime now = scopedUtc(2026, 6, 1);
    for (const bool commercial : {true, false}) {
        SCOPED_TRACE(commercial);
        // The same time goes to both calls, otherwise updatedAt could differ and the summaries
        // wouldn't compare equal.
        const std::vector<ReportingSummary> each = ReportingScopedAggregator::aggregateEach(quotes, orders, periods, commercial, now);
        // Fatal on purpose, since the loop indexes both vectors by the size of periods.
        ASSERT_EQ(each.size(), periods.size());
        for (std::size_t index = 0; index < periods.size(); ++index) {
            SCOPED_TRACE(periods[index].key().toStdString());
            EXPECT_EQ(each[index], ReportingScopedAggregator::aggregate(quotes, orders, periods[index], commercial, now));
        }
        // A quote of May converts in the month and in the year it also lies in.
        if (commercial) {
            EXPECT_GT(each[3].offersConverted, 0);
            // April and May don't overlap and both lie in 2026, so the year holds at least the
            // conversions of the two together. A pass that gave each quote to a single period
            // would fall short.
            EXPECT_GE(each[5].offersConverted, each[3].offersConverted + each[2].offersConverted);
        }
    }
    EXPECT_TRUE(ReportingScopedAggregator::aggregateEach(quotes, orders, {}, true, now).empty());
}

class ReportingScopedAggregatorClockTest : public test::VirtualTimeTest {};

TEST_F(ReportingScopedAggregatorClockTest, WithoutATimeTheClockStampsTheSummary)
{
    // The two calls below get no time, so this is the one source their stamps can come from.
    clock->setNow(QDateTime(QDate(2026, 4, 2), QTime(8, 15), Qt::UTC));
    const ReportingSummary summary = ReportingScopedAggregator::aggregate({}, {}, scopedMarch());
    EXPECT_EQ(summary.updatedAt, scopedUtc(2026, 4, 2, 8, 15));
    EXPECT_EQ(ReportingScopedAggregator::aggregateProductionDeliveryOnly({}, scopedMarch()).updatedAt, scopedUtc(2026, 4, 2, 8, 15));
    // A local time given is kept as its UTC instant.
    const LocalDateTime given = scopedUtc(2026, 4, 1, 6).toLocal();
    EXPECT_EQ(ReportingScopedAggregator::aggregate({}, {}, scopedMarch(), true, given).updatedAt, scopedUtc(2026, 4, 1, 6));
}

} // namespace
} // namespace quorvalin
