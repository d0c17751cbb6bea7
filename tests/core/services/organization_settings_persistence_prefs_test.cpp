/*
 * Checks how organization settings are rebuilt from a preference store that may hold older,
 * damaged or partial values. Most tests hand a raw map to the fixture, which reads it through a
 * fresh in-memory store, so nothing carries over between cases. A usable value is taken, clamped
 * or rounded where needed; otherwise an older key or the built-in default stands in. The last test
 * runs write, read and clear on a single store.
 */
#include "core/services/organization_settings_persistence_prefs.h"

#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class OrganizationSettingsPrefsTest : public VirtualTimeTest {
protected:
    // The store lives only for this call. The settings are returned by value, so a case can keep
    // them after the store is gone.
    OrganizationSettings readFrom(PreferenceMap stored)
    {
        PreferenceStore store(std::make_shared<MemoryPreferenceBackend>(std::move(stored)));
        return OrganizationSettingsPersistencePrefs::read(store);
    }
};

QStringList labelsOf(const std::vector<PaymentTypeConfig> &types)
{
    QStringList labels;
    for (const PaymentTypeConfig &type : types)
        labels.append(type.label());
    return labels;
}

std::vector<double> adjustmentsOf(const std::vector<PaymentTypeConfig> &types)
{
    std::vector<double> adjustments;
    for (const PaymentTypeConfig &type : types)
        adjustments.push_back(type.adjustmentPercent());
    return adjustments;
}

} // namespace

TEST_F(OrganizationSettingsPrefsTest, paymentTypesComeFromTheFirstUsableSource)
{
    // Taken from the code under test, so the names are not fixed here; the three zeros in the
    // cases below still pin the number of defaults and their adjustments.
    const QStringList defaults = labelsOf(PaymentTypeConfig::defaults());
    struct Case {
        const char *name;
        PreferenceMap stored;
        QStringList labels;
        std::vector<double> adjustments;
    };
    const QString configs = QStringLiteral(R"([{"label":"Peşin","adjustmentPercent":-4}])");
    // The sources are tried in order: config list, label list, defaults. A config value that is
    // empty, cut off or not a list counts as no source, so label A wins with adjustment 0. The
    // label key also accepts JSON text mixing bare names and objects, which gives B with 0 and C
    // with 2.
    const Case cases[] = {
        {"configs", {{"param_payment_type_configs", configs}, {"param_payment_types", QStringList{"A"}}}, {"Peşin"}, {-4}},
        {"older copy: labels only", {{"param_payment_types", QStringList{"Nakit", "Çek"}}}, {"Nakit", "Çek"}, {0, 0}},
        {"empty configs list", {{"param_payment_type_configs", QString("[]")}, {"param_payment_types", QStringList{"A"}}}, {"A"}, {0}},
        {"unreadable configs", {{"param_payment_type_configs", QString("[{")}, {"param_payment_types", QStringList{"A"}}}, {"A"}, {0}},
        {"configs not a list", {{"param_payment_type_configs", QString(R"({"label":"X"})")}, {"param_payment_types", QStringList{"A"}}}, {"A"}, {0}},
        {"labels as JSON text", {{"param_payment_types", QString(R"(["B",{"label":"C","adjustmentPercent":2}])")}}, {"B", "C"}, {0, 2}},
        {"empty label list", {{"param_payment_types", QStringList{}}}, defaults, {0, 0, 0}},
        {"labels as a number", {{"param_payment_types", qint64(3)}}, defaults, {0, 0, 0}},
        {"nothing stored", {}, defaults, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OrganizationSettings read = readFrom(c.stored);
        EXPECT_EQ(labelsOf(read.paymentTypes()), c.labels);
        EXPECT_EQ(adjustmentsOf(read.paymentTypes()), c.adjustments);
    }
}

TEST_F(OrganizationSettingsPrefsTest, withoutATierListTheLegacyPercentagesMakeTheBaseTier)
{
    struct Case {
        const char *name;
        PreferenceMap stored;
        double margin;
        double maxDiscount;
    };
    // Without a tier key the two older percentages form one tier from volume 0, clamped to 0 to
    // 100: 140 becomes 100 and -2 becomes 0. A tier key that is present but unusable closes that
    // path, so the stored 32 is passed over for the default 25.
    const Case cases[] = {
        {"both stored", {{"param_default_profitability", 32.0}, {"param_max_discount_rate", 11.0}}, 32, 11},
        {"stored as integers", {{"param_default_profitability", qint64(28)}, {"param_max_discount_rate", qint64(9)}}, 28, 9},
        {"clamped", {{"param_default_profitability", 140.0}, {"param_max_discount_rate", -2.0}}, 100, 0},
        {"none stored", {}, 25, 20},
        {"unreadable tier text", {{"param_volume_pricing_tiers", QString("[{")}, {"param_default_profitability", 32.0}}, 25, 20},
        {"tier list not a text", {{"param_volume_pricing_tiers", qint64(1)}, {"param_default_profitability", 32.0}}, 25, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<VolumePricingTier> tiers = readFrom(c.stored).volumePricingTiers();
        // Fatal, because the lines below index the first tier; it ends the whole test, later cases
        // included.
        ASSERT_EQ(tiers.size(), 1u);
        EXPECT_EQ(tiers[0].minVolumeM3(), 0);
        EXPECT_EQ(tiers[0].marginPercent(), c.margin);
        EXPECT_EQ(tiers[0].maxDiscountPercent(), c.maxDiscount);
        EXPECT_FALSE(tiers[0].id().isEmpty());
    }
}

TEST_F(OrganizationSettingsPrefsTest, aStoredTierListIsOrderedAndGivenUniqueIds)
{
    // Both tiers carry the id t, and the larger volume is stored first. Duplicates are settled in
    // stored order, not sorted order: the tier at 40 keeps t while ending up second, and the one
    // at 0 moves to the front with a new id.
    const OrganizationSettings read = readFrom({{"param_volume_pricing_tiers",
                                                 QString(R"([{"id":"t","minVolumeM3":40,"marginPercent":20,"maxDiscountPercent":8},)"
                                                         R"({"id":"t","minVolumeM3":0,"marginPercent":30,"maxDiscountPercent":12}])")}});
    ASSERT_EQ(read.volumePricingTiers().size(), 2u);
    EXPECT_EQ(read.volumePricingTiers()[0].minVolumeM3(), 0);
    EXPECT_EQ(read.volumePricingTiers()[1].minVolumeM3(), 40);
    EXPECT_EQ(read.volumePricingTiers()[1].id(), "t") << "the first of the list keeps its identifier";
    EXPECT_NE(read.volumePricingTiers()[0].id(), "t");
}

TEST_F(OrganizationSettingsPrefsTest, numbersFallBackKeyByKey)
{
    // Each key is judged alone. The text "600" is not converted, so the half width takes its
    // default 540, while an integer 18 passes for a decimal rate. 38.126 is rounded to two
    // decimals and 150 is cut to 100.
    const OrganizationSettings read = readFrom({{"param_full_module_width", 1200.0},
                                                {"param_half_module_width", QString("600")},
                                                {"param_kdv_rate", qint64(18)},
                                                {"param_usd_rate", 38.126},
                                                {"param_eur_rate", 0.0},
                                                {"param_max_discount_rate", 150.0},
                                                {"organization_settings_revision", qint64(8)}});
    EXPECT_EQ(read.fullModuleWidth(), 1200);
    EXPECT_EQ(read.halfModuleWidth(), 540);
    EXPECT_EQ(read.kdvRate(), 18);
    EXPECT_DOUBLE_EQ(read.usdRate(), 38.13);
    EXPECT_EQ(read.eurRate(), 53) << "a rate of 0 cannot convert money";
    EXPECT_EQ(read.maxDiscountRate(), 100);
    EXPECT_EQ(read.settingsRevision(), 8);
    // Negative and not-a-number rates fall back like 0 does. A plain range check could miss the
    // latter, since NaN compares false with any bound.
    EXPECT_EQ(readFrom({{"param_usd_rate", -4.0}, {"param_eur_rate", std::nan("")}}).usdRate(), 46);
    EXPECT_EQ(readFrom({{"param_eur_rate", std::nan("")}}).eurRate(), 53);
}

TEST_F(OrganizationSettingsPrefsTest, stagesRulesAndPricesFallBackToTheirDefaults)
{
    const OrganizationSettings read = readFrom({{"param_production_stages", QString("Boya")},
                                                {"param_thickness_rules", QString("{broken")},
                                                {"param_price_params", QString(R"({"key":"labor"})")}});
    EXPECT_EQ(read.productionStages().size(), 8);
    EXPECT_EQ(read.thicknessRules(), ThicknessRules::defaults());
    EXPECT_EQ(read.priceParams(), BomUnitPriceParameters());
    // Within a readable price list the fallback works per entry: labor takes 640, while epdm has
    // no value and equals the built-in parameter.
    const OrganizationSettings prices =
        readFrom({{"param_price_params", QString(R"([{"key":"labor","name":"İşçilik","value":640,"currency":"tl"},{"key":"epdm"}])")}});
    EXPECT_EQ(prices.priceParams().byKey("labor").value(), 640);
    EXPECT_EQ(prices.priceParams().byKey("epdm"), BomUnitPriceParameters().byKey("epdm"));
}

TEST_F(OrganizationSettingsPrefsTest, theWrittenCopyHoldsSixteenKeysAndReadsBackTheSame)
{
    PreferenceStore store(std::make_shared<MemoryPreferenceBackend>());
    const OrganizationSettings written(1000, 1100, 500, 1000, 18, 38.25, 41.5, 12, 30,
                                       {PaymentTypeConfig("Peşin", -3)}, {"Kesim", "Boya"},
                                       {VolumePricingTier("a", 0, 30, 12), VolumePricingTier("b", 20, 24, 8)},
                                       ThicknessRules::defaults(), BomUnitPriceParameters(), 5);
    OrganizationSettingsPersistencePrefs::write(store, written);
    EXPECT_EQ(OrganizationSettingsPersistencePrefs::keys().size(), 16);
    for (const QString &key : OrganizationSettingsPersistencePrefs::keys())
        EXPECT_TRUE(store.containsKey(key)) << key.toStdString();
    // The label list is written as well, without the adjustment of -3. Reading back through it
    // would give 0, so the equality below also shows that the configs were stored and preferred.
    EXPECT_EQ(store.getStringList("param_payment_types"), QStringList{"Peşin"});
    EXPECT_EQ(store.getInt("organization_settings_revision"), 5);
    const OrganizationSettings read = OrganizationSettingsPersistencePrefs::read(store);
    EXPECT_EQ(read.toFirestore(), written.toFirestore());

    OrganizationSettingsPersistencePrefs::clear(store);
    for (const QString &key : OrganizationSettingsPersistencePrefs::keys())
        EXPECT_FALSE(store.containsKey(key)) << key.toStdString();
}
