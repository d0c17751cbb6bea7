#include "features/offers/repositories/firestore_offer_repository_document_cache.h"

namespace quorvalin {

std::vector<CloudDocumentSnapshot> FirestoreOfferRepositoryDocumentCache::changedDocuments(const CloudQuerySnapshot &snapshot) const
{
    std::vector<CloudDocumentSnapshot> changed;
    for (const CloudDocumentSnapshot &document : snapshot.documents) {
        const auto found = m_entries.constFind(document.id);
        // The update time is the document's version: the same time, the same fields.
        if (found == m_entries.cend() || found->updateTime != document.updateTime)
            changed.push_back(document);
    }
    return changed;
}

void FirestoreOfferRepositoryDocumentCache::keep(const DecodedDocument &decoded, quint64 generation)
{
    ++m_decoded;
    if (!decoded.offer)
        FirestoreOfferRepositoryQueries::reportUnreadable(decoded);
    m_entries.insert(decoded.id, Entry{decoded.updateTime, decoded.offer, generation});
}

std::vector<Offer> FirestoreOfferRepositoryDocumentCache::apply(const CloudQuerySnapshot &snapshot, const std::vector<DecodedDocument> &decoded)
{
    const quint64 generation = ++m_generation;
    if (m_entries.isEmpty())
        m_entries.reserve(qsizetype(snapshot.documents.size()));
    for (const DecodedDocument &document : decoded)
        keep(document, generation);
    std::vector<Offer> offers;
    offers.reserve(snapshot.documents.size());
    for (const CloudDocumentSnapshot &document : snapshot.documents) {
        auto found = m_entries.find(document.id);
        if (found == m_entries.end() || found->updateTime != document.updateTime) {
            keep(FirestoreOfferRepositoryQueries::decodeDocument(document), generation);
            found = m_entries.find(document.id);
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

std::vector<Offer> FirestoreOfferRepositoryDocumentCache::apply(const CloudQuerySnapshot &snapshot)
{
    std::vector<DecodedDocument> decoded;
    for (const CloudDocumentSnapshot &document : changedDocuments(snapshot))
        decoded.push_back(FirestoreOfferRepositoryQueries::decodeDocument(document));
    return apply(snapshot, decoded);
}

} // namespace quorvalin
