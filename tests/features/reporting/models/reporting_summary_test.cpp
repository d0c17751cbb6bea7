/*
 * Checks three stages of a ReportingSummary: reading it from a CloudMap, adding summaries
 * together, and deriving shares, averages and display figures. Expected summaries are built by
 * applying a setter to an empty one and are mostly compared whole, so a figure that a setter
 * leaves out is asserted to stay at its empty value. One full set of fields and its matching
 * figures serve both the reading and the combining tests. Table rows carry a name that labels
 * their failures. The sample numbers are whole or exact binary fractions where sums are compared,
 * which lets the tests use plain equality on doubles.
 */
#include "features/reporting/models/reporting_summary.h"

#include "platform/cloud/cloud_timestamp.h"
#include "platform/errors/type_error.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace quorvalin {
namespace {

// The trailing true marks the time as UTC, so results do not depend on the time zone of the
// machine that runs the tests. Minutes and smaller units are fixed at zero.
LocalDateTime summaryUtc(int year, int month, int day, int hour = 0)
{
    return LocalDateTime(year, month, day, hour, 0, 0, 0, 0, true);
}

// Starts from the empty summary and lets the setter change only what a test cares about. The
// setter has finished before the function returns, so a lambda that captures by reference is fine
// here.
ReportingSummary withFigures(const std::function<void(ReportingSummary &)> &set)
{
    ReportingSummary summary = ReportingSummary::empty();
    set(summary);
    return summary;
}

// The expectation is stored as a setter, not as a finished summary, so a row lists only the
// figures that differ from empty. An empty lambda therefore means the document must read exactly
// like an empty one.
struct RollupReadCase {
    const char *name;
    CloudMap data;
    std::function<void(ReportingSummary &)> expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the struct. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const RollupReadCase &c, std::ostream *out)
{
    *out << c.name;
}

// Every field of the document under a value of its own, and what it reads into.
CloudMap everyRollupField()
{
    // The carried total cost of 131000 is deliberately not the sum of its parts, 90000 + 20000 +
    // 15000 + 5000 = 130000, so a reader that recomputed the total would fail.
    return CloudMap{
        {"offersCount", 11},          {"offersTotalVolumeM3", 101.5},   {"offersStainlessCount", 4},
        {"offersStainlessVolumeM3", 40.5}, {"offersGalvanizedCount", 7},    {"offersGalvanizedVolumeM3", 61.0},
        {"ordersCount", 6},           {"ordersTotalVolumeM3", 60.25},   {"ordersStainlessCount", 2},
        {"ordersStainlessVolumeM3", 20.25}, {"ordersGalvanizedCount", 4},    {"ordersGalvanizedVolumeM3", 40.0},
        {"offersConverted", 3},       {"revenueExclVatTry", 250000.5},  {"revenueWithCostExclVatTry", 200000.25},
        {"ordersApproved", 5},        {"ordersApprovedWithCost", 4},    {"materialCostTry", 90000.0},
        {"productionLaborCostTry", 20000.0}, {"assemblyLaborCostTry", 15000.0}, {"shippingCostTry", 5000.0},
        {"totalCostTry", 131000.0},   {"ordersProducedCount", 8},       {"ordersProducedVolumeM3", 80.5},
        {"ordersDeliveredCount", 9},  {"ordersDeliveredVolumeM3", 90.5},
        {"updatedAt", CloudTimestamp(1772400000000000)},
    };
}

// Must be kept in step with everyRollupField: a field added there needs its figure here, or the
// "every field" row fails. The combine test also uses these figures as one of its two operands.
void everyRollupFigure(ReportingSummary &s)
{
    // Positional order is count and volume for the total, then for stainless, then for galvanized.
    s.offers = {11, 101.5, 4, 40.5, 7, 61.0};
    s.orders = {6, 60.25, 2, 20.25, 4, 40.0};
    s.offersConverted = 3;
    s.revenueExclVatTry = 250000.5;
    s.revenueWithCostExclVatTry = 200000.25;
    s.ordersApproved = 5;
    s.ordersApprovedWithCost = 4;
    s.costBreakdown = {90000.0, 20000.0, 15000.0, 5000.0, 131000.0};
    s.productionDelivery = {8, 80.5, 9, 90.5};
    // The same microsecond count as in the document, taken as UTC, which gives 1 March 2026 21:20.
    s.updatedAt = LocalDateTime::fromMicrosecondsSinceEpoch(1772400000000000, true);
    s.hasData = true;
}

std::vector<RollupReadCase> rollupReadCases()
{
    // Rows with a created count pin the fallback: it applies when the plain count is absent or
    // null, but a stored 0 still wins. For out-of-range numbers, -3 and -4.9 read 0, 4.9 reads 4,
    // 2.999 reads 2, and 1e300 stops at the largest 64-bit integer. An updatedAt of an unusable
    // kind or text leaves the time unset and does not fail the read, unlike a figure of the wrong
    // kind.
    return {
        {"an empty document", CloudMap{}, [](ReportingSummary &) {}},
        {"every field", everyRollupField(), everyRollupFigure},
        {"the quote count falls back to offersCreated", CloudMap{{"offersCreated", 7}},
         [](ReportingSummary &s) { s.offers.count = 7; s.hasData = true; }},
        {"offersCount wins over offersCreated", CloudMap{{"offersCount", 2}, {"offersCreated", 7}},
         [](ReportingSummary &s) { s.offers.count = 2; s.hasData = true; }},
        {"offersCount wins also at 0", CloudMap{{"offersCount", 0}, {"offersCreated", 7}}, [](ReportingSummary &) {}},
        {"a null offersCount falls back", CloudMap{{"offersCount", nullptr}, {"offersCreated", 5}},
         [](ReportingSummary &s) { s.offers.count = 5; s.hasData = true; }},
        {"the order count falls back to ordersCreated", CloudMap{{"ordersCreated", 3}, {"offersCreated", 9}},
         [](ReportingSummary &s) { s.orders.count = 3; s.offers.count = 9; s.hasData = true; }},
        {"negatives read 0 and integers truncate",
         CloudMap{{"offersConverted", -3}, {"ordersApproved", 4.9}, {"materialCostTry", -1}, {"ordersDeliveredCount", -4.9},
                  {"offersCount", 2.999}},
         [](ReportingSummary &s) { s.ordersApproved = 4; s.offers.count = 2; s.hasData = true; }},
        {"reals keep their fraction", CloudMap{{"ordersProducedVolumeM3", 0.25}, {"shippingCostTry", 12}},
         [](ReportingSummary &s) {
             s.productionDelivery.ordersProducedVolumeM3 = 0.25;
             // The document holds the integer 12 here, so a real-valued field has to accept whole
             // numbers as well.
             s.costBreakdown.shippingCostTry = 12;
             s.hasData = true;
         }},
        {"nulls read 0", CloudMap{{"offersTotalVolumeM3", nullptr}, {"ordersApproved", nullptr}, {"updatedAt", nullptr}},
         [](ReportingSummary &) {}},
        {"NaN reads 0", CloudMap{{"revenueExclVatTry", std::nan("")}, {"ordersApproved", std::nan("")}},
         [](ReportingSummary &) {}},
        {"a count beyond the integer range stays at the largest", CloudMap{{"ordersCount", 1e300}},
         [](ReportingSummary &s) { s.orders.count = std::numeric_limits<std::int64_t>::max(); s.hasData = true; }},
        {"costs alone are no data",
         CloudMap{{"materialCostTry", 100}, {"productionLaborCostTry", 50}, {"assemblyLaborCostTry", 30},
                  {"shippingCostTry", 20}, {"totalCostTry", 250}},
         [](ReportingSummary &s) { s.costBreakdown = {100, 50, 30, 20, 250}; }},
        {"revenue with cost, approved with cost and material volumes alone are no data",
         CloudMap{{"revenueWithCostExclVatTry", 800}, {"ordersApprovedWithCost", 2}, {"offersStainlessVolumeM3", 3.5},
                  {"ordersGalvanizedVolumeM3", 4.5}},
         [](ReportingSummary &s) {
             // These four figures are read and kept, yet hasData stays false because none of them
             // counts as data by itself.
             s.revenueWithCostExclVatTry = 800;
             s.ordersApprovedWithCost = 2;
             s.offers.stainlessVolumeM3 = 3.5;
             s.orders.galvanizedVolumeM3 = 4.5;
         }},
        {"an ISO-8601 text time", CloudMap{{"updatedAt", "2026-03-01T09:30:00Z"}},
         [](ReportingSummary &s) { s.updatedAt = LocalDateTime(2026, 3, 1, 9, 30, 0, 0, 0, true); }},
        {"an ISO-8601 text time with an offset", CloudMap{{"updatedAt", "2026-03-01T12:30:00+03:00"}},
         [](ReportingSummary &s) { s.updatedAt = LocalDateTime(2026, 3, 1, 9, 30, 0, 0, 0, true); }},
        {"a text that is no time", CloudMap{{"updatedAt", "yesterday"}}, [](ReportingSummary &) {}},
        {"a boolean time", CloudMap{{"updatedAt", true}}, [](ReportingSummary &) {}},
        {"a number time", CloudMap{{"updatedAt", 17}}, [](ReportingSummary &) {}},
        {"fields the reader does not know", CloudMap{{"periodType", "month"}, {"periodKey", "2026-03"}}, [](ReportingSummary &) {}},
    };
}

// Has no state of its own; it only binds the row type for the parameterized test.
class ReportingSummaryReadTest : public testing::TestWithParam<RollupReadCase> {};

TEST_P(ReportingSummaryReadTest, ReadsTheRollupDocument)
{
    const RollupReadCase &c = GetParam();
    // Compares whole summaries, so a row also fails when a field leaks into a figure it does not
    // belong to or when hasData is set wrongly.
    EXPECT_EQ(ReportingSummary::fromFirestore(c.data), withFigures(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Documents, ReportingSummaryReadTest, testing::ValuesIn(rollupReadCases()));

TEST(ReportingSummaryReadFieldsTest, EachFigureThatMakesDataAloneMakesIt)
{
    // The two created counts are listed because they feed the offer and order counts through the
    // fallback. Costs, figures with cost and the material volumes are left out, since the read
    // table expects no data from them alone.
    const char *const makesData[] = {"offersCount", "offersCreated", "offersTotalVolumeM3", "offersStainlessCount",
                                     "offersGalvanizedCount", "ordersCount", "ordersCreated", "ordersTotalVolumeM3",
                                     "ordersStainlessCount", "ordersGalvanizedCount", "offersConverted", "revenueExclVatTry",
                                     "ordersApproved", "ordersProducedCount", "ordersProducedVolumeM3",
                                     "ordersDeliveredCount", "ordersDeliveredVolumeM3"};
    for (const char *key : makesData) {
        EXPECT_TRUE(ReportingSummary::fromFirestore(CloudMap{{key, 1}}).hasData) << key;
        // A field that is present but 0 must not raise the flag: it follows the value, not the
        // presence of the key.
        EXPECT_FALSE(ReportingSummary::fromFirestore(CloudMap{{key, 0}}).hasData) << key;
    }
}

TEST(ReportingSummaryReadFieldsTest, AValueOfAnotherKindFailsTheReadNamingTheField)
{
    // Each value is of a kind that a numeric field must refuse, including digits held as text: "7"
    // is not parsed into 7.
    const std::pair<const char *, CloudValue> wrong[] = {
        {"offersCount", CloudValue("7")},
        {"ordersCreated", CloudValue("3")},
        {"offersGalvanizedVolumeM3", CloudValue(true)},
        {"totalCostTry", CloudValue(CloudMap{{"a", 1}})},
        {"ordersDeliveredCount", CloudValue(CloudArray{CloudValue(1)})},
        {"revenueExclVatTry", CloudValue(CloudTimestamp(1))},
        {"offersConverted", CloudValue(QByteArray("1"))},
    };
    for (const auto &[key, value] : wrong) {
        SCOPED_TRACE(key);
        try {
            // A valid offersCount accompanies the wrong field, so the failure has to come from the
            // field under test. In the first row the key occurs twice, and the row relies on the
            // later entry, the text "7", being the one that is read.
            ReportingSummary::fromFirestore(CloudMap{{"offersCount", 2}, {QString::fromLatin1(key), value}});
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining fields are still checked.
            ADD_FAILURE() << "read without a failure";
        } catch (const TypeError &error) {
            // The message is part of the contract: it must name the offending field, which is why
            // the exception is caught here and not merely expected.
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(key))) << error.message().toStdString();
        }
    }
}

TEST(ReportingSummaryReadFieldsTest, AZonelessTextTimeIsLocalTime)
{
    // In POSIX zone strings the sign is inverted, so "XXX-3" lies three hours ahead of UTC. The
    // object must live until the read is done, because the text is resolved against the local zone
    // in force at that moment.
    const test::ScopedLocalTimeZone zone("XXX-3");
    const ReportingSummary summary = ReportingSummary::fromFirestore(CloudMap{{"updatedAt", "2026-03-01T12:30:00"}});
    // 12:30 local time less three hours is 09:30 UTC.
    EXPECT_EQ(summary.updatedAt, LocalDateTime(2026, 3, 1, 9, 30, 0, 0, 0, true));
}

TEST(ReportingSummaryReadFieldsTest, ComponentReadersTakeTheirOwnFields)
{
    const CloudMap data = everyRollupField();
    // The prefix is joined with the rest of the field name, so "orders" must pick up ordersCount
    // and its siblings and none of the offers fields from the same map.
    EXPECT_EQ(ReportingMaterialVolumeStats::fromFirestorePrefix(data, QStringLiteral("orders")),
              (ReportingMaterialVolumeStats{6, 60.25, 2, 20.25, 4, 40.0}));
    EXPECT_EQ(ReportingProductionDeliveryStats::fromFirestore(data), (ReportingProductionDeliveryStats{8, 80.5, 9, 90.5}));
    // Any prefix but "offers" falls back to the orders' created count.
    EXPECT_EQ(ReportingMaterialVolumeStats::fromFirestorePrefix(CloudMap{{"ordersCreated", 4}}, QStringLiteral("items")).count, 4);
}

TEST(ReportingSummaryCombineTest, AddsEveryFigureAndTakesTheLaterTime)
{
    const ReportingSummary full = withFigures(everyRollupFigure);
    const ReportingSummary march = withFigures([](ReportingSummary &s) {
        // Here the total count of 1 does not match its parts, 3 and 5. That makes an added total
        // distinguishable from a recomputed one: 11 + 1 gives 12, while the summed parts would
        // give 7 + 12 = 19.
        s.offers = {1, 2, 3, 4, 5, 6};
        s.orders = {7, 8, 9, 10, 11, 12};
        s.offersConverted = 13;
        s.costBreakdown = {14, 15, 16, 17, 18};
        s.revenueExclVatTry = 19;
        s.revenueWithCostExclVatTry = 20;
        s.ordersApproved = 21;
        s.ordersApprovedWithCost = 22;
        s.productionDelivery = {23, 24, 25, 26};
        // Midnight on the same day as the other operand's 21:20, so the comparison has to look at
        // the time and not just at the date.
        s.updatedAt = summaryUtc(2026, 3, 1);
        s.hasData = false;
    });
    const ReportingSummary sum = full.combine(march);
    // Totals are added as carried, never recomputed from their parts.
    EXPECT_EQ(sum.offers, (ReportingMaterialVolumeStats{12, 103.5, 7, 44.5, 12, 67.0}));
    EXPECT_EQ(sum.orders, (ReportingMaterialVolumeStats{13, 68.25, 11, 30.25, 15, 52.0}));
    EXPECT_EQ(sum.offersConverted, 16);
    EXPECT_EQ(sum.costBreakdown, (ReportingCostBreakdown{90014, 20015, 15016, 5017, 131018}));
    EXPECT_EQ(sum.revenueExclVatTry, 250019.5);
    EXPECT_EQ(sum.revenueWithCostExclVatTry, 200020.25);
    EXPECT_EQ(sum.ordersApproved, 26);
    EXPECT_EQ(sum.ordersApprovedWithCost, 26);
    EXPECT_EQ(sum.productionDelivery, (ReportingProductionDeliveryStats{31, 104.5, 34, 116.5}));
    EXPECT_EQ(sum.updatedAt, full.updatedAt); // 1 March 2026 21:20 UTC is the later
    EXPECT_TRUE(sum.hasData);
    // Swapping the operands must change nothing, the chosen time and the data flag included.
    EXPECT_EQ(march.combine(full), sum);
}

TEST(ReportingSummaryCombineTest, TimesAndDataFlags)
{
    struct Case {
        const char *name;
        std::optional<LocalDateTime> a;
        std::optional<LocalDateTime> b;
        std::optional<LocalDateTime> combined;
    };
    // A missing time counts as no information: it gives way to a present one on either side, and
    // the result is unset only when both are.
    const Case cases[] = {
        {"1 March and none", summaryUtc(2026, 3, 1), std::nullopt, summaryUtc(2026, 3, 1)},
        {"none and 1 March", std::nullopt, summaryUtc(2026, 3, 1), summaryUtc(2026, 3, 1)},
        {"none and none", std::nullopt, std::nullopt, std::nullopt},
        {"the later of two", summaryUtc(2026, 3, 1, 10), summaryUtc(2026, 3, 1, 9), summaryUtc(2026, 3, 1, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportingSummary a = ReportingSummary::empty();
        a.updatedAt = c.a;
        ReportingSummary b = ReportingSummary::empty();
        b.updatedAt = c.b;
        EXPECT_EQ(a.combine(b).updatedAt, c.combined);
    }
    // Both summaries have empty figures, so a true result can only come from the flags. This pins
    // that combining joins them with a logical or and does not derive the flag from the sums.
    for (const bool a : {false, true}) {
        for (const bool b : {false, true}) {
            ReportingSummary left = ReportingSummary::empty();
            left.hasData = a;
            ReportingSummary right = ReportingSummary::empty();
            right.hasData = b;
            EXPECT_EQ(left.combine(right).hasData, a || b) << a << b;
        }
    }
}

TEST(ReportingSummaryCombineTest, CombinedListsLeftToRight)
{
    // With nothing to add, the result is the empty summary and not an error.
    EXPECT_EQ(ReportingSummary::combined({}), ReportingSummary::empty());
    // A single summary comes back as it is, even one whose flag disagrees with its figures.
    const ReportingSummary odd = withFigures([](ReportingSummary &s) { s.offers.count = 0; s.hasData = true; });
    EXPECT_EQ(ReportingSummary::combined({odd}), odd);
    // Builds a month with just an order count and a time; the flag follows the count, so a month
    // with 0 orders has no data.
    const auto months = [](std::int64_t count, std::optional<LocalDateTime> at) {
        return withFigures([&](ReportingSummary &s) {
            s.orders.count = count;
            s.updatedAt = at;
            s.hasData = count > 0;
        });
    };
    // The middle month has neither figures nor a time, so it must not reset what came before it:
    // the counts give 1 + 0 + 4 = 5 and the latest time survives.
    const ReportingSummary three =
        ReportingSummary::combined({months(1, summaryUtc(2026, 1, 31)), months(0, std::nullopt), months(4, summaryUtc(2026, 3, 2))});
    EXPECT_EQ(three.orders.count, 5);
    EXPECT_EQ(three.updatedAt, summaryUtc(2026, 3, 2));
    EXPECT_TRUE(three.hasData);
    EXPECT_FALSE(ReportingSummary::combined({months(0, std::nullopt), months(0, std::nullopt)}).hasData);
}

TEST(ReportingSummaryDerivedTest, ConvertedOffersForDisplay)
{
    struct Case {
        std::int64_t quotes;
        std::int64_t converted;
        std::int64_t shown;
        std::int64_t unconverted;
    };
    // The converted count is held between 0 and the number of quotes, and the unconverted count is
    // what remains. With 5 quotes and 7 converted, 5 are shown and 0 remain; with 4 quotes and -2
    // converted, 0 are shown and 4 remain.
    const Case cases[] = {{5, 7, 5, 0}, {12, 3, 3, 9}, {0, 2, 0, 0}, {4, 0, 0, 4}, {4, -2, 0, 4}};
    for (const Case &c : cases) {
        ReportingSummary summary = ReportingSummary::empty();
        summary.offers.count = c.quotes;
        summary.offersConverted = c.converted;
        EXPECT_EQ(summary.convertedOffersForDisplay(), c.shown) << c.quotes << " " << c.converted;
        EXPECT_EQ(summary.unconvertedOffers(), c.unconverted) << c.quotes << " " << c.converted;
    }
}

TEST(ReportingSummaryDerivedTest, CostDataAndShares)
{
    const ReportingCostBreakdown costs{100, 50, 30, 20, 250};
    EXPECT_TRUE(costs.hasCostData());
    // The base is the four parts (200), not the carried total.
    EXPECT_EQ(costs.sharePercentOf(costs.materialCostTry), 50.0);
    EXPECT_EQ(costs.sharePercentOf(costs.shippingCostTry), 10.0);
    EXPECT_EQ(ReportingCostBreakdown{}.sharePercentOf(10), std::nullopt);
    // A total without parts leaves a base of 0, so there is no share to give, even though the same
    // total alone does count as cost data.
    EXPECT_EQ((ReportingCostBreakdown{0, 0, 0, 0, 250}.sharePercentOf(10)), std::nullopt);
    EXPECT_FALSE(ReportingCostBreakdown{}.hasCostData());
    // Any one of the five amounts is enough for cost data, the carried total included.
    const ReportingCostBreakdown oneEach[] = {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
    for (const ReportingCostBreakdown &one : oneEach)
        EXPECT_TRUE(one.hasCostData());
}

// The first group of fields is the input; shown and what follows are expectations. An unset
// average or margin means it cannot be computed, which is distinct from a computed 0.
struct ProfitabilityCase {
    const char *name;
    double revenue;
    double revenueWithCost;
    ReportingCostBreakdown costs;
    std::int64_t approved;
    std::int64_t approvedWithCost;
    ReportingProfitabilityStats shown;
    bool showCostBreakdown;
    bool hasProfitabilityData;
    bool showSection;
    std::optional<double> averageRevenue;
    std::optional<double> averageProfit;
    std::optional<double> grossMargin;
};

void PrintTo(const ProfitabilityCase &c, std::ostream *out)
{
    *out << c.name;
}

// In the first row profit is 800 - 600 = 200: over 2 approvals with cost that is 100, and over the
// revenue of 800 a margin of 25 percent. Average revenue uses all approvals, 1000 / 4 = 250. When
// revenue exists but none of it has a cost, the costs and approvals with cost are shown as 0; with
// no revenue or approvals at all, the costs stay visible. The last row lacks a divisor for average
// profit but still has a margin.
const ProfitabilityCase kProfitabilityCases[] = {
    {"revenue, costs and approvals", 1000, 800, {300, 100, 100, 100, 600}, 4, 2, {1000, 800, 600, 4, 2}, true, true, true, 250.0,
     100.0, 25.0},
    {"costs without revenue or approvals", 0, 0, {0, 0, 0, 0, 500}, 0, 0, {0, 0, 500, 0, 0}, true, false, true, std::nullopt,
     std::nullopt, std::nullopt},
    {"revenue without cost data", 1000, 0, {}, 4, 0, {1000, 0, 0, 4, 0}, false, false, true, 250.0, std::nullopt, std::nullopt},
    {"costs and approvals but no revenue with cost", 1000, 0, {0, 0, 0, 0, 500}, 2, 1, {1000, 0, 0, 2, 0}, true, false, true, 500.0,
     std::nullopt, std::nullopt},
    {"an approval without revenue", 0, 0, {}, 1, 0, {0, 0, 0, 1, 0}, false, false, true, std::nullopt, std::nullopt, std::nullopt},
    {"nothing", 0, 0, {}, 0, 0, {0, 0, 0, 0, 0}, false, false, false, std::nullopt, std::nullopt, std::nullopt},
    {"a gross loss", 1000, 1000, {900, 200, 100, 50, 1250}, 2, 2, {1000, 1000, 1250, 2, 2}, true, true, true, 500.0, -125.0, -25.0},
    {"revenue with cost but no approvals with cost", 1000, 800, {0, 0, 0, 0, 600}, 4, 0, {1000, 800, 600, 4, 0}, true, true, true,
     250.0, std::nullopt, 25.0},
};

class ReportingProfitabilityTest : public testing::TestWithParam<ProfitabilityCase> {};

TEST_P(ReportingProfitabilityTest, DisplayFiguresAndTheirAverages)
{
    const ProfitabilityCase &c = GetParam();
    ReportingSummary summary = ReportingSummary::empty();
    summary.revenueExclVatTry = c.revenue;
    summary.revenueWithCostExclVatTry = c.revenueWithCost;
    summary.costBreakdown = c.costs;
    summary.ordersApproved = c.approved;
    summary.ordersApprovedWithCost = c.approvedWithCost;
    // Averages and margin are taken from these display figures and not from the raw summary, so
    // figures blanked for display also drop out of them.
    const ReportingProfitabilityStats shown = summary.displayProfitability();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(summary.showCostBreakdown(), c.showCostBreakdown);
    EXPECT_EQ(summary.hasProfitabilityData(), c.hasProfitabilityData);
    EXPECT_EQ(summary.showProfitabilitySection(), c.showSection);
    // The summary and its display figures must agree on whether a profit can be stated, hence the
    // same expected value for both.
    EXPECT_EQ(shown.hasProfitData(), c.hasProfitabilityData);
    EXPECT_EQ(shown.averageRevenueTry(), c.averageRevenue);
    EXPECT_EQ(shown.averageProfitTry(), c.averageProfit);
    EXPECT_EQ(shown.grossMarginPercent(), c.grossMargin);
}

INSTANTIATE_TEST_SUITE_P(Summaries, ReportingProfitabilityTest, testing::ValuesIn(kProfitabilityCases));

TEST(ReportingSummaryDerivedTest, ProfitabilityStatsOnTheirOwn)
{
    struct Case {
        ReportingProfitabilityStats stats;
        bool hasData;
        bool hasProfitData;
    };
    // Revenue, total cost or approvals each make data alone, but revenue with cost does not.
    // Profit needs both revenue with cost and a total cost: 5 with no cost gives neither flag,
    // while 5 against a cost of 2 gives both.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, false, false}, {{1, 0, 0, 0, 0}, true, false}, {{0, 0, 1, 0, 0}, true, false},
        {{0, 0, 0, 1, 0}, true, false},  {{0, 5, 0, 0, 0}, false, false}, {{0, 5, 2, 0, 0}, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.stats.hasData(), c.hasData);
        EXPECT_EQ(c.stats.hasProfitData(), c.hasProfitData);
    }
}

} // namespace
} // namespace quorvalin
