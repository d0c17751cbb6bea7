/*
 * Supplies linked sample records and a scripted handler for exercising the revision detail page.
 * The records fit together by id: revision r-1 belongs to order o-1, which was sold through offer
 * T-1, and its own offer is R-1. The handler's coroutine overrides first add a text entry to the
 * call log, then answer from the fake store, from a preset field or from the base class. Two gates
 * can stop an approval or a baseline lookup midway, so that a test can look at the page while it
 * waits. The store pointer has to be set before the page uses the handler.
 */
#pragma once

#include "features/auth/controllers/auth_controller.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/order_revisions/pages/revision_detail/order_revision_detail_handler.h"
#include "support/create_order_fakes.h"
#include "support/offer_record_samples.h"
#include "support/order_revision_workflow_fakes.h"
#include "support/order_store_samples.h"

#include <QCoroFuture>
#include <QFuture>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quorvalin::test {

// The rights come from the changes laid over a user built from id, name and e-mail alone, so an
// empty set of changes adds none.
inline AppUser revisionDetailUser(const AppUserChanges &rights)
{
    return AppUser(QStringLiteral("u-detail"), QStringLiteral("Detail"), QStringLiteral("detail@example.com")).copyWith(rights);
}

// Order o-1 of offer T-1, approved, with the given active revision.
inline Order revisionDetailOrder(int activeRevision = 0)
{
    return storeSampleOrder(QStringLiteral("o-1"), [&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.workOrderNumber = 3001;
        // The same id as the handler's default baseline offer, so the order and the offer it was
        // sold through match.
        f.sourceOfferId = QStringLiteral("T-1");
        f.sourceOfferNumber = QStringLiteral("T-1");
        f.sourceOfferQuantity = 1;
        f.sourceOfferUnitIndex = 1;
        f.productionStageSnapshot = {QStringLiteral("Cutting")};
        f.activeRevisionNumber = activeRevision;
    });
}

// Revision r-1 of o-1 asking for 4.5 × 3 × 2 modules, its cost borne by the customer.
inline OrderRevision revisionDetailRevision(OrderRevisionStatus status, std::optional<QString> offerId = QStringLiteral("R-1"),
                                            int number = 1, int grouped = 1)
{
    OrderRevision::Fields f;
    f.id = QStringLiteral("r-1");
    f.orderId = QStringLiteral("o-1");
    f.revisionNumber = number;
    f.status = status;
    f.requestedAt = LocalDateTime(2025, 5, 1, 9, 0);
    // Without an offer id both the id and the number stay empty, which is a revision whose offer
    // has not been made yet.
    f.revisionOfferId = offerId;
    f.revisionOfferNumber = offerId;
    f.requestedConfiguration.aFull = 4;
    f.requestedConfiguration.aHalf = 1;
    f.requestedConfiguration.bFull = 3;
    f.requestedConfiguration.hFull = 2;
    f.requestedConfiguration.volume = 29.7;
    f.requestedConfiguration.material = QStringLiteral("Pregalvanized Steel");
    f.operationalCostBearer = OrderRevisionOperationalCostBearer::customer;
    f.operationalCostInclVat = 1843.6;
    // A group needs at least two orders: grouped = 3 lists o-1, o-2 and o-3, while 1 or less
    // leaves the group id and the list unset. Only the ids are made here, not the orders.
    if (grouped >= 2) {
        f.revisionGroupId = QStringLiteral("g-1");
        for (int i = 1; i <= grouped; ++i)
            f.groupedOrderIds.append(QStringLiteral("o-%1").arg(i));
    }
    return OrderRevision(std::move(f));
}

// T-… offers as sold, R-… revision offers at a higher price.
inline Offer revisionDetailOffer(const QString &id)
{
    Offer::Fields f = sampleOffer(id).fields();
    // The first letter alone decides, and case matters: "R-1" is a revision offer, "T-1" is not.
    f.isRevision = id.startsWith(u'R');
    if (f.isRevision) {
        // These three equal the requested configuration in revisionDetailRevision(), so change
        // them in both places.
        f.aFull = 4;
        f.aHalf = 1;
        f.volume = 29.7;
        // 112000 × 1.2 = 134400; both figures are literals and have to be changed together.
        f.priceExclVat = 112000.0;
        f.priceInclVat = 134400.0;
    }
    f.quantity = 1;
    return Offer(std::move(f));
}

// The revision detail's reads and sheets over the fake workflow store; every call is logged,
// approval and the baseline can be held. The more-actions sheet is the real one.
class FakeRevisionDetailHandler : public OrderRevisionDetailHandler {
public:
    // Not owned. It must be set before the first call that reads it and must stay valid while the
    // handler is in use.
    FakeRevisionWorkflowStore *store = nullptr;
    std::optional<AppUser> user;
    QStringList calls;
    // Reset it to let resolveBaselineOffer() answer that there is no baseline.
    std::optional<Offer> baseline = revisionDetailOffer(QStringLiteral("T-1"));
    std::optional<Offer> savedPricing;
    std::optional<QString> rejectReason;
    bool cancelConfirmed = true;
    int approveFailedShown = 0;
    CreateOrderStepGate approvalGate;
    CreateOrderStepGate baselineGate;

    // Reads the store and user at each call, so services asked for after a change of user are
    // built with the new one.
    OrderRevisionWorkflowServices workflowServices() override { return fakeWorkflowServices(*store, user); }
    QCoro::Task<std::optional<Offer>> loadRevisionOffer(OrderRevision revision) override
    {
        // A revision without an offer is logged as "offer:-" and one with R-1 as "offer:R-1". An
        // id that is not in the store is logged too, but gives an empty answer.
        calls.append(QStringLiteral("offer:") + revision.revisionOfferId().value_or(QStringLiteral("-")));
        std::optional<Offer> found;
        if (revision.revisionOfferId() && store->offers.contains(*revision.revisionOfferId()))
            found = store->offers.value(*revision.revisionOfferId());
        co_return found;
    }
    QCoro::Task<std::optional<Offer>> resolveBaselineOffer(Order, OrderRevision, std::optional<Offer> revisionOffer) override
    {
        calls.append(QStringLiteral("baseline:") + (revisionOffer ? revisionOffer->id() : QStringLiteral("-")));
        // The call is already logged at this point, so a test can see that the lookup has begun
        // while it is held.
        if (baselineGate.armed()) {
            QFuture<void> held = baselineGate.future();
            co_await held;
        }
        // Read after the wait, so a baseline changed while the gate was closed is the one
        // returned.
        const std::optional<Offer> found = baseline;
        co_return found;
    }
    QCoro::Task<std::optional<Order>> loadUpdatedOrder(QString orderId, std::optional<AppUser> viewer) override
    {
        calls.append(QStringLiteral("order:") + orderId);
        std::optional<Order> found;
        // With no viewer the answer is empty even if the store has the order; the log entry is
        // written either way.
        if (viewer)
            found = store->orderOf(orderId);
        co_return found;
    }
    QCoro::Task<std::optional<OrderRevision>> loadRevision(QString revisionId) override
    {
        calls.append(QStringLiteral("revision:") + revisionId);
        std::optional<OrderRevision> found;
        if (store->revisions.contains(revisionId))
            found = store->revisions.value(revisionId);
        co_return found;
    }
    QCoro::Task<std::optional<Order>> approve(std::shared_ptr<OrderRevisionController> controller, OrderRevision revision) override
    {
        calls.append(QStringLiteral("approve"));
        if (approvalGate.armed()) {
            QFuture<void> held = approvalGate.future();
            co_await held;
        }
        // Only the timing is faked. Once the gate lets it through, the base class does the
        // approval with the page's own controller, and its result goes back unchanged.
        auto approving = OrderRevisionDetailHandler::approve(std::move(controller), std::move(revision));
        const std::optional<Order> order = co_await approving;
        co_return order;
    }
    QCoro::Task<std::optional<Offer>> editPricing(QQuickItem *, Offer offer) override
    {
        calls.append(QStringLiteral("pricing:") + offer.id());
        // Empty unless the test sets it, so by default the pricing sheet hands back no offer.
        const std::optional<Offer> saved = savedPricing;
        co_return saved;
    }
    QCoro::Task<void> openOffer(QQuickItem *, Offer offer) override
    {
        calls.append(QStringLiteral("open:") + offer.id());
        co_return;
    }
    QCoro::Task<std::optional<QString>> askRejectReason(QQuickItem *context) override
    {
        calls.append(QStringLiteral("askReject"));
        // The question is logged before the choice between the real sheet and the preset answer,
        // so counts of "askReject" hold in both modes. The preset reason is empty by default.
        if (showRealSheets) {
            auto asking = OrderRevisionDetailHandler::askRejectReason(context);
            const std::optional<QString> asked = co_await asking;
            co_return asked;
        }
        const std::optional<QString> reason = rejectReason;
        co_return reason;
    }
    QCoro::Task<bool> confirmCancel(QQuickItem *context, bool isGrouped, OrderRevisionStatus status) override
    {
        calls.append(QStringLiteral("askCancel"));
        if (showRealSheets) {
            auto asking = OrderRevisionDetailHandler::confirmCancel(context, isGrouped, status);
            const bool asked = co_await asking;
            co_return asked;
        }
        co_return cancelConfirmed;
    }
    void showApproveFailed(QQuickItem *context) override
    {
        // Counted whether or not the alert is displayed. It is not written to the call log, so
        // tests have to read this counter instead.
        ++approveFailedShown;
        if (showRealAlert)
            OrderRevisionDetailHandler::showApproveFailed(context);
    }
    bool showRealAlert = false;
    // The application's reason sheet and cancel confirmation instead of the set answers (previews).
    bool showRealSheets = false;
};

} // namespace quorvalin::test
