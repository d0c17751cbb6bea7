/*
 * Forwards what the offer edits need to the application's registry, controllers and helper
 * functions. The object adds no state of its own; each call looks up its target at that moment.
 * One shared holder keeps the current object, and replacing it redirects later calls made through
 * the accessors.
 */
#include "features/offers/services/offer_edit_collaborators.h"

#include "core/app/app_repository_registry.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/controllers/offers_list_controller.h"
#include "features/offers/controllers/discount_request_controller.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/offer_discount_fulfillment_renumbering.h"
#include "features/offers/utils/offer_search_normalize.h"

namespace quorvalin {

namespace {

// Starts with a default object and is never set to null, so instance() can dereference it without
// a check.
std::shared_ptr<OfferEditCollaborators> &installedOfferEditCollaborators()
{
    static std::shared_ptr<OfferEditCollaborators> collaborators = std::make_shared<OfferEditCollaborators>();
    return collaborators;
}

} // namespace

OfferRepository *OfferEditCollaborators::offerRepository()
{
    return AppRepositoryRegistry::offerRepository();
}

std::optional<AppUser> OfferEditCollaborators::currentUser()
{
    return AuthController::instance().currentUser();
}

std::vector<Offer> OfferEditCollaborators::listedOffers()
{
    // Returned by value: the caller has a snapshot that later changes to the list do not touch.
    return OffersListController::instance().offers();
}

void OfferEditCollaborators::replaceOfferInList(const Offer &offer)
{
    OffersListController::instance().replaceOffer(offer);
}

QCoro::Task<Offer> OfferEditCollaborators::applyFulfillmentRenumbering(std::optional<DiscountRequest> request, Offer offer)
{
    auto renumbering = OfferDiscountFulfillmentRenumbering::applyIfNeeded(std::move(request), std::move(offer));
    co_return co_await renumbering;
}

QCoro::Task<void> OfferEditCollaborators::completeDiscountRequest(AppUser user, DiscountRequest request)
{
    auto completing = DiscountRequestController::instance().completeRequest(std::move(user), std::move(request));
    co_await completing;
}

QString OfferEditCollaborators::searchForm(const QString &text)
{
    return OfferSearchNormalize::normalize(text);
}

bool OfferEditCollaborators::isStainlessOffer(const Offer &offer)
{
    // The namespace qualifier is needed. Without it the name would find this member first, and the
    // call would recurse without end.
    return quorvalin::isStainlessOffer(offer);
}

OfferEditCollaborators &OfferEditCollaborators::instance()
{
    // The reference does not keep the object alive. Work that spans a wait should hold shared()
    // instead, or setInstance could destroy the object under it.
    return *installedOfferEditCollaborators();
}

std::shared_ptr<OfferEditCollaborators> OfferEditCollaborators::shared()
{
    return installedOfferEditCollaborators();
}

void OfferEditCollaborators::setInstance(std::shared_ptr<OfferEditCollaborators> collaborators)
{
    // Null is turned into a fresh default object here, which keeps the holder filled.
    installedOfferEditCollaborators() = collaborators ? std::move(collaborators) : std::make_shared<OfferEditCollaborators>();
}

} // namespace quorvalin
