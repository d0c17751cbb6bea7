/*
 * These tests cover re-pricing an existing offer: building the updated record, loading an offer
 * into the tank configurator, saving the result and refusing an edit. The build tests pass a
 * pricing state by hand, while the configurator tests let the controller read it from process-wide
 * settings that the fixture installs and removes again. The save tests run against fakes that
 * write a shared journal, so the order of store, list, orders and discount request can be checked
 * as one list. A failed save stops everything after it, whereas a failed order update leaves the
 * offer saved and the request open. The last test is a table that maps users, orders and requests
 * to the expected refusal key.
 */
#include "features/offers/controllers/edit_offer_controller.h"

#include "core/app/deployment_settings.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "features/offers/services/offer_price_adjustment_restore.h"
#include "features/offers/services/tank_configurator_offer_loader.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/edit_offer_fixtures.h"
#include "support/offer_edit_fakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const AppUser kEditManager = AppUser(QStringLiteral("manager-1"), QStringLiteral("Mina"), QStringLiteral("mina@firma.test")).copyWith({.isManager = true});
const AppUser kEditSales =
    AppUser(QStringLiteral("sales-1"), QStringLiteral("Sami"), QStringLiteral("sami@firma.test")).copyWith({.createQuotes = true});

// The flag decides whether fulfilling the request gives the offer a new number. The offer id is
// the one the journal entries show for editableOffer(), so request and offer belong together.
DiscountRequest editDiscountRequest(bool fromExistingOfferDetail, DiscountRequestStatus status = DiscountRequestStatus::pending)
{
    DiscountRequest::Fields fields;
    fields.id = QStringLiteral("request-1");
    fields.offerId = QStringLiteral("18F2A3C4B10");
    fields.requestedByUserId = kEditSales.id();
    fields.assignedManagerUserId = kEditManager.id();
    fields.reason = QStringLiteral("Large project");
    fields.status = status;
    fields.requestedAt = QDateTime(QDate(2025, 3, 2), QTime(10, 0));
    fields.requestedFromExistingOfferDetail = fromExistingOfferDetail;
    return DiscountRequest(fields);
}

// A price page's state: VAT 20 %, USD 40, EUR 50.456, the display currency given.
EditOfferController::PricingState editPricingState(const QString &currency)
{
    EditOfferController::PricingState state;
    state.adjustments.displayCurrency = currency;
    state.adjustments.displayUsdRate = 40;
    // Three decimals on purpose: the record stores the rate rounded to two, so 50.456 must come
    // out as 50.46.
    state.adjustments.displayEurRate = 50.456;
    state.adjustments.kdvRate = 20;
    state.paymentType = QStringLiteral("Havale");
    state.paymentTypeAdjustmentPercent = -2;
    state.editorId = QStringLiteral("manager-1");
    state.editedAt = QDateTime(QDate(2025, 4, 1), QTime(8, 30));
    return state;
}

TEST(EditOfferControllerBuildTest, TheRecordTakesCurrencyRateTotalsAndTheCapturedAdjustments)
{
    const Offer tlOffer = editableOfferWith([](Offer::Fields &f) {
        // A leftover rate that has to vanish, because an offer priced in TL carries no exchange
        // rate.
        f.exchangeRate = 30;
        f.quantity = 3;
        f.lastEditReason = QStringLiteral("earlier reason");
        f.archiveEmailSentAt = QDateTime(QDate(2025, 3, 1), QTime(13, 0));
    });

    EditOfferController::PricingState inTl = editPricingState(QStringLiteral("TL"));
    inTl.adjustments.discountAmountInclVat = 600;
    // Set together with an amount to show which one wins: the record keeps the 600 and stores a
    // percentage of 0, so the discount is not counted twice.
    inTl.adjustments.discountPercent = 4;
    inTl.isShippingExcluded = true;
    // The two totals are per unit, so a quantity of 3 turns 1000 and 1200 into 3000 and 3600.
    // Without a new reason the earlier one stays.
    const Offer repricedInTl = EditOfferController::buildUpdatedOffer(tlOffer, inTl, std::nullopt, 1000, 1200);
    EXPECT_EQ(repricedInTl.currency(), QStringLiteral("TL"));
    EXPECT_FALSE(repricedInTl.exchangeRate().has_value());
    EXPECT_DOUBLE_EQ(repricedInTl.priceExclVat(), 3000);
    EXPECT_DOUBLE_EQ(repricedInTl.priceInclVat(), 3600);
    EXPECT_DOUBLE_EQ(repricedInTl.discountAmountInclVat(), 600);
    EXPECT_DOUBLE_EQ(repricedInTl.discountPercent(), 0);
    EXPECT_EQ(repricedInTl.paymentType(), QStringLiteral("Havale"));
    EXPECT_DOUBLE_EQ(repricedInTl.paymentTypeAdjustmentPercent(), -2);
    EXPECT_TRUE(repricedInTl.isShippingExcluded());
    EXPECT_FALSE(repricedInTl.isAssemblyExcluded());
    // Editor and time come from the pricing state and not from the clock or the signed-in user,
    // which keeps this overload independent of global state.
    EXPECT_EQ(repricedInTl.lastEditedAt(), inTl.editedAt);
    EXPECT_EQ(repricedInTl.lastEditedByUserId(), QStringLiteral("manager-1"));
    EXPECT_EQ(repricedInTl.lastEditReason(), QStringLiteral("earlier reason"));
    // What pricing does not touch stays: the tank, the quantity, the number, the stamp.
    EXPECT_EQ(repricedInTl.quantity(), 3);
    EXPECT_EQ(repricedInTl.aFull(), 3);
    EXPECT_EQ(repricedInTl.offerNumber(), tlOffer.offerNumber());
    EXPECT_EQ(repricedInTl.archiveEmailSentAt(), tlOffer.archiveEmailSentAt());
    EXPECT_EQ(repricedInTl.customerTitle(), tlOffer.customerTitle());

    EditOfferController::PricingState inEur = editPricingState(QStringLiteral("EUR"));
    inEur.adjustments.additionalMarginPercent = 6;
    // A quantity of 0 is priced as one unit, so the totals stay at 1000 and 1200 instead of
    // dropping to zero.
    const Offer noQuantity = editableOfferWith([](Offer::Fields &f) { f.quantity = 0; });
    const Offer repricedInEur = EditOfferController::buildUpdatedOffer(noQuantity, inEur, QStringLiteral("Discount request"), 1000, 1200);
    EXPECT_EQ(repricedInEur.currency(), QStringLiteral("EUR"));
    EXPECT_EQ(repricedInEur.exchangeRate(), 50.46);
    EXPECT_DOUBLE_EQ(repricedInEur.priceExclVat(), 1000);
    EXPECT_DOUBLE_EQ(repricedInEur.priceInclVat(), 1200);
    EXPECT_DOUBLE_EQ(repricedInEur.additionalMarginPercent(), 6);
    // A reason that is passed in replaces the stored one, unlike the nullopt in the TL case above.
    EXPECT_EQ(repricedInEur.lastEditReason(), QStringLiteral("Discount request"));
}

TEST(EditOfferControllerBuildTest, ARevisionOfferCarriesItsOperationalCostIntoTheNewCurrency)
{
    const Offer revision = editableOfferWith([](Offer::Fields &f) {
        f.isRevision = true;
        f.revisionNumber = 2;
        f.linkedOrderId = QStringLiteral("order-1");
        // Converted with the USD rate of 40: 4000 / 40 = 100. In TL the amount stays 4000.
        f.revisionOperationalCostInclVat = 4000;
        f.revisionOperationalCostBearer = QStringLiteral("customer");
    });
    const Offer inUsd = EditOfferController::buildUpdatedOffer(revision, editPricingState(QStringLiteral("USD")), std::nullopt, 100, 120);
    // The converted amount is the result of a division, so it is compared with a tolerance.
    EXPECT_NEAR(inUsd.revisionOperationalCostInclVat(), 100, 1e-9);
    EXPECT_EQ(inUsd.revisionOperationalCostBearer(), QStringLiteral("customer"));
    EXPECT_EQ(inUsd.linkedOrderId(), QStringLiteral("order-1"));
    const Offer inTl = EditOfferController::buildUpdatedOffer(revision, editPricingState(QStringLiteral("TL")), std::nullopt, 100, 120);
    EXPECT_DOUBLE_EQ(inTl.revisionOperationalCostInclVat(), 4000);
}

// The configurator and the settings of the application, as the price page leaves them.
class EditOfferConfiguratorTest : public ProcessWideSettingsTest {
protected:
    // The configurator is given pointers to the settings and to members of this fixture, so it is
    // created after the base class has prepared the settings and replaces the process-wide
    // instance for the length of one test.
    void SetUp() override
    {
        ProcessWideSettingsTest::SetUp();
        DeploymentSettings::setInstanceForTests(&deployment);
        TankConfiguratorController::replaceInstanceForTests(std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                                     .preferences = &preferencesService}));
        fakes.collaborators->user = kEditManager;
    }
    // Undoes SetUp in reverse. The configurator goes first because it still points at the
    // preferences and the user held by the fixture.
    void TearDown() override
    {
        TankConfiguratorController::replaceInstanceForTests(nullptr);
        DeploymentSettings::setInstanceForTests(nullptr);
        ProcessWideSettingsTest::TearDown();
    }

    TankConfiguratorController &configurator() { return TankConfiguratorController::instance(); }

    DeploymentSettings deployment;
    // Stays null, so the configurator sees nobody signed in. The manager set on the collaborators
    // is a separate source, and that is the one the rebuilt record names as its editor.
    QProperty<std::shared_ptr<const AppUser>> user;
    // Must be declared before the service below, which keeps its address. Members are built in
    // order and destroyed in reverse.
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
    OfferEditFakesInstalled fakes;
};

TEST_F(EditOfferConfiguratorTest, PreparingLoadsTheTankThenTheCurrencyThenThePriceAdjustments)
{
    // Left over from an earlier session as far as the offer is concerned. Preparing has to clear
    // it, or the old manual price would override the loaded offer.
    configurator().setManualPriceInclVat(5000);
    const Offer offer = editableOfferWith([](Offer::Fields &f) {
        f.aFull = 4;
        f.aHalf = 1;
        f.hHalf = 1;
        f.isStainless = true;
        f.isOfficial = true;
        f.isShippingExcluded = true;
        f.currency = QStringLiteral("USD");
        f.discountAmountInclVat = 250;
        f.additionalMarginPercent = 3;
        f.paymentType = QStringLiteral("Havale");
        f.paymentTypeAdjustmentPercent = -2;
    });

    // The order inside this call matters: changing the modules clears the price adjustments, so
    // they must be applied after the tank has been loaded.
    run(EditOfferController::prepareEditSession(offer));

    EXPECT_EQ(configurator().aFull(), 4);
    EXPECT_TRUE(configurator().aHalf());
    // Not set above, so this value comes from the editableOffer fixture and shows that the
    // untouched dimensions are loaded too.
    EXPECT_EQ(configurator().bFull(), 2);
    EXPECT_FALSE(configurator().bHalf());
    EXPECT_TRUE(configurator().hHalf());
    EXPECT_TRUE(configurator().isStainless());
    EXPECT_TRUE(configurator().isOfficial());
    EXPECT_TRUE(configurator().isShippingExcluded());
    EXPECT_FALSE(configurator().isAssemblyExcluded());
    EXPECT_FALSE(configurator().hasThicknessOverrides());
    // Restored after the module change cleared the adjustments, not lost by it.
    EXPECT_DOUBLE_EQ(configurator().discountAmountInclVat(), 250);
    EXPECT_DOUBLE_EQ(configurator().additionalMarginPercent(), 3);
    EXPECT_EQ(configurator().paymentType(), QStringLiteral("Havale"));
    EXPECT_DOUBLE_EQ(configurator().paymentTypeAdjustmentPercent(), -2);
    EXPECT_DOUBLE_EQ(configurator().manualPriceInclVat(), 0);
    EXPECT_EQ(AppSettings::instance().displayCurrency(), QStringLiteral("USD"));
    // The currency is written to the application settings, and the configurator has to follow it,
    // so both are checked.
    EXPECT_EQ(configurator().displayCurrency(), QStringLiteral("USD"));

    // The re-priced record reads the same state back.
    const Offer rebuilt = EditOfferController::buildUpdatedOffer(offer, std::nullopt, 1000, 1200);
    EXPECT_EQ(rebuilt.currency(), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(rebuilt.discountAmountInclVat(), 250);
    EXPECT_DOUBLE_EQ(rebuilt.additionalMarginPercent(), 3);
    EXPECT_EQ(rebuilt.paymentType(), QStringLiteral("Havale"));
    EXPECT_TRUE(rebuilt.isShippingExcluded());
    // The rates are not fixed by this test, so the expected value is derived from the same live
    // inputs the controller captures.
    EXPECT_EQ(rebuilt.exchangeRate(), OfferPriceAdjustmentSnapshot::rateOf(OfferPriceAdjustmentSnapshot::currentInputs(), QStringLiteral("USD")));
    EXPECT_EQ(rebuilt.lastEditedByUserId(), kEditManager.id());
    // Compared for equality, so the clock must not move between the rebuild and this line.
    EXPECT_EQ(rebuilt.lastEditedAt(), Clock::instance().nowUtc().toLocalTime());
}

TEST_F(EditOfferConfiguratorTest, AManualPriceIsRestoredAsItsDiscountPercentWithoutTheManualPrice)
{
    const Offer offer = editableOfferWith([](Offer::Fields &f) { f.discountPercent = 12.5; });
    TankConfiguratorOfferLoader::loadFromOffer(offer);
    // Set after the tank is loaded, so that the zero checked below can only come from
    // applyFromOffer and not from the loader.
    configurator().setManualPriceInclVat(1);
    OfferPriceAdjustmentRestore::applyFromOffer(offer);
    // The offer keeps the discount as a percentage, so that is what returns, and the manual price
    // is not worked out again from it.
    EXPECT_DOUBLE_EQ(configurator().discountPercent(), 12.5);
    EXPECT_DOUBLE_EQ(configurator().manualPriceInclVat(), 0);
}

// Saving with fakes in place of the store, the list, the orders and the discount requests.
class EditOfferSaveTest : public VirtualTimeTest {
protected:
    // No configurator is installed here, because saveUpdatedOffer takes a finished offer. The
    // manager set here is the one the journal names when a request is completed.
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        fakes.collaborators->user = kEditManager;
    }

    FakeOfferEditCollaborators &collaborators() { return *fakes.collaborators; }
    FakeOfferLinkedOrderSync &sync() { return *fakes.sync; }

    OfferEditFakesInstalled fakes;
};

TEST_F(EditOfferSaveTest, APlainEditIsSavedListedAndCarriedToTheOrdersWithoutTouchingAnyRequest)
{
    const Offer offer = editableOffer();
    const Offer saved = run(EditOfferController::saveUpdatedOffer(offer, std::nullopt));
    EXPECT_EQ(saved, offer);
    // The store comes first, then the list, then the linked orders. No "complete" entry follows,
    // because no request was passed.
    EXPECT_EQ(collaborators().journal, (QStringList{"save 18F2A3C4B10", "list 18F2A3C4B10", "pricing 18F2A3C4B10"}));
    ASSERT_EQ(collaborators().repository.offers.size(), 1u);
    EXPECT_EQ(collaborators().repository.offers.front(), offer);
}

TEST_F(EditOfferSaveTest, FulfillingARequestFromTheDetailRenumbersAndCompletesItAfterTheSyncs)
{
    // The stamp is set so that the test can see it cleared: a renumbered offer has not been
    // archived by mail under its new number.
    const Offer offer = editableOfferWith([](Offer::Fields &f) { f.archiveEmailSentAt = QDateTime(QDate(2025, 3, 1), QTime(13, 0)); });
    clock->advance(std::chrono::hours(24));
    const DiscountRequest request = editDiscountRequest(true);

    const Offer saved = run(EditOfferController::saveUpdatedOffer(offer, request));

    EXPECT_EQ(saved.id(), offer.id());
    // The id stays while the number changes, so the record in the store is replaced and not
    // duplicated.
    EXPECT_NE(saved.offerNumber(), offer.offerNumber());
    EXPECT_FALSE(saved.archiveEmailSentAt().has_value());
    EXPECT_EQ(collaborators().repository.offers.front(), saved);
    // The list must receive the renumbered offer. Passing on the one the caller handed in would
    // leave the old number on screen.
    EXPECT_EQ(collaborators().replacedInList.back(), saved);
    // Completion comes last, so a request is closed only after the offer is stored and the orders
    // have its price. The pricing entry names the request because the order sync is told which one
    // is being fulfilled.
    EXPECT_EQ(collaborators().journal, (QStringList{"save 18F2A3C4B10", "list 18F2A3C4B10", "pricing 18F2A3C4B10 for request-1",
                                                    "complete request-1 by manager-1"}));

    // A request raised while the offer was created keeps the number.
    const Offer kept = run(EditOfferController::saveUpdatedOffer(offer, editDiscountRequest(false)));
    // Number and archive stamp go together: with the flag false, neither of them changes.
    EXPECT_EQ(kept.offerNumber(), offer.offerNumber());
    EXPECT_EQ(kept.archiveEmailSentAt(), offer.archiveEmailSentAt());
}

TEST_F(EditOfferSaveTest, AFailedOrderUpdateLeavesTheRequestPendingAndTheOfferSaved)
{
    // Breaks the order sync after the offer has been stored and listed, which is the point where
    // the save can no longer be taken back.
    sync().failStep = QStringLiteral("pricing");
    DebugLogCapture log;
    // The call returns normally, because an exception would tell the caller that the save had
    // failed. The error goes to the log instead.
    const Offer saved = run(EditOfferController::saveUpdatedOffer(editableOffer(), editDiscountRequest(false)));
    EXPECT_EQ(saved, editableOffer());
    // The request stays open, so it can still be fulfilled once the orders can be updated.
    EXPECT_TRUE(collaborators().completedRequestIds.empty());
    EXPECT_EQ(collaborators().repository.offers.size(), 1u);
    EXPECT_EQ(collaborators().replacedInList.size(), 1u);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Offer follow-up sync failed after save: order store unavailable")))
        << log.lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EditOfferSaveTest, AFailedSaveReachesTheCallerAndNothingFollows)
{
    collaborators().repository.failSaves = true;
    EXPECT_THROW(run(EditOfferController::saveUpdatedOffer(editableOffer(), editDiscountRequest(false))), StateError);
    // A missing store must end in the same StateError as a failing one, so callers need to handle
    // just one kind of failure.
    collaborators().storeMissing = true;
    EXPECT_THROW(run(EditOfferController::saveUpdatedOffer(editableOffer(), std::nullopt)), StateError);
    // Covers both attempts: neither the list nor the orders nor the request was touched.
    EXPECT_TRUE(collaborators().journal.isEmpty());
    EXPECT_TRUE(collaborators().replacedInList.empty());
}

TEST_F(EditOfferSaveTest, RevisionCostsAreWrittenOnlyToGroupedRevisionsThatDiffer)
{
    const Offer revision = editableOfferWith([](Offer::Fields &f) {
        // Has to match the offer id of rev-2 below, since that is how the save finds its own
        // revision among those of the order.
        f.id = QStringLiteral("18F2A3C4B10-R2");
        f.isRevision = true;
        f.linkedOrderId = QStringLiteral("order-1");
        f.revisionOperationalCostInclVat = 100;
    });
    // The lookup by order yields two revisions. rev-1 belongs to another offer and is passed over,
    // and rev-2 leads on to the group.
    sync().revisions[QStringLiteral("order-1")] = {{QStringLiteral("rev-1"), QStringLiteral("other-offer"), 0},
                                                   {QStringLiteral("rev-2"), QStringLiteral("18F2A3C4B10-R2"), 50}};
    // With a new cost of 100, rev-2 at 50 and rev-9 at 80 are written, while rev-7 already holds
    // 100 and is left alone.
    sync().groupMembers = {{QStringLiteral("rev-2"), QStringLiteral("18F2A3C4B10-R2"), 50},
                           {QStringLiteral("rev-7"), QStringLiteral("18F2A3C4B10-R2"), 100},
                           {QStringLiteral("rev-9"), QStringLiteral("18F2A3C4B10-R2"), 80}};

    run(EditOfferController::saveUpdatedOffer(revision, std::nullopt));

    EXPECT_EQ(sync().costUpdates, (std::vector<std::pair<QString, double>>{{QStringLiteral("rev-2"), 100}, {QStringLiteral("rev-9"), 100}}));
    // The group is asked for through the matching revision, not through rev-1, which merely comes
    // first.
    EXPECT_TRUE(collaborators().journal.contains(QStringLiteral("group rev-2")));

    // An ordinary offer, and a revision without its order, look up no revisions.
    sync().costUpdates.clear();
    collaborators().journal.clear();
    run(EditOfferController::saveUpdatedOffer(editableOffer(), std::nullopt));
    const Offer unlinked = editableOfferWith([](Offer::Fields &f) {
        f.isRevision = true;
        f.linkedOrderId = QString();
    });
    run(EditOfferController::saveUpdatedOffer(unlinked, std::nullopt));
    EXPECT_TRUE(sync().costUpdates.empty());
    // Joined first because contains() on a string list matches whole entries, and the word may be
    // just a part of one.
    EXPECT_FALSE(collaborators().journal.join(QLatin1Char(',')).contains(QStringLiteral("revisions")));
}

TEST(EditOfferRefusalTest, ARefusedPricingEditNamesItsReason)
{
    const std::optional<AppUser> none;
    // Keeps the id sales-1 under another name, so passing as the creator shows that the id is
    // compared and not the name.
    const AppUser otherSales = kEditSales.copyWith({.name = QStringLiteral("Other")});
    const AppUser stranger = AppUser(QStringLiteral("sales-2"), QStringLiteral("Sena"), QStringLiteral("sena@firma.test")).copyWith({.createQuotes = true});
    // The same id as the creator but without the right to create quotes. Having made the offer is
    // not enough to re-price it.
    const AppUser viewerWithoutQuotes = AppUser(QStringLiteral("sales-1"), QStringLiteral("Sami"), QStringLiteral("sami@firma.test"));
    const Offer offer = editableOffer();
    const Offer legacy = editableOfferWith([](Offer::Fields &f) { f.hasModuleConfiguration = false; });
    const Offer revision = editableOfferWith([](Offer::Fields &f) { f.isRevision = true; });
    const DiscountRequest pending = editDiscountRequest(true);
    const DiscountRequest completed = editDiscountRequest(true, DiscountRequestStatus::completed);

    // pendingRequest is the open request found on the offer, and fulfilled is the one this edit is
    // meant to settle. An expected value of nullopt means that the edit is allowed.
    struct Case {
        const char *name;
        Offer offer;
        std::optional<AppUser> user;
        bool activeOrder;
        std::optional<DiscountRequest> pendingRequest;
        std::optional<DiscountRequest> fulfilled;
        std::optional<QString> expected;
    };
    // Neighbouring rows differ in what decides the result. An active order stops sales but not the
    // manager, and a pending request blocks the manager unless it is the very one being fulfilled.
    // A completed request gives the stale key, although this manager could have fulfilled it while
    // it was pending.
    const Case cases[] = {
        {"manager", offer, kEditManager, true, std::nullopt, std::nullopt, std::nullopt},
        {"creator with quotes", offer, otherSales, false, std::nullopt, std::nullopt, std::nullopt},
        {"legacy offer", legacy, kEditManager, false, std::nullopt, std::nullopt, QStringLiteral("offer_edit_legacy_blocked")},
        {"nobody signed in", offer, none, false, std::nullopt, std::nullopt, QStringLiteral("reporting_access_denied")},
        {"pending request", offer, kEditManager, false, pending, std::nullopt, QStringLiteral("discount_request_pending_title")},
        {"active order", offer, kEditSales, true, std::nullopt, std::nullopt, QStringLiteral("offer_edit_linked_order_warning")},
        {"revision for staff", revision, kEditSales, false, std::nullopt, std::nullopt, QStringLiteral("reporting_access_denied")},
        {"not a viewer", offer, stranger, false, std::nullopt, std::nullopt, QStringLiteral("reporting_access_denied")},
        {"no quote right", offer, viewerWithoutQuotes, false, std::nullopt, std::nullopt, QStringLiteral("reporting_access_denied")},
        {"fulfilling as the assigned manager", offer, kEditManager, true, pending, pending, std::nullopt},
        {"fulfilling as the requester", offer, kEditSales, false, pending, pending, QStringLiteral("reporting_access_denied")},
        {"fulfilling a request already completed", offer, kEditManager, false, std::nullopt, completed,
         QStringLiteral("discount_request_stale_state")},
    };
    for (const Case &c : cases) {
        // The whole optional is compared, so a row fails both on a wrong key and on a refusal
        // where none is expected. The name tells which row it was.
        EXPECT_EQ(EditOfferController::pricingEditRefusalKey(c.offer, c.user, c.activeOrder, c.pendingRequest, c.fulfilled), c.expected)
            << c.name;
    }
}

} // namespace
