/*
 * Checks what is left in the tank configurator after an offer has been created from it. The main
 * test fills a real controller, resets its pricing state and then reads back both the cleared and
 * the kept inputs. The controller works on the process-wide AppSettings instance and on
 * preferences held in memory. The second test covers the lookup of a navigator when there is
 * nothing to start from.
 */
#include "features/offers/services/offer_post_creation_navigation.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class OfferPostCreationNavigationTest : public ProcessWideSettingsTest {
protected:
    QProperty<std::shared_ptr<const AppUser>> user;
    // The order of these members matters: the service keeps a pointer to the store, so the store
    // has to be built first and destroyed last.
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
};

} // namespace

TEST_F(OfferPostCreationNavigationTest, theNewOffersPricingInputsAreClearedButItsDiscountAmountTankAndExclusionsStay)
{
    TankConfiguratorController state(TankConfiguratorController::Dependencies{
        .settings = &AppSettings::instance(), .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user), .preferences = &preferencesService});
    // The numbers are set to something other than zero before the reset, so a zero afterwards
    // proves clearing and a kept value proves it was left alone.
    state.setAFull(4);
    state.setIsStainless(true);
    state.setDiscountPercent(7);
    state.setDiscountAmountInclVat(1500);
    state.setAdditionalMarginPercent(3);
    state.setAdditionalAmountInclVat(250);
    state.setManualPriceInclVat(90000);
    state.setPaymentType(QStringLiteral("Vadeli"));
    state.setPaymentTypeAdjustmentPercent(2.5);
    state.setIsShippingExcluded(true);
    state.setIsAssemblyExcluded(true);

    OfferPostCreationNavigation::resetConfiguratorPricingState(state);

    EXPECT_EQ(state.discountPercent(), 0);
    EXPECT_EQ(state.additionalMarginPercent(), 0);
    EXPECT_EQ(state.additionalAmountInclVat(), 0);
    EXPECT_EQ(state.manualPriceInclVat(), 0);
    EXPECT_EQ(state.paymentTypeAdjustmentPercent(), 0);
    EXPECT_EQ(state.paymentType(), QString());
    // The discount amount survives although the discount percent is cleared, so the next offer
    // from this configurator still starts with 1500.
    EXPECT_EQ(state.discountAmountInclVat(), 1500);
    EXPECT_TRUE(state.isShippingExcluded());
    EXPECT_TRUE(state.isAssemblyExcluded());
    EXPECT_EQ(state.aFull(), 4);
    EXPECT_TRUE(state.isStainless());
}

// A null argument gives a null navigator rather than a crash, so a caller has to check the result
// before opening anything.
TEST_F(OfferPostCreationNavigationTest, withoutANavigatorNothingOpens)
{
    EXPECT_EQ(OfferPostCreationNavigation::navigatorFor(nullptr), nullptr);
}
