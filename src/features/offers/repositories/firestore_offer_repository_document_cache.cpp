#include "features/offers/repositories/firestore_offer_repository_document_cache.h"

namespace quorvalin {

int FirestoreOfferRepositoryDocumentCache::changedCount(const CloudQuerySnapshot &snapshot) const
{
    int changed = 0;
    for (const CloudDocumentSnapshot &document : snapshot.documents) {
        const auto found = m_entries.constFind(document.id);
        if (found == m_entries.cend() || found->updateTime != document.updateTime)
            ++changed;
    }
    return changed;
}

FirestoreOfferRepositoryDocumentCache::Applied FirestoreOfferRepositoryDocumentCache::applyQuietly(const CloudQuerySnapshot &snapshot)
{
    const quint64 generation = ++m_generation;
    if (m_entries.isEmpty())
        m_entries.reserve(qsizetype(snapshot.documents.size()));
    Applied applied;
    applied.offers.reserve(snapshot.documents.size());
    for (const CloudDocumentSnapshot &document : snapshot.documents) {
        auto found = m_entries.find(document.id);
        // The update time is the document's version: the same time, the same fields.
        if (found == m_entries.end() || found->updateTime != document.updateTime) {
            ++m_decoded;
            DecodedDocument decoded = FirestoreOfferRepositoryQueries::decodeDocument(document);
            found = m_entries.insert(document.id, Entry{document.updateTime, decoded.offer, generation});
            if (!decoded.offer)
                applied.unreadable.push_back(std::move(decoded));
        } else {
            found->generation = generation;
        }
        if (found->offer)
            applied.offers.push_back(*found->offer);
    }
    // Documents that left the result.
    if (m_entries.size() != qsizetype(snapshot.documents.size()))
        m_entries.removeIf([generation](const QHash<QString, Entry>::iterator &entry) { return entry->generation != generation; });
    return applied;
}

std::vector<Offer> FirestoreOfferRepositoryDocumentCache::apply(const CloudQuerySnapshot &snapshot)
{
    Applied applied = applyQuietly(snapshot);
    for (const DecodedDocument &decoded : applied.unreadable)
        FirestoreOfferRepositoryQueries::reportUnreadable(decoded);
    return std::move(applied.offers);
}

} // namespace quorvalin
