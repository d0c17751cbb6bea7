/*
 * Checks the working state of a price adjustment page, which is a copy of the configurator's
 * values that the user changes without touching the configurator itself. Tests open a page, type
 * texts or press steps and presets, then compare the text shown, the number behind it and whether
 * it is valid. The main rules are that one adjustment pushes out the others, that staff entries
 * are held within limits, and that a new payment type or currency starts over. The page goes away
 * with controller.reset(), after which the event loop must run for the configurator to be cleared.
 */
#include "features/offers/controllers/price_adjustment_controller.h"

#include "features/offers/models/edit_offer_context.h"
#include "features/order_revisions/models/revision_offer_context.h"
#include "features/calculator/share_preview/configurator_share_pricing_overlay.h"
#include "features/settings/models/payment_type_config.h"
#include "support/coroutines.h"
#include "support/edit_offer_fixtures.h"
#include "support/price_adjustment_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The order counts, because opening picks the first entry. The three signs cover a discount, a
// surcharge and a type that changes nothing.
const std::vector<PaymentTypeConfig> kPaymentTypes = {PaymentTypeConfig(QStringLiteral("Cash"), -5),
                                                     PaymentTypeConfig(QStringLiteral("Term"), 4),
                                                     PaymentTypeConfig(QStringLiteral("Card"), 0)};

using PriceAdjustmentControllerTest = PriceAdjustmentTest;

} // namespace

// Values the configurator already holds are taken over as they are. The payment type is the
// exception: the configurator has none, so the page takes Cash with its -5 while the configurator
// stays empty.
TEST_F(PriceAdjustmentControllerTest, openingCopiesTheConfiguratorAndPicksTheFirstPaymentTypeOnThePageOnly)
{
    run(settings().setPaymentTypes(kPaymentTypes));
    changeDeviceLocale(QStringLiteral("tr_TR"));
    configurator().setDiscountPercent(4);
    // Percent and amount are set together on purpose. Typing the amount on the page would have
    // cleared the percent, so finding both afterwards shows that opening did not go through the
    // typing rules.
    configurator().setDiscountAmountInclVat(1234.5);
    configurator().setIsAssemblyExcluded(true);

    PriceAdjustmentController &state = open();

    EXPECT_EQ(state.mode(), PriceAdjustmentController::Mode::Create);
    EXPECT_DOUBLE_EQ(state.discountPercent(), 4);
    EXPECT_DOUBLE_EQ(state.discountAmountInclVat(), 1234.5);
    EXPECT_TRUE(state.isAssemblyExcluded());
    EXPECT_EQ(state.paymentType(), QStringLiteral("Cash"));
    EXPECT_DOUBLE_EQ(state.paymentTypeAdjustmentPercent(), -5);
    EXPECT_EQ(configurator().paymentType(), QString());
    EXPECT_EQ(state.numberLanguage(), QStringLiteral("tr"));
    // The text is made from the number in the device's language: 1234.5 gains two decimals, a
    // point for thousands and a comma for decimals.
    EXPECT_EQ(state.discountAmountText(), QStringLiteral("1.234,50"));
    // A zero amount shows an empty field, not a zero.
    EXPECT_EQ(state.additionalAmountText(), QString());
    EXPECT_EQ(state.manualPriceText(), QString());
    EXPECT_DOUBLE_EQ(state.manualPriceEntry(), 0);
    // Opening activates nothing: the percent and the amount were both kept.
    EXPECT_DOUBLE_EQ(configurator().discountPercent(), 4);
    // The wording already says discount, so the badge drops the sign of -5. The options below keep
    // it, because nothing else there tells a discount from a surcharge.
    EXPECT_EQ(state.paymentTypeBadgeText(), QStringLiteral("Payment Type Discount: %5"));
    EXPECT_TRUE(state.paymentTypeBadgeIsDiscount());
    ASSERT_EQ(state.paymentTypeOptions().size(), 3);
    const QVariantMap first = state.paymentTypeOptions().front().toMap();
    EXPECT_EQ(first.value(QStringLiteral("text")).toString(), QStringLiteral("Cash (-%5)"));
    EXPECT_TRUE(first.value(QStringLiteral("selected")).toBool());
    // Card has an adjustment of 0, so its option is the bare label without brackets.
    EXPECT_EQ(state.paymentTypeOptions().back().toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Card"));
}

TEST_F(PriceAdjustmentControllerTest, openingWithoutPaymentTypesKeepsTheConfiguratorsEmptyOne)
{
    // With an empty list there is no first type to pick, so the page shows no type, no adjustment
    // and no badge.
    run(settings().setPaymentTypes({}));
    PriceAdjustmentController &state = open();
    EXPECT_EQ(state.paymentType(), QString());
    EXPECT_DOUBLE_EQ(state.paymentTypeAdjustmentPercent(), 0);
    EXPECT_FALSE(state.hasPaymentTypes());
    EXPECT_EQ(state.paymentTypeBadgeText(), QString());
}

TEST_F(PriceAdjustmentControllerTest, theModeFollowsTheInputsAndRevisionWins)
{
    const QVariant edit = QVariant::fromValue(EditOfferContext{.offer = editableOffer()});
    const QVariant revision = QVariant::fromValue(RevisionOfferContext{});
    EXPECT_EQ(open(edit).mode(), PriceAdjustmentController::Mode::Edit);
    EXPECT_EQ(open({}, revision).mode(), PriceAdjustmentController::Mode::Revision);
    EXPECT_EQ(open(edit, revision).mode(), PriceAdjustmentController::Mode::Revision);
    // A value of some other type is treated as if no context had been given, which leaves create
    // mode.
    EXPECT_EQ(open(QVariant(QStringLiteral("not a context"))).mode(), PriceAdjustmentController::Mode::Create);
}

// The page separates what was typed from what is used. The text stays at 1,000,000,000 so that the
// user can correct it, while the working amount is held at the maximum and the error flags block
// confirmation.
TEST_F(PriceAdjustmentControllerTest, aStaffDiscountAmountAboveTheLimitIsCappedAndReported)
{
    PriceAdjustmentController &state = open();
    const double maxAmount = state.maxAmountInclVat();
    ASSERT_GT(maxAmount, 0);
    // Makes sure that the amount typed below really lies above the cap; otherwise the test would
    // pass without capping anything.
    ASSERT_LT(maxAmount, 1e9);

    state.setDiscountAmountText(QStringLiteral("1,000,000,000"));

    EXPECT_EQ(state.discountAmountText(), QStringLiteral("1,000,000,000"));
    EXPECT_NEAR(state.discountAmountInclVat(), maxAmount, 1e-6);
    EXPECT_TRUE(state.discountExceedsMax());
    EXPECT_TRUE(state.discountHasError());
    EXPECT_FALSE(state.isDiscountAmountValid());
    EXPECT_FALSE(state.isAllValid());
    EXPECT_TRUE(state.discountErrorText().startsWith(QStringLiteral("Max: ")));
    EXPECT_TRUE(state.discountErrorText().endsWith(QStringLiteral(" TL")));
    // The price is the staff floor: list price less the tier's maximum discount, or the cost.
    EXPECT_NEAR(state.priceInclVat(), state.minAllowedInclVat(), 1e-6);

    // A negative amount stays negative and invalid; 0 clears the working value.
    state.setDiscountAmountText(QStringLiteral("-5"));
    EXPECT_DOUBLE_EQ(state.discountAmountInclVat(), -5);
    EXPECT_FALSE(state.isDiscountAmountValid());
    state.setDiscountAmountText(QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(state.discountAmountInclVat(), 0);
    // The error is not remembered: once the amount is 0 the page can be confirmed again.
    EXPECT_TRUE(state.isAllValid());
}

// Two numbers stand behind one field. The entry keeps the 100 that was typed and decides the
// error, while the price handed to the calculation is raised to the minimum, so the page never
// shows a total below it.
TEST_F(PriceAdjustmentControllerTest, aStaffManualPriceBelowTheMinimumIsRaisedForTheConfiguratorAndReported)
{
    PriceAdjustmentController &state = open();
    const double minimum = state.minAllowedInclVat();

    state.setManualPriceText(QStringLiteral("100"));

    EXPECT_DOUBLE_EQ(state.manualPriceEntry(), 100);
    EXPECT_NEAR(state.manualPriceInclVat(), minimum, 1e-6);
    EXPECT_TRUE(state.manualIsBelowMin());
    EXPECT_TRUE(state.manualHasError());
    EXPECT_FALSE(state.isManualPriceValid());
    EXPECT_TRUE(state.manualIsActive());
    EXPECT_TRUE(state.manualErrorText().startsWith(QStringLiteral("Minimum: ")));
    EXPECT_TRUE(state.manualMinLabel().startsWith(QStringLiteral("Minimum allowed (maximum ")));
    EXPECT_TRUE(state.manualComparisonText().endsWith(QStringLiteral("discount applied.")));

    // Clearing has to empty the text, the entry and the raised price together; a raised price left
    // behind would keep the manual price active behind an empty field.
    state.clearManualPrice();
    EXPECT_EQ(state.manualPriceText(), QString());
    EXPECT_DOUBLE_EQ(state.manualPriceEntry(), 0);
    EXPECT_DOUBLE_EQ(state.manualPriceInclVat(), 0);
    EXPECT_FALSE(state.manualIsActive());
    EXPECT_EQ(state.manualComparisonText(), QString());
    EXPECT_TRUE(state.isAllValid());
}

// Walks through the inputs in turn and checks which of the others each one clears. Both the number
// and its text are checked, since a text left in a cleared field would show a value that no longer
// counts.
TEST_F(PriceAdjustmentControllerTest, oneAdjustmentAtATime)
{
    // A manager is used because staff limits could cap or raise the amounts typed here, and the
    // expected values are the typed ones.
    setManager(true);
    PriceAdjustmentController &state = open();

    state.applyDiscountPreset(5);
    EXPECT_DOUBLE_EQ(state.discountPercent(), 5);

    // A discount amount clears the percent.
    state.setDiscountAmountText(QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(state.discountPercent(), 0);
    EXPECT_DOUBLE_EQ(state.discountAmountInclVat(), 100);

    // The step starts from 0 and gives 1, and it clears the discount just as typing an extra
    // amount would.
    state.marginPlus();
    EXPECT_DOUBLE_EQ(state.additionalMarginPercent(), 1);
    EXPECT_EQ(state.discountAmountText(), QString());
    EXPECT_DOUBLE_EQ(state.discountAmountInclVat(), 0);

    // An extra amount clears both discount inputs and the margin percent.
    state.applyDiscountPreset(3);
    state.setDiscountAmountText(QStringLiteral("50"));
    state.applyMarginPreset(10);
    state.setAdditionalAmountText(QStringLiteral("75"));
    EXPECT_DOUBLE_EQ(state.additionalAmountInclVat(), 75);
    EXPECT_DOUBLE_EQ(state.additionalMarginPercent(), 0);
    EXPECT_DOUBLE_EQ(state.discountPercent(), 0);
    EXPECT_EQ(state.discountAmountText(), QString());

    // A manual price clears all four and keeps its text.
    state.applyDiscountPreset(3);
    state.setAdditionalAmountText(QStringLiteral("20"));
    state.setManualPriceText(QStringLiteral("150,000"));
    EXPECT_EQ(state.manualPriceText(), QStringLiteral("150,000"));
    EXPECT_DOUBLE_EQ(state.manualPriceInclVat(), 150000);
    EXPECT_DOUBLE_EQ(state.discountPercent(), 0);
    EXPECT_EQ(state.additionalAmountText(), QString());
    EXPECT_DOUBLE_EQ(state.additionalAmountInclVat(), 0);

    // Any other entry empties the manual price field, even one of 0.
    state.setAdditionalAmountText(QStringLiteral("0"));
    EXPECT_EQ(state.manualPriceText(), QString());
    EXPECT_DOUBLE_EQ(state.manualPriceInclVat(), 0);
    EXPECT_DOUBLE_EQ(state.manualPriceEntry(), 0);

    // Switching a service clears a manual price but keeps the other adjustments.
    state.applyDiscountPreset(3);
    // The percent still holds for the new total, but a fixed price was meant for the old set of
    // services. That is why 3 percent survives this switch and the 90,000 below does not survive
    // the next one.
    state.setShippingIncluded(false);
    EXPECT_TRUE(state.isShippingExcluded());
    EXPECT_DOUBLE_EQ(state.discountPercent(), 3);
    state.setManualPriceText(QStringLiteral("90,000"));
    state.setAssemblyIncluded(false);
    EXPECT_TRUE(state.isAssemblyExcluded());
    EXPECT_EQ(state.manualPriceText(), QString());
    EXPECT_DOUBLE_EQ(state.manualPriceInclVat(), 0);
}

TEST_F(PriceAdjustmentControllerTest, stepsAndPresetsFollowTheMaximum)
{
    PriceAdjustmentController &state = open();
    const double maxPercent = state.maxPercent();
    // The test later steps down 3 from the maximum and expects something to be left.
    ASSERT_GT(maxPercent, 3);

    EXPECT_FALSE(state.canDiscountMinus());
    EXPECT_FALSE(state.canMarginMinus());
    state.discountPlus();
    EXPECT_DOUBLE_EQ(state.discountPercent(), 1);
    EXPECT_TRUE(state.canDiscountMinus());
    // More presses than are needed to reach the maximum; the surplus ones must leave the value
    // exactly on it.
    for (int i = 0; i < 200; ++i)
        state.discountPlus();
    EXPECT_DOUBLE_EQ(state.discountPercent(), maxPercent);
    EXPECT_FALSE(state.canDiscountPlus());
    EXPECT_FALSE(state.isDiscountPresetOffered(3));
    // A preset that is not offered does nothing.
    state.applyDiscountPreset(3);
    EXPECT_DOUBLE_EQ(state.discountPercent(), maxPercent);
    state.discountMinus();
    state.discountMinus();
    state.discountMinus();
    EXPECT_DOUBLE_EQ(state.discountPercent(), maxPercent - 3);
    // A preset is added to the current percent and is offered while the sum fits. Three steps
    // below the maximum there is room for 3 but not for 5. With a maximum of 10, the value goes
    // from 10 to 7 and the preset brings it back to 10.
    EXPECT_TRUE(state.isDiscountPresetOffered(3));
    EXPECT_FALSE(state.isDiscountPresetOffered(5));
    state.applyDiscountPreset(3);
    EXPECT_DOUBLE_EQ(state.discountPercent(), maxPercent);
    state.resetDiscountPercent();
    EXPECT_DOUBLE_EQ(state.discountPercent(), 0);

    // Margin presets add up as well, 15 and 15 and one step making 31, and the discount maximum
    // does not hold them back.
    state.applyMarginPreset(15);
    state.applyMarginPreset(15);
    state.marginPlus();
    EXPECT_DOUBLE_EQ(state.additionalMarginPercent(), 31);
    state.marginMinus();
    EXPECT_DOUBLE_EQ(state.additionalMarginPercent(), 30);
    state.resetMarginPercent();
    EXPECT_DOUBLE_EQ(state.additionalMarginPercent(), 0);
}

TEST_F(PriceAdjustmentControllerTest, aLocaleChangeRewritesReadableTextsAsTyping)
{
    setManager(true);
    PriceAdjustmentController &state = open();
    state.setDiscountAmountText(QStringLiteral("1,250.5"));

    // The text is read by the old language's rules and written by the new one's. Read under German
    // rules, the point in 1,250.5 would no longer be a decimal sign, so the number has to be taken
    // before the switch.
    changeDeviceLocale(QStringLiteral("de_DE"));

    EXPECT_EQ(state.numberLanguage(), QStringLiteral("de"));
    EXPECT_EQ(state.discountAmountText(), QStringLiteral("1.250,50"));
    EXPECT_DOUBLE_EQ(state.discountAmountInclVat(), 1250.5);
    EXPECT_TRUE(state.isDiscountAmountValid());

    // A malformed text stays as typed.
    state.setDiscountAmountText(QStringLiteral("12a"));
    // The language changes even though this text cannot be converted, and the field remains
    // invalid.
    changeDeviceLocale(QStringLiteral("en_GB"));
    EXPECT_EQ(state.numberLanguage(), QStringLiteral("en"));
    EXPECT_EQ(state.discountAmountText(), QStringLiteral("12a"));
    EXPECT_FALSE(state.isDiscountAmountValid());

    // The rewrite runs the field's rule as typing does.
    state.setManualPriceText(QStringLiteral("200,000"));
    EXPECT_EQ(state.discountAmountText(), QString());
    changeDeviceLocale(QStringLiteral("tr_TR"));
    EXPECT_EQ(state.manualPriceText(), QStringLiteral("200.000,00"));
    // The rewritten text goes through the typing rule, which clears other adjustments; the price
    // itself has to come out unchanged.
    EXPECT_DOUBLE_EQ(state.manualPriceInclVat(), 200000);
    EXPECT_DOUBLE_EQ(state.manualPriceEntry(), 200000);
    EXPECT_TRUE(state.isAllValid());
}

TEST_F(PriceAdjustmentControllerTest, anotherPaymentTypeClearsEveryAdjustmentAndTheSameOneNothing)
{
    run(settings().setPaymentTypes(kPaymentTypes));
    PriceAdjustmentController &state = open();
    state.applyDiscountPreset(3);
    const double withCash = state.previewFinalPriceTl();

    // Cash is already selected from opening, so choosing it again must not count as a change and
    // the discount of 3 stays.
    state.selectPaymentType(QStringLiteral("Cash"));
    EXPECT_DOUBLE_EQ(state.discountPercent(), 3);

    state.selectPaymentType(QStringLiteral("Term"));
    EXPECT_EQ(state.paymentType(), QStringLiteral("Term"));
    EXPECT_DOUBLE_EQ(state.paymentTypeAdjustmentPercent(), 4);
    EXPECT_DOUBLE_EQ(state.discountPercent(), 0);
    // Two effects push the price up: the -5 of Cash becomes +4, and the 3 percent discount is
    // gone.
    EXPECT_GT(state.previewFinalPriceTl(), withCash);
    EXPECT_EQ(state.paymentTypeBadgeText(), QStringLiteral("Payment Type Surcharge: 4%"));
    EXPECT_FALSE(state.paymentTypeBadgeIsDiscount());
    // The configurator keeps what it had until confirmation.
    EXPECT_EQ(configurator().paymentType(), QString());

    // A label the settings do not know has no adjustment.
    state.selectPaymentType(QStringLiteral("Barter"));
    EXPECT_DOUBLE_EQ(state.paymentTypeAdjustmentPercent(), 0);
}

TEST_F(PriceAdjustmentControllerTest, anotherDisplayCurrencyIsStoredAndClearsEveryAdjustment)
{
    setManager(true);
    PriceAdjustmentController &state = open();
    state.setShippingIncluded(false);
    state.setDiscountAmountText(QStringLiteral("500"));

    // TL is the currency already in use. The events are processed so that an unwanted clearing
    // would have had its chance to show before the text is checked.
    state.selectDisplayCurrency(QStringLiteral("TL"));
    QCoreApplication::processEvents();
    EXPECT_EQ(state.discountAmountText(), QStringLiteral("500"));

    state.selectDisplayCurrency(QStringLiteral("EUR"));
    // Storing the currency finishes later, and the clearing may follow it in another round of
    // events, so the two are waited for separately. Both waits end after 10 rounds, which turns a
    // missing change into a failed expectation and not a hang.
    for (int i = 0; i < 10 && state.currency() != QStringLiteral("EUR"); ++i)
        QCoreApplication::processEvents();
    for (int i = 0; i < 10 && !state.discountAmountText().isEmpty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(settings().displayCurrency(), QStringLiteral("EUR"));
    EXPECT_EQ(state.currency(), QStringLiteral("EUR"));
    EXPECT_EQ(state.currencySymbol(), QStringLiteral("€"));
    EXPECT_EQ(state.discountAmountText(), QString());
    EXPECT_DOUBLE_EQ(state.discountAmountInclVat(), 0);
    // Leaving out shipping is a choice about services, not a price adjustment, so it outlives the
    // currency change.
    EXPECT_TRUE(state.isShippingExcluded());
}

TEST_F(PriceAdjustmentControllerTest, theConfiguratorIsResetAfterThePageHasGoneAlsoWithoutConfirmation)
{
    configurator().setDiscountPercent(2);
    configurator().setPaymentType(QStringLiteral("Cash"));
    configurator().setIsShippingExcluded(true);
    PriceAdjustmentController &state = open();
    // Raises the page's own discount to 3 while the configurator keeps 2; without confirmation the
    // 3 is dropped with the page.
    state.discountPlus();

    // The reference named state must not be used after this line. The reset of the configurator is
    // queued, so the old values can still be read until events are processed.
    controller.reset();
    // Not inside the frame that removed the page.
    EXPECT_DOUBLE_EQ(configurator().discountPercent(), 2);
    EXPECT_EQ(configurator().paymentType(), QStringLiteral("Cash"));

    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(configurator().discountPercent(), 0);
    EXPECT_EQ(configurator().paymentType(), QString());
    EXPECT_FALSE(configurator().isShippingExcluded());
}

TEST_F(PriceAdjustmentControllerTest, theShareOverlayHoldsTheWorkingValues)
{
    setManager(true);
    PriceAdjustmentController &state = open();
    state.setShippingIncluded(false);
    state.setAdditionalAmountText(QStringLiteral("250"));
    // The map is read back by the overlay's own parser, so names and types are checked along with
    // the values. Nothing was confirmed, so the 250 and the excluded shipping can have come just
    // from the page's working state.
    const ConfiguratorSharePricingOverlay overlay =
        ConfiguratorSharePricingOverlay::fromVariantMap(state.sharePricingOverlay(), {});
    EXPECT_DOUBLE_EQ(overlay.additionalAmountInclVat, 250);
    EXPECT_TRUE(overlay.isShippingExcluded);
    EXPECT_DOUBLE_EQ(overlay.discountPercent, 0);
}
