/*
 * Checks the rules behind the sheet that adds or edits a volume pricing tier: the values proposed
 * for a new tier, the check of a typed minimum, whether the sheet may be confirmed, the tier
 * drafted from it, and the texts of a tier in the list. Typed values arrive as text with a
 * language code, because the decimal sign depends on the language. A refused minimum gives a
 * message key and an accepted one an empty optional. The label functions receive their translation
 * as a function, so the tests bring small tables of their own.
 */
#include "core/utils/volume_pricing_tier_list_helper.h"
#include "features/settings/utils/volume_pricing_tier_editor_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

VolumePricingTier editorTier(const char *id, double minimum, double margin, double discount)
{
    return VolumePricingTier(QString::fromLatin1(id), minimum, margin, discount);
}

// Numbers the tiers t1, t2 and so on in the order given and gives them equal ratios, so only their
// minimums differ. The order is kept as passed, which means the caller has to list the minimums in
// ascending order if an index is to match.
std::vector<VolumePricingTier> editorTiersAt(std::initializer_list<double> minimums)
{
    std::vector<VolumePricingTier> tiers;
    int n = 0;
    for (double minimum : minimums)
        tiers.push_back(VolumePricingTier(QStringLiteral("t%1").arg(++n), minimum, 25, 20));
    return tiers;
}

// English texts of the keys the labels use, as the translation table holds them.
QString editorEnglish(const QString &key)
{
    // The label code fills in {min}, {max} and {volume}. A key that isn't listed comes back
    // unchanged, so a wrong key shows up by name in the failing comparison.
    if (key == QLatin1String("volume_pricing_tier_range_label"))
        return QStringLiteral("{min} – {max} m³");
    if (key == QLatin1String("volume_pricing_tier_above_label"))
        return QStringLiteral("{volume} m³ and above");
    if (key == QLatin1String("volume_pricing_tier_all_volumes_label"))
        return QStringLiteral("All volumes");
    if (key == QLatin1String("volume_pricing_tier_margin_label"))
        return QStringLiteral("Profitability");
    if (key == QLatin1String("volume_pricing_tier_max_discount_label"))
        return QStringLiteral("Maximum Discount");
    return key;
}

// Has no text for a tier that covers all volumes, as the Turkish rows need only a range and an
// open end.
QString editorTurkish(const QString &key)
{
    if (key == QLatin1String("volume_pricing_tier_range_label"))
        return QStringLiteral("{min} – {max} m³");
    if (key == QLatin1String("volume_pricing_tier_above_label"))
        return QStringLiteral("{volume} m³ ve Üstü");
    if (key == QLatin1String("volume_pricing_tier_margin_label"))
        return QStringLiteral("Kârlılık");
    if (key == QLatin1String("volume_pricing_tier_max_discount_label"))
        return QStringLiteral("Maksimum İskonto");
    return key;
}

// Holds just the two words of the subtitle, because the German row checks no title.
QString editorGerman(const QString &key)
{
    if (key == QLatin1String("volume_pricing_tier_margin_label"))
        return QStringLiteral("Rentabilität");
    if (key == QLatin1String("volume_pricing_tier_max_discount_label"))
        return QStringLiteral("Maximaler Rabatt");
    return key;
}

} // namespace

TEST(VolumePricingTierEditorRulesTest, proposesFromTheHighestTier)
{
    struct Case {
        const char *name;
        std::vector<VolumePricingTier> tiers;
        double minimum;
        double margin;
        double discount;
    };
    // The new minimum is the highest existing one plus 5, and the ratios are copied from that
    // highest tier: tiers at 0 and 10 propose 15 with 18 and 12. An empty list falls back to 5, 25
    // and 20.
    const Case cases[] = {
        {"empty list", {}, 5, 25, 20},
        {"tiers at 0 and 10", {editorTier("a", 0, 30, 15), editorTier("b", 10, 18, 12)}, 15, 18, 12},
        {"base tier only", {editorTier("a", 0, 22, 9)}, 5, 22, 9},
    };
    for (const Case &c : cases) {
        const VolumePricingTierEditorRules::Proposal proposal = VolumePricingTierEditorRules::proposalFor(c.tiers);
        EXPECT_DOUBLE_EQ(proposal.minVolumeM3, c.minimum) << c.name;
        EXPECT_DOUBLE_EQ(proposal.marginPercent, c.margin) << c.name;
        EXPECT_DOUBLE_EQ(proposal.maxDiscountPercent, c.discount) << c.name;
    }
    // A minimum is shown with two decimals and the decimal sign of the language, even when it is a
    // whole number.
    EXPECT_EQ(VolumePricingTierEditorRules::minVolumeText(QStringLiteral("en"), 15), QStringLiteral("15.00"));
    EXPECT_EQ(VolumePricingTierEditorRules::minVolumeText(QStringLiteral("tr"), 15), QStringLiteral("15,00"));
    EXPECT_EQ(VolumePricingTierEditorRules::minVolumeText(QStringLiteral("de"), 15), QStringLiteral("15,00"));
    // No volume gives an empty text rather than "0.00".
    EXPECT_EQ(VolumePricingTierEditorRules::minVolumeText(QStringLiteral("en"), std::nullopt), QString());
}

TEST(VolumePricingTierEditorRulesTest, validatesTheMinimumVolume)
{
    // In ascending order, so index 1 in the rows below is the tier at 10.
    const std::vector<VolumePricingTier> tiers = editorTiersAt({0, 10, 20});
    struct Case {
        const char *text;
        const char *lang;
        // Empty for a new tier, which is compared with every minimum; otherwise the position of
        // the tier being edited.
        std::optional<int> index;
        std::optional<QString> expected;
    };
    const std::optional<QString> none;
    // The text is parsed before it is compared, so "10" and "10.00" both clash with the tier at
    // 10. A comma is accepted in "15,5" for Turkish but refused in "1,5" for English, and a
    // trailing point as in "15." is allowed. Zero gets the same key as "abc", while blank text is
    // reported as a missing field.
    const Case cases[] = {
        {"15", "en", std::nullopt, none},
        {"15,5", "tr", std::nullopt, none},
        {"10", "en", std::nullopt, QStringLiteral("volume_pricing_min_volume_must_increase")},
        {"10.00", "en", std::nullopt, QStringLiteral("volume_pricing_min_volume_must_increase")},
        // The edited tier's own minimum is not taken.
        {"10", "en", 1, none},
        {"20", "en", 1, QStringLiteral("volume_pricing_min_volume_must_increase")},
        {"0", "en", std::nullopt, QStringLiteral("please_enter_valid_number")},
        {"-3", "en", std::nullopt, QStringLiteral("please_enter_valid_number")},
        {"abc", "en", std::nullopt, QStringLiteral("please_enter_valid_number")},
        {"1,5", "en", std::nullopt, QStringLiteral("please_enter_valid_number")},
        {"15.", "en", std::nullopt, none},
        {"", "en", std::nullopt, QStringLiteral("required_field")},
        {"   ", "en", std::nullopt, QStringLiteral("required_field")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VolumePricingTierEditorRules::validateMinVolume(QString::fromUtf8(c.text), QString::fromLatin1(c.lang), c.index, tiers),
                  c.expected)
            << c.text << " " << c.lang;
    }
}

TEST(VolumePricingTierEditorRulesTest, confirmsOnlyValidAndChangedEdits)
{
    const std::vector<VolumePricingTier> tiers = editorTiersAt({0, 10, 20});
    // The sheet opened on the tier at 10. Its values are the starting point that the typed texts
    // are compared with.
    VolumePricingTierEditorRules::Initial edit;
    edit.editing = true;
    edit.sortedIndex = 1;
    edit.minVolumeM3 = 10;
    edit.marginPercent = 12.5;
    edit.maxDiscountPercent = 10;
    // The sheet opened on the base tier. No minimum is set, because the minimum of this tier takes
    // no part in the checks.
    VolumePricingTierEditorRules::Initial base;
    base.editing = true;
    base.isBaseTier = true;
    base.sortedIndex = 0;
    base.marginPercent = 25;
    base.maxDiscountPercent = 20;
    // The sheet opened for a new tier: editing keeps its default, and the values are the proposal,
    // whose minimum of 25 clashes with none of 0, 10 and 20.
    VolumePricingTierEditorRules::Initial add;
    add.minVolumeM3 = 25;
    add.marginPercent = 25;
    add.maxDiscountPercent = 20;
    struct Case {
        const char *name;
        const VolumePricingTierEditorRules::Initial *initial;
        VolumePricingTierEditorRules::Fields fields;
        bool changed;
        bool confirmable;
    };
    // Changes are judged by number, not by text: "10.00" equals the stored 10, so the first row is
    // unchanged. An edit needs a change and valid fields, whereas a new tier needs only valid
    // fields, so an untouched proposal can be confirmed. Text that is no number counts as a change
    // but blocks confirmation. Ratios may reach 100, as "100" passes and "100.5" fails.
    const Case cases[] = {
        {"edit unchanged", &edit, {QStringLiteral("10.00"), QStringLiteral("12.5"), QStringLiteral("10")}, false, false},
        {"edit margin changed", &edit, {QStringLiteral("10.00"), QStringLiteral("13"), QStringLiteral("10")}, true, true},
        {"edit minimum changed", &edit, {QStringLiteral("12"), QStringLiteral("12.5"), QStringLiteral("10")}, true, true},
        {"edit onto a taken minimum", &edit, {QStringLiteral("20"), QStringLiteral("12.5"), QStringLiteral("10")}, true, false},
        {"edit margin not a number", &edit, {QStringLiteral("10"), QStringLiteral("x"), QStringLiteral("10")}, true, false},
        {"edit ratio above 100", &edit, {QStringLiteral("10"), QStringLiteral("100.5"), QStringLiteral("10")}, true, false},
        {"edit ratio 100", &edit, {QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("10")}, true, true},
        {"base ignores its empty minimum", &base, {QString(), QStringLiteral("25"), QStringLiteral("20")}, false, false},
        {"base discount changed", &base, {QString(), QStringLiteral("25"), QStringLiteral("0")}, true, true},
        {"add needs no change", &add, {QStringLiteral("25"), QStringLiteral("25"), QStringLiteral("20")}, false, true},
        {"add with an empty margin", &add, {QStringLiteral("25"), QString(), QStringLiteral("20")}, true, false},
    };
    for (const Case &c : cases) {
        // hasChanges looks only at the starting values and the fields; canConfirm also takes the
        // tiers, without which it couldn't notice that 20 is taken.
        EXPECT_EQ(VolumePricingTierEditorRules::hasChanges(*c.initial, c.fields, QStringLiteral("en")), c.changed) << c.name;
        EXPECT_EQ(VolumePricingTierEditorRules::canConfirm(*c.initial, c.fields, QStringLiteral("en"), tiers), c.confirmable) << c.name;
    }
}

TEST(VolumePricingTierEditorRulesTest, draftsTheBaseTierAtZero)
{
    // The typed minimum of "7" is ignored for the base tier, which is drafted at 0. "30,5" becomes
    // 30.5 through the Turkish decimal comma.
    VolumePricingTierEditorRules::Initial base;
    base.isBaseTier = true;
    const std::optional<VolumePricingTier> tier = VolumePricingTierEditorRules::draft(
        QStringLiteral("b"), base, {QStringLiteral("7"), QStringLiteral("30,5"), QStringLiteral("15")}, QStringLiteral("tr"));
    // Ends the test when there is no tier, as the next line reads the optional.
    ASSERT_TRUE(tier.has_value());
    EXPECT_EQ(*tier, VolumePricingTier(QStringLiteral("b"), 0, 30.5, 15));
    // Any other tier needs a readable minimum: "abc" gives no draft, although both ratios are
    // valid.
    VolumePricingTierEditorRules::Initial other;
    EXPECT_FALSE(VolumePricingTierEditorRules::draft(QStringLiteral("x"), other,
                                                     {QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("1")},
                                                     QStringLiteral("en")));
}

TEST(VolumePricingTierEditorRulesTest, tileTexts)
{
    // The range of the first tier ends where the second begins, at 5, and the last tier has no
    // upper end.
    const std::vector<VolumePricingTier> two = {editorTier("a", 0, 25, 20), editorTier("b", 5, 12.5, 7)};
    struct Case {
        const char *lang;
        // Passed separately from lang: the function supplies the words, while the language code
        // decides how numbers are written.
        QString (*translate)(const QString &);
        int index;
        // A null title means that the row checks only the subtitle.
        const char *title;
        const char *subtitle;
    };
    // 12.5 is written with a point in English and with a comma in Turkish and German. Volumes keep
    // two decimals, ratios only those they need, and the percent sign stands before the number in
    // each of the languages.
    const Case cases[] = {
        {"en", &editorEnglish, 0, "0.00 – 5.00 m³", "Profitability %25 · Maximum Discount %20"},
        {"en", &editorEnglish, 1, "5.00 m³ and above", "Profitability %12.5 · Maximum Discount %7"},
        {"tr", &editorTurkish, 0, "0,00 – 5,00 m³", "Kârlılık %25 · Maksimum İskonto %20"},
        {"tr", &editorTurkish, 1, "5,00 m³ ve Üstü", "Kârlılık %12,5 · Maksimum İskonto %7"},
        {"de", &editorGerman, 1, nullptr, "Rentabilität %12,5 · Maximaler Rabatt %7"},
    };
    for (const Case &c : cases) {
        const QString lang = QString::fromLatin1(c.lang);
        if (c.title) {
            EXPECT_EQ(VolumePricingTierListHelper::volumeLabelForTier(c.index, lang, two, c.translate), QString::fromUtf8(c.title))
                << c.lang << c.index;
        }
        // Reading the tier directly by index works because the list is already ascending;
        // volumeLabelForTier counts positions in sorted order.
        const VolumePricingTier &tier = two[size_t(c.index)];
        EXPECT_EQ(VolumePricingTierEditorRules::tileSubtitle(lang, tier.marginPercent(), tier.maxDiscountPercent(), c.translate),
                  QString::fromUtf8(c.subtitle))
            << c.lang << c.index;
    }
    // The sheet shows ratios with up to two decimals.
    EXPECT_EQ(VolumePricingTierEditorRules::ratioText(QStringLiteral("en"), 12.5), QStringLiteral("12.5"));
    EXPECT_EQ(VolumePricingTierEditorRules::ratioText(QStringLiteral("tr"), 12.25), QStringLiteral("12,25"));
    // A whole ratio gets no decimals, unlike a minimum volume: 13 reads "13", while a volume of 15
    // reads "15.00".
    EXPECT_EQ(VolumePricingTierEditorRules::ratioText(QStringLiteral("en"), 13), QStringLiteral("13"));
}
