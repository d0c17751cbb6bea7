#pragma once

#include "features/auth/models/app_user.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/repositories/order_revision_workflow_store.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quorvalin {

// The store steps of the revision workflow: each reads the records again, checks them, and
// answers its writes. Free functions over their inputs, since a transaction may run a step again
// after the caller's lambdas are gone.
namespace OrderRevisionWorkflowSteps {

// Whether the stored revision is the given one or was raised in the same request.
bool sameRequest(const OrderRevision &given, const OrderRevision &stored);
// Fails with "invalid-argument" when the writes exceed what one commit may hold.
void requireWithinWriteLimit(const OrderRevisionWorkflowWrites &writes, int members);

struct RequestInputs {
    std::optional<AppUser> user;
    // The requesting order first.
    QStringList orderIds;
    // One new id per order, in the same order.
    QStringList revisionIds;
    OrderRevisionRequestedConfiguration configuration;
    std::optional<QString> actorId;
    LocalDateTime now;
    std::optional<QString> groupId;
    QStringList groupedOrderIds;
};
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> request(OrderRevisionWorkflowReads &reads, std::shared_ptr<const RequestInputs> in);

struct AttachInputs {
    std::optional<AppUser> user;
    OrderRevision revision;
    QStringList memberIds;
    QString offerId;
    OrderRevisionReason reason = OrderRevisionReason::assemblySpace;
    QString reasonNote;
    OrderRevisionOperationalCostBearer bearer = OrderRevisionOperationalCostBearer::customer;
    double operationalCostInclVat = 0;
    std::optional<QString> actorId;
    LocalDateTime now;
};
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> attach(OrderRevisionWorkflowReads &reads, std::shared_ptr<const AttachInputs> in);

struct ApproveInputs {
    std::optional<AppUser> user;
    OrderRevision revision;
    QStringList memberIds;
    std::optional<QString> actorId;
    LocalDateTime now;
    QStringList stageLabels;
    double kdvRate = 0;
};
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> approve(OrderRevisionWorkflowReads &reads, std::shared_ptr<const ApproveInputs> in);

struct RejectInputs {
    std::optional<AppUser> user;
    OrderRevision revision;
    QStringList memberIds;
    QString reason;
    std::optional<QString> actorId;
    LocalDateTime now;
};
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> reject(OrderRevisionWorkflowReads &reads, std::shared_ptr<const RejectInputs> in);

struct CancelInputs {
    std::optional<AppUser> user;
    QString orderId;
    OrderRevision revision;
    QStringList memberIds;
    // Per member, for an approved revision: the offer its order goes back to.
    QStringList baselineOfferIds;
    double kdvRate = 0;
};
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> cancel(OrderRevisionWorkflowReads &reads, std::shared_ptr<const CancelInputs> in);

} // namespace OrderRevisionWorkflowSteps

} // namespace quorvalin
