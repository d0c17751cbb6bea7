#pragma once

#include "features/offers/models/offer.h"
#include "platform/cloud/cloud_query_snapshot.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The offers of one live query, kept decoded by document id between its snapshots: a snapshot
// decodes only the documents that are new or whose update time changed, so one changed offer
// in a list of thousands costs one decode. A document that cannot be read is left out, with one
// debug line naming its id when it is decoded, not at every snapshot after.
class FirestoreOfferRepositoryDocumentCache {
public:
    // The readable offers of the snapshot, in its order.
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
