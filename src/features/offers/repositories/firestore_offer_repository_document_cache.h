#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/repositories/firestore_offer_repository_queries.h"
#include "platform/cloud/cloud_query_snapshot.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The offers of one live query, kept decoded by document id between its snapshots: a snapshot
// decodes only the documents that are new or whose update time changed, so one changed offer
// in a list of thousands costs one decode. A document that cannot be read is left out, with one
// debug line naming it when it is decoded, not at every snapshot after.
//
// Two steps, so that the decoding in between may run on a worker: changedDocuments() of a
// snapshot, decoded, then apply() of the same snapshot with what they gave.
class FirestoreOfferRepositoryDocumentCache {
public:
    using DecodedDocument = FirestoreOfferRepositoryQueries::DecodedDocument;

    // The documents of the snapshot to decode before it is applied.
    std::vector<CloudDocumentSnapshot> changedDocuments(const CloudQuerySnapshot &snapshot) const;
    // Keeps the decoded documents and answers the readable offers of the snapshot, in its order.
    // A changed document missing from decoded is decoded here.
    std::vector<Offer> apply(const CloudQuerySnapshot &snapshot, const std::vector<DecodedDocument> &decoded);
    // Both steps at once, decoding here.
    std::vector<Offer> apply(const CloudQuerySnapshot &snapshot);

    // Documents decoded since the cache was made.
    int decodedCount() const { return m_decoded; }

private:
    struct Entry {
        CloudTimestamp updateTime;
        std::optional<Offer> offer; // none: the document does not read
        quint64 generation = 0;
    };

    void keep(const DecodedDocument &decoded, quint64 generation);

    QHash<QString, Entry> m_entries;
    quint64 m_generation = 0;
    int m_decoded = 0;
};

} // namespace quorvalin
