#pragma once

#include "core/firebase/cloud_record_document_cache.h"
#include "features/offers/models/offer.h"

namespace quorvalin {

// The offers of one live query kept decoded between its snapshots, each unreadable document
// named by the offer store's debug line when it is decoded.
class FirestoreOfferRepositoryDocumentCache final : public CloudRecordDocumentCache<Offer> {
public:
    FirestoreOfferRepositoryDocumentCache();
};

} // namespace quorvalin
