#pragma once

#include "features/offers/models/discount_request.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// Discount requests on offers: in the cloud with a local copy, or only locally.
class DiscountRequestRepository {
public:
    // Offer id to badge; offers without a badge are left out.
    using BadgeMap = QHash<QString, DiscountRequestListBadgeStatus>;
    using BadgesWatcher = std::function<void(const BadgeMap &)>;
    using WatchErrorHandler = std::function<void(std::exception_ptr)>;

    virtual ~DiscountRequestRepository() = default;

    // Stores the request, new or changed.
    virtual QCoro::Task<void> saveRequest(DiscountRequest request) = 0;
    virtual QCoro::Task<std::optional<DiscountRequest>> getRequestById(QString id) = 0;
    // Newest requestedAt first.
    virtual QCoro::Task<std::vector<DiscountRequest>> getRequestsByOfferId(QString offerId) = 0;
    virtual QCoro::Task<std::optional<DiscountRequest>> getPendingRequestByOfferId(QString offerId) = 0;
    // Over the requests of that requester; all requests when the filter is absent or empty.
    virtual QCoro::Task<BadgeMap> getDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId) = 0;
    // Maps arrive one after the other until the registration is removed; the local store
    // delivers one map and ends.
    virtual CloudListenerRegistration watchDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId,
                                                                             BadgesWatcher onBadges,
                                                                             WatchErrorHandler onError) = 0;
};

} // namespace quorvalin
