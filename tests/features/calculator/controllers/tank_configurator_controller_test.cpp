/*
 * Drives a tank configurator controller through its setters and checks the tank, thicknesses,
 * prices, validation messages and saved layout it then reports. The fixture connects the
 * controller to the process-wide settings, a user property and an in-memory preference store, and
 * a test may change any of these without telling the controller. Price checks go through a second
 * calculation that gathers its inputs again and calls TankPricing directly, so a figure the
 * controller failed to refresh shows up as a difference. Within a test the controller keeps its
 * state from one step to the next, so the order of steps matters, above all in the table-driven
 * loops.
 */
#include "features/calculator/controllers/tank_configurator_controller.h"

#include "core/app/deployment_settings.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "features/calculator/services/tank_pricing.h"
#include "features/calculator/utils/thickness_rules_resolver.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// A controller over the process-wide settings of its own installation, a user the test signs
// in and out, and a preference store of its own for the saved layout.
class TankConfiguratorControllerTest : public ProcessWideSettingsTest {
protected:
    // The deployment settings and the base class's settings are in place before the controller is
    // built, because makeController takes the address of the AppSettings instance at once.
    void SetUp() override
    {
        ProcessWideSettingsTest::SetUp();
        deployment.rootUserEmail = QStringLiteral("root@example.com");
        DeploymentSettings::setInstanceForTests(&deployment);
        controller = makeController();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse. The controller holds pointers into the settings, so it goes
        // first; the deployment pointer is cleared before the member it points to dies with the
        // fixture.
        controller.reset();
        DeploymentSettings::setInstanceForTests(nullptr);
        ProcessWideSettingsTest::TearDown();
    }

    // The user is handed over as a bindable on the fixture's property, so a later assignment to
    // user reaches the controller with no further call. Calling this again gives a new controller
    // over the same settings, user and store, which is how a test imitates a restart.
    std::unique_ptr<TankConfiguratorController> makeController()
    {
        return std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                                     .preferences = &preferencesService});
    }

    AppSettings &settings() { return AppSettings::instance(); }

    // What TankPricing gives for the controller's state, with every input gathered anew.
    TankPricingResult independentPrice() const
    {
        TankPricingInput input;
        // The controller reports half modules as booleans while the parameters model counts them,
        // hence the conversion to 1 or 0.
        input.tank = TankParametersModel({.aFull = controller->aFull(),
                                          .bFull = controller->bFull(),
                                          .hFull = controller->hFull(),
                                          .aHalf = controller->aHalf() ? 1 : 0,
                                          .bHalf = controller->bHalf() ? 1 : 0,
                                          .hHalf = controller->hHalf() ? 1 : 0,
                                          .isOfficial = controller->isOfficial(),
                                          .isStainless = controller->isStainless()});
        // The snapshot is passed only when the user has overridden something. Otherwise it stays
        // unset, so the controller's own resolved thicknesses are not fed back into the
        // calculation that is meant to check them.
        if (controller->hasThicknessOverrides())
            input.thicknessSnapshot = controller->effectiveThicknessSnapshot();
        input.settings = TankPricingSettings::fromSettings(AppSettings::instance());
        input.adjustments = TankPriceAdjustments({.discountPercent = controller->discountPercent(),
                                                  .discountAmountInclVat = controller->discountAmountInclVat(),
                                                  .additionalMarginPercent = controller->additionalMarginPercent(),
                                                  .additionalAmountInclVat = controller->additionalAmountInclVat(),
                                                  .manualPriceInclVat = controller->manualPriceInclVat(),
                                                  .paymentTypeAdjustmentPercent = controller->paymentTypeAdjustmentPercent(),
                                                  .isShippingExcluded = controller->isShippingExcluded(),
                                                  .isAssemblyExcluded = controller->isAssemblyExcluded()});
        input.isManager = AppSettings::instance().isManager();
        // An empty pointer means nobody is signed in; the input then keeps its own default for the
        // user.
        if (user.value())
            input.user = *user.value();
        return TankPricing::price(input);
    }

    // Compares four figures, from the cost in TL to the displayed price with VAT. The context text
    // is printed on failure and tells which step of a loop went wrong.
    void expectFiguresOfTankPricing(const char *context) const
    {
        const TankPricingResult expected = independentPrice();
        EXPECT_DOUBLE_EQ(controller->totalCostTl(), expected.totalCostTl) << context;
        EXPECT_DOUBLE_EQ(controller->finalPriceTl(), expected.finalPriceTl) << context;
        EXPECT_DOUBLE_EQ(controller->displayPriceExclVat(), expected.displayPriceExclVat) << context;
        EXPECT_DOUBLE_EQ(controller->displayPriceInclVat(), expected.displayPriceInclVat) << context;
    }

    // Gives each of the nine adjustments a value other than the default that
    // priceAdjustmentsAreDefaults looks for, so a reset that forgets a single one is noticed. A
    // new adjustment has to be added here, in that check and in independentPrice.
    void enterEveryPriceAdjustment()
    {
        controller->setDiscountPercent(5);
        controller->setDiscountAmountInclVat(10);
        controller->setAdditionalMarginPercent(3);
        controller->setAdditionalAmountInclVat(20);
        controller->setManualPriceInclVat(90000);
        controller->setPaymentType(QStringLiteral("Havale"));
        controller->setPaymentTypeAdjustmentPercent(-2);
        controller->setIsShippingExcluded(true);
        controller->setIsAssemblyExcluded(true);
    }

    // True only if all nine adjustments are back at zero, empty or false. One left over is enough
    // to make it false, though the result does not say which.
    bool priceAdjustmentsAreDefaults() const
    {
        return controller->discountPercent() == 0 && controller->discountAmountInclVat() == 0
            && controller->additionalMarginPercent() == 0 && controller->additionalAmountInclVat() == 0
            && controller->manualPriceInclVat() == 0 && controller->paymentType().isEmpty()
            && controller->paymentTypeAdjustmentPercent() == 0 && !controller->isShippingExcluded()
            && !controller->isAssemblyExcluded();
    }

    // Declaration order matters here: the preferences service takes the address of the store, and
    // the controller, which refers to the user and the service, comes last so that it would be
    // destroyed first.
    DeploymentSettings deployment;
    QProperty<std::shared_ptr<const AppUser>> user;
    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // store of its own.
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
    std::unique_ptr<TankConfiguratorController> controller;
};

// Builds a set that overrides the roof and nothing else, which also lets it serve as an expected
// value in the hydration test.
ThicknessComponentOverrides configuratorRoofOverride(double mm)
{
    return ThicknessComponentOverrides().withOverride(ThicknessComponentTarget::roof(), mm);
}

} // namespace

TEST_F(TankConfiguratorControllerTest, startsWithTheDefaultTankAndTheLiveThicknesses)
{
    EXPECT_EQ(controller->tankParams(),
              TankParametersModel({.aFull = 2, .bFull = 2, .hFull = 2, .isOfficial = false, .isStainless = true}));
    EXPECT_TRUE(priceAdjustmentsAreDefaults());
    EXPECT_FALSE(controller->hasThicknessOverrides());
    // The expected thicknesses are resolved from literals that spell out the default tank, not
    // from the controller's own getters; only the volume is taken from the controller.
    const ResolvedThicknessSnapshot live = ThicknessRulesResolver::resolve(2, 0, false, true, settings().thicknessRules(),
                                                                           controller->volumeM3());
    EXPECT_EQ(controller->effectiveThicknessSnapshot(), live);
    EXPECT_EQ(controller->layerThicknesses(), QList<double>(live.layerMm().begin(), live.layerMm().end()));
    EXPECT_DOUBLE_EQ(controller->roofThickness(), live.roofMm());
    EXPECT_DOUBLE_EQ(controller->baseThickness(), live.baseMm());
    EXPECT_TRUE(controller->validationErrors().isEmpty());
    EXPECT_TRUE(controller->canProceedToPricing());
    expectFiguresOfTankPricing("defaults");
}

TEST_F(TankConfiguratorControllerTest, aModuleChangeResetsAdjustmentsAndOverridesEvenRightAfterConstruction)
{
    // The first run of the dimension effect recorded (2, no, 2, no, 2, no): the very first
    // change already counts as a change.
    const std::vector<std::pair<const char *, std::function<void(TankConfiguratorController &)>>> changes = {
        {"aFull 2 to 3", [](TankConfiguratorController &c) { c.setAFull(3); }},
        {"aFull back to 2", [](TankConfiguratorController &c) { c.setAFull(2); }},
        {"aHalf", [](TankConfiguratorController &c) { c.setAHalf(true); }},
        {"bFull", [](TankConfiguratorController &c) { c.setBFull(4); }},
        {"bHalf", [](TankConfiguratorController &c) { c.setBHalf(true); }},
        {"hFull", [](TankConfiguratorController &c) { c.setHFull(3); }},
        {"hHalf", [](TankConfiguratorController &c) { c.setHHalf(true); }},
    };
    // All changes act on the same controller, so each entry starts from the tank the previous one
    // left. That is why setting aFull to 2 is a real change in the second round: the first round
    // left it at 3.
    for (const auto &[name, change] : changes) {
        // The previous round wiped the adjustments and overrides, so both are entered anew before
        // each change; otherwise later rounds would pass without any reset taking place.
        enterEveryPriceAdjustment();
        controller->setThicknessOverrides(configuratorRoofOverride(2.0));
        change(*controller);
        EXPECT_TRUE(priceAdjustmentsAreDefaults()) << name;
        EXPECT_FALSE(controller->hasThicknessOverrides()) << name;
        expectFiguresOfTankPricing(name);
    }
}

TEST_F(TankConfiguratorControllerTest, aMaterialOrProjectChangeClearsOnlyTheOverrides)
{
    // The order false, true is needed because the default tank is stainless. Starting with true
    // would set the current value, which clears nothing, and the first expectation would fail.
    for (bool stainless : {false, true}) {
        enterEveryPriceAdjustment();
        controller->setThicknessOverrides(configuratorRoofOverride(2.5));
        controller->setIsStainless(stainless);
        EXPECT_FALSE(controller->hasThicknessOverrides());
        EXPECT_DOUBLE_EQ(controller->discountPercent(), 5);
        EXPECT_DOUBLE_EQ(controller->manualPriceInclVat(), 90000);
        EXPECT_EQ(controller->paymentType(), QStringLiteral("Havale"));
        EXPECT_TRUE(controller->isAssemblyExcluded());
    }
    // The last round cleared the overrides, so a new one is needed to see the project change clear
    // it. The discount of 5 checked below is still the one entered in the loop.
    controller->setThicknessOverrides(configuratorRoofOverride(2.5));
    controller->setIsOfficial(true);
    EXPECT_FALSE(controller->hasThicknessOverrides());
    EXPECT_DOUBLE_EQ(controller->discountPercent(), 5);
}

// The counterpart of the two reset tests: the three setters repeat the values of the default tank,
// and neither the adjustments nor the override may be lost. The reset hangs on a changed value,
// not on the call of a setter.
TEST_F(TankConfiguratorControllerTest, settingAValueToItsCurrentValueChangesNothing)
{
    enterEveryPriceAdjustment();
    controller->setThicknessOverrides(configuratorRoofOverride(2.0));
    controller->setHHalf(false);
    controller->setAFull(2);
    controller->setIsStainless(true);
    EXPECT_DOUBLE_EQ(controller->discountPercent(), 5);
    EXPECT_TRUE(controller->hasThicknessOverrides());
}

TEST_F(TankConfiguratorControllerTest, aLayerOverrideChangesTheLayerAndTheBillOnlyWhereTheTankHasTheLayer)
{
    // Layers are counted from 0, so index 1 is the upper one of the default tank's two. Both rule
    // values are read before any override, as the reference for the rest of the test.
    const double ruleUpperLayer = controller->layerThicknesses().at(1);
    const double costWithRules = controller->totalCostTl();
    // If the rule already gave 2.0 mm, the override would alter neither layer nor cost and the
    // checks below would mean nothing, so the test stops here.
    ASSERT_NE(ruleUpperLayer, 2.0) << "the override must differ from the rule";

    controller->setThicknessOverride(ThicknessComponentTarget::wallLayer(1), 2.0);
    EXPECT_EQ(controller->layerThicknesses().at(1), 2.0);
    EXPECT_EQ(controller->effectiveThicknessSnapshot().layerMm().at(1), 2.0);
    EXPECT_NE(controller->totalCostTl(), costWithRules) << "the bill prices the upper layer at 2.0 mm";
    expectFiguresOfTankPricing("upper layer at 2.0 mm");
    // The calculator service behind the overridden thicknesses must still describe the same tank
    // volume as the controller.
    EXPECT_EQ(controller->calculatorService().volumeM3(), controller->volumeM3());

    // A layer the tank does not have: kept as a choice, without effect.
    controller->resetThicknessOverrides();
    // Index 3 lies beyond the valid indexes 0 and 1. The override is recorded, so
    // hasThicknessOverrides is true, but the list keeps its two layers and the cost equals the one
    // by the rules.
    controller->setThicknessOverride(ThicknessComponentTarget::wallLayer(3), 2.0);
    EXPECT_TRUE(controller->hasThicknessOverrides());
    EXPECT_EQ(controller->layerThicknesses().size(), 2);
    EXPECT_EQ(controller->layerThicknesses().at(1), ruleUpperLayer);
    EXPECT_DOUBLE_EQ(controller->totalCostTl(), costWithRules);

    // A target without a layer index changes nothing.
    controller->resetThicknessOverrides();
    // The wall layer kind is given here without an index, so there is no layer to apply 2.0 mm to,
    // and the call must not even leave a recorded override.
    controller->setThicknessOverride(ThicknessComponentTarget(ThicknessComponentKind::WallLayer), 2.0);
    EXPECT_FALSE(controller->hasThicknessOverrides());
}

// Hydration turns a stored snapshot into overrides by comparing it with what the current rules
// give. Only the differences in roof, base and layers may become overrides; tension and post
// continue to follow the rules.
TEST_F(TankConfiguratorControllerTest, hydrationReproducesTheStoredRoofBaseAndLayersUnderTheCurrentRules)
{
    const ResolvedThicknessSnapshot live = controller->effectiveThicknessSnapshot();
    // The snapshots are built from the live values, so each differs in the intended parts alone. A
    // roof off by 0.0004 mm counts as equal, while three stored layers on a two-layer tank yield
    // no layer override at all, leaving just the roof at 3.0.
    const struct Case {
        const char *name;
        std::optional<ResolvedThicknessSnapshot> stored;
        ThicknessComponentOverrides expected;
    } cases[] = {
        {"no snapshot", std::nullopt, {}},
        {"equal within 0.001 mm",
         ResolvedThicknessSnapshot(live.roofMm() + 0.0004, live.baseMm(), live.layerMm(), live.tensionMm(), live.postMm()),
         {}},
        {"three stored layers on a two-layer tank",
         ResolvedThicknessSnapshot(3.0, live.baseMm(), {3.0, 3.0, 3.0}, live.tensionMm(), live.postMm()),
         configuratorRoofOverride(3.0)},
        {"other tension and post are not reproduced",
         ResolvedThicknessSnapshot(live.roofMm(), live.baseMm(), live.layerMm(), 9.0, 9.0), {}},
    };
    for (const Case &c : cases) {
        // The base override set beforehand appears in none of the expected sets. It proves that
        // hydration replaces earlier overrides instead of adding to them, also when there is no
        // snapshot.
        controller->setThicknessOverride(ThicknessComponentTarget::base(), 2.5);
        controller->hydrateThicknessOverrides(c.stored);
        EXPECT_EQ(controller->thicknessOverrides(), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(controller->effectiveThicknessSnapshot().tensionMm(), live.tensionMm()) << c.name;
        EXPECT_DOUBLE_EQ(controller->effectiveThicknessSnapshot().postMm(), live.postMm()) << c.name;
    }
}

TEST_F(TankConfiguratorControllerTest, theInventoryIsThePricedThicknessesOfTheCurrentMaterialAscending)
{
    BomUnitPriceParameters params = settings().priceParams();
    // The two empty arguments keep the parameter's value and currency; only the price map is
    // replaced. Its slots are listed as 2.0 before 1.2 on purpose, so the ascending result further
    // down must come from sorting.
    params = params.withParameter(
        params.byKey(QStringLiteral("steel_galvanized")).copyWith(std::nullopt, std::nullopt, ThicknessKeyedMap<double>{{2.0, 1.5}, {1.2, 1.4}}));
    run(settings().setPriceParams(params));
    EXPECT_EQ(controller->inventoryThicknessMm(), QList<double>({0.8, 1.0, 1.2, 1.5, 2.0, 2.5, 3.0}));
    // The switch of material alone must change the list: seven slots for stainless, then the two
    // galvanized slots just priced.
    controller->setIsStainless(false);
    EXPECT_EQ(controller->inventoryThicknessMm(), QList<double>({1.2, 2.0}));
}

TEST_F(TankConfiguratorControllerTest, theFiguresFollowEverySettingWithoutARefresh)
{
    // A discount is in force through the whole sequence, so the compared prices also go through
    // the adjustments.
    controller->setDiscountPercent(3);
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"rates and VAT",
         [this] {
             // These values are the starting point of later steps, which repeat them except for
             // what they mean to change. The USD step moves 41.456 to 43.1 and leaves EUR at 47.5;
             // the EUR step then moves 47.5 to 50.2. Each runs while its currency is the displayed
             // one.
             run(settings().saveDimensionAndRateParameters({.fullModuleWidth = 1080,
                                                            .fullModuleLength = 1080,
                                                            .halfModuleWidth = 540,
                                                            .halfModuleLength = 1080,
                                                            .kdvRate = 18,
                                                            .usdRate = 41.456,
                                                            .eurRate = 47.5}));
         }},
        {"display currency USD", [this] { run(settings().setDisplayCurrency(QStringLiteral("USD"))); }},
        {"USD rate", [this] { settings().setExchangeRates(43.1, 47.5); }},
        {"display currency EUR", [this] { run(settings().setDisplayCurrency(QStringLiteral("EUR"))); }},
        {"EUR rate", [this] { settings().setExchangeRates(43.1, 50.2); }},
        {"module sizes",
         [this] {
             // VAT and both rates repeat what the steps before have set, so only the module sizes
             // differ here: 1080 becomes 1000 and the half width of 540 becomes 500.
             run(settings().saveDimensionAndRateParameters({.fullModuleWidth = 1000,
                                                            .fullModuleLength = 1000,
                                                            .halfModuleWidth = 500,
                                                            .halfModuleLength = 1000,
                                                            .kdvRate = 18,
                                                            .usdRate = 43.1,
                                                            .eurRate = 50.2}));
         }},
        {"price parameters",
         [this] {
             const BomUnitPriceParameters params = settings().priceParams();
             run(settings().setPriceParams(
                 params.withParameter(params.byKey(QStringLiteral("labor")).copyWith(900, PriceCurrency::Tl))));
         }},
        {"volume tiers",
         [this] {
             run(settings().setVolumePricingTiers(
                 {VolumePricingTier(QStringLiteral("t1"), 0, 40, 10), VolumePricingTier(QStringLiteral("t2"), 50, 30, 5)}));
         }},
        {"thickness rules",
         [this] {
             // The rules are changed by copying: take the fields of one profile, alter one, build
             // a new profile and put it into a copy of the rules. The field must be one that the
             // stainless, unofficial default tank uses, or the price would not move.
             const ThicknessRules rules = settings().thicknessRules();
             MaterialThicknessProfile::Fields chrome = rules.chrome().fields();
             chrome.roofNormalMm = VolumeAwareThickness::fixed(3.0);
             run(settings().setThicknessRulesAndPriceParams(settings().priceParams(),
                                                            rules.copyWith(MaterialThicknessProfile(chrome))));
         }},
    };
    for (const auto &[name, change] : changes) {
        // The price is read again before each change, so every step is measured against the one
        // before it and must move the price by itself. No controller method is called in between
        // to refresh anything.
        const double priceBefore = controller->displayPriceInclVat();
        change();
        EXPECT_NE(controller->displayPriceInclVat(), priceBefore) << name;
        expectFiguresOfTankPricing(name);
        EXPECT_DOUBLE_EQ(controller->usdRate(), controller->displayUsdRate()) << name;
    }
}

TEST_F(TankConfiguratorControllerTest, theManagerFlagLetsAManualPriceBelowTheStaffFloorStand)
{
    // A manual price of 1 is far too low for staff, so the final price without the manager flag is
    // higher. Setting the flag must lower it while the manual price stays as entered.
    controller->setManualPriceInclVat(1);
    const double staffPrice = controller->finalPriceTl();
    run(settings().setIsManager(true));
    EXPECT_LT(controller->finalPriceTl(), staffPrice);
    expectFiguresOfTankPricing("manager");
}

TEST_F(TankConfiguratorControllerTest, theValidationMessagesFollowTheInterfaceLanguage)
{
    // A height of zero modules makes the tank invalid and so produces messages to translate.
    controller->setHFull(0);
    const QStringList english = controller->validationErrors();
    ASSERT_FALSE(english.isEmpty());
    run(settings().setLocale(QLocale(QLocale::Turkish)));
    // Nothing on the tank changes between the readings, so the new texts can come only from the
    // language. The count must stay equal, as the errors themselves are the same, and switching
    // back must restore the first list.
    const QStringList turkish = controller->validationErrors();
    EXPECT_EQ(turkish.size(), english.size());
    EXPECT_NE(turkish, english);
    run(settings().setLocale(QLocale(QLocale::English)));
    EXPECT_EQ(controller->validationErrors(), english);
}

TEST_F(TankConfiguratorControllerTest, aTallNarrowTankIsPricedOnlyForTheRootUserOrAManager)
{
    // One by one module and four high is the shape that needs a privilege. With nobody signed in
    // the tank cannot proceed, and its price is 0 instead of a figure that must not be offered.
    controller->setAFull(1);
    controller->setBFull(1);
    controller->setHFull(4);
    EXPECT_FALSE(controller->canProceedToPricing());
    EXPECT_EQ(controller->finalPriceTl(), 0);

    const AppUser member(QStringLiteral("m"), QStringLiteral("Member"), QStringLiteral("member@example.com"));
    // The user keeps the member address, which is not the root address set in SetUp, so the flag
    // on the user is what opens the pricing.
    user = std::make_shared<const AppUser>(member.copyWith({.isRoot = true}));
    EXPECT_TRUE(controller->canProceedToPricing());
    EXPECT_GT(controller->finalPriceTl(), 0);
    expectFiguresOfTankPricing("root user");

    // Signing in as the plain member takes the right away again. The same member stays signed in
    // below, so the manager flag alone must be enough.
    user = std::make_shared<const AppUser>(member);
    EXPECT_FALSE(controller->canProceedToPricing());
    run(settings().setIsManager(true));
    EXPECT_TRUE(controller->canProceedToPricing());
    EXPECT_GT(controller->finalPriceTl(), 0);
}

TEST_F(TankConfiguratorControllerTest, theLayoutIsSavedOnlyAfterTheStartUpLoadAndNotWrittenBackByIt)
{
    // Reads the store afresh on each call, so it shows what is saved at that moment.
    const auto stored = [this] { return preferencesService.load(); };
    controller->setAFull(5);
    EXPECT_EQ(stored(), std::nullopt) << "nothing is saved before the start-up load";

    // The text has no bHalf, which must be read as false. It also differs from the default tank in
    // every other field, so a value that was not restored would be seen.
    preferenceStore.setString(QStringLiteral("configurator_state"),
                              QStringLiteral(R"({"aFull":0,"aHalf":true,"bFull":3,"hFull":3,"hHalf":true,"isStainless":false,"isOfficial":true})"));
    controller = makeController();
    // Entered before the load, so that the reset caused by the restored module values has
    // something to clear.
    controller->setDiscountPercent(4);
    run(controller->loadTankConfiguratorPreferences());
    EXPECT_EQ(controller->tankParams(), TankParametersModel({.aFull = 0,
                                                            .bFull = 3,
                                                            .hFull = 3,
                                                            .aHalf = 1,
                                                            .bHalf = 0,
                                                            .hHalf = 1,
                                                            .isOfficial = true,
                                                            .isStainless = false}));
    EXPECT_TRUE(priceAdjustmentsAreDefaults()) << "the restored module values reset the adjustments";
    // The raw text is compared, not the parsed layout, so a write that merely added the missing
    // bHalf would be caught too.
    EXPECT_EQ(preferenceStore.getString(QStringLiteral("configurator_state")),
              QStringLiteral(R"({"aFull":0,"aHalf":true,"bFull":3,"hFull":3,"hHalf":true,"isStainless":false,"isOfficial":true})"))
        << "the load writes nothing back";

    // After the load, each change is saved at once: the first model holds the restored layout with
    // isOfficial turned off, the second differs from it only in bHalf, the fourth argument.
    controller->setIsOfficial(false);
    EXPECT_EQ(stored(), TankConfiguratorPreferencesModel(0, true, 3, false, 3, true, false, false));
    controller->setBHalf(true);
    EXPECT_EQ(stored(), TankConfiguratorPreferencesModel(0, true, 3, true, 3, true, false, false));
}

// An empty store is no error. The load leaves the default tank alone and must not save it either,
// so the store still has no layout afterwards.
TEST_F(TankConfiguratorControllerTest, withoutAStoredLayoutTheDefaultsStay)
{
    run(controller->loadTankConfiguratorPreferences());
    EXPECT_EQ(controller->tankParams(),
              TankParametersModel({.aFull = 2, .bFull = 2, .hFull = 2, .isOfficial = false, .isStainless = true}));
    EXPECT_EQ(preferencesService.load(), std::nullopt);
}
