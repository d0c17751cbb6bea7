#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

class OfferRepository;

// What the offer edits reach outside themselves: the store, the signed-in user, the offers
// list, the discount request flow and the renumbering of fulfilled requests. Gathered in one
// object so that tests put fakes in place of all of them at once.
class OfferEditCollaborators {
public:
    virtual ~OfferEditCollaborators() = default;

    // The registry's offer store; null while none is made.
    virtual OfferRepository *offerRepository();
    virtual std::optional<AppUser> currentUser();
    // The offers the offers list holds now: the source of customer suggestions.
    virtual std::vector<Offer> listedOffers();
    // Puts the saved record in the offers list in place of its earlier copy (first when new).
    virtual void replaceOfferInList(const Offer &offer);
    // The offer under a new number when the request was raised from the offer's detail, else
    // unchanged.
    virtual QCoro::Task<Offer> applyFulfillmentRenumbering(std::optional<DiscountRequest> request, Offer offer);
    // Marks the request completed by the user and refreshes the list badges.
    virtual QCoro::Task<void> completeDiscountRequest(AppUser user, DiscountRequest request);

    // The form in which offer texts are searched and compared: trimmed, lower case, every
    // dotted or dotless i made "i".
    static QString searchForm(const QString &text);
    // The stainless flag, or a material text that names stainless steel in any language.
    static bool isStainlessOffer(const Offer &offer);

    static OfferEditCollaborators &instance();
    // The same object, for work that outlives a replacement by a test.
    static std::shared_ptr<OfferEditCollaborators> shared();
    // Null puts the default back (tests).
    static void setInstance(std::shared_ptr<OfferEditCollaborators> collaborators);
};

} // namespace quorvalin
