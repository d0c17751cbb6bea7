/*
 * Exercises what happens when the user confirms a price adjustment page in create, edit and
 * revision mode. The fixture swaps the outside actions for recorders, and each test opens a page,
 * enters values, runs confirmAndWait and looks at what was recorded. Create mode writes the
 * configurator and opens the next page with the price; edit mode saves a repriced offer; revision
 * mode saves an offer and then attaches it. The later tests cover failures, a repeated press and a
 * page that goes away while its save is waiting.
 */
#include "features/offers/controllers/price_adjustment_controller.h"

#include "features/offers/models/edit_offer_context.h"
#include "features/order_revisions/models/revision_offer_context.h"
#include "features/offers/utils/revision_offer_conflict_exception.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"
#include "support/edit_offer_fixtures.h"
#include "support/price_adjustment_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <QSignalSpy>

#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The confirm actions of edit and revision modes, recorded; a save fails while its failure is set.
class PriceAdjustmentConfirmTest : public PriceAdjustmentTest {
protected:
    // The base fixture goes first, then its current actions are taken as the starting point. The
    // ones not replaced below stay as they were, and the edited set has to be installed again to
    // take effect.
    void SetUp() override
    {
        PriceAdjustmentTest::SetUp();
        PriceAdjustmentConfirmActions actions = PriceAdjustmentConfirmActions::current();
        actions.readDiscountRequest = [this](QString id) -> QCoro::Task<std::optional<DiscountRequest>> {
            readRequestIds.push_back(id);
            co_return std::nullopt;
        };
        // The failure is thrown before the offer is recorded, so savedEdits holds successful saves
        // and its size can be used as their count.
        actions.saveEditedOffer = [this](Offer updated, std::optional<DiscountRequest>) -> QCoro::Task<Offer> {
            if (failEditSave)
                throw StateError(QStringLiteral("offer store unavailable"));
            savedEdits.push_back(updated);
            co_return updated;
        };
        // The fixed id R-1 lets a test follow the saved offer into the attach action and the close
        // signal.
        actions.saveRevisionOffer = [this](double finalPriceTl, RevisionOfferContext) -> QCoro::Task<Offer> {
            if (revisionConflict)
                throw RevisionOfferConflictException();
            revisionPrices.push_back(finalPriceTl);
            co_return editableOffer(QStringLiteral("R-1"));
        };
        actions.attachRevisionOffer = [this](OrderRevision, Offer offer, RevisionOfferContext) -> QCoro::Task<void> {
            attachedOfferIds.push_back(offer.id());
            co_return;
        };
        actions.showAlert = [this](QObject *, QString text) { alerts.push_back(text); };
        PriceAdjustmentConfirmActions::setCurrentForTests(actions);
    }

    // Without a request id the page has nothing to look up, and readRequestIds stays empty.
    QVariant editContext(std::optional<QString> requestId = std::nullopt)
    {
        return QVariant::fromValue(EditOfferContext{.offer = editableOffer(),
                                                    .discountRequestId = std::move(requestId),
                                                    .discountReason = QStringLiteral("Large project")});
    }

    // The actions read both flags when they run, not when they are installed, so a test can change
    // one between two confirmations.
    bool failEditSave = false;
    bool revisionConflict = false;
    std::vector<QString> readRequestIds;
    std::vector<Offer> savedEdits;
    std::vector<double> revisionPrices;
    std::vector<QString> attachedOfferIds;
    std::vector<QString> alerts;
};

} // namespace

TEST_F(PriceAdjustmentConfirmTest, createModeWritesTheConfiguratorAndOpensTheCreatePageWithItsPrice)
{
    // Payment types have to be stored before the page opens, since opening is when it picks the
    // first one.
    run(settings().setPaymentTypes({PaymentTypeConfig(QStringLiteral("Cash"), -5)}));
    PriceAdjustmentController &state = open();
    state.setAssemblyIncluded(false);
    state.applyMarginPreset(10);

    run(state.confirmAndWait(&page));

    ASSERT_EQ(createPagePrices.size(), 1u);
    EXPECT_DOUBLE_EQ(createPagePrices.front(), state.previewFinalPriceTl());
    EXPECT_DOUBLE_EQ(configurator().finalPriceTl(), createPagePrices.front());
    EXPECT_DOUBLE_EQ(configurator().additionalMarginPercent(), 10);
    EXPECT_TRUE(configurator().isAssemblyExcluded());
    EXPECT_EQ(configurator().paymentType(), QStringLiteral("Cash"));
    EXPECT_DOUBLE_EQ(configurator().paymentTypeAdjustmentPercent(), -5);

    // Back from the create page, confirming again writes the configurator again.
    configurator().resetPriceAdjustments();
    run(state.confirmAndWait(&page));
    EXPECT_EQ(createPagePrices.size(), 2u);
    EXPECT_DOUBLE_EQ(configurator().additionalMarginPercent(), 10);
}

// Walks 3 currencies, 2 roles, services in or out and 8 entries, 96 pages in all, to hold one
// rule: the price shown is the price passed on, and the configurator computes the same one from
// the values written to it.
TEST_F(PriceAdjustmentConfirmTest, thePagePriceIsTheConfiguratorPriceOverAGridOfInputs)
{
    struct Entry {
        const char *name;
        std::function<void(PriceAdjustmentController &)> apply;
    };
    const std::vector<Entry> entries = {
        {"nothing", [](PriceAdjustmentController &) {}},
        {"discount percent", [](PriceAdjustmentController &s) { s.applyDiscountPreset(3); s.discountPlus(); }},
        {"discount amount", [](PriceAdjustmentController &s) { s.setDiscountAmountText(QStringLiteral("1,500")); }},
        {"discount amount over the cap", [](PriceAdjustmentController &s) { s.setDiscountAmountText(QStringLiteral("900,000")); }},
        {"extra margin", [](PriceAdjustmentController &s) { s.applyMarginPreset(15); }},
        {"extra amount", [](PriceAdjustmentController &s) { s.setAdditionalAmountText(QStringLiteral("2,345.67")); }},
        {"manual price above", [](PriceAdjustmentController &s) { s.setManualPriceText(QStringLiteral("9,000,000")); }},
        {"manual price below", [](PriceAdjustmentController &s) { s.setManualPriceText(QStringLiteral("10")); }},
    };
    for (const char *currency : {"TL", "USD", "EUR"}) {
        for (const bool isManager : {false, true}) {
            for (const bool excluded : {false, true}) {
                for (const Entry &entry : entries) {
                    SCOPED_TRACE(testing::Message() << currency << (isManager ? " manager " : " staff ")
                                                    << (excluded ? "without services, " : "") << entry.name);
                    run(settings().setDisplayCurrency(QString::fromLatin1(currency)));
                    setManager(isManager);
                    // A confirmed page has written its values to the shared configurator, so the
                    // next combination starts from cleared ones.
                    configurator().resetPriceAdjustments();
                    PriceAdjustmentController &state = open();
                    state.setShippingIncluded(!excluded);
                    state.setAssemblyIncluded(!excluded);
                    entry.apply(state);
                    // Price and validity are read before confirming, as the user would see them at
                    // the press.
                    const double pagePrice = state.previewFinalPriceTl();
                    const bool confirmable = state.isAllValid();
                    createPagePrices.clear();

                    run(state.confirmAndWait(&page));

                    if (!confirmable) {
                        // Staff beyond their limits cannot confirm: nothing is written.
                        EXPECT_FALSE(isManager);
                        EXPECT_TRUE(createPagePrices.empty());
                        EXPECT_FALSE(configurator().isShippingExcluded());
                    } else {
                        ASSERT_EQ(createPagePrices.size(), 1u);
                        EXPECT_DOUBLE_EQ(createPagePrices.front(), pagePrice);
                        // The configurator arrives at its price by its own calculation, so a
                        // relative tolerance is used: 0.2 at a price of 200,000. The lower bound
                        // of 1 keeps it from shrinking to nothing near zero.
                        EXPECT_NEAR(configurator().finalPriceTl(), pagePrice, 1e-6 * std::max(1.0, pagePrice));
                    }
                    controller.reset();
                    // Letting go of the page queues a reset of the configurator. It has to run
                    // here, or it would wipe the values of the next combination.
                    QCoreApplication::processEvents();
                }
            }
        }
    }
}

TEST_F(PriceAdjustmentConfirmTest, editModeSavesTheRepricedOfferWithTheRequestAndCloses)
{
    setManager(true);
    PriceAdjustmentController &state = open(editContext(QStringLiteral("request-1")));
    state.setDiscountAmountText(QStringLiteral("120"));
    QSignalSpy closing(&state, &PriceAdjustmentController::closeRequested);

    run(state.confirmAndWait(&page));

    EXPECT_EQ(readRequestIds, std::vector<QString>{QStringLiteral("request-1")});
    ASSERT_EQ(savedEdits.size(), 1u);
    const Offer &saved = savedEdits.front();
    // The preview is the price of one unit while the offer stores the price of all, hence the
    // factor; a quantity of 0 counts as 1.
    EXPECT_NEAR(saved.priceExclVat(), state.previewExclVat() * std::max<std::int64_t>(1, editableOffer().quantity()), 1e-6);
    EXPECT_DOUBLE_EQ(saved.discountAmountInclVat(), 120);
    // The reason given with the edit context ends up on the saved offer as its last edit reason.
    EXPECT_EQ(saved.lastEditReason(), QStringLiteral("Large project"));
    ASSERT_EQ(closing.count(), 1);
    EXPECT_EQ(closing.front().front().value<Offer>().id(), saved.id());
    EXPECT_FALSE(state.isSavingEditedOffer());
}

TEST_F(PriceAdjustmentConfirmTest, aFailedEditSaveKeepsThePageAndClearsTheFlag)
{
    failEditSave = true;
    PriceAdjustmentController &state = open(editContext());
    state.applyMarginPreset(5);
    QSignalSpy closing(&state, &PriceAdjustmentController::closeRequested);

    // The error reaches the caller, yet the saving flags must be lowered on the way out; a flag
    // left up would make the second confirmation below look like a repeated press.
    EXPECT_THROW(run(state.confirmAndWait(&page)), StateError);

    EXPECT_FALSE(state.isSavingEditedOffer());
    EXPECT_FALSE(state.isSaving());
    EXPECT_EQ(closing.count(), 0);
    EXPECT_DOUBLE_EQ(state.additionalMarginPercent(), 5);
    EXPECT_TRUE(readRequestIds.empty());

    // The user confirms again once the store is back.
    failEditSave = false;
    run(state.confirmAndWait(&page));
    EXPECT_EQ(savedEdits.size(), 1u);
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(PriceAdjustmentConfirmTest, aSecondPressWhileASaveRunsIsIgnored)
{
    PriceAdjustmentController &state = open(editContext());
    // A QCoro task starts running at the call and goes on until its first suspension, so the flag
    // is already up when this line returns, before the save itself has happened.
    auto first = state.confirmAndWait(&page);
    EXPECT_TRUE(state.isSavingEditedOffer());
    EXPECT_TRUE(state.isSaving());
    auto second = state.confirmAndWait(&page);
    // The second task is run first: it ends at once without saving, and the first one then
    // completes the single save.
    run(std::move(second));
    run(std::move(first));
    EXPECT_EQ(savedEdits.size(), 1u);
    EXPECT_FALSE(state.isSaving());
}

TEST_F(PriceAdjustmentConfirmTest, aPageRemovedDuringTheYieldSavesNothing)
{
    PriceAdjustmentController &state = open(editContext());
    auto saving = state.confirmAndWait(&page);
    // The task is suspended between the press and the save here; on resuming it has to notice the
    // removal and stop.
    state.markPageRemoved();
    run(std::move(saving));
    EXPECT_TRUE(savedEdits.empty());

    PriceAdjustmentController &revision = open({}, QVariant::fromValue(RevisionOfferContext{}));
    auto revising = revision.confirmAndWait(&page);
    // Here the controller itself is let go, not just marked. The reference named revision must not
    // be used after this, and the waiting task still has to finish without a save.
    controller.reset();
    run(std::move(revising));
    EXPECT_TRUE(revisionPrices.empty());
}

TEST_F(PriceAdjustmentConfirmTest, revisionModeSavesAttachesAndClosesWithThePagePrice)
{
    PriceAdjustmentController &state = open({}, QVariant::fromValue(RevisionOfferContext{}));
    state.applyDiscountPreset(3);
    const double pagePrice = state.previewFinalPriceTl();
    QSignalSpy closing(&state, &PriceAdjustmentController::closeRequested);

    run(state.confirmAndWait(&page));

    // Compared exactly, since the price shown is passed on as it is and not calculated again.
    EXPECT_EQ(revisionPrices, std::vector<double>{pagePrice});
    EXPECT_EQ(attachedOfferIds, std::vector<QString>{QStringLiteral("R-1")});
    // Revision mode writes the working values to the configurator as well, not just the price to
    // the save action.
    EXPECT_DOUBLE_EQ(configurator().discountPercent(), 3);
    ASSERT_EQ(closing.count(), 1);
    EXPECT_EQ(closing.front().front().value<Offer>().id(), QStringLiteral("R-1"));
    EXPECT_FALSE(state.isSavingRevisionOffer());
}

TEST_F(PriceAdjustmentConfirmTest, aRevisionNumberConflictIsShownAndThePageStaysWithItsValues)
{
    revisionConflict = true;
    PriceAdjustmentController &state = open({}, QVariant::fromValue(RevisionOfferContext{}));
    state.applyMarginPreset(10);
    QSignalSpy closing(&state, &PriceAdjustmentController::closeRequested);

    // Unlike a failed edit save, the conflict does not reach the caller: it becomes an alert and
    // run returns normally. Attaching comes after saving, so it is never reached.
    run(state.confirmAndWait(&page));

    EXPECT_EQ(alerts, std::vector<QString>{QStringLiteral("This revision offer number already belongs to another order.")});
    EXPECT_EQ(closing.count(), 0);
    EXPECT_FALSE(state.isSavingRevisionOffer());
    EXPECT_DOUBLE_EQ(state.additionalMarginPercent(), 10);
    EXPECT_TRUE(attachedOfferIds.empty());
}
