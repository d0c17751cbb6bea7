/*
 * Runs one step of the order revision workflow inside a Firestore transaction and then repeats its
 * writes into the local stores. The step gets reads bound to the transaction and returns the
 * writes it wants, or none; they are added to the transaction only after the step has ended. The
 * result leaves the transaction through a shared WorkflowOutcome, which run reads once the commit
 * is done, so the local stores follow only what was committed.
 */
#include "features/order_revisions/repositories/firestore_order_revision_workflow_store.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_transaction.h"
#include "platform/errors/attempt.h"
#include "platform/errors/format_error.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <memory>

namespace quorvalin {

namespace {

const QString kWorkflowRevisionNumber = QStringLiteral("revisionNumber");
const QString kWorkflowStatus = QStringLiteral("status");

QString workflowDocument(const QString &collection, const QString &id)
{
    // An id holding "/" would otherwise name a document further down.
    CloudPath::checkSegment(id);
    return collection + QLatin1Char('/') + id;
}

// Looks at the raw status field alone, so a document whose other fields do not decode can still
// count as pending. A missing status, or one that is not text, counts as not pending.
bool workflowRawPending(const CloudMap &data)
{
    const CloudValue *status = data.find(kWorkflowStatus);
    if (!status || !status->isText())
        return false;
    const QString text = status->toText();
    return text == OrderRevisionStatusStorage::storageValue(OrderRevisionStatus::pendingOffer)
           || text == OrderRevisionStatusStorage::storageValue(OrderRevisionStatus::pendingCustomerApproval);
}

class CloudWorkflowReads final : public OrderRevisionWorkflowReads {
public:
    CloudWorkflowReads(CloudTransaction &transaction, FirestorePathResolver scope) : m_transaction(transaction), m_scope(std::move(scope)) {}

    QCoro::Task<std::optional<OrderRevision>> revision(QString revisionId) override
    {
        auto reading = m_transaction.get(workflowDocument(m_scope.orderRevisionsCollection(), revisionId));
        const CloudDocumentSnapshot document = co_await reading;
        std::optional<OrderRevision> found;
        // A decode failure is not caught here and reaches the step, unlike in revisionsOfOrder,
        // which skips the document. A missing document gives none.
        if (document.exists)
            found = OrderRevisionCloudForm::decode(document.id, document.data);
        co_return found;
    }

    QCoro::Task<OrderRevisionsOfOrder> revisionsOfOrder(QString orderId) override
    {
        // Has no orderBy, because Firestore would then leave out documents without a
        // revisionNumber, and a pending one among them would go uncounted. The list is sorted
        // after the loop instead.
        const CloudQuery query = CloudQuery(m_scope.orderRevisionsCollection()).where(QStringLiteral("orderId"), CloudFilterOperator::Equal, orderId);
        auto reading = m_transaction.query(query);
        const CloudQuerySnapshot snapshot = co_await reading;
        OrderRevisionsOfOrder found;
        for (const CloudDocumentSnapshot &document : snapshot.documents) {
            // The number and the state count even when the rest of the document does not read.
            const CloudValue *number = document.data.find(kWorkflowRevisionNumber);
            // Example: of revisions 1, 2 and 3 the last does not decode. The list then holds 1 and
            // 2, but highestNumber is 3; counting on from the list would give out 3 a second time.
            if (number && number->isInteger())
                found.highestNumber = std::max(found.highestNumber, int(number->toInteger()));
            found.hasPending = found.hasPending || workflowRawPending(document.data);
            try {
                found.revisions.push_back(OrderRevisionCloudForm::decode(document.id, document.data));
            } catch (const std::exception &error) {
                // Left out of the list; its number and state were counted above.
                qDebug().noquote() << QStringLiteral("Order revision left out of the workflow (%1): %2")
                                          .arg(document.id, QString::fromStdString(error.what()));
            }
        }
        // Ascending by number. std::sort is not stable, so revisions with equal numbers may come
        // in either order.
        std::sort(found.revisions.begin(), found.revisions.end(),
                  [](const OrderRevision &a, const OrderRevision &b) { return a.revisionNumber() < b.revisionNumber(); });
        co_return found;
    }

    QCoro::Task<std::optional<Order>> order(QString orderId) override
    {
        auto reading = m_transaction.get(FirestoreOrderRepositoryMapping::documentPath(m_scope, orderId));
        const CloudDocumentSnapshot document = co_await reading;
        std::optional<Order> found;
        if (document.exists)
            found = FirestoreOrderRepositoryMapping::mapOrderDocument(document);
        co_return found;
    }

    QCoro::Task<std::optional<Offer>> offer(QString offerId) override
    {
        std::optional<Offer> found;
        // An empty id means no offer and is answered without a read, before workflowDocument would
        // check it as a path segment.
        if (offerId.isEmpty())
            co_return found;
        auto reading = m_transaction.get(workflowDocument(m_scope.offersCollection(), offerId));
        const CloudDocumentSnapshot document = co_await reading;
        if (document.exists)
            found = FirestoreOfferRepositoryMapping::mapOfferDocument(document);
        co_return found;
    }

private:
    // A reference, so this object may be used only while the transaction runs.
    // runWorkflowTransaction keeps it in its own frame and awaits the step there, which holds to
    // that.
    CloudTransaction &m_transaction;
    FirestorePathResolver m_scope;
};

struct WorkflowOutcome {
    // Empty when the step asked for no writes or the attempt did not get as far as adding them.
    std::optional<OrderRevisionWorkflowWrites> writes;
};

// Adds the writes to the transaction, which commits them together or not at all. Revisions and
// financial records are set as whole documents; orders and offers are updated, so fields that are
// not named keep their values.
void addWorkflowWrites(CloudTransaction &transaction, const FirestorePathResolver &scope, const OrderRevisionWorkflowWrites &writes)
{
    for (const OrderRevision &revision : writes.revisions)
        transaction.set(workflowDocument(scope.orderRevisionsCollection(), revision.id()), OrderRevisionCloudForm::encode(revision));
    for (const OrderRevisionWorkflowWrites::OrderPatch &patch : writes.orders) {
        std::vector<std::pair<QString, CloudValue>> fields;
        for (const CloudMap::Entry &entry : patch.fields)
            fields.emplace_back(entry.first, entry.second);
        // A patch without fields adds no write for its order.
        if (!fields.empty())
            transaction.update(FirestoreOrderRepositoryMapping::documentPath(scope, patch.order.id()), std::move(fields));
    }
    for (const FinancialRecord &record : writes.financialRecords)
        transaction.set(workflowDocument(scope.financialRecordsCollection(), record.id()), FinancialRecordCloudForm::encode(record));
    for (const OrderRevisionWorkflowWrites::OfferGrants &grants : writes.offerGrants) {
        CloudArray ids;
        ids.reserve(size_t(grants.visibleToUserIds.size()));
        for (const QString &id : grants.visibleToUserIds)
            ids.emplace_back(id);
        // The new list replaces the stored one as a whole, so a user id missing from grants loses
        // its entry.
        transaction.update(workflowDocument(scope.offersCollection(), grants.offerId), {{QStringLiteral("visibleToUserIds"), CloudValue(ids)}});
    }
    // Removals come last: if an offer had both new grants and a removal, the update would still
    // find its document.
    for (const QString &offerId : writes.deletedOfferIds)
        transaction.remove(workflowDocument(scope.offersCollection(), offerId));
}

// A free function, not a coroutine lambda: the transaction may resume it after a lambda is gone.
// Each attempt starts from an empty outcome.
QCoro::Task<void> runWorkflowTransaction(CloudTransaction &transaction, FirestorePathResolver scope, OrderRevisionWorkflowStep step,
                                         std::shared_ptr<WorkflowOutcome> outcome)
{
    // Needed because a transaction may run again. If a first attempt left its writes here and the
    // second decided on none, run would copy writes to the local stores that were never committed.
    outcome->writes.reset();
    CloudWorkflowReads reads(transaction, scope);
    auto stepping = step(reads);
    std::optional<OrderRevisionWorkflowWrites> writes = co_await stepping;
    if (!writes)
        co_return;
    // The step has finished its reads by now, which keeps to Firestore's rule that a transaction
    // reads before it writes.
    addWorkflowWrites(transaction, scope, *writes);
    // Moved only after the writes were added, since addWorkflowWrites still reads them; if adding
    // throws, the outcome stays empty.
    outcome->writes = std::move(writes);
}

} // namespace

FirestoreOrderRevisionWorkflowStore::FirestoreOrderRevisionWorkflowStore(LocalOrderRevisionWorkflowStore::Stores localCopies)
    : FirestoreOrderRevisionWorkflowStore(localCopies, &FirestoreScope::active)
{
    FirebaseBootstrap::requireDatabase();
}

FirestoreOrderRevisionWorkflowStore::FirestoreOrderRevisionWorkflowStore(LocalOrderRevisionWorkflowStore::Stores localCopies,
                                                                         ScopeResolver scope)
    : m_localCopies(localCopies), m_scope(std::move(scope))
{
}

QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> FirestoreOrderRevisionWorkflowStore::run(OrderRevisionWorkflowStep step)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    // Copied before the transaction is awaited. From here on the coroutine uses its own copies and
    // parameters and no members, so it does not need this store to outlive the commit.
    const LocalOrderRevisionWorkflowStore::Stores localCopies = m_localCopies;
    auto outcome = std::make_shared<WorkflowOutcome>();
    auto running = scope.database()->runTransaction([scope, step, outcome](CloudTransaction &transaction) {
        return runWorkflowTransaction(transaction, scope, step, outcome);
    });
    // A failed transaction throws here, so the local stores are not touched and the caller gets
    // the failure.
    co_await running;
    const std::optional<OrderRevisionWorkflowWrites> writes = outcome->writes;
    // The step chose to write nothing, so there is nothing to copy, and the caller sees that as
    // none.
    if (!writes)
        co_return std::nullopt;
    auto copying = attempt(LocalOrderRevisionWorkflowStore::write(localCopies, *writes));
    const Attempt<void> copied = co_await copying;
    // The cloud holds the writes: a device copy that failed is only a debug line, and the next
    // read from the cloud brings it up to date.
    if (copied.failure)
        qDebug().noquote() << QStringLiteral("Revision workflow: the device copies did not follow the commit.");
    co_return writes;
}

} // namespace quorvalin
