/*
 * Tests the state behind the thickness rules page, from the texts of a recipe to the stored rules.
 * An edit to a slot, a reset or an inventory change goes into the drafts of the page's controller;
 * the page compares those drafts with the settings to decide whether it can save or reset. The
 * recipe is kept as texts per slot and rebuilt into a profile, so parsing, fallbacks and number
 * language are covered along with the drafts. A save reports through recorded effects, and the
 * last group of tests holds it at a gate to close or delete the page midway.
 */
#include "features/settings/pages/parameters_thickness_rules_page/parameters_thickness_rules_page_state.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "core/utils/label_translation.h"
#include "core/utils/volume_threshold_rules_resolver.h"
#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/controllers/settings_effects_recorder.h"
#include "support/live_list_fakes.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

const QString kStainless = ParametersController::kSteelStainlessKey;
const QString kGalvanized = ParametersController::kSteelGalvanizedKey;

// Starts from the built-in parameter of the key and replaces its base value, its prices and its
// currencies; the base currency is set to Tl. The order of the prices matters, because the page
// takes the base value from the first entry.
BomPriceParameter pricedSteel(const QString &key, double value, ThicknessKeyedMap<double> prices,
                              ThicknessKeyedMap<PriceCurrency> currencies = {})
{
    return BomUnitPriceParameters().byKey(key).copyWith(value, PriceCurrency::Tl, std::move(prices), std::move(currencies));
}

class ThicknessPageStateTest : public test::VirtualTimeTest {
protected:
    // Writes straight into the settings, as a change from outside the page would, and waits until
    // it is done. Leaving out the parameters passes default ones along with the rules. The ASSERT
    // ends just this helper when it fails, not the calling test.
    void store(const ThicknessRules &rules, const BomUnitPriceParameters &parameters = {})
    {
        test::TimedTask<bool> storing(installation.settings->setThicknessRulesAndPriceParams(parameters, rules));
        test::settleSettingsPage();
        ASSERT_TRUE(storing.finished());
    }
    // Replaces one steel and passes the stored rules and the other parameters back unchanged.
    void storeSteel(const BomPriceParameter &parameter)
    {
        store(installation.settings->thicknessRules(), installation.settings->priceParams().withParameter(parameter));
    }

    // The state works on the installation's settings by reference and on the address of the page
    // item, so it must not outlive the fixture. What is stored at this moment is what its drafts
    // start from; call store before open to have the page start from other rules.
    std::unique_ptr<ParametersThicknessRulesPageState> open(SettingsSaveFlow::Effects effects)
    {
        auto state = std::make_unique<ParametersThicknessRulesPageState>(*installation.settings, std::move(effects));
        state->setView(&page);
        return state;
    }
    std::unique_ptr<ParametersThicknessRulesPageState> open() { return open(test::recordingSettingsEffects(record)); }

    // The name is set first because sendEvent delivers at once: by the time it returns, an open
    // page has already switched to the new number language.
    void changeDeviceLocale(const QString &name)
    {
        installation.deviceLocale = name;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

    test::Installation installation;
    std::shared_ptr<test::SettingsEffectsRecord> record = std::make_shared<test::SettingsEffectsRecord>();
    QQuickItem page;
};

// Takes the slot as a pointer to a member of Fields, so one helper can replace a chosen thickness
// while the rest of the default chrome profile stays.
MaterialThicknessProfile chromeWith(VolumeAwareThickness MaterialThicknessProfile::Fields::*field, VolumeAwareThickness value)
{
    MaterialThicknessProfile::Fields fields = ThicknessRules::defaultChromeProfile().fields();
    fields.*field = std::move(value);
    return MaterialThicknessProfile(std::move(fields));
}

TEST_F(ThicknessPageStateTest, OpensWithoutChangesAndResetFollowsTheShownMaterial)
{
    auto state = open();
    EXPECT_FALSE(state->canSave());
    EXPECT_FALSE(state->canResetCurrentMaterialToDefaults());
    EXPECT_FALSE(state->hasThicknessRulesChanges());

    store(ThicknessRules(ThicknessRules::defaultChromeProfile(),
                         ThicknessRules::defaultGalvanizedProfile().withPostThicknessMm(VolumeAwareThickness::fixed(2.5))));
    // A new state is opened so that its drafts start from the rules just stored. It shows
    // stainless first, which is untouched, so reset becomes available after the switch to
    // galvanized. Being away from the defaults is not an unsaved change, hence canSave stays
    // false.
    auto edited = open();
    EXPECT_FALSE(edited->canResetCurrentMaterialToDefaults()) << "stainless is at its defaults";
    edited->setIsStainless(false);
    EXPECT_TRUE(edited->canResetCurrentMaterialToDefaults());
    EXPECT_FALSE(edited->canSave());
    EXPECT_EQ(installation.settings->thicknessRules(), edited->controller()->draftThicknessRules()) << "opening changes no draft";
}

// A text that does not parse falls back to the default of its slot; a band number to 0.
struct RebuildFallbackCase {
    const char *name;
    QString slotKey;
    QString text;
    VolumeAwareThickness expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw bytes.
void PrintTo(const RebuildFallbackCase &c, std::ostream *os) { *os << c.name; }

class ThicknessPageRebuildFallbackTest : public ::testing::TestWithParam<RebuildFallbackCase> {};

TEST_P(ThicknessPageRebuildFallbackTest, TakesTheDefaultOfTheSlot)
{
    const RebuildFallbackCase &c = GetParam();
    MaterialRecipeTexts texts = MaterialRecipeTexts::fromProfile(ThicknessRules::defaultChromeProfile(), QStringLiteral("en"));
    // The remaining slots keep the texts of the default profile, so a difference can come from
    // this one text alone.
    texts.setFixedText(c.slotKey, c.text);
    const MaterialThicknessProfile built = texts.buildProfile(ThicknessRules::defaultChromeProfile(), QStringLiteral("en"));
    const VolumeAwareThickness *value = nullptr;
    // The key normalLayer_2_1 stands for layer 1 in the row of two layers. Layers count from 1 in
    // the keys and from 0 in the table, hence find(2)->at(0).
    if (c.slotKey == QStringLiteral("baseLow"))
        value = &built.baseForLowK();
    else if (c.slotKey == QStringLiteral("post"))
        value = &built.postThicknessMm();
    else
        value = &built.normalLayerMmByK().find(2)->at(0);
    EXPECT_EQ(*value, c.expected);
}

// In English the comma groups thousands, so 1,50,0 is malformed and gives the default of 2. Ten
// thousand nines exceed the range of a double and fall back too, as does NaN, although it names a
// floating-point value. The default of baseLow is a ladder, which a fixed text cannot take over
// whole: it is resolved at volume 0, which gives its lowest band, 1.2.
INSTANTIATE_TEST_SUITE_P(
    Slots, ThicknessPageRebuildFallbackTest,
    ::testing::Values(RebuildFallbackCase{"letters", QStringLiteral("post"), QStringLiteral("abc"), VolumeAwareThickness::fixed(2.0)},
                      RebuildFallbackCase{"empty", QStringLiteral("post"), QString(), VolumeAwareThickness::fixed(2.0)},
                      RebuildFallbackCase{"misplaced_group", QStringLiteral("post"), QStringLiteral("1,50,0"), VolumeAwareThickness::fixed(2.0)},
                      RebuildFallbackCase{"nan", QStringLiteral("post"), QStringLiteral("NaN"), VolumeAwareThickness::fixed(2.0)},
                      RebuildFallbackCase{"paste", QStringLiteral("post"), QString(10000, QLatin1Char('9')), VolumeAwareThickness::fixed(2.0)},
                      RebuildFallbackCase{"ladder_default_at_volume_0", QStringLiteral("baseLow"), QStringLiteral("x"), VolumeAwareThickness::fixed(1.2)},
                      RebuildFallbackCase{"layer", QStringLiteral("normalLayer_2_1"), QStringLiteral("?"), VolumeAwareThickness::fixed(1.5)},
                      RebuildFallbackCase{"parses", QStringLiteral("post"), QStringLiteral("2.5"), VolumeAwareThickness::fixed(2.5)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ThicknessPageLadderTexts, BandNumbersThatDoNotParseCountAsZero)
{
    MaterialRecipeTexts texts;
    // The band holds the threshold, the value up to it and the value above it. The unreadable last
    // text becomes 0, while 40 and 1.2 are kept, so one bad number does not discard the ladder.
    texts.setLadder(QStringLiteral("post"), {{QStringLiteral("40"), QStringLiteral("1.2"), QStringLiteral("zz")}});
    const MaterialThicknessProfile built = texts.buildProfile(ThicknessRules::defaultChromeProfile(), QStringLiteral("en"));
    EXPECT_EQ(built.postThicknessMm(), VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.2, 0)}));
}

struct SteelEqualityCase {
    const char *name;
    BomPriceParameter a;
    BomPriceParameter b;
    bool equal;
};

void PrintTo(const SteelEqualityCase &c, std::ostream *os) { *os << c.name; }

class SteelParamsEqualTest : public ::testing::TestWithParam<SteelEqualityCase> {};

// Compared in both directions, since the result must not depend on which side is the draft and
// which is stored.
TEST_P(SteelParamsEqualTest, ComparesCanonicalMaps)
{
    const SteelEqualityCase &c = GetParam();
    EXPECT_EQ(ParametersThicknessRulesPageState::steelParamsEqual(c.a, c.b), c.equal);
    EXPECT_EQ(ParametersThicknessRulesPageState::steelParamsEqual(c.b, c.a), c.equal);
}

// Keys are normalised before the comparison, so 1.2 and 1.2000001 become one entry and the later
// price wins: 9 then 10 equals a single 10, but 10 then 9 does not. A thickness without a currency
// counts as having the base currency, here Tl, so spelling Tl out makes no difference while Usd
// does.
INSTANTIATE_TEST_SUITE_P(
    Maps, SteelParamsEqualTest,
    ::testing::Values(
        SteelEqualityCase{"same", pricedSteel(kStainless, 10, {{1.2, 10}}), pricedSteel(kStainless, 10, {{1.2, 10}}), true},
        SteelEqualityCase{"near_key_falls_together", pricedSteel(kStainless, 10, {{1.2, 9}, {1.2000001, 10}}),
                          pricedSteel(kStainless, 10, {{1.2, 10}}), true},
        SteelEqualityCase{"near_key_later_price_counts", pricedSteel(kStainless, 10, {{1.2, 10}, {1.2000001, 9}}),
                          pricedSteel(kStainless, 10, {{1.2, 10}}), false},
        SteelEqualityCase{"other_price", pricedSteel(kStainless, 10, {{1.2, 10}}), pricedSteel(kStainless, 10, {{1.2, 11}}), false},
        SteelEqualityCase{"other_value", pricedSteel(kStainless, 10, {{1.2, 10}}), pricedSteel(kStainless, 11, {{1.2, 10}}), false},
        SteelEqualityCase{"extra_key", pricedSteel(kStainless, 10, {{1.2, 10}, {1.5, 10}}), pricedSteel(kStainless, 10, {{1.2, 10}}), false},
        SteelEqualityCase{"missing_currency_is_the_base_one", pricedSteel(kStainless, 10, {{1.2, 10}}, {{1.2, PriceCurrency::Tl}}),
                          pricedSteel(kStainless, 10, {{1.2, 10}}), true},
        SteelEqualityCase{"other_currency", pricedSteel(kStainless, 10, {{1.2, 10}}, {{1.2, PriceCurrency::Usd}}),
                          pricedSteel(kStainless, 10, {{1.2, 10}}), false},
        SteelEqualityCase{"name_not_compared", pricedSteel(kStainless, 10, {{1.2, 10}}), pricedSteel(kGalvanized, 10, {{1.2, 10}}), true}),
    [](const auto &info) { return std::string(info.param.name); });

// A missing parameter differs even from one that is present without any thickness.
TEST(SteelParamsEqualMissing, MissingOnlyEqualsMissing)
{
    EXPECT_TRUE(ParametersThicknessRulesPageState::steelParamsEqual(std::nullopt, std::nullopt));
    EXPECT_FALSE(ParametersThicknessRulesPageState::steelParamsEqual(pricedSteel(kStainless, 1, {}), std::nullopt));
}

TEST_F(ThicknessPageStateTest, AValueChangedAndBackIsNoChangeAndEachEditRebuildsOnce)
{
    auto state = open();
    QSignalSpy changes(state.get(), &ParametersThicknessRulesPageState::contentChanged);
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.5));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(state->canSave());
    EXPECT_EQ(state->controller()->draftThicknessRules().chrome().postThicknessMm(), VolumeAwareThickness::fixed(2.5));
    // The default post thickness is 2.0, so this restores the stored value. Changes are found by
    // comparing values, not by remembering that an edit took place, and the second edit still
    // sends its own signal.
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.0));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(state->hasThicknessRulesChanges());
    EXPECT_FALSE(state->canSave());
}

TEST_F(ThicknessPageStateTest, AnInventoryChangeAloneEnablesTheSave)
{
    // The list covers the thicknesses the default recipe uses, with 1.7 as a spare. That matters
    // because the page refuses to delete a thickness in use, and because the check below needs the
    // rest to cover the recipe.
    storeSteel(pricedSteel(kStainless, 10, {{0.8, 10}, {1.0, 10}, {1.2, 10}, {1.5, 10}, {1.7, 10}, {2.0, 10}, {2.5, 10}, {3.0, 10}}));
    auto state = open();
    ASSERT_FALSE(state->canSave());
    state->deleteInventoryMm(1.7);
    EXPECT_TRUE(state->hasThicknessRulesChanges());
    EXPECT_TRUE(state->canSave());
    EXPECT_TRUE(ParametersThicknessRulesPageState::profileUsesOnlyInventory(
        state->currentDraftProfile(), state->controller()->draftSteelParam(kStainless)));
    EXPECT_FALSE(ParametersThicknessRulesPageState::profileUsesOnlyInventory(
        state->currentDraftProfile(), pricedSteel(kStainless, 10, {{1.2, 10}})));
    // Without a steel parameter there is no inventory to draw from, so the answer is false rather
    // than true by default.
    EXPECT_FALSE(ParametersThicknessRulesPageState::profileUsesOnlyInventory(state->currentDraftProfile(), std::nullopt));
}

TEST_F(ThicknessPageStateTest, ANegativeStoredPriceDisablesSaveUntilAnInventoryEdit)
{
    storeSteel(pricedSteel(kStainless, 10, {{0.8, 10}, {1.2, -1}, {1.5, 10}, {2.0, 10}, {2.5, 10}, {3.0, 10}}));
    auto state = open();
    // This edit gives the page something to save. Without it canSave would be false anyway, and
    // the test could not show that the price of -1 is what blocks the save.
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.5));
    EXPECT_FALSE(state->controller()->draftSteelPriceValid(kStainless));
    EXPECT_FALSE(state->canSave());
    // The second argument names the existing thickness to edit. Writing 4 over the -1 makes the
    // draft price valid again, and the pending post edit can then be saved.
    state->applyInventoryEdit(true, 1.2, QStringLiteral("1.2"), QStringLiteral("4"), PriceCurrency::Tl, QStringLiteral("en"));
    EXPECT_TRUE(state->controller()->draftSteelPriceValid(kStainless));
    EXPECT_TRUE(state->canSave());
}

TEST_F(ThicknessPageStateTest, ResetOfOneMaterialKeepsTheOtherAndDisablesItself)
{
    store(ThicknessRules(ThicknessRules::defaultChromeProfile(),
                         ThicknessRules::defaultGalvanizedProfile().withTensionThicknessMm(VolumeAwareThickness::fixed(3.0))));
    auto state = open();
    // Leaves an unsaved stainless edit behind before the switch, so the reset of galvanized can be
    // seen to spare it. At the end stainless can still be reset, because its draft of 2.5 differs
    // from the default of 2.0.
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.5));
    state->setIsStainless(false);
    ASSERT_TRUE(state->canResetCurrentMaterialToDefaults());
    QSignalSpy changes(state.get(), &ParametersThicknessRulesPageState::contentChanged);
    state->resetCurrentMaterialToDefaults();
    EXPECT_EQ(changes.count(), 1) << "a reset rebuilds once";
    EXPECT_FALSE(state->canResetCurrentMaterialToDefaults());
    EXPECT_EQ(state->controller()->draftThicknessRules().galvanized(), ThicknessRules::defaultGalvanizedProfile());
    EXPECT_EQ(state->controller()->draftThicknessRules().chrome().postThicknessMm(), VolumeAwareThickness::fixed(2.5));
    state->setIsStainless(true);
    EXPECT_TRUE(state->canResetCurrentMaterialToDefaults());
}

TEST_F(ThicknessPageStateTest, ResetSetsTheOfficialValuesToTheDefaults)
{
    // The roof's official value is moved from its default of 1.5 to 2.0 while the rest stays at
    // the defaults, so this value alone must enable the reset.
    store(ThicknessRules(ThicknessRules::defaultChromeProfile().withRoofOfficialMm(2.0), ThicknessRules::defaultGalvanizedProfile()));
    auto state = open();
    EXPECT_TRUE(state->canResetCurrentMaterialToDefaults());
    state->resetCurrentMaterialToDefaults();
    EXPECT_EQ(state->controller()->draftThicknessRules().chrome().roofOfficialMm(), 1.5);
    EXPECT_FALSE(state->canResetCurrentMaterialToDefaults());
}

TEST_F(ThicknessPageStateTest, RecipeEditsKeepTheStoredOfficialValues)
{
    // An edit rebuilds the profile from its texts, which could lose stored values the edit did not
    // touch. The table holds one row per layer count, with as many thicknesses as layers, and
    // differs from the defaults so that a silent return to them would show.
    const MaterialThicknessProfile stored = ThicknessRules::defaultChromeProfile().withRoofOfficialMm(2.0).withOfficialLayerMmByK(
        OfficialLayerTable{{1, {2.5}}, {2, {2.5, 2.0}}, {3, {3.0, 2.5, 2.0}}, {4, {3.0, 3.0, 2.5, 2.0}}});
    store(ThicknessRules(stored, ThicknessRules::defaultGalvanizedProfile()));
    auto state = open();
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.5));
    const MaterialThicknessProfile &draft = state->controller()->draftThicknessRules().chrome();
    EXPECT_EQ(draft.roofOfficialMm(), 2.0);
    EXPECT_EQ(draft.officialLayerMmByK(), stored.officialLayerMmByK());
    EXPECT_TRUE(state->isMmUsedInCurrentRecipe(3.0)) << "the official thicknesses count as used";
}

// Sorted, the rules are 40 with 1.2 and 1.5, then 80 with 2.5 and 2.0. The 2.5 is never reached,
// because volumes between 40 and 80 already take 1.5 from the first rule; linking replaces it with
// that 1.5. The ladder therefore gives 1.2 up to 40, 1.5 up to 80 and 2 above, before and after.
TEST_F(ThicknessPageStateTest, LadderStoredOutOfOrderComesBackAscendingAndPricedAsBefore)
{
    const VolumeAwareThickness stored =
        VolumeAwareThickness::ladder({BaseVolumeThresholdRule(80, 2.5, 2.0), BaseVolumeThresholdRule(40, 1.2, 1.5)});
    store(ThicknessRules(chromeWith(&MaterialThicknessProfile::Fields::postThicknessMm, stored), ThicknessRules::defaultGalvanizedProfile()));
    auto state = open();
    const std::vector<LadderBandTexts> &bands = state->texts(true).ladders().at(QStringLiteral("post"));
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].threshold, QStringLiteral("40"));
    EXPECT_EQ(bands[1].threshold, QStringLiteral("80"));
    EXPECT_EQ(bands[1].belowOrEqual, bands[0].above);

    // Editing another slot forces a rebuild of the whole profile, so the post ladder travels
    // through its texts and back.
    state->applyVolumeAwareSlot(QStringLiteral("tension"), VolumeAwareThickness::fixed(2.0));
    const VolumeAwareThickness &draft = state->controller()->draftThicknessRules().chrome().postThicknessMm();
    EXPECT_EQ(draft.volumeRules(), VolumeThresholdRulesResolver::linked(stored.volumeRules()));
    // The volumes sit on both sides of each threshold, since 40 and 80 themselves belong to the
    // lower band.
    for (const double volume : {0.0, 30.0, 40.0, 41.0, 80.0, 81.0, 500.0})
        EXPECT_EQ(draft.resolve(volume), stored.resolve(volume)) << volume;
    // Two thresholds make three bands, so the view has one line more than there are rules.
    const QVariantList lines = state->recipeViews().value(QStringLiteral("post")).toMap().value(QStringLiteral("bandLines")).toList();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].toMap().value(QStringLiteral("valueLabel")).toString(), QStringLiteral("1.5 mm"));
    EXPECT_EQ(lines[2].toMap().value(QStringLiteral("valueLabel")).toString(), QStringLiteral("2 mm"));
}

TEST_F(ThicknessPageStateTest, ALadderAppliedOutOfOrderIsDraftedAscending)
{
    auto state = open();
    // Here the order comes from the edit and not from the store. The bands already agree at 1.5,
    // so sorting is the one change to expect.
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::ladder({BaseVolumeThresholdRule(80, 1.5, 2.0),
                                                                                      BaseVolumeThresholdRule(40, 1.2, 1.5)}));
    const std::vector<BaseVolumeThresholdRule> &rules =
        state->controller()->draftThicknessRules().chrome().postThicknessMm().volumeRules();
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0], BaseVolumeThresholdRule(40, 1.2, 1.5));
    EXPECT_EQ(rules[1], BaseVolumeThresholdRule(80, 1.5, 2.0));
}

TEST_F(ThicknessPageStateTest, ChoosingFixedAfterALadderRemovesTheLadder)
{
    auto state = open();
    // Ladders and fixed texts live in two separate maps. A slot must leave one when it enters the
    // other, or a rebuild would find two values for it; the second half checks the way back.
    EXPECT_TRUE(state->texts(true).ladders().count(QStringLiteral("baseLow")));
    state->applyVolumeAwareSlot(QStringLiteral("baseLow"), VolumeAwareThickness::fixed(1.5));
    EXPECT_FALSE(state->texts(true).ladders().count(QStringLiteral("baseLow")));
    EXPECT_EQ(state->controller()->draftThicknessRules().chrome().baseForLowK(), VolumeAwareThickness::fixed(1.5));
    state->applyVolumeAwareSlot(QStringLiteral("baseLow"), VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.2, 1.5)}));
    EXPECT_FALSE(state->texts(true).fixedTexts().count(QStringLiteral("baseLow")));
}

TEST_F(ThicknessPageStateTest, RecipeViewsShowLaddersFixedValuesAndEmptySlots)
{
    auto state = open();
    const QVariantMap views = state->recipeViews();
    const QVariantMap base = views.value(QStringLiteral("baseLow")).toMap();
    EXPECT_TRUE(base.value(QStringLiteral("isLadder")).toBool());
    const QVariantList lines = base.value(QStringLiteral("bandLines")).toList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toMap().value(QStringLiteral("valueLabel")).toString(), QStringLiteral("1.2 mm"));
    EXPECT_EQ(lines[1].toMap().value(QStringLiteral("valueLabel")).toString(), QStringLiteral("1.5 mm"));
    EXPECT_EQ(views.value(QStringLiteral("post")).toMap().value(QStringLiteral("fixedLabel")).toString(), QStringLiteral("2 mm"));
    // A fixed thickness of 0 is how a slot is left empty, so the view reports isEmpty for it.
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(0));
    EXPECT_TRUE(state->recipeViews().value(QStringLiteral("post")).toMap().value(QStringLiteral("isEmpty")).toBool());
}

TEST_F(ThicknessPageStateTest, LayerRowsGoFromTheTopLayerToTheBase)
{
    auto state = open();
    struct Expected {
        int k;
        QStringList slotKeys;
    };
    // The layer rows run from the highest layer down to 1, followed by the base. Which base slot
    // is shown depends on the layer count: baseLow for one layer, baseK3 for three and baseK4 for
    // four, so four layers give five rows.
    for (const Expected &e : {Expected{1, {QStringLiteral("normalLayer_1_1"), QStringLiteral("baseLow")}},
                              Expected{3, {QStringLiteral("normalLayer_3_3"), QStringLiteral("normalLayer_3_2"),
                                           QStringLiteral("normalLayer_3_1"), QStringLiteral("baseK3")}},
                              Expected{4, {QStringLiteral("normalLayer_4_4"), QStringLiteral("normalLayer_4_3"),
                                           QStringLiteral("normalLayer_4_2"), QStringLiteral("normalLayer_4_1"),
                                           QStringLiteral("baseK4")}}}) {
        state->setSelectedLayerCount(e.k);
        QStringList shown;
        for (const QVariant &row : state->layerRows())
            shown.append(row.toMap().value(QStringLiteral("slotKey")).toString());
        EXPECT_EQ(shown, e.slotKeys) << e.k;
    }
}

TEST_F(ThicknessPageStateTest, InventoryAddsNormalisedThicknessesAndRefusesDuplicates)
{
    storeSteel(pricedSteel(kStainless, 10, {{1.2, 10}, {1.5, 12}}));
    auto state = open();
    const std::vector<double> before = state->controller()->draftSteelParam(kStainless)->valuesByThicknessMm().keys();
    // With no existing thickness as second argument this is an addition. The text 1.2004 is
    // normalised to 1.2, which is already in stock, so the page shows an alert and leaves the
    // price of 10 alone.
    state->applyInventoryEdit(true, std::nullopt, QStringLiteral("1.2004"), QStringLiteral("5"), PriceCurrency::Usd, QStringLiteral("en"));
    ASSERT_EQ(record->snackBars.size(), 1u);
    EXPECT_EQ(record->snackBars[0].text, translate(QStringLiteral("thickness_rules_inventory_duplicate")));
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Alert);
    EXPECT_EQ(state->controller()->draftSteelParam(kStainless)->valuesByThicknessMm().keys(), before);

    // Normalising to one decimal turns 1.74 into 1.7, so the price and the currency are both
    // looked up under 1.7.
    state->applyInventoryEdit(true, std::nullopt, QStringLiteral("1.74"), QStringLiteral("5"), PriceCurrency::Usd, QStringLiteral("en"));
    const BomPriceParameter added = *state->controller()->draftSteelParam(kStainless);
    ASSERT_TRUE(added.valuesByThicknessMm().contains(1.7));
    EXPECT_EQ(*added.valuesByThicknessMm().find(1.7), 5);
    EXPECT_EQ(*added.currenciesByThicknessMm().find(1.7), PriceCurrency::Usd);
    EXPECT_EQ(added.valuesByThicknessMm().keys().back(), 1.7) << "a new key goes to the end";
}

// Input the sheet would refuse changes nothing and throws nothing.
TEST_F(ThicknessPageStateTest, InventoryResultsThatDoNotParseChangeNothing)
{
    auto state = open();
    const BomPriceParameter before = *state->controller()->draftSteelParam(kStainless);
    struct Typed {
        QString mm;
        QString price;
    };
    // The cases cover unreadable text, a misplaced group separator, NaN, a number too large for a
    // double, a thickness of zero or below, and a negative or infinite price. Unlike a duplicate,
    // they bring up no message.
    for (const Typed &typed : {Typed{QStringLiteral("abc"), QStringLiteral("1")}, Typed{QStringLiteral("1,7,0"), QStringLiteral("1")},
                               Typed{QStringLiteral("NaN"), QStringLiteral("1")}, Typed{QString(10000, QLatin1Char('7')), QStringLiteral("1")},
                               Typed{QStringLiteral("0"), QStringLiteral("1")}, Typed{QStringLiteral("-1.7"), QStringLiteral("1")},
                               Typed{QStringLiteral("1.7"), QStringLiteral("-1")}, Typed{QStringLiteral("1.7"), QStringLiteral("inf")}}) {
        EXPECT_NO_THROW(state->applyInventoryEdit(true, std::nullopt, typed.mm, typed.price, PriceCurrency::Tl, QStringLiteral("en")));
        EXPECT_EQ(*state->controller()->draftSteelParam(kStainless), before) << typed.mm.left(10).toStdString();
    }
    EXPECT_TRUE(record->snackBars.empty());
}

TEST_F(ThicknessPageStateTest, InventoryEditKeepsKeyAndPlace)
{
    storeSteel(pricedSteel(kStainless, 10, {{1.2, 10}, {1.5, 12}, {2.0, 14}}));
    auto state = open();
    state->applyInventoryEdit(true, 1.5, QStringLiteral("1.5"), QStringLiteral("20"), PriceCurrency::Eur, QStringLiteral("en"));
    const BomPriceParameter edited = *state->controller()->draftSteelParam(kStainless);
    const std::vector<double> keys = edited.valuesByThicknessMm().keys();
    // Guards the indexing below, which needs the first entries to exist.
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[0], 1.2);
    EXPECT_EQ(keys[1], 1.5);
    EXPECT_EQ(*edited.valuesByThicknessMm().find(1.5), 20);
    EXPECT_EQ(*edited.currenciesByThicknessMm().find(1.5), PriceCurrency::Eur);
    // The first entry is still 1.2 at 10, so the new price of 20 on the second one does not move
    // the base value.
    EXPECT_EQ(edited.value(), 10) << "the first price in map order";
}

TEST_F(ThicknessPageStateTest, DeletingTheFirstThicknessMovesTheBaseValue)
{
    storeSteel(pricedSteel(kStainless, 7, {{0.5, 7}, {0.8, 10}, {1.2, 10}, {1.5, 12}, {2.0, 14}, {2.5, 15}, {3.0, 16}}));
    auto state = open();
    // The recipe does not use 0.5, so the deletion goes through and takes the key out of both
    // maps. The base value was the 7 of that first entry; it now follows the next one, 0.8 at 10.
    state->deleteInventoryMm(0.5);
    const BomPriceParameter deleted = *state->controller()->draftSteelParam(kStainless);
    EXPECT_FALSE(deleted.valuesByThicknessMm().contains(0.5));
    EXPECT_FALSE(deleted.currenciesByThicknessMm().contains(0.5));
    EXPECT_EQ(deleted.value(), 10);
    EXPECT_TRUE(record->snackBars.empty());
}

TEST_F(ThicknessPageStateTest, AThicknessTheRecipeUsesCannotBeDeleted)
{
    auto state = open();
    // The default post thickness is 2.0, so the recipe needs it. The sheet disables its delete
    // button state through canDelete, and deleteInventoryMm checks again by itself: the direct
    // call below is refused with an alert.
    auto *sheet = state->makeInventorySheet(2.0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->canDelete());
    const BomPriceParameter before = *state->controller()->draftSteelParam(kStainless);
    state->deleteInventoryMm(2.0);
    ASSERT_EQ(record->snackBars.size(), 1u);
    EXPECT_EQ(record->snackBars[0].text, translate(QStringLiteral("thickness_rules_inventory_in_use")));
    EXPECT_EQ(*state->controller()->draftSteelParam(kStainless), before);
    state->finishInventorySheet(sheet, false);
}

TEST_F(ThicknessPageStateTest, ASheetOpensOnTheSlotAndItsResultGoesToTheMaterialItOpenedFor)
{
    auto state = open();
    VolumeThicknessEditorSheetState *sheet = state->makeLadderSheet(QStringLiteral("post"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->byVolume());
    EXPECT_EQ(sheet->fixedMm()->text(), QStringLiteral("2"));
    sheet->setFixedMmValue(2.5);
    // The shown material changes while the sheet is open. The sheet must remember that it was
    // opened for stainless, or its 2.5 would end up in the galvanized profile.
    state->setIsStainless(false);
    state->finishLadderSheet(sheet, true);
    EXPECT_EQ(state->controller()->draftThicknessRules().chrome().postThicknessMm(), VolumeAwareThickness::fixed(2.5));
    EXPECT_EQ(state->controller()->draftThicknessRules().galvanized(), ThicknessRules::defaultGalvanizedProfile());
}

TEST_F(ThicknessPageStateTest, NumberLanguageChangeRewritesTheTextsAndSheetsKeepTheirs)
{
    // A threshold of 1500 is used because it needs a group separator, which differs between the
    // two languages just as the decimal sign does.
    store(ThicknessRules(chromeWith(&MaterialThicknessProfile::Fields::postThicknessMm,
                                    VolumeAwareThickness::ladder({BaseVolumeThresholdRule(1500, 1.2, 1.5)})),
                         ThicknessRules::defaultGalvanizedProfile()));
    auto state = open();
    VolumeThicknessEditorSheetState *sheet = state->makeLadderSheet(QStringLiteral("post"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->rule(0)->threshold()->text(), QStringLiteral("1,500"));
    // Typed in English and finished after the switch to Turkish, where the same text would read as
    // 1.6. The sheet keeps the language it was opened with, so the draft receives 1600, and the
    // page then shows it as 1.600.
    sheet->rule(0)->threshold()->setText(QStringLiteral("1,600"));

    changeDeviceLocale(QStringLiteral("tr_TR"));
    ASSERT_EQ(state->numberLang(), QStringLiteral("tr"));
    EXPECT_EQ(state->texts(true).ladders().at(QStringLiteral("post"))[0].threshold, QStringLiteral("1.500"));
    EXPECT_EQ(state->texts(true).ladders().at(QStringLiteral("post"))[0].belowOrEqual, QStringLiteral("1,2"));
    EXPECT_EQ(state->texts(true).fixedTexts().at(QStringLiteral("roofOfficial")), QStringLiteral("1,5"));
    EXPECT_FALSE(state->hasThicknessRulesChanges()) << "the same numbers in another language";

    state->finishLadderSheet(sheet, true);
    EXPECT_EQ(state->controller()->draftThicknessRules().chrome().postThicknessMm(),
              VolumeAwareThickness::ladder({BaseVolumeThresholdRule(1600, 1.2, 1.5)}));
    EXPECT_EQ(state->texts(true).ladders().at(QStringLiteral("post"))[0].threshold, QStringLiteral("1.600"));
    changeDeviceLocale(QStringLiteral("en_US"));
}

TEST(ThicknessRecipeTextsReformat, TextsThatDoNotParseStay)
{
    MaterialRecipeTexts texts;
    texts.setFixedText(QStringLiteral("post"), QStringLiteral("abc"));
    texts.setFixedText(QStringLiteral("tension"), QStringLiteral("2.5"));
    // Reformatting reads a text in the old language and writes it in the new one, so 2.5 becomes
    // 2,5. What cannot be read stays as typed instead of being replaced by a default.
    texts.reformat(QStringLiteral("en"), QStringLiteral("de"));
    EXPECT_EQ(texts.fixedTexts().at(QStringLiteral("post")), QStringLiteral("abc"));
    EXPECT_EQ(texts.fixedTexts().at(QStringLiteral("tension")), QStringLiteral("2,5"));
}

TEST(ThicknessLayerLookup, FiveLayersGiveZeroForTheFifth)
{
    // The table ends at four layers, so a count of five reads the row for four. Layers 4 and 1
    // find 1.2 and 2.5 there, and layer 5 has no entry, which gives 0 instead of an access past
    // the end.
    EXPECT_EQ(ThicknessRules::defaultChromeProfile().layerThicknessMm(false, 5, 5, 10), 0);
    EXPECT_EQ(ThicknessRules::defaultChromeProfile().layerThicknessMm(false, 5, 4, 10), 1.2) << "the top layer of four";
    EXPECT_EQ(ThicknessRules::defaultChromeProfile().layerThicknessMm(false, 5, 1, 10), 2.5);
}

// The gate is taken by value, so the coroutine frame owns a share of it and it stays alive while
// the save is suspended, even after the page state is gone.
QCoro::Task<void> thicknessPageGatedFrame(std::shared_ptr<test::ReadGate> gate)
{
    auto passing = gate->pass();
    co_await passing;
}

class ThicknessPageSaveTest : public ThicknessPageStateTest {
protected:
    // Replaces the save's frame yield with a wait at the gate: with the gate closed, a save stops
    // there until frame->open(). The lambda copies the shared pointer and hands it on as a
    // parameter, so the suspended coroutine relies neither on the fixture nor on the lambda object
    // still being there.
    SettingsSaveFlow::Effects gatedEffects()
    {
        SettingsSaveFlow::Effects effects = test::recordingSettingsEffects(record);
        effects.yieldFrame = [gate = frame] { return thicknessPageGatedFrame(gate); };
        return effects;
    }
    std::shared_ptr<test::ReadGate> frame = std::make_shared<test::ReadGate>();
};

TEST_F(ThicknessPageSaveTest, SavesOnceAndLeaves)
{
    frame->close();
    auto state = open(gatedEffects());
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.5));
    test::TimedTask<bool> first(state->save());
    // The first save is held at the gate, so this call meets a page that is already saving. It
    // ends with false and leaves no trace: one message and one exit are recorded in total.
    test::TimedTask<bool> second(state->save());
    EXPECT_TRUE(state->isSaving());
    frame->open();
    test::settleSettingsPage();
    ASSERT_TRUE(first.finished());
    ASSERT_TRUE(second.finished());
    EXPECT_EQ(first.outcome->value, std::optional<bool>(true));
    EXPECT_EQ(second.outcome->value, std::optional<bool>(false));
    EXPECT_FALSE(state->isSaving());
    EXPECT_EQ(installation.settings->thicknessRules().chrome().postThicknessMm(), VolumeAwareThickness::fixed(2.5));
    ASSERT_EQ(record->snackBars.size(), 1u);
    EXPECT_EQ(record->snackBars[0].text, translate(QStringLiteral("thickness_rules_saved")));
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Info);
    // The exit must name the item given to setView, because that is the page to be left.
    EXPECT_EQ(record->leaves, std::vector<QQuickItem *>{&page});
}

TEST_F(ThicknessPageSaveTest, WithoutChangesSaveShowsTheChipMessageAndWritesNothing)
{
    auto state = open();
    test::TimedTask<bool> saving(state->save());
    test::settleSettingsPage();
    ASSERT_TRUE(saving.finished());
    // A refused save still completes normally with false; the reason reaches the user as an alert,
    // not as an exception.
    EXPECT_EQ(saving.outcome->value, std::optional<bool>(false));
    ASSERT_EQ(record->snackBars.size(), 1u);
    EXPECT_EQ(record->snackBars[0].text, translate(QStringLiteral("thickness_rules_chip_required")));
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Alert);
    EXPECT_TRUE(record->leaves.empty());
}

TEST_F(ThicknessPageSaveTest, AValidatorMessageIsAnAlertAndThePageStays)
{
    auto state = open();
    // Two equal thresholds pass the page's rebuild but not the validator.
    const ThicknessRules stored = installation.settings->thicknessRules();
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.2, 1.5),
                                                                                      BaseVolumeThresholdRule(40, 1.5, 2.0)}));
    ASSERT_TRUE(state->canSave());
    // Taken after the edit, so the comparison at the end shows that a refused save leaves the
    // draft as the user made it, ready to be corrected.
    const ThicknessRules draft = state->controller()->draftThicknessRules();
    test::TimedTask<bool> saving(state->save());
    test::settleSettingsPage();
    ASSERT_TRUE(saving.finished());
    EXPECT_EQ(saving.outcome->value, std::optional<bool>(false));
    ASSERT_EQ(record->snackBars.size(), 1u);
    EXPECT_EQ(record->snackBars[0].type, AppSnackBarType::Alert);
    EXPECT_EQ(record->snackBars[0].text, translate(QStringLiteral("thickness_rules_base_volume_threshold_unique")));
    EXPECT_TRUE(record->leaves.empty());
    EXPECT_FALSE(state->isSaving());
    EXPECT_EQ(state->controller()->draftThicknessRules(), draft);
    EXPECT_EQ(installation.settings->thicknessRules(), stored);
}

TEST_F(ThicknessPageSaveTest, ClosingThePageDuringASaveShowsNothingAndStaysPut)
{
    frame->close();
    auto state = open(gatedEffects());
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.5));
    test::TimedTask<bool> saving(state->save());
    // The page goes away while the save waits at the gate. When the save resumes it must notice
    // this and end with false, with no message and no second exit from a page that has already
    // been left.
    state->markGone();
    frame->open();
    test::settleSettingsPage();
    ASSERT_TRUE(saving.finished());
    EXPECT_EQ(saving.outcome->value, std::optional<bool>(false));
    EXPECT_TRUE(record->snackBars.empty());
    EXPECT_TRUE(record->leaves.empty());
}

TEST_F(ThicknessPageSaveTest, DeletedDuringTheFrameWritesNothing)
{
    frame->close();
    auto state = open(gatedEffects());
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.5));
    const ThicknessRules stored = installation.settings->thicknessRules();
    test::TimedTask<bool> saving(state->save());
    // Deletes the state under its own suspended save. The coroutine still has to run to its end
    // after the gate opens, so it must check that the state exists before it touches the drafts or
    // writes them.
    state.reset();
    frame->open();
    test::settleSettingsPage();
    ASSERT_TRUE(saving.finished());
    EXPECT_EQ(installation.settings->thicknessRules(), stored);
    EXPECT_TRUE(record->snackBars.empty());
}

TEST_F(ThicknessPageSaveTest, SavesOverRulesChangedElsewhere)
{
    auto state = open();
    // The page was opened before this change, so its draft still has the old tension of 1.5. A
    // save writes the complete draft rules instead of merging single slots: the 3.0 stored in
    // between is replaced by 1.5, together with the page's own post edit.
    store(ThicknessRules(ThicknessRules::defaultChromeProfile().withTensionThicknessMm(VolumeAwareThickness::fixed(3.0)),
                         ThicknessRules::defaultGalvanizedProfile()));
    state->applyVolumeAwareSlot(QStringLiteral("post"), VolumeAwareThickness::fixed(2.5));
    test::TimedTask<bool> saving(state->save());
    test::settleSettingsPage();
    ASSERT_TRUE(saving.finished());
    EXPECT_EQ(installation.settings->thicknessRules().chrome().tensionThicknessMm(), VolumeAwareThickness::fixed(1.5));
    EXPECT_EQ(installation.settings->thicknessRules().chrome().postThicknessMm(), VolumeAwareThickness::fixed(2.5));
}

} // namespace
} // namespace quorvalin
