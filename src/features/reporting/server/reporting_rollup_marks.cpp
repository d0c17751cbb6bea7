/*
 * Finds the week and month roll-ups that a changed quote, order or financial record can affect.
 * ofEvent decodes the record as it was before and after the change and passes each version to the
 * add function of its source. Those functions collect instants, reading related documents where
 * the date lies elsewhere, and addInstant turns each instant into periods without duplicates. The
 * list lives in ofEvent's coroutine frame and is passed down by reference, so each step must be
 * awaited before the next begins.
 */
#include "features/reporting/server/reporting_rollup_marks.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/firebase/firestore_path_resolver.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_path.h"

#include <algorithm>
#include <array>
#include <optional>

namespace quorvalin::ReportingRollupMarks {

namespace {

// The document of that id in the collection; none for an id that cannot name one.
std::optional<QString> documentIn(const QString &collection, const QString &id)
{
    if (id.isEmpty())
        return std::nullopt;
    try {
        CloudPath::checkSegment(id);
    } catch (const CloudException &) {
        // An id that names no single document names nothing to mark.
        return std::nullopt;
    }
    return collection + QLatin1Char('/') + id;
}

// Wraps the bare field map of an event version in a snapshot, so that the decoders used for stored
// documents can read it. An absent version stays absent.
std::optional<CloudDocumentSnapshot> versionOf(const QString &path, const std::optional<CloudMap> &data)
{
    if (!data)
        return std::nullopt;
    CloudDocumentSnapshot document;
    document.path = path;
    document.id = CloudPath::parse(path).lastSegment();
    document.exists = true;
    document.data = *data;
    return document;
}

// Merges two cases for the callers: no document and a document that fails to decode both come back
// as none.
template <typename Record, typename Decode>
std::optional<Record> tryDecode(const std::optional<CloudDocumentSnapshot> &document, Decode decode)
{
    if (!document)
        return std::nullopt;
    try {
        return decode(*document);
    } catch (const std::exception &) {
        // Marks nothing: a version that does not read adds to no figure.
        return std::nullopt;
    }
}

std::optional<Offer> decodeOffer(const std::optional<CloudDocumentSnapshot> &document)
{
    return tryDecode<Offer>(document, FirestoreOfferRepositoryMapping::mapOfferDocument);
}

std::optional<Order> decodeOrder(const std::optional<CloudDocumentSnapshot> &document)
{
    return tryDecode<Order>(document, FirestoreOrderRepositoryMapping::mapOrderDocument);
}

std::optional<FinancialRecord> decodeRecord(const std::optional<CloudDocumentSnapshot> &document)
{
    return tryDecode<FinancialRecord>(document, [](const CloudDocumentSnapshot &snapshot) {
        return FinancialRecordCloudForm::decode(snapshot.id, snapshot.data);
    });
}

// Takes its arguments by value because they must outlive the suspension at the read. No path and a
// document that does not exist both give none; a failed read is not caught here and reaches the
// caller.
QCoro::Task<std::optional<CloudDocumentSnapshot>> stored(std::shared_ptr<CloudDatabase> database, std::optional<QString> path)
{
    if (!path)
        co_return std::nullopt;
    auto reading = database->get(*path);
    const CloudDocumentSnapshot snapshot = co_await reading;
    if (!snapshot.exists)
        co_return std::nullopt;
    co_return snapshot;
}

void addInstant(std::vector<ReportingPeriod> &periods, const LocalDateTime &instant)
{
    for (ReportingPeriod &period : periodsOf(instant)) {
        // Several instants often share a period. An order created and approved in the same week of
        // one month leaves two entries, not four.
        if (std::find(periods.begin(), periods.end(), period) == periods.end())
            periods.push_back(std::move(period));
    }
}

// The date under which a quote counts: its own, or its root quote's for a revision.
QCoro::Task<std::optional<QDateTime>> countedDate(std::shared_ptr<CloudDatabase> database, FirestorePathResolver scope, Offer offer)
{
    // An original quote needs no read. A revision without a root id, or whose root is missing,
    // unreadable or itself a revision, has no counted date and marks nothing; the chain is
    // followed for one step.
    if (!offer.isRevision())
        co_return offer.date();
    if (!offer.rootOfferId())
        co_return std::nullopt;
    auto reading = stored(database, documentIn(scope.offersCollection(), *offer.rootOfferId()));
    const std::optional<CloudDocumentSnapshot> root = co_await reading;
    const std::optional<Offer> rootOffer = decodeOffer(root);
    if (!rootOffer || rootOffer->isRevision())
        co_return std::nullopt;
    co_return rootOffer->date();
}

QCoro::Task<void> addOffer(std::vector<ReportingPeriod> &periods, std::shared_ptr<CloudDatabase> database, FirestorePathResolver scope,
                           std::optional<Offer> offer)
{
    if (!offer)
        co_return;
    auto finding = countedDate(database, scope, *offer);
    const std::optional<QDateTime> date = co_await finding;
    // An invalid date belongs to no week or month, so it is dropped before it is resolved.
    if (date && date->isValid())
        addInstant(periods, LocalDateTime::fromQDateTime(*date));
}

QCoro::Task<void> addFirstApproval(std::vector<ReportingPeriod> &periods, std::shared_ptr<CloudDatabase> database,
                                   FirestorePathResolver scope, QString orderId)
{
    // Revision 0's record carries the first approval, the same one the computation uses to place
    // an order's money. Without a readable record nothing is marked.
    auto reading = stored(database, documentIn(scope.financialRecordsCollection(), FinancialRecord::documentId(orderId, 0)));
    const std::optional<CloudDocumentSnapshot> first = co_await reading;
    if (const std::optional<FinancialRecord> record = decodeRecord(first))
        addInstant(periods, record->approvedAt());
}

QCoro::Task<void> addOrder(std::vector<ReportingPeriod> &periods, std::shared_ptr<CloudDatabase> database, FirestorePathResolver scope,
                           std::optional<Order> order)
{
    if (!order)
        co_return;
    // An order feeds several figures, each under its own date, so all of these instants are marked
    // whichever field changed.
    addInstant(periods, order->createdAt());
    if (order->approvedAt())
        addInstant(periods, *order->approvedAt());
    // The run is held here: a loop over the completed stages of a temporary run reads freed memory.
    const auto run = OrderProductionStageResolver::activeRun(*order);
    for (const OrderProductionStageEntry &entry : run.completedStages()) {
        if (entry.enteredAt())
            addInstant(periods, *entry.enteredAt());
    }
    // Prefers the quote of the active revision and falls back to the order's original source quote
    // when there is none.
    const QString source = order->activeSourceOfferId().value_or(order->sourceOfferId());
    auto reading = stored(database, documentIn(scope.offersCollection(), source));
    const std::optional<CloudDocumentSnapshot> quote = co_await reading;
    // That quote may be a revision, in which case addOffer reads its root as well and marks the
    // root's date.
    auto addingQuote = addOffer(periods, database, scope, decodeOffer(quote));
    co_await addingQuote;
    // A change of status or active revision alters the money booked under the first approval, even
    // when that lies months before the change.
    auto addingApproval = addFirstApproval(periods, database, scope, order->id());
    co_await addingApproval;
}

QCoro::Task<void> addRecord(std::vector<ReportingPeriod> &periods, std::shared_ptr<CloudDatabase> database, FirestorePathResolver scope,
                            std::optional<FinancialRecord> record)
{
    if (!record)
        co_return;
    // The first approval's own record is dated from the version at hand, not from the store. If it
    // was deleted or its date was moved, the old period is still marked through the earlier
    // version.
    if (record->revisionNumber() <= 0) {
        addInstant(periods, record->approvedAt());
        co_return;
    }
    // A later revision's money counts under the first approval. A record of revision 2 approved in
    // May marks March if revision 0 was approved in March.
    auto adding = addFirstApproval(periods, database, scope, record->orderId());
    co_await adding;
}

} // namespace

std::vector<ReportingPeriod> periodsOf(const LocalDateTime &instant)
{
    return {ReportingPeriodResolver::resolve(instant, ReportingPeriodType::Week),
            ReportingPeriodResolver::resolve(instant, ReportingPeriodType::Month)};
}

QCoro::Task<std::vector<ReportingPeriod>> ofEvent(Source source, CloudTriggerEvent event)
{
    std::vector<ReportingPeriod> periods;
    const FirestorePathResolver scope(event.database, event.parameters.value(QStringLiteral("companyId")),
                                      event.parameters.value(QStringLiteral("productId")));
    // Both versions matter because a moved date changes two sets of figures: a quote moved from 30
    // March to 2 April must leave March and enter April. The pointers refer into event, which this
    // coroutine holds by value until it ends.
    const std::array<const std::optional<CloudMap> *, 2> versions{&event.before, &event.after};
    for (const std::optional<CloudMap> *version : versions) {
        // A missing version gives no document here, and the add functions return at once for it.
        const std::optional<CloudDocumentSnapshot> document = versionOf(event.path, *version);
        switch (source) {
        case Source::Offers: {
            auto adding = addOffer(periods, event.database, scope, decodeOffer(document));
            co_await adding;
            break;
        }
        case Source::Orders: {
            auto adding = addOrder(periods, event.database, scope, decodeOrder(document));
            co_await adding;
            break;
        }
        case Source::FinancialRecords: {
            auto adding = addRecord(periods, event.database, scope, decodeRecord(document));
            co_await adding;
            break;
        }
        }
    }
    co_return periods;
}

} // namespace quorvalin::ReportingRollupMarks
