#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/orders/repositories/order_repository.h"
#include "platform/cloud/cloud_transaction.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

// The transactions of the cloud order repository. Free functions, not coroutine lambdas, since
// the transaction may resume them after a lambda is gone. A transaction may run more than once:
// each attempt starts from an empty outcome, and the outcome of the last one is the answer.
namespace FirestoreOrderRepositoryTransactions {

struct ChangePaths {
    QString order;
    QString workOrderCounter;
    QString financialRecords;
};

struct ChangeOutcome {
    std::optional<OrderChange> change;
};

struct CreateOutcome {
    std::vector<Order> created;
};

ChangePaths changePaths(const FirestorePathResolver &scope, const QString &orderId);

// Reads the stored order (a missing one fails with "not-found") and, when asked and it has no
// number yet, the work-order counter; writes what the builder answers: the counter, the
// financial record and the order (its patch, or the whole order).
QCoro::Task<void> changeOrder(CloudTransaction &transaction, ChangePaths paths, bool needsWorkOrderNumber, OrderChangeBuilder build,
                              std::shared_ptr<ChangeOutcome> outcome);

// Raises the offer's unit counter and writes the new orders the builder makes from the offer's
// stored orders, which must all read.
QCoro::Task<void> createOrdersForOffer(CloudTransaction &transaction, FirestorePathResolver scope, QString offerId,
                                       OfferOrdersBuilder build, std::shared_ptr<CreateOutcome> outcome);

} // namespace FirestoreOrderRepositoryTransactions

} // namespace quorvalin
