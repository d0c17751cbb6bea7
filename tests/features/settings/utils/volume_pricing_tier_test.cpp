/*
 * Checks volume pricing tiers on their way from storage to use: reading and writing JSON,
 * converting the older form with upper bounds, choosing the tier for a volume, and changing,
 * labelling and validating the list. A tier holds only its minimum and applies up to the minimum
 * of the next one, so order matters, and several tests pass unsorted lists to show that it is
 * restored. Broken stored data throws InvalidVolumePricingTierException, whereas the checks of
 * values return a message key or nullopt. Generated ids read the time from the shared Clock, which
 * one test replaces for a moment.
 */
#include "core/utils/volume_pricing_tier_list_helper.h"
#include "core/utils/volume_pricing_tier_resolver.h"
#include "features/settings/utils/volume_pricing_tier_validator.h"

#include "platform/clock/clock.h"
#include "platform/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace quorvalin;
using json = nlohmann::ordered_json;

namespace {

VolumePricingTier tier(const char *id, double min, double margin, double maxDiscount)
{
    return VolumePricingTier(QString::fromLatin1(id), min, margin, maxDiscount);
}

// Reduces a list to its minimums, in list order, for checks in which ids and ratios don't matter.
std::vector<double> minimums(const std::vector<VolumePricingTier> &tiers)
{
    std::vector<double> result;
    for (const VolumePricingTier &t : tiers)
        result.push_back(t.minVolumeM3());
    return result;
}

// Knows just the texts for volumes; any other key comes back as it is.
QString english(const QString &key)
{
    if (key == QLatin1String("volume_pricing_tier_all_volumes_label"))
        return QStringLiteral("All volumes");
    if (key == QLatin1String("volume_pricing_tier_above_label"))
        return QStringLiteral("{volume} m³ and above");
    if (key == QLatin1String("volume_pricing_tier_range_label"))
        return QStringLiteral("{min} – {max} m³");
    return key;
}

} // namespace

TEST(VolumePricingTierResolverTest, resolvesAtTheTwoDecimalRoundingBoundary)
{
    // Stored in descending order on purpose: resolving must not depend on the order of the list.
    const std::vector<VolumePricingTier> tiers{tier("b", 25, 20, 10), tier("a", 0, 30, 15)};
    struct Case {
        double volume;
        VolumePricingPolicy expected;
    };
    // The volume is rounded to two decimals before it is compared: 24.994 becomes 24.99 and stays
    // in the first tier, while 24.996 becomes 25.00 and reaches the second.
    const Case cases[] = {
        {0, {30, 15}}, {24.994, {30, 15}}, {24.996, {20, 10}}, {25, {20, 10}}, {1000, {20, 10}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VolumePricingTierResolver::resolve(tiers, c.volume), c.expected) << c.volume;

    // An empty list is no error: it gives a margin of 25 and a discount of 20.
    EXPECT_EQ(VolumePricingTierResolver::resolve({}, 50), (VolumePricingPolicy{25, 20}));
    // Without a base tier, a small volume still gets the lowest tier.
    EXPECT_EQ(VolumePricingTierResolver::resolve({tier("x", 10, 12, 3), tier("y", 30, 8, 2)}, 3),
              (VolumePricingPolicy{12, 3}));
}

TEST(VolumePricingTierTest, readsAndWritesTheStoredForm)
{
    const VolumePricingTier original = tier("tier_1", 25, 20, 10);
    const std::string text = original.toJson().dump();
    // Compares the exact text, so the order of the keys counts, and so does the form of the
    // numbers: whole values are written as 25.0, not 25.
    EXPECT_EQ(text, R"({"id":"tier_1","minVolumeM3":25.0,"marginPercent":20.0,"maxDiscountPercent":10.0})");
    EXPECT_EQ(VolumePricingTier::fromJson(json::parse(text)), original);

    // A missing field, a number stored as text and a value that isn't an object must each throw
    // instead of being filled with a default.
    const char *broken[] = {
        R"({"id": "a", "minVolumeM3": 0, "marginPercent": 20})",
        R"({"id": "a", "minVolumeM3": "0", "marginPercent": 20, "maxDiscountPercent": 10})",
        R"([1])",
    };
    for (const char *input : broken)
        EXPECT_THROW(VolumePricingTier::fromJson(json::parse(input)), InvalidVolumePricingTierException) << input;

    // An empty id, by contrast, is accepted and replaced by a generated one.
    const VolumePricingTier noId = VolumePricingTier::fromJson(json::parse(R"({"id": "", "minVolumeM3": 0, "marginPercent": 20, "maxDiscountPercent": 10})"));
    EXPECT_TRUE(noId.id().startsWith(QStringLiteral("tier_")));
}

TEST(VolumePricingTierTest, generatedIdsCarryTheClockTimeAndStayUnique)
{
    // This clock stands still, so both ids carry the same time and only their counters can tell
    // them apart.
    auto clock = std::make_shared<VirtualClock>(QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC));
    // setInstance hands back the clock that it replaces, which is needed to restore it.
    const std::shared_ptr<Clock> previous = Clock::setInstance(clock);
    const QString first = VolumePricingTier::generateId();
    const QString second = VolumePricingTier::generateId();
    // Restored before the first assertion: a failing ASSERT leaves the test at once and would
    // otherwise leave the virtual clock in place for the tests that follow.
    Clock::setInstance(previous);

    const QString micros = QString::number(clock->nowMicrosecondsSinceEpoch());
    // An id is "tier_", the time in microseconds, an underscore and a counter; the group captures
    // the counter.
    const QRegularExpression pattern(QStringLiteral("^tier_%1_(\\d+)$").arg(micros));
    const QRegularExpressionMatch a = pattern.match(first);
    const QRegularExpressionMatch b = pattern.match(second);
    ASSERT_TRUE(a.hasMatch()) << first.toStdString();
    ASSERT_TRUE(b.hasMatch()) << second.toStdString();
    // The counter may already have been advanced by other tests in the same process, so only the
    // step of one is checked, not its value.
    EXPECT_EQ(b.captured(1).toULongLong(), a.captured(1).toULongLong() + 1);
}

TEST(VolumePricingTierResolverTest, listTextRoundTripsByteForByte)
{
    const std::vector<VolumePricingTier> tiers{tier("a", 0, 30, 15), tier("b", 25, 20.5, 10)};
    const QString text = VolumePricingTierResolver::encodeTiersJson(tiers);
    EXPECT_EQ(VolumePricingTierResolver::parseTiersJson(text), tiers);
    // Loading a list and saving it again must not alter the stored text.
    EXPECT_EQ(VolumePricingTierResolver::encodeTiersJson(VolumePricingTierResolver::parseTiersJson(text)), text);
    // The JSON value here is a string that contains the list, not an array, so parseTiers has to
    // parse its content as well.
    EXPECT_EQ(VolumePricingTierResolver::parseTiers(json(text.toStdString())), tiers);
}

TEST(VolumePricingTierResolverTest, migratesTheUpperBoundForm)
{
    // In the older form each tier holds its upper bound. After sorting by bound, a tier's minimum
    // is the bound of the tier before it: the bounds 20, 50 and null turn into the minimums 0, 20
    // and 50, and each tier keeps its own ratios.
    const std::vector<VolumePricingTier> migrated = VolumePricingTierResolver::parseTiersJson(QStringLiteral(R"([
        {"id": "m50", "maxVolumeM3": 50, "marginPercent": 20, "maxDiscountPercent": 10},
        {"maxVolumeM3": 20, "marginPercent": 30, "maxDiscountPercent": 15},
        {"id": "top", "maxVolumeM3": null, "marginPercent": 10, "maxDiscountPercent": 5},
        {"id": "dropped", "marginPercent": 1, "maxDiscountPercent": 1}
    ])"));
    // Four entries leave three tiers, since only the first open-ended one is kept: "top" has a
    // null bound, and "dropped", with no bound at all, comes after it.
    ASSERT_EQ(migrated.size(), 3u);
    EXPECT_EQ(minimums(migrated), (std::vector<double>{0, 20, 50}));
    // Second in the text but lowest by bound, this entry becomes the base tier; it had no id, so
    // it gets a generated one.
    EXPECT_TRUE(migrated[0].id().startsWith(QStringLiteral("tier_")));
    EXPECT_EQ(migrated[0].marginPercent(), 30.0);
    EXPECT_EQ(migrated[0].maxDiscountPercent(), 15.0);
    EXPECT_EQ(migrated[1], tier("m50", 20, 20, 10));
    EXPECT_EQ(migrated[2], tier("top", 50, 10, 5));

    // Both entries are open-ended, so only the first survives, even though it is the second one
    // whose key marks the list as the older form.
    const std::vector<VolumePricingTier> openOnly = VolumePricingTierResolver::parseTiersJson(
        QStringLiteral(R"([{"id": "o", "marginPercent": 12, "maxDiscountPercent": 4}, {"maxVolumeM3": null, "marginPercent": 1, "maxDiscountPercent": 1}])"));
    // A "maxVolumeM3" key (even null) and no "minVolumeM3" mark the older form; without a bound the
    // first open-ended tier becomes the base tier.
    EXPECT_EQ(openOnly, (std::vector<VolumePricingTier>{tier("o", 0, 12, 4)}));
}

TEST(VolumePricingTierResolverTest, mixedOrBrokenListsFollowTheCurrentFormOrFail)
{
    // An entry with a "minVolumeM3" is read in the current form, so the upper bound of 80 on "b"
    // has no effect.
    const std::vector<VolumePricingTier> mixed = VolumePricingTierResolver::parseTiersJson(QStringLiteral(R"([
        {"id": "a", "minVolumeM3": 0, "marginPercent": 30, "maxDiscountPercent": 15},
        {"id": "b", "minVolumeM3": 25, "maxVolumeM3": 80, "marginPercent": 20, "maxDiscountPercent": 10}
    ])"));
    EXPECT_EQ(mixed, (std::vector<VolumePricingTier>{tier("a", 0, 30, 15), tier("b", 25, 20, 10)}));

    // The first text counts as the current form because "a" has a minimum; "b" then fails for lack
    // of one and is not converted. The others have a bound stored as text, an object in place of
    // the list, entries that are no objects, or no JSON.
    const QString broken[] = {
        QStringLiteral(R"([{"id": "a", "minVolumeM3": 0, "marginPercent": 30, "maxDiscountPercent": 15},
                           {"id": "b", "maxVolumeM3": 80, "marginPercent": 20, "maxDiscountPercent": 10}])"),
        QStringLiteral(R"([{"maxVolumeM3": "50", "marginPercent": 20, "maxDiscountPercent": 10}])"),
        QStringLiteral(R"({"id": "a"})"),
        QStringLiteral(R"([1, 2])"),
        QStringLiteral("not json"),
        QString(),
    };
    for (const QString &text : broken)
        EXPECT_THROW(VolumePricingTierResolver::parseTiersJson(text), InvalidVolumePricingTierException) << text.toStdString();
    // Parsing accepts a list without tiers; it is the validator that asks for at least one.
    EXPECT_TRUE(VolumePricingTierResolver::parseTiersJson(QStringLiteral("[]")).empty());
}

TEST(VolumePricingTierListHelperTest, orderingAndIdentifiers)
{
    EXPECT_EQ(minimums(VolumePricingTierListHelper::normalizeOrder({tier("a", 30, 1, 1), tier("b", 0, 1, 1), tier("c", 10, 1, 1)})),
              (std::vector<double>{0, 10, 30}));
    // The first tier with an id keeps it. The empty id and the second "a" are replaced, each by a
    // different generated id.
    const std::vector<VolumePricingTier> unique = VolumePricingTierListHelper::ensureUniqueIds(
        {tier("a", 0, 1, 1), tier("", 10, 2, 2), tier("a", 20, 3, 3), tier("b", 30, 4, 4)});
    EXPECT_EQ(unique[0].id(), QStringLiteral("a"));
    EXPECT_TRUE(unique[1].id().startsWith(QStringLiteral("tier_")));
    EXPECT_TRUE(unique[2].id().startsWith(QStringLiteral("tier_")));
    EXPECT_NE(unique[1].id(), unique[2].id());
    // Only the id is new: the tier keeps its volume and its place.
    EXPECT_EQ(unique[2].minVolumeM3(), 20.0);
    EXPECT_EQ(unique[3].id(), QStringLiteral("b"));
    EXPECT_EQ(VolumePricingTierListHelper::indexById(unique, QStringLiteral("b")), 3);
    // An id that isn't in the list gives -1.
    EXPECT_EQ(VolumePricingTierListHelper::indexById(unique, QStringLiteral("zz")), -1);
}

TEST(VolumePricingTierListHelperTest, insertUpdateAndRemove)
{
    // Stored with the base tier last. The indexes below count in sorted order, so 0 is "base" and
    // 1 is "t25".
    const std::vector<VolumePricingTier> tiers{tier("t25", 25, 20, 10), tier("base", 0, 30, 15)};

    // The minimum of 0 is already taken, so nothing is inserted and the list comes back as it was,
    // not even sorted.
    EXPECT_EQ(VolumePricingTierListHelper::insertTier(tiers, tier("new", 0, 5, 5)), tiers);
    const std::vector<VolumePricingTier> inserted = VolumePricingTierListHelper::insertTier(tiers, tier("t25", 10, 5, 5));
    EXPECT_EQ(minimums(inserted), (std::vector<double>{0, 10, 25}));
    // The id "t25" already belongs to another tier, so the inserted one gets a new id while the
    // old tier keeps its own.
    EXPECT_NE(inserted[1].id(), QStringLiteral("t25"));

    // The base tier stays at 0 although 12 is passed in, and it keeps its id although the new one
    // is empty; only the ratios are taken over. The result is sorted.
    const std::vector<VolumePricingTier> base = VolumePricingTierListHelper::updateTierAtIndex(tiers, 0, tier("", 12, 33, 11));
    EXPECT_EQ(base, (std::vector<VolumePricingTier>{tier("base", 0, 33, 11), tier("t25", 25, 20, 10)}));

    const std::vector<VolumePricingTier> three{tier("base", 0, 30, 15), tier("t25", 25, 20, 10), tier("t40", 40, 15, 5)};
    // Going from 25 to 50 carries "t25" past "t40", so it ends up last. The id moves with the tier
    // rather than staying at index 1.
    const std::vector<VolumePricingTier> moved = VolumePricingTierListHelper::updateTierAtIndex(three, 1, tier("", 50, 18, 8));
    EXPECT_EQ(moved, (std::vector<VolumePricingTier>{tier("base", 0, 30, 15), tier("t40", 40, 15, 5), tier("t25", 50, 18, 8)}));
    // An index beyond the end returns the list untouched, in its stored order.
    EXPECT_EQ(VolumePricingTierListHelper::updateTierAtIndex(tiers, 5, tier("", 1, 1, 1)), tiers);

    const std::vector<VolumePricingTier> sorted = VolumePricingTierListHelper::normalizeOrder(tiers);
    // Neither the base tier nor an index beyond the end removes anything, but here the result is
    // sorted, unlike that of updateTierAtIndex.
    EXPECT_EQ(VolumePricingTierListHelper::removeTierAtIndex(tiers, 0), sorted);
    EXPECT_EQ(VolumePricingTierListHelper::removeTierAtIndex(tiers, 7), sorted);
    // Index 1 removes "t25", the first tier as stored but the second in sorted order.
    EXPECT_EQ(VolumePricingTierListHelper::removeTierAtIndex(tiers, 1), (std::vector<VolumePricingTier>{tier("base", 0, 30, 15)}));

    // Five above the highest minimum, so 40 gives 45; an empty list counts from 0 and gives 5.
    EXPECT_EQ(VolumePricingTierListHelper::suggestedNextMinVolumeM3({tier("a", 0, 1, 1), tier("b", 40, 1, 1)}), 45.0);
    EXPECT_EQ(VolumePricingTierListHelper::suggestedNextMinVolumeM3({}), 5.0);
}

TEST(VolumePricingTierListHelperTest, checksAProposedMinimum)
{
    const std::vector<VolumePricingTier> tiers{tier("base", 0, 30, 15), tier("t25", 25, 20, 10)};
    struct Case {
        std::optional<int> index;
        double proposed;
        std::optional<QString> expected;
    };
    // 25 is refused for a new tier but allowed at index 1, which already has it. A new minimum
    // needn't be the highest: 10 fits between 0 and 25, and only an equal value clashes. Zero and
    // -3 get a key of their own here, unlike in the editor's check of typed text.
    const Case cases[] = {
        {std::nullopt, 25, QStringLiteral("volume_pricing_min_volume_must_increase")},
        {1, 25, std::nullopt},
        {std::nullopt, 0, QStringLiteral("volume_pricing_min_volume_must_be_positive")},
        {std::nullopt, -3, QStringLiteral("volume_pricing_min_volume_must_be_positive")},
        {std::nullopt, 30, std::nullopt},
        {std::nullopt, 10, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VolumePricingTierListHelper::validateMinVolumeM3(c.index, tiers, c.proposed), c.expected) << c.proposed;
}

TEST(VolumePricingTierListHelperTest, labelsVolumeRanges)
{
    // Out of order on purpose: index 1 has to mean the tier at 25, not the one at 50 that is
    // stored there.
    const std::vector<VolumePricingTier> tiers{tier("a", 0, 1, 1), tier("c", 50, 1, 1), tier("b", 25, 1, 1)};
    const QString en = QStringLiteral("en");
    EXPECT_EQ(VolumePricingTierListHelper::volumeLabelForTier(0, en, tiers, english), QStringLiteral("0.00 – 25.00 m³"));
    EXPECT_EQ(VolumePricingTierListHelper::volumeLabelForTier(1, en, tiers, english), QStringLiteral("25.00 – 50.00 m³"));
    EXPECT_EQ(VolumePricingTierListHelper::volumeLabelForTier(2, en, tiers, english), QStringLiteral("50.00 m³ and above"));
    // In the Turkish number form the point groups thousands and the comma marks decimals, so
    // 1250.5 reads 1.250,50. The words stay English because they come from the function passed in.
    EXPECT_EQ(VolumePricingTierListHelper::volumeLabelForTier(1, QStringLiteral("tr"), {tier("a", 0, 1, 1), tier("b", 1250.5, 1, 1)}, english),
              QStringLiteral("1.250,50 m³ and above"));
    // A single tier at 0 is bounded on neither side, so it gets a label of its own instead of
    // "0.00 m³ and above".
    EXPECT_EQ(VolumePricingTierListHelper::volumeLabelForTier(0, en, {tier("a", 0, 1, 1)}, english), QStringLiteral("All volumes"));
    // Two tiers at 0 m³: the last of them applies to every volume.
    EXPECT_EQ(VolumePricingTierListHelper::volumeLabelForTier(1, en, {tier("a", 0, 1, 1), tier("b", 0, 2, 2)}, english),
              QStringLiteral("All volumes"));
}

TEST(VolumePricingTierValidatorTest, namesTheFirstProblem)
{
    // Minimums from 0 to 90, and all ten tiers share the id "t". The row "ten" is still accepted,
    // so repeated ids are not among the problems that validate reports.
    std::vector<VolumePricingTier> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(tier("t", i * 10.0, 20, 10));
    std::vector<VolumePricingTier> eleven = ten;
    // Valid by itself, with a minimum above 90, so the count is the only thing that can be
    // refused.
    eleven.push_back(tier("t", 200, 20, 10));

    struct Case {
        const char *name;
        std::vector<VolumePricingTier> tiers;
        std::optional<QString> expected;
    };
    // Tiers are examined in ascending order of minimum, and the first problem met is returned. A
    // margin of 120 on the tier at 0 is found before the two tiers at 30 clash; moved to the tier
    // at 40, it comes after the clash. An unsorted list is no problem in itself, as the last row
    // shows.
    const Case cases[] = {
        {"empty", {}, QStringLiteral("volume_pricing_tiers_required")},
        {"eleven", eleven, QStringLiteral("volume_pricing_tiers_max_exceeded")},
        {"ten", ten, std::nullopt},
        {"no base", {tier("a", 5, 20, 10)}, QStringLiteral("volume_pricing_base_tier_required")},
        {"two at zero", {tier("a", 0, 20, 10), tier("b", 0, 20, 10)}, QStringLiteral("volume_pricing_min_volume_must_increase")},
        {"margin above 100", {tier("a", 0, 100.5, 10)}, QStringLiteral("please_enter_ratio_between_0_100")},
        {"negative discount", {tier("a", 0, 20, -1)}, QStringLiteral("please_enter_ratio_between_0_100")},
        {"earlier ratio wins over a later order problem",
         {tier("a", 0, 120, 10), tier("b", 30, 20, 10), tier("c", 30, 20, 10)},
         QStringLiteral("please_enter_ratio_between_0_100")},
        {"order problem before a later ratio problem",
         {tier("a", 0, 20, 10), tier("b", 30, 20, 10), tier("c", 30, 20, 10), tier("d", 40, 120, 10)},
         QStringLiteral("volume_pricing_min_volume_must_increase")},
        {"stored out of order", {tier("b", 30, 20, 10), tier("a", 0, 20, 10)}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VolumePricingTierValidator::validate(c.tiers), c.expected) << c.name;
}

TEST(VolumePricingTierResolverTest, defaultListIsOneBaseTier)
{
    // The single margin and discount become one tier that starts at 0 and so covers every volume.
    // With 25 and 20 it holds the same ratios that resolve gives for an empty list.
    const std::vector<VolumePricingTier> defaults = VolumePricingTierResolver::migrateFromLegacy(25, 20);
    // Stops here on any other size, since the lines below read the first tier.
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].minVolumeM3(), 0.0);
    EXPECT_EQ(defaults[0].marginPercent(), 25.0);
    EXPECT_EQ(defaults[0].maxDiscountPercent(), 20.0);
    EXPECT_TRUE(defaults[0].id().startsWith(QStringLiteral("tier_")));
}
