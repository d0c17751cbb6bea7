#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// The one store of offers: in the company's cloud database with a local copy as fallback, or only
// locally. Lists hold what the viewer may see, revision offers left out, newest number first.
class OfferRepository {
public:
    // Each call replaces the previous list.
    using OffersWatcher = std::function<void(const std::vector<Offer> &)>;
    // A failed connectivity check, a failed live query or a document that cannot be read.
    using WatchErrorHandler = std::function<void(std::exception_ptr)>;

    virtual ~OfferRepository() = default;

    // Empty without a viewer.
    virtual QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser> viewer) = 0;
    // Lists arrive one after the other until the registration is removed; the local store
    // delivers one list and ends. Errors (the connectivity check's included) reach onError.
    virtual CloudListenerRegistration watchOffers(std::optional<AppUser> user, OffersWatcher onOffers,
                                                  WatchErrorHandler onError) = 0;
    // Stores the offer under its id, replacing an earlier record of that id.
    virtual QCoro::Task<void> saveOffer(Offer offer) = 0;
    // Stores the offer only while no record has its id: an existing one fails the call with
    // "already-exists" and stays as it was. This default looks first and writes after; stores
    // that can do both in one step override it.
    virtual QCoro::Task<void> createOffer(Offer offer)
    {
        auto looking = getOfferById(offer.id());
        const std::optional<Offer> existing = co_await looking;
        if (existing)
            throw CloudException::alreadyExists(QStringLiteral("an offer with this id exists"));
        auto saving = saveOffer(std::move(offer));
        co_await saving;
    }
    // Revision offers included; none when no offer has the id.
    virtual QCoro::Task<std::optional<Offer>> getOfferById(QString id) = 0;
    virtual QCoro::Task<void> deleteOffer(QString id) = 0;
    // Replaces the offer's grant list and nothing else. In the cloud the offer must exist (a
    // missing one fails the update), and a local copy of it follows; locally a missing offer is
    // left alone.
    virtual QCoro::Task<void> updateVisibleToUserIds(QString offerId, QStringList ids) = 0;
};

} // namespace quorvalin
