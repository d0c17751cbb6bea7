#pragma once

#include "core/repositories/company_bound_preference.h"
#include "features/offers/repositories/discount_request_repository.h"

#include <QString>

#include <vector>

namespace quorvalin {

class PreferenceStore;

// Discount requests in the preference store: one JSON text under "discount_requests_v1", an
// object of local forms keyed by request id, in the order they were first stored. Every
// operation reads, changes and stores the whole object without a wait in between, so the
// operations on the key run one after another and none loses the change of another, even when
// a caller does not await them. A stored text that is not JSON, or an entry that does not read,
// fails every operation (nothing is repaired or cleared); entries that are not objects are
// skipped.
class LocalDiscountRequestRepository final : public DiscountRequestRepository {
public:
    static inline const QString kPreferenceKey = QStringLiteral("discount_requests_v1");
    // The company the stored requests belong to: another active company finds them cleared.
    static inline const QString kCompanyKey = QStringLiteral("discount_requests_v1_company_id");

    // The installation's preference store and the company of CompanyContext unless others are
    // given (tests).
    explicit LocalDiscountRequestRepository(PreferenceStore *preferences = nullptr,
                                            CompanyBoundPreference::CompanyResolver company = {});

    QCoro::Task<void> saveRequest(DiscountRequest request) override;
    QCoro::Task<std::optional<DiscountRequest>> getRequestById(QString id) override;
    QCoro::Task<std::vector<DiscountRequest>> getRequestsByOfferId(QString offerId) override;
    // The first pending request of the offer in stored order.
    QCoro::Task<std::optional<DiscountRequest>> getPendingRequestByOfferId(QString offerId) override;
    QCoro::Task<BadgeMap> getDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId) override;
    // One map (or one error), never inside this call, then nothing more.
    CloudListenerRegistration watchDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId,
                                                                     BadgesWatcher onBadges, WatchErrorHandler onError) override;

    // What the cloud repository keeps its copy with.
    // Drops every request of the offer, then stores the given ones.
    QCoro::Task<void> replaceRequestsForOfferId(QString offerId, std::vector<DiscountRequest> requests);
    // Drops every pending, completed and rejected request (cancelled ones stay), then stores the
    // given ones.
    QCoro::Task<void> replaceListBadgeRequests(std::vector<DiscountRequest> requests);
    QCoro::Task<void> clearPendingRequestsForOfferId(QString offerId);

    // The synchronous forms of the operations above.
    std::vector<DiscountRequest> loadAll() const;
    BadgeMap badgesNow(const std::optional<QString> &requesterFilterUserId) const;

private:
    PreferenceStore &preferences() const;
    void persistAll(const std::vector<DiscountRequest> &requests);

    PreferenceStore *m_preferences;
    CompanyBoundPreference::CompanyResolver m_company;
};

// Puts the request in its id's place, or at the end when the id is new.
void putDiscountRequest(std::vector<DiscountRequest> &requests, const DiscountRequest &request);

} // namespace quorvalin
