#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/controllers/order_revision_controller.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/order_revision_cancel_result.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/order_revisions/utils/order_revision_detail_action_layout.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

// What the revision detail page reaches outside itself: the stores it reads, the workflow steps,
// the sheets and the screens it opens. One object so that tests replace all of them at once;
// each page keeps the one it started with.
class OrderRevisionDetailHandler {
public:
    using CreateRevisionOffer = std::function<QCoro::Task<void>(QQuickItem *, OrderRevision)>;
    using SheetAction = std::function<void()>;

    virtual ~OrderRevisionDetailHandler() = default;

    // The page's workflow controller runs on these; empty members take the process's own.
    virtual OrderRevisionWorkflowServices workflowServices();

    // None when the revision names no offer.
    virtual QCoro::Task<std::optional<Offer>> loadRevisionOffer(OrderRevision revision);
    virtual QCoro::Task<std::optional<Offer>> resolveBaselineOffer(Order order, OrderRevision revision, std::optional<Offer> revisionOffer);
    // None without a signed-in user.
    virtual QCoro::Task<std::optional<Order>> loadUpdatedOrder(QString orderId, std::optional<AppUser> user);
    virtual QCoro::Task<std::optional<OrderRevision>> loadRevision(QString revisionId);

    // The controller is shared so that it outlives a page closed while its step runs.
    virtual QCoro::Task<std::optional<Order>> approve(std::shared_ptr<OrderRevisionController> controller, OrderRevision revision);
    virtual QCoro::Task<std::optional<OrderRevision>> reject(std::shared_ptr<OrderRevisionController> controller, QString reason,
                                                             OrderRevision revision);
    virtual QCoro::Task<std::optional<OrderRevisionCancelResult>> cancelConfirmed(std::shared_ptr<OrderRevisionController> controller,
                                                                                  OrderRevision revision);
    // Runs the caller's offer creation, then reads the revision again by its id.
    virtual QCoro::Task<std::optional<OrderRevision>> createOfferAndRefresh(CreateRevisionOffer createOffer, QQuickItem *context,
                                                                            OrderRevision revision);
    // The saved revision offer, or none.
    virtual QCoro::Task<std::optional<Offer>> editPricing(QQuickItem *context, Offer revisionOffer);
    // Completes when the offer's screen has closed.
    virtual QCoro::Task<void> openOffer(QQuickItem *context, Offer offer);

    virtual QCoro::Task<std::optional<QString>> askRejectReason(QQuickItem *context);
    virtual QCoro::Task<bool> confirmCancel(QQuickItem *context, bool isGrouped, OrderRevisionStatus status);
    virtual QCoro::Task<void> showMoreActions(QQuickItem *context, std::vector<OrderRevisionDetailActionId> actions, bool isDark,
                                              bool isBusy, SheetAction onReject, SheetAction onCancel);
    virtual void showApproveFailed(QQuickItem *context);

    // The object pages start with.
    static std::shared_ptr<OrderRevisionDetailHandler> shared();
    // Null puts the default back (tests).
    static void setInstance(std::shared_ptr<OrderRevisionDetailHandler> handler);
};

} // namespace quorvalin
