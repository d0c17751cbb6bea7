/*
 * Checks that a stored offer or order can be loaded back into a live tank configurator. The order
 * of writes matters: changing modules resets the exclusions and changing the material clears
 * thickness overrides, so the loader has to write those values last. Loading an order leaves
 * pricing values alone, and price adjustments come back through a separate restore step. The
 * fixture builds a controller on process-wide settings, with preferences held in memory, and a
 * second controller supplies snapshots that differ from the live rules.
 */
#include "features/offers/services/tank_configurator_offer_loader.h"

#include "core/app/deployment_settings.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/models/thickness_component_target.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "features/offers/services/offer_price_adjustment_restore.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Applies the change to a copy of the sample's fields before the offer is built, so a case names
// only what matters to it and the rest keeps the sample's values.
Offer loaderOfferWith(const std::function<void(Offer::Fields &)> &change)
{
    Offer::Fields fields = sampleOffer().fields();
    change(fields);
    return Offer(std::move(fields));
}

// Starts from three full modules on A and two each on B and H. The change runs after these are
// set, so it can override them, and fields it leaves out keep the defaults of Order::Fields.
Order loaderOrderWith(const std::function<void(Order::Fields &)> &change)
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-1");
    fields.aFull = 3;
    fields.bFull = 2;
    fields.hFull = 2;
    change(fields);
    return Order(std::move(fields));
}

// Owns everything the controller points to. The base class handles the process-wide settings, so
// its SetUp runs first and its TearDown last, with the controller living strictly in between.
class TankConfiguratorOfferLoaderTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        ProcessWideSettingsTest::SetUp();
        // Registers the address of a fixture member, which is why TearDown has to unregister it
        // before the fixture is destroyed.
        DeploymentSettings::setInstanceForTests(&deployment);
        configurator = std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                                     .preferences = &preferencesService});
    }
    void TearDown() override
    {
        // The controller goes first because it holds pointers to the settings and a binding to the
        // user; the steps after this one undo SetUp in reverse.
        configurator.reset();
        DeploymentSettings::setInstanceForTests(nullptr);
        ProcessWideSettingsTest::TearDown();
    }

    // A snapshot that differs from the live rules in its roof, from a configurator of its own.
    ResolvedThicknessSnapshot roofOverriddenSnapshot(const Offer &offer, double roofMm)
    {
        // Loading the offer first gives this controller the same modules and material as the one
        // under test. The override has to follow the load, which would otherwise clear it. The
        // snapshot is returned by value, so it outlives this local controller.
        TankConfiguratorController other(TankConfiguratorController::Dependencies{
            .settings = &AppSettings::instance(),
            .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
            .preferences = &preferencesService});
        TankConfiguratorOfferLoader::loadFromOffer(other, offer);
        other.setThicknessOverride(ThicknessComponentTarget::roof(), roofMm);
        return other.effectiveThicknessSnapshot();
    }

    // Members are destroyed in reverse order, so each one is declared after those it points to:
    // the preferences service after its store, and the controller after them all.
    DeploymentSettings deployment;
    QProperty<std::shared_ptr<const AppUser>> user;
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
    std::unique_ptr<TankConfiguratorController> configurator;
};

TEST_F(TankConfiguratorOfferLoaderTest, AnOffersModulesHalvesMaterialStatusAndExclusionsArriveAfterTheModuleReset)
{
    struct Case {
        const char *name;
        Offer offer;
    };
    const Case cases[] = {
        {"a half on A beside two full modules", loaderOfferWith([](Offer::Fields &f) {
             f.aFull = 2;
             f.aHalf = 1;
             f.bFull = 3;
             f.hFull = 1;
         })},
        {"stainless, official, both exclusions", loaderOfferWith([](Offer::Fields &f) {
             f.bHalf = 1;
             f.hHalf = 1;
             f.isStainless = true;
             f.isOfficial = true;
             f.isShippingExcluded = true;
             f.isAssemblyExcluded = true;
         })},
        {"only shipping excluded", loaderOfferWith([](Offer::Fields &f) {
             f.aFull = 5;
             f.isShippingExcluded = true;
         })},
    };
    for (const Case &c : cases) {
        // What a module change clears is in place beforehand, so the order of the writes shows.
        configurator->setIsShippingExcluded(!c.offer.isShippingExcluded());
        // Both flags start as the opposite of what the offer holds, so a load that wrote neither
        // would fail. For the case with only shipping excluded, shipping goes from false to true
        // and assembly from true to false.
        configurator->setIsAssemblyExcluded(!c.offer.isAssemblyExcluded());
        TankConfiguratorOfferLoader::loadFromOffer(*configurator, c.offer);
        EXPECT_EQ(configurator->aFull(), c.offer.aFull()) << c.name;
        // The offer stores a half module as a number and the configurator as a flag, so a count of
        // 1 must arrive as true and any other as false.
        EXPECT_EQ(configurator->aHalf(), c.offer.aHalf() == 1) << c.name;
        EXPECT_EQ(configurator->bFull(), c.offer.bFull()) << c.name;
        EXPECT_EQ(configurator->bHalf(), c.offer.bHalf() == 1) << c.name;
        EXPECT_EQ(configurator->hFull(), c.offer.hFull()) << c.name;
        EXPECT_EQ(configurator->hHalf(), c.offer.hHalf() == 1) << c.name;
        EXPECT_EQ(configurator->isStainless(), c.offer.isStainless()) << c.name;
        EXPECT_EQ(configurator->isOfficial(), c.offer.isOfficial()) << c.name;
        EXPECT_EQ(configurator->isShippingExcluded(), c.offer.isShippingExcluded()) << c.name;
        EXPECT_EQ(configurator->isAssemblyExcluded(), c.offer.isAssemblyExcluded()) << c.name;
    }
}

TEST_F(TankConfiguratorOfferLoaderTest, TheStoredSnapshotBecomesTheOverridesAndNoSnapshotClearsThem)
{
    const Offer stainless = loaderOfferWith([](Offer::Fields &f) { f.isStainless = true; });
    const ResolvedThicknessSnapshot stored = roofOverriddenSnapshot(stainless, 3.0);
    // If the snapshot equalled the live one, the later comparison would hold even when the loader
    // had ignored it.
    ASSERT_NE(stored, configurator->effectiveThicknessSnapshot());

    // Written after the material change, which clears overrides: they survive it.
    TankConfiguratorOfferLoader::loadFromOffer(*configurator, loaderOfferWith([&](Offer::Fields &f) {
        f.isStainless = true;
        f.thicknessSnapshot = stored;
    }));
    EXPECT_TRUE(configurator->hasThicknessOverrides());
    EXPECT_EQ(configurator->effectiveThicknessSnapshot(), stored);

    // The same offer without a snapshot must remove the overrides left by the load before it, so
    // that one offer's thicknesses don't leak into the next.
    TankConfiguratorOfferLoader::loadFromOffer(*configurator, stainless);
    EXPECT_FALSE(configurator->hasThicknessOverrides());
}

TEST_F(TankConfiguratorOfferLoaderTest, AnOrderLoadsItsTankAndLeavesExclusionsAndAdjustmentsAlone)
{
    const Order plain = loaderOrderWith([](Order::Fields &) {});
    // This first load brings the modules to 3, 2 and 2. The pricing values are set only
    // afterwards, since this load may change modules and so reset them.
    TankConfiguratorOfferLoader::loadFromOrder(*configurator, plain);
    configurator->setIsShippingExcluded(true);
    configurator->setDiscountPercent(7);
    configurator->setPaymentType(QStringLiteral("Havale"));

    // The snapshot helper takes an offer, so this one repeats the modules and material of the
    // order below; otherwise the snapshot would describe another tank.
    const Offer likeTheOrder = loaderOfferWith([](Offer::Fields &f) {
        f.aFull = 3;
        f.bFull = 2;
        f.hFull = 2;
        f.isStainless = true;
    });
    const ResolvedThicknessSnapshot stored = roofOverriddenSnapshot(likeTheOrder, 3.0);
    const Order official = loaderOrderWith([&](Order::Fields &f) {
        f.isStainless = true;
        f.isOfficial = true;
        f.thicknessSnapshot = stored;
    });
    TankConfiguratorOfferLoader::loadFromOrder(*configurator, official);
    EXPECT_TRUE(configurator->isStainless());
    EXPECT_TRUE(configurator->isOfficial());
    EXPECT_EQ(configurator->effectiveThicknessSnapshot(), stored);
    // The same modules: nothing reset the pricing values.
    EXPECT_TRUE(configurator->isShippingExcluded());
    EXPECT_DOUBLE_EQ(configurator->discountPercent(), 7);
    EXPECT_EQ(configurator->paymentType(), QStringLiteral("Havale"));

    // Neither the stainless flag, the official flag nor a snapshot is set here, so this load must
    // undo all three from the order before it. B keeps its two full modules and has no half, which
    // shows that halves are read per side.
    const Order halves = loaderOrderWith([](Order::Fields &f) {
        f.aFull = 2;
        f.aHalf = 1;
        f.hHalf = 1;
    });
    TankConfiguratorOfferLoader::loadFromOrder(*configurator, halves);
    EXPECT_EQ(configurator->aFull(), 2);
    EXPECT_TRUE(configurator->aHalf());
    EXPECT_FALSE(configurator->bHalf());
    EXPECT_TRUE(configurator->hHalf());
    EXPECT_FALSE(configurator->isStainless());
    EXPECT_FALSE(configurator->isOfficial());
    EXPECT_FALSE(configurator->hasThicknessOverrides());
}

// Calls the restore step directly, without the loader, so no module change gets in the way of the
// pricing values.
TEST_F(TankConfiguratorOfferLoaderTest, RestoredAdjustmentsComeBackWithoutAManualPrice)
{
    struct Case {
        const char *name;
        Offer offer;
    };
    // A former manual price exists in an offer only as a percentage, so 12.5 must come back as a
    // discount of 12.5 with the manual price at zero. In the USD case the amounts 250 and 40 must
    // arrive as the same numbers.
    const Case cases[] = {
        {"a manual price stored as its discount percent", loaderOfferWith([](Offer::Fields &f) { f.discountPercent = 12.5; })},
        {"a manual price stored as its margin percent",
         loaderOfferWith([](Offer::Fields &f) { f.additionalMarginPercent = 4.25; })},
        {"amounts in the offer currency, unconverted", loaderOfferWith([](Offer::Fields &f) {
             f.currency = QStringLiteral("USD");
             f.discountAmountInclVat = 250;
             f.additionalAmountInclVat = 40;
             f.paymentType = QStringLiteral("Havale");
             f.paymentTypeAdjustmentPercent = -2;
         })},
    };
    for (const Case &c : cases) {
        // The configurator is shared by the cases, so a manual price is put in place on each pass
        // to show that it is cleared. The restore must also overwrite adjustments left by the
        // previous case, such as the 12.5 percent discount.
        configurator->setManualPriceInclVat(99999);
        OfferPriceAdjustmentRestore::applyFromOffer(*configurator, c.offer);
        EXPECT_DOUBLE_EQ(configurator->manualPriceInclVat(), 0) << c.name;
        EXPECT_DOUBLE_EQ(configurator->discountPercent(), c.offer.discountPercent()) << c.name;
        EXPECT_DOUBLE_EQ(configurator->discountAmountInclVat(), c.offer.discountAmountInclVat()) << c.name;
        EXPECT_DOUBLE_EQ(configurator->additionalMarginPercent(), c.offer.additionalMarginPercent()) << c.name;
        EXPECT_DOUBLE_EQ(configurator->additionalAmountInclVat(), c.offer.additionalAmountInclVat()) << c.name;
        EXPECT_EQ(configurator->paymentType(), c.offer.paymentType()) << c.name;
        EXPECT_DOUBLE_EQ(configurator->paymentTypeAdjustmentPercent(), c.offer.paymentTypeAdjustmentPercent()) << c.name;
    }
}

} // namespace
