#pragma once

#include "common/utils/local_date_time.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/order_revision_cancel_result.h"
#include "features/order_revisions/models/order_revision_requested_configuration.h"
#include "features/order_revisions/models/revision_offer_context.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

class OrderRevisionWorkflowStore;

// What the workflow reads and asks besides its own records. Each left empty takes the
// process's own: the registry's workflow store, AuthController's user, the group and baseline
// resolvers, the company's stage labels and VAT rate, the clock and random version-4 UUIDs.
struct OrderRevisionWorkflowServices {
    std::function<OrderRevisionWorkflowStore &()> store;
    std::function<std::optional<AppUser>()> currentUser;
    std::function<std::optional<QString>(const std::optional<AppUser> &)> ownerId;
    std::function<QCoro::Task<std::vector<OrderRevision>>(OrderRevision)> pendingMembers;
    std::function<QCoro::Task<std::vector<OrderRevision>>(OrderRevision)> membersSharingOffer;
    std::function<QCoro::Task<std::optional<QString>>(Order, OrderRevision, std::optional<Offer>)> baselineOfferId;
    std::function<QCoro::Task<std::optional<Offer>>(QString)> offerById;
    std::function<QCoro::Task<std::optional<Order>>(QString, std::optional<AppUser>)> orderById;
    std::function<QCoro::Task<std::optional<OrderRevision>>(QString)> pendingRevisionOf;
    std::function<QStringList()> productionStages;
    std::function<double()> kdvRate;
    std::function<LocalDateTime()> now;
    std::function<QString()> uuid;
};

// The life of an order revision from request to end, for one order: request, attaching the
// revision offer, the customer's approval, rejection and cancellation (with the revert of an
// approved revision). Every step checks the revision rules for the signed-in user and writes all
// of its records in one store step: in the cloud one transaction that reads the members, orders
// and offers again, so that nothing is written half-way or over a change made meanwhile.
//
// A result of none means a check refused the step and nothing was written; failures reach the
// caller.
class OrderRevisionController {
public:
    using OrderUpdated = std::function<void(const Order &)>;

    // Longer notes and rejection texts are refused.
    static constexpr int kMaxTextLength = 9999;

    explicit OrderRevisionController(Order order, OrderUpdated onOrderUpdated = {}, OrderRevisionWorkflowServices services = {});

    const Order &order() const { return m_order; }

    // A pending revision for the order and each sibling (the order itself in the list is
    // skipped), one group when there are siblings. The order's new revision.
    QCoro::Task<std::optional<OrderRevision>> submitRevisionRequest(QList<Order> siblings,
                                                                    OrderRevisionRequestedConfiguration configuration);
    // Every pending member of the revision's group now awaits the customer's approval of the
    // stored offer, and the offers of each member's order share the offer's grants.
    QCoro::Task<std::optional<OrderRevision>> attachRevisionOffer(OrderRevision revision, Offer revisionOffer,
                                                                  RevisionOfferContext context);
    // Each member's order takes the revision offer and starts its new production run, with its
    // financial record. The controller's order as changed, also passed to onOrderUpdated.
    QCoro::Task<std::optional<Order>> approveRevision(OrderRevision revision);
    // The text is stored trimmed; a blank one refuses.
    QCoro::Task<std::optional<OrderRevision>> rejectRevision(QString rejectionReason, OrderRevision revision);
    // A pending revision ends with its members; an approved one is undone on every order that
    // took its offer. Written in order_revision_cancel_ops.cpp.
    QCoro::Task<std::optional<OrderRevisionCancelResult>> cancelRevision(OrderRevision revision);

private:
    Order m_order;
    OrderUpdated m_onOrderUpdated;
    OrderRevisionWorkflowServices m_services;
};

} // namespace quorvalin
