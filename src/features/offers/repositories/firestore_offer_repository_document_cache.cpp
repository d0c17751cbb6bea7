/*
 * Binds the generic per-query document cache to offers by handing it the same decoder and
 * unreadable-document reporter that readableOffers uses.
 */
#include "features/offers/repositories/firestore_offer_repository_document_cache.h"

#include "features/offers/repositories/firestore_offer_repository_queries.h"

namespace quorvalin {

FirestoreOfferRepositoryDocumentCache::FirestoreOfferRepositoryDocumentCache()
    : CloudRecordDocumentCache<Offer>(&FirestoreOfferRepositoryQueries::decodeDocument, &FirestoreOfferRepositoryQueries::reportUnreadable)
{
}

} // namespace quorvalin
