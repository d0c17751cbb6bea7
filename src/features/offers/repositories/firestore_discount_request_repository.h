#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/repositories/local_discount_request_repository.h"

#include <functional>
#include <memory>

namespace quorvalin {

// Discount requests in the cloud: discount_requests/{id} under the product root, with a local
// copy that mirrors what the cloud answered. Every operation passes the connectivity guard
// first (its failure reaches the caller); reads ask the server, never the client cache.
//
// A save of a pending request writes the whole document. Moving a request on (completed,
// cancelled, rejected) updates only the fields of that step, in a transaction that reads the
// stored status first: a document that is no longer pending fails with
// DiscountRequestStaleStateException and nothing is written, so of two members who act on one
// request only the first changes it. A missing document fails with "not-found".
//
// Reads that fail after the guard answer from the local copy, with one debug line. In lists and
// in the badge watch a document that cannot be read is left out, with one debug line naming it.
class FirestoreDiscountRequestRepository final : public DiscountRequestRepository {
public:
    // The path resolver of the tenant at the time of each call.
    using ScopeResolver = std::function<FirestorePathResolver()>;

    // Fails with a StateError while the cloud is not available.
    explicit FirestoreDiscountRequestRepository(std::shared_ptr<LocalDiscountRequestRepository> local);
    FirestoreDiscountRequestRepository(std::shared_ptr<LocalDiscountRequestRepository> local, ScopeResolver scope);

    QCoro::Task<void> saveRequest(DiscountRequest request) override;
    QCoro::Task<std::optional<DiscountRequest>> getRequestById(QString id) override;
    QCoro::Task<std::vector<DiscountRequest>> getRequestsByOfferId(QString offerId) override;
    QCoro::Task<std::optional<DiscountRequest>> getPendingRequestByOfferId(QString offerId) override;
    QCoro::Task<BadgeMap> getDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId) override;
    // Errors of the guard and of the listen end the watch and reach onError once.
    CloudListenerRegistration watchDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId,
                                                                     BadgesWatcher onBadges, WatchErrorHandler onError) override;

private:
    std::shared_ptr<LocalDiscountRequestRepository> m_local;
    ScopeResolver m_scope;
};

} // namespace quorvalin
