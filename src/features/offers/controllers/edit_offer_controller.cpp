/*
 * Re-prices an existing offer: loads it into the tank configurator, turns the configurator's state
 * back into an offer record, saves that record and carries the change to what depends on it.
 * Between these steps the state lives in the configurator, the settings and the shared
 * collaborators, not in this class. Saving has two phases. Renumbering and storing come first, and
 * their failures reach the caller; the follow-ups then run in a fixed order and stop at the first
 * failure.
 */
#include "features/offers/controllers/edit_offer_controller.h"

#include "core/stores/app_settings.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/offer_edit_collaborators.h"
#include "features/offers/services/offer_linked_order_sync.h"
#include "features/offers/services/offer_price_adjustment_restore.h"
#include "features/offers/services/tank_configurator_offer_loader.h"
#include "features/offers/utils/discount_request_policy.h"
#include "features/offers/utils/offer_edit_policy.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/offer_visibility.h"
#include "platform/clock/clock.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/errors/state_error.h"

#include <QDebug>

#include <algorithm>
#include <vector>

namespace quorvalin {

namespace {

const QString kPricingLegacyBlocked = QStringLiteral("offer_edit_legacy_blocked");
const QString kPricingPendingRequest = QStringLiteral("discount_request_pending_title");
const QString kPricingLinkedOrder = QStringLiteral("offer_edit_linked_order_warning");
const QString kPricingRequestStale = QStringLiteral("discount_request_stale_state");
const QString kPricingAccessDenied = QStringLiteral("reporting_access_denied");

// An absent request counts as not pending, so callers need no check of their own.
bool isPendingDiscountRequest(const std::optional<DiscountRequest> &request)
{
    return request && request->status() == DiscountRequestStatus::pending;
}

} // namespace

QCoro::Task<void> EditOfferController::prepareEditSession(Offer offer)
{
    TankConfiguratorOfferLoader::loadFromOffer(offer);
    auto storing = AppSettings::instance().setDisplayCurrency(offer.currency());
    co_await storing;
    OfferPriceAdjustmentRestore::applyFromOffer(offer);
}

EditOfferController::PricingState EditOfferController::currentPricingState()
{
    const TankConfiguratorController &configurator = TankConfiguratorController::instance();
    PricingState state;
    state.adjustments = OfferPriceAdjustmentSnapshot::currentInputs();
    state.paymentType = configurator.paymentType();
    state.paymentTypeAdjustmentPercent = configurator.paymentTypeAdjustmentPercent();
    state.isShippingExcluded = configurator.isShippingExcluded();
    state.isAssemblyExcluded = configurator.isAssemblyExcluded();
    state.editorId = OfferOwnerIdentity::currentOwnerId(OfferEditCollaborators::instance().currentUser());
    state.editedAt = Clock::instance().nowUtc().toLocalTime();
    return state;
}

// Takes the live state at the moment of the call, so the edit stamp is the time of building, not
// of saving.
Offer EditOfferController::buildUpdatedOffer(const Offer &offer, const std::optional<QString> &editReason, double unitPriceExclVat,
                                             double unitPriceInclVat)
{
    return buildUpdatedOffer(offer, currentPricingState(), editReason, unitPriceExclVat, unitPriceInclVat);
}

Offer EditOfferController::buildUpdatedOffer(const Offer &offer, const PricingState &state, const std::optional<QString> &editReason,
                                             double unitPriceExclVat, double unitPriceInclVat)
{
    const OfferPriceAdjustmentSnapshot::Inputs &adjustments = state.adjustments;
    const QString currency = adjustments.displayCurrency;
    // Discount, margin and exchange rate are all taken for the same target currency, so that the
    // amounts in the record agree with its currency field.
    const OfferPriceAdjustmentSnapshot::Capture discount = OfferPriceAdjustmentSnapshot::captureDiscount(adjustments, currency);
    const OfferPriceAdjustmentSnapshot::Capture margin = OfferPriceAdjustmentSnapshot::captureMargin(adjustments, currency);
    // A unit price of 1200 with quantity 3 gives a total of 3600; with quantity 0 the factor is 1
    // and the total stays 1200 instead of dropping to 0.
    const double quantityFactor = offer.quantity() > 0 ? static_cast<double>(offer.quantity()) : 1.0;

    // Every other field, the tank, the quantity and the revision links included, stays.
    Offer::Fields fields = offer.fields();
    fields.currency = currency;
    fields.exchangeRate = OfferPriceAdjustmentSnapshot::rateOf(adjustments, currency);
    fields.priceExclVat = unitPriceExclVat * quantityFactor;
    fields.priceInclVat = unitPriceInclVat * quantityFactor;
    // Stored as captured: the quantity factor applies to the two prices above, not to the discount
    // and margin amounts.
    fields.discountAmountInclVat = discount.amountInclVat;
    fields.discountPercent = discount.percent;
    fields.additionalAmountInclVat = margin.amountInclVat;
    fields.additionalMarginPercent = margin.percent;
    fields.paymentType = state.paymentType;
    fields.paymentTypeAdjustmentPercent = state.paymentTypeAdjustmentPercent;
    fields.isShippingExcluded = state.isShippingExcluded;
    fields.isAssemblyExcluded = state.isAssemblyExcluded;
    // Converts from offer.currency(), the currency before this edit. By now fields.currency holds
    // the new one, and reading it here would leave the cost unconverted.
    fields.revisionOperationalCostInclVat =
        OfferPriceAdjustmentSnapshot::convertInclVatAmount(adjustments, offer.currency(), currency, offer.revisionOperationalCostInclVat());
    fields.lastEditedAt = state.editedAt;
    fields.lastEditedByUserId = state.editorId;
    // Without a new reason the record keeps the one of the previous edit, even though the edit
    // stamps above change.
    if (editReason)
        fields.lastEditReason = *editReason;
    return Offer(std::move(fields));
}

QCoro::Task<Offer> EditOfferController::saveUpdatedOffer(Offer offer, std::optional<DiscountRequest> request)
{
    // Held in the coroutine's own frame, so the collaborators stay alive across every wait below.
    const std::shared_ptr<OfferEditCollaborators> collaborators = OfferEditCollaborators::shared();
    // Renumbering comes before the save because the store, the list and the follow-ups must all
    // see the same record; after this step only the saved copy is used.
    auto renumbering = collaborators->applyFulfillmentRenumbering(request, offer);
    const Offer saved = co_await renumbering;
    OfferRepository *repository = collaborators->offerRepository();
    if (!repository)
        throw StateError(QStringLiteral("No offer store is open to save the edited offer in."));
    auto saving = repository->saveOffer(saved);
    co_await saving;
    // The list gets the new record only once the store has taken it, so a failed save leaves the
    // old row in place.
    collaborators->replaceOfferInList(saved);

    auto following = attempt(syncSavedOfferFollowUp(saved, request));
    const Attempt<void> followed = co_await following;
    // The offer is saved: a failed follow-up is only logged, and the steps after it are skipped.
    if (followed.failure)
        qDebug().noquote() << QStringLiteral("Offer follow-up sync failed after save: ") + failureText(followed.failure);
    co_return saved;
}

// Both arguments are taken by value, so they outlive the waits. The request is completed last:
// when the orders or the revision costs fail, it is left as it was.
QCoro::Task<void> EditOfferController::syncSavedOfferFollowUp(Offer offer, std::optional<DiscountRequest> request)
{
    const std::shared_ptr<OfferLinkedOrderSync> sync = OfferLinkedOrderSync::shared();
    auto pricing = sync->syncPricingFromOffer(offer, request);
    co_await pricing;
    auto costs = syncRevisionOperationalCost(offer);
    co_await costs;
    if (!request)
        co_return;
    const std::shared_ptr<OfferEditCollaborators> collaborators = OfferEditCollaborators::shared();
    // Read after the waits above, so the request is completed in the name of whoever is signed in
    // at this point; with nobody signed in it is left alone.
    const std::optional<AppUser> user = collaborators->currentUser();
    if (!user)
        co_return;
    auto completing = collaborators->completeDiscountRequest(*user, *request);
    co_await completing;
}

QCoro::Task<void> EditOfferController::syncRevisionOperationalCost(Offer offer)
{
    if (!offer.isRevision() || !offer.linkedOrderId() || offer.linkedOrderId()->isEmpty())
        co_return;
    const std::shared_ptr<OfferLinkedOrderSync> sync = OfferLinkedOrderSync::shared();
    auto reading = sync->revisionsOfOrder(*offer.linkedOrderId());
    const std::vector<OfferLinkedRevision> revisions = co_await reading;
    // The order's revision entry that was made from this offer leads to the members sharing it;
    // without such an entry there is no cost to carry over.
    const auto found = std::find_if(revisions.begin(), revisions.end(),
                                    [&offer](const OfferLinkedRevision &revision) { return revision.revisionOfferId == offer.id(); });
    if (found == revisions.end())
        co_return;
    const OfferLinkedRevision revision = *found;
    auto grouping = sync->membersSharingOffer(revision);
    const std::vector<OfferLinkedRevision> members = co_await grouping;
    const double cost = offer.revisionOperationalCostInclVat();
    for (const OfferLinkedRevision &member : members) {
        // The comparison is exact, so even a rounding difference causes a write. With a cost of
        // 500 and members at 500, 450 and 500, only the second is updated.
        if (member.operationalCostInclVat == cost)
            continue;
        auto updating = sync->updateOperationalCostInclVat(member.id, cost);
        co_await updating;
    }
}

// The first check that applies names the reason, so the order of the checks decides which text the
// user gets.
std::optional<QString> EditOfferController::pricingEditRefusalKey(const Offer &offer, const std::optional<AppUser> &user,
                                                                 bool hasActiveLinkedOrder,
                                                                 const std::optional<DiscountRequest> &pendingRequest,
                                                                 const std::optional<DiscountRequest> &fulfilledRequest)
{
    // Comes before the request is looked at: an offer without a module configuration is refused
    // even when there is a request to fulfil.
    if (!offer.hasModuleConfiguration())
        return kPricingLegacyBlocked;
    if (!user)
        return kPricingAccessDenied;
    if (fulfilledRequest) {
        // With a request to fulfil only this check and the next one count; visibility and linked
        // orders are not asked. A settled request is reported as stale even to a user who has no
        // right to fulfil it.
        if (!isPendingDiscountRequest(fulfilledRequest))
            return kPricingRequestStale;
        if (!DiscountRequestPolicy::canFulfillDiscountRequest(*fulfilledRequest, user))
            return kPricingAccessDenied;
        return std::nullopt;
    }
    if (!OfferVisibility::canViewOffer(offer, *user))
        return kPricingAccessDenied;
    // Stands before the edit rule, so a user who could otherwise edit learns that a request is
    // waiting.
    if (isPendingDiscountRequest(pendingRequest))
        return kPricingPendingRequest;
    if (OfferEditPolicy::canEditOfferPricing(offer, user, hasActiveLinkedOrder))
        return std::nullopt;
    // Reached only after the edit rule has refused. The linked order is named as the cause only if
    // the offer is no revision and the user may create quotes; otherwise the answer is the missing
    // right.
    if (hasActiveLinkedOrder && !offer.isRevision() && user->createQuotes())
        return kPricingLinkedOrder;
    return kPricingAccessDenied;
}

} // namespace quorvalin
