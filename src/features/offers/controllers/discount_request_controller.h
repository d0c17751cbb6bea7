#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class DiscountRequestRepository;

// The discount-request workflow: create, cancel, reject, complete. Stateless; every operation
// asks the rules again before it writes and answers the stored request.
//
// A request no longer pending (changed by another member or device first) fails with
// DiscountRequestStaleStateException after the offers list has resynchronised that offer; the
// cloud re-checks "pending" inside the write. Invalid reasons fail with ArgumentError, refused
// rights with StateError; repository failures reach the caller, and the badges are then not
// refreshed.
class DiscountRequestController {
public:
    // What the controller works with; each empty member takes the application's own.
    struct Dependencies {
        std::function<DiscountRequestRepository *()> repository = {};
        std::function<QString()> newRequestId = {};
        // Local time.
        std::function<QDateTime()> now = {};
        // The offers list: its badges after every change, and its resynchronisation of one offer
        // when a request turned out stale.
        std::function<QCoro::Task<void>()> refreshListBadges = {};
        std::function<QCoro::Task<void>(std::optional<QString>)> syncListFromNotification = {};
    };

    DiscountRequestController();
    explicit DiscountRequestController(Dependencies dependencies);

    static DiscountRequestController &instance();

    QCoro::Task<DiscountRequest> createRequest(AppUser assignedManager, Offer offer, QString reason,
                                               bool requestedFromExistingOfferDetail, AppUser requester);
    QCoro::Task<DiscountRequest> cancelRequest(DiscountRequest request, AppUser user);
    QCoro::Task<DiscountRequest> rejectRequest(QString reason, DiscountRequest request, AppUser user);
    QCoro::Task<DiscountRequest> completeRequest(AppUser user, DiscountRequest request);

private:
    DiscountRequestRepository &repository() const;
    QCoro::Task<DiscountRequest> saveChange(DiscountRequest changed, bool permissionDeniedIsStale);
    QCoro::Task<void> refreshBadges();
    QCoro::Task<void> resynchronise(QString offerId);

    Dependencies m_dependencies;
};

} // namespace quorvalin
