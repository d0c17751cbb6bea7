#include "features/offers/repositories/firestore_offer_repository_document_cache.h"

#include "features/offers/repositories/firestore_offer_repository_queries.h"

namespace quorvalin {

std::vector<Offer> FirestoreOfferRepositoryDocumentCache::apply(const CloudQuerySnapshot &snapshot)
{
    const quint64 generation = ++m_generation;
    std::vector<Offer> offers;
    offers.reserve(snapshot.documents.size());
    for (const CloudDocumentSnapshot &document : snapshot.documents) {
        auto found = m_entries.find(document.id);
        // The update time is the document's version: the same time, the same fields.
        if (found == m_entries.end() || found->updateTime != document.updateTime) {
            ++m_decoded;
            Entry entry{document.updateTime, FirestoreOfferRepositoryQueries::readOffer(document), generation};
            found = m_entries.insert(document.id, std::move(entry));
        } else {
            found->generation = generation;
        }
        if (found->offer)
            offers.push_back(*found->offer);
    }
    // Documents that left the result.
    if (m_entries.size() != qsizetype(snapshot.documents.size()))
        m_entries.removeIf([generation](const QHash<QString, Entry>::iterator &entry) { return entry->generation != generation; });
    return offers;
}

} // namespace quorvalin
