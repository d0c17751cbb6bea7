#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/offers/repositories/local_offer_repository.h"
#include "features/offers/repositories/offer_repository.h"

#include <functional>
#include <memory>

namespace quorvalin {

// The offers of the company's cloud database, one document per offer under the product root's
// "offers", with the local store as the fallback of failed reads. Writes go to the cloud only;
// deletions and grant changes are repeated in the local copy. Every call passes the
// connectivity guard first, and its failure always reaches the caller.
//
// A document that cannot be read is left out of every list and watch, with one debug line
// naming it. The local offers move into an empty company only for a signed-in member who sees
// all offers, and only when the local copy is that company's.
class FirestoreOfferRepository final : public OfferRepository {
public:
    // The path resolver of the tenant at the time of each call.
    using ScopeResolver = std::function<FirestorePathResolver()>;
    // Whether a member is signed in to the cloud (the migration's condition).
    using SignInCheck = std::function<bool()>;

    // Fails with a StateError while the cloud is not available.
    explicit FirestoreOfferRepository(std::shared_ptr<LocalOfferRepository> local);
    FirestoreOfferRepository(std::shared_ptr<LocalOfferRepository> local, ScopeResolver scope, SignInCheck signedIn);

    // Failed cloud reads fall back to a read without order or filter, then to the local store,
    // each step with its debug line.
    QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser> viewer) override;
    // See-all members: one live query ordered by date. Others: the creator query and the shared
    // query joined, delivering nothing before both have delivered once. Each query keeps its
    // offers decoded between snapshots. No migration, no local fallback.
    CloudListenerRegistration watchOffers(std::optional<AppUser> user, OffersWatcher onOffers, WatchErrorHandler onError) override;
    QCoro::Task<void> saveOffer(Offer offer) override;
    // In one transaction: a document under the id (or one the caller may not read) fails it.
    QCoro::Task<void> createOffer(Offer offer) override;
    // A missing document, a failed read or a document that does not read: the local store's.
    QCoro::Task<std::optional<Offer>> getOfferById(QString id) override;
    QCoro::Task<void> deleteOffer(QString id) override;
    QCoro::Task<void> updateVisibleToUserIds(QString offerId, QStringList ids) override;

private:
    // The list before any fallback: the steps whose failure the fallbacks catch.
    QCoro::Task<std::vector<Offer>> readForViewer(std::optional<AppUser> viewer);

    std::shared_ptr<LocalOfferRepository> m_local;
    ScopeResolver m_scope;
    SignInCheck m_signedIn;
};

} // namespace quorvalin
