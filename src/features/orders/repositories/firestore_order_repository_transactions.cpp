/*
 * Changes a stored order, or creates the orders of an offer, within a cloud transaction. Both
 * operations do their reads first, hand the result to a builder callback and write only
 * afterwards, because a Firestore transaction allows no read after a write. A builder that answers
 * nothing ends the attempt without a write. Counters are read and written in the same transaction
 * as the orders they belong to. The outcome object is shared with the caller, emptied at the start
 * of an attempt and filled at its end.
 */
#include "features/orders/repositories/firestore_order_repository_transactions.h"

#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/firestore_order_repository_queries.h"
#include "features/orders/repositories/order_repository_counters.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_query.h"

#include <cstdint>
#include <utility>

namespace quorvalin::FirestoreOrderRepositoryTransactions {

namespace {

// These two names are what the queries filter on, so they must match the field names in the stored
// documents; otherwise the queries find nothing.
const QString kOrderTransactionsSourceOfferId = QStringLiteral("sourceOfferId");
const QString kOrderTransactionsActiveSourceOfferId = QStringLiteral("activeSourceOfferId");

// Places the offer's counter beside the work-order counter, under the same parent: offer "a1" gets
// the segment "order_units_a1". The segment is checked before joining, as a "/" in the id would
// change which document the path names.
QString orderTransactionsUnitsCounterPath(const FirestorePathResolver &scope, const QString &offerId)
{
    const QString segment = QStringLiteral("order_units_") + offerId;
    CloudPath::checkSegment(segment);
    return CloudPath::parentOf(scope.workOrderCounterDocument()) + QLatin1Char('/') + segment;
}

// Keeps a counter document that does not exist apart from one that exists with empty data.
std::optional<CloudMap> orderTransactionsDataOf(const CloudDocumentSnapshot &document)
{
    if (!document.exists)
        return std::nullopt;
    return document.data;
}

// Creation must see every unit, so an order that does not read fails the transaction rather
// than being left out.
std::vector<Order> orderTransactionsDecodeStrictly(const CloudQuerySnapshot &snapshot)
{
    std::vector<Order> orders;
    orders.reserve(snapshot.documents.size());
    for (const CloudDocumentSnapshot &document : snapshot.documents)
        orders.push_back(FirestoreOrderRepositoryMapping::mapOrderDocument(document));
    return orders;
}

} // namespace

// Resolves the paths up front, so changeOrder needs no scope. An order id that documentPath
// refuses fails here, before changeOrder has anything to work on.
ChangePaths changePaths(const FirestorePathResolver &scope, const QString &orderId)
{
    return ChangePaths{FirestoreOrderRepositoryMapping::documentPath(scope, orderId), scope.workOrderCounterDocument(),
                       scope.financialRecordsCollection()};
}

QCoro::Task<void> changeOrder(CloudTransaction &transaction, ChangePaths paths, bool needsWorkOrderNumber, OrderChangeBuilder build,
                              std::shared_ptr<ChangeOutcome> outcome)
{
    // Without this, an attempt that ends early would leave the change of a previous attempt as the
    // answer.
    outcome->change.reset();
    auto reading = transaction.get(paths.order);
    const CloudDocumentSnapshot document = co_await reading;
    if (!document.exists)
        throw CloudException::notFound(QStringLiteral("the order does not exist"));
    const Order stored = FirestoreOrderRepositoryMapping::mapOrderDocument(document);
    std::optional<std::int64_t> number;
    // An order that already has a number keeps it: the counter is then neither read nor written,
    // and the builder gets no number.
    if (needsWorkOrderNumber && !stored.workOrderNumber()) {
        auto readingCounter = transaction.get(paths.workOrderCounter);
        const CloudDocumentSnapshot counter = co_await readingCounter;
        number = OrderRepositoryCounters::nextWorkOrderNumber(orderTransactionsDataOf(counter));
    }
    // The builder runs again with each attempt, so it must bear being called more than once.
    std::optional<OrderChange> change = build(stored, number);
    if (!change)
        co_return;
    // Written only once the builder has agreed, so a declined change uses up no number. The
    // counter holds the number just given: after 42 is given out it stores 42.
    if (number)
        transaction.merge(paths.workOrderCounter, {{OrderRepositoryCounters::kWorkOrderCurrentField, CloudValue(*number)}});
    if (change->financialRecord) {
        // The record's id names its document, so saving a record with the same id lands on the
        // same document.
        const QString recordId = change->financialRecord->id();
        CloudPath::checkSegment(recordId);
        transaction.set(paths.financialRecords + QLatin1Char('/') + recordId, FinancialRecordCloudForm::encode(*change->financialRecord));
    }
    if (change->patch) {
        std::vector<std::pair<QString, CloudValue>> fields;
        for (const CloudMap::Entry &entry : *change->patch)
            fields.emplace_back(entry.first, entry.second);
        // An empty patch leaves the order document alone, while the counter and the financial
        // record above are still written.
        if (!fields.empty())
            transaction.update(paths.order, std::move(fields));
    } else {
        transaction.set(paths.order, FirestoreOrderRepositoryMapping::encodeOrder(change->order));
    }
    // This comes last because the move takes away the contents that the writes above still read.
    outcome->change = std::move(change);
}

QCoro::Task<void> createOrdersForOffer(CloudTransaction &transaction, FirestorePathResolver scope, QString offerId,
                                       OfferOrdersBuilder build, std::shared_ptr<CreateOutcome> outcome)
{
    outcome->created.clear();
    const QString counterPath = orderTransactionsUnitsCounterPath(scope, offerId);
    auto readingCounter = transaction.get(counterPath);
    const CloudDocumentSnapshot counter = co_await readingCounter;
    // The revision is not passed to the builder. Creations for one offer that run at the same time
    // all read and write this document, so they conflict on it, and a retried one builds from the
    // orders the other has stored.
    const std::int64_t revision = OrderRepositoryCounters::nextOrderUnitsRevision(orderTransactionsDataOf(counter));
    const CloudQuery collection(scope.ordersCollection());
    // An order can be tied to the offer through either field, so both are queried and the results
    // joined by id.
    auto readingSource = transaction.query(collection.where(kOrderTransactionsSourceOfferId, CloudFilterOperator::Equal, offerId));
    const CloudQuerySnapshot bySource = co_await readingSource;
    auto readingActive = transaction.query(collection.where(kOrderTransactionsActiveSourceOfferId, CloudFilterOperator::Equal, offerId));
    const CloudQuerySnapshot byActive = co_await readingActive;
    // Both lists are sorted before the merge, because mergeOrdersOfOffer returns the first one
    // untouched when the second is empty.
    const std::vector<Order> bySourceOrders = FirestoreOrderRepositoryQueries::sortByUnitIndex(orderTransactionsDecodeStrictly(bySource));
    const std::vector<Order> byActiveOrders = FirestoreOrderRepositoryQueries::sortByUnitIndex(orderTransactionsDecodeStrictly(byActive));
    const std::vector<Order> stored = FirestoreOrderRepositoryQueries::mergeOrdersOfOffer(bySourceOrders, byActiveOrders);
    std::vector<Order> created = build(stored);
    if (created.empty())
        co_return;
    transaction.merge(counterPath, {{OrderRepositoryCounters::kOrderUnitsRevisionField, CloudValue(revision)}});
    // Each order is written under its own id with no look at what is stored there, so the builder
    // must give new orders ids not yet in use.
    for (const Order &order : created)
        transaction.set(FirestoreOrderRepositoryMapping::documentPath(scope, order.id()),
                        FirestoreOrderRepositoryMapping::encodeOrder(order));
    outcome->created = std::move(created);
}

} // namespace quorvalin::FirestoreOrderRepositoryTransactions
