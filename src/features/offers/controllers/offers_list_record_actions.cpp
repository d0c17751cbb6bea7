/*
 * Each change to the held offers copies the shared immutable list, edits the copy and hands it to
 * setOffers, so a list already taken through offerList() stays as it was. A deletion passes the
 * order lookup and the delete policy before it reaches the repository, and the held list changes
 * only once the repository has succeeded. A badge read replaces the whole map, and the
 * notification path runs one before it publishes its offer id.
 */
#include "features/offers/controllers/offers_list_controller.h"

#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/offer_order_lookup.h"
#include "features/offers/utils/discount_request_query_scope.h"
#include "features/offers/utils/offer_delete_policy.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <algorithm>

// What the offers list changes besides its watch: a saved or deleted offer, and the
// discount-request badges read again.

namespace quorvalin {

void OffersListController::replaceOffer(const Offer &offer)
{
    std::vector<Offer> offers = *m_offers.value();
    // A held offer keeps its position and an unknown one goes first: with A, B held, saving B
    // leaves A, B, while saving C gives C, A, B.
    const auto found = std::find_if(offers.begin(), offers.end(), [&](const Offer &held) { return held.id() == offer.id(); });
    if (found != offers.end())
        *found = offer;
    else
        offers.insert(offers.begin(), offer);
    setOffers(std::move(offers));
}

QCoro::Task<bool> OffersListController::deleteOffer(Offer offer)
{
    if (m_isDeleting.value())
        co_return false;
    auto asking = OfferOrderLookup::instance().hasLinkedOrderForOffer(offer.id());
    const bool hasLinkedOrder = co_await asking;
    // The member is read after the wait, so whoever is signed in by then decides.
    if (!OfferDeletePolicy::canDeleteOffer(hasLinkedOrder, currentUser()))
        co_return false;
    // Another deletion may have begun while the orders were asked.
    if (m_isDeleting.value())
        co_return false;
    OfferRepository *repository = m_dependencies.offerRepository();
    if (!repository)
        throw StateError(QStringLiteral("There is no offer repository to delete from."));
    // Nothing suspends between the second check and this line, so two overlapping calls cannot
    // both get here.
    m_isDeleting = true;
    // The failure comes back as a value, so the flag can be cleared before it is rethrown to the
    // caller.
    auto deleting = attempt(repository->deleteOffer(offer.id()));
    const Attempt<void> deleted = co_await deleting;
    if (deleted.failure) {
        m_isDeleting = false;
        std::rethrow_exception(deleted.failure);
    }
    // Copied only now, since the list may have been replaced during the wait.
    std::vector<Offer> offers = *m_offers.value();
    std::erase_if(offers, [&](const Offer &held) { return held.id() == offer.id(); });
    setOffers(std::move(offers));
    m_isDeleting = false;
    co_return true;
}

QCoro::Task<void> OffersListController::refreshDiscountRequestListBadges()
{
    DiscountRequestRepository *requests = m_dependencies.discountRequestRepository();
    if (!requests) {
        setBadges({});
        co_return;
    }
    auto reading = attempt(requests->getDiscountRequestListBadgeByOfferId(DiscountRequestQueryScope::requesterFilterUserId(currentUser())));
    const Attempt<BadgeMap> read = co_await reading;
    // A failed read clears the badges instead of throwing.
    setBadges(read.value ? *read.value : BadgeMap());
}

QCoro::Task<void> OffersListController::syncDiscountRequestsFromNotification(std::optional<QString> offerId)
{
    auto refreshing = refreshDiscountRequestListBadges();
    co_await refreshing;
    if (offerId && !offerId->isEmpty()) {
        if (DiscountRequestRepository *requests = m_dependencies.discountRequestRepository()) {
            // Refreshes the local copy of that offer's requests; the answer itself is not used,
            // and a failure leaves the copy as it was.
            auto reading = attempt(requests->getRequestsByOfferId(*offerId));
            const Attempt<std::vector<DiscountRequest>> read = co_await reading;
            Q_UNUSED(read);
        }
    }
    // Set last, so its change signal finds the badge read finished; no id clears an earlier one.
    m_discountSyncOfferId = offerId;
}

} // namespace quorvalin
