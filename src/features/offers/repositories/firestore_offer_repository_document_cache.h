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
// Not bound to a thread: the watch applies a snapshot of many new documents on a worker while
// nothing else touches the cache, and names the unreadable ones on the UI thread afterwards.
class FirestoreOfferRepositoryDocumentCache {
public:
    using DecodedDocument = FirestoreOfferRepositoryQueries::DecodedDocument;

    struct Applied {
        // The readable offers of the snapshot, in its order.
        std::vector<Offer> offers;
        // The documents decoded by this apply that cannot be read.
        std::vector<DecodedDocument> unreadable;
    };

    // How many documents of the snapshot an apply would decode.
    int changedCount(const CloudQuerySnapshot &snapshot) const;
    // Keeps what the snapshot holds, decoding what is new or changed; writes no line.
    Applied applyQuietly(const CloudQuerySnapshot &snapshot);
    // The same, with a debug line for each document it finds unreadable.
    std::vector<Offer> apply(const CloudQuerySnapshot &snapshot);

    // Documents decoded since the cache was made.
    int decodedCount() const { return m_decoded; }

private:
    struct Entry {
        CloudTimestamp updateTime;
        std::optional<Offer> offer; // none: the document does not read
        quint64 generation = 0;
    };

    QHash<QString, Entry> m_entries;
    quint64 m_generation = 0;
    int m_decoded = 0;
};

} // namespace quorvalin
