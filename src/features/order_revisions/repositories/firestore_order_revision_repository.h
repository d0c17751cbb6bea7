#pragma once

#include "core/firebase/cloud_decoded_document.h"
#include "core/firebase/firestore_path_resolver.h"
#include "features/order_revisions/repositories/local_order_revision_repository.h"
#include "features/order_revisions/repositories/order_revision_repository.h"
#include "platform/cloud/cloud_document_snapshot.h"

#include <functional>
#include <memory>
#include <vector>

namespace quorvalin {

// The revisions of the company's cloud database, one document per revision under the product
// root's "order_revisions", each write repeated into the local copy, which also answers reads
// that fail or find nothing. Every call passes the connectivity guard first, and its failure
// always reaches the caller.
//
// A document that cannot be read is left out of every list and badge set with one debug line
// naming it (large answers are decoded on a worker); a failed query answers from the local copy after one debug line. Badge reads of a
// scope of orders query "orderId" in runs of at most 30 ids and join the answers.
class FirestoreOrderRevisionRepository final : public OrderRevisionRepository {
public:
    // The path resolver of the tenant at the time of each call.
    using ScopeResolver = std::function<FirestorePathResolver()>;

    // Fails with a StateError while the cloud is not available.
    explicit FirestoreOrderRevisionRepository(std::shared_ptr<LocalOrderRevisionRepository> local);
    FirestoreOrderRevisionRepository(std::shared_ptr<LocalOrderRevisionRepository> local, ScopeResolver scope);

    QCoro::Task<std::optional<OrderRevision>> getRevisionById(QString revisionId) override;
    QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString orderId) override;
    QCoro::Task<std::optional<OrderRevision>> getPendingRevisionByOrderId(QString orderId) override;
    QCoro::Task<QSet<QString>> getPendingRevisionOrderIds(OrderRevisionReadScope scope) override;
    // The guard, then live queries; the sets once every query has answered and at each change.
    // No local fallback; the first error of any query ends the watch.
    CloudListenerRegistration watchRevisionBadgeSets(OrderRevisionReadScope scope, BadgeSetsWatcher onSets,
                                                     WatchErrorHandler onError) override;
    QCoro::Task<OrderRevisionBadgeSets> getRevisionBadgeSets(OrderRevisionReadScope scope) override;
    QCoro::Task<int> allocateNextRevisionNumber(QString orderId) override;
    // Replaces the whole document, then the local copy; a cloud failure leaves the local copy.
    QCoro::Task<void> saveRevision(OrderRevision revision) override;
    // Sets only "operationalCostInclVat" (0 included); a missing document fails ("not-found").
    QCoro::Task<void> updateOperationalCostInclVat(QString revisionId, double amount) override;

    // The document path of a revision in the active tenant's root.
    static QString documentPath(const FirestorePathResolver &scope, const QString &revisionId);
    // Plain work on plain values, on any thread: the revision of a document, or why it does not
    // read.
    static CloudDecodedDocument<OrderRevision> decodeDocument(const CloudDocumentSnapshot &document);
    // The debug line of a document left out; on the UI thread.
    static void reportUnreadable(const CloudDecodedDocument<OrderRevision> &decoded);
    // The readable revisions in document order, each unreadable one named in a debug line; many
    // documents are decoded on a worker.
    static QCoro::Task<std::vector<OrderRevision>> readableRevisions(std::vector<CloudDocumentSnapshot> documents);

private:
    // Every document of the scope, in runs of order ids as the scope asks.
    QCoro::Task<std::vector<CloudDocumentSnapshot>> scopeDocuments(OrderRevisionReadScope scope) const;

    std::shared_ptr<LocalOrderRevisionRepository> m_local;
    ScopeResolver m_scope;
};

} // namespace quorvalin
