/*
 * Answers reads from a map of delivered documents, by collection and id, that belongs to one set
 * of credentials at a time. The remember methods store nothing unless the handle still presents
 * the credentials the request was made with. The reads document and query rebind to whatever is
 * presented now, which may empty the map first, and hand out copies marked as cached. By contrast,
 * held gives a pointer into the map and never rebinds. A query sees the cached documents alone, so
 * its answer can lack ones never delivered.
 */
#include "platform/cloud/embedded/client_document_cache.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/in_memory_query.h"

#include <QSet>

namespace quorvalin {

ClientDocumentCache::ClientDocumentCache(CloudCredentialsSource credentials) : m_credentials(std::move(credentials)) {}

void ClientDocumentCache::keep(CloudDocumentSnapshot document)
{
    document.fromCache = false;
    QHash<QString, CloudDocumentSnapshot> &collection = m_collections[CloudPath::parentOf(document.path)];
    // The id is copied because the document it belongs to is moved from in the same call. An entry
    // already under that id is replaced, so the latest delivery wins.
    const QString id = document.id;
    // emplace moves; QHash::insert would copy the document once more.
    collection.emplace(id, std::move(document));
}

bool ClientDocumentCache::bindTo(const CloudCredentials &credentials)
{
    const CloudCredentials presented = m_credentials ? m_credentials() : CloudCredentials{};
    // Tested before the owner, so a late answer changes nothing: if A asked and the handle now
    // presents B, this returns false and leaves the map alone.
    if (presented != credentials)
        return false;
    if (m_owner != presented) {
        m_collections.clear();
        m_owner = presented;
    }
    return true;
}

void ClientDocumentCache::rememberDocument(const CloudCredentials &requestedWith, const CloudDocumentSnapshot &document)
{
    if (!bindTo(requestedWith))
        return;
    keep(document);
}

void ClientDocumentCache::rememberQuery(const CloudCredentials &requestedWith, const CloudQuery &query,
                                        const std::vector<CloudDocumentSnapshot> &documents)
{
    if (!bindTo(requestedWith))
        return;
    QSet<QString> answered;
    for (const CloudDocumentSnapshot &document : documents) {
        answered.insert(document.path);
        keep(document);
    }
    // A limit that cut the answer hides the documents beyond it; up to the last answered one the
    // answer is complete.
    const bool cut = query.limitCount() && documents.size() >= size_t(*query.limitCount());
    // With a limit of 10, ten answers count as cut even if the collection holds exactly ten; nine,
    // without filters or orderings, are the whole collection.
    const bool wholeCollection = query.filters().empty() && query.orders().empty() && !cut;
    // In place: the cached collection may be large, and most of it is left as it is.
    const auto collection = m_collections.find(query.collectionPath());
    if (collection == m_collections.end())
        return;
    for (auto it = collection->begin(); it != collection->end();) {
        const CloudDocumentSnapshot &cached = it.value();
        if (!cached.exists || answered.contains(cached.path)) {
            ++it;
            continue;
        }
        // The entry is overwritten rather than erased, so that a later document call finds it
        // instead of throwing "unavailable".
        if (wholeCollection) {
            CloudDocumentSnapshot missing;
            missing.path = cached.path;
            missing.id = cached.id;
            it.value() = std::move(missing);
            ++it;
            continue;
        }
        bool within = InMemoryQuery::matches(query, cached);
        // With a limit of 3 and answers ordered 1, 2, 4, a cached 3 is forgotten and a cached 5
        // stays. When the query limits to the last ones, the answer is complete from its first
        // document onwards, so the comparison turns round.
        if (within && cut)
            within = !documents.empty()
                     && (query.limitsToLast() ? InMemoryQuery::before(query, documents.front(), cached)
                                              : InMemoryQuery::before(query, cached, documents.back()));
        if (within)
            it = collection->erase(it);
        else
            ++it;
    }
}

CloudDocumentSnapshot ClientDocumentCache::document(const CloudPath &path)
{
    bindTo(m_credentials ? m_credentials() : CloudCredentials{});
    const auto collection = m_collections.constFind(path.parentText());
    // A document remembered as missing has an entry and is returned; only one without an entry
    // throws.
    if (collection == m_collections.constEnd() || !collection->contains(path.lastSegment()))
        throw CloudException::unavailable(QStringLiteral("the document is not in the client cache"));
    CloudDocumentSnapshot snapshot = collection->value(path.lastSegment());
    snapshot.fromCache = true;
    return snapshot;
}

const CloudDocumentSnapshot *ClientDocumentCache::held(const CloudCredentials &credentials, const CloudPath &path) const
{
    if (m_owner != credentials)
        return nullptr;
    const auto collection = m_collections.constFind(path.parentText());
    if (collection == m_collections.constEnd())
        return nullptr;
    const auto document = collection->constFind(path.lastSegment());
    return document == collection->constEnd() ? nullptr : &document.value();
}

CloudQuerySnapshot ClientDocumentCache::query(const CloudQuery &query)
{
    bindTo(m_credentials ? m_credentials() : CloudCredentials{});
    CloudQuerySnapshot snapshot;
    snapshot.documents = InMemoryQuery::run(query, documentsIn(query.collectionPath()));
    for (CloudDocumentSnapshot &document : snapshot.documents)
        document.fromCache = true;
    snapshot.fromCache = true;
    return snapshot;
}

std::vector<CloudDocumentSnapshot> ClientDocumentCache::documentsIn(const QString &collectionPath) const
{
    std::vector<CloudDocumentSnapshot> documents;
    const auto collection = m_collections.constFind(collectionPath);
    if (collection == m_collections.constEnd())
        return documents;
    // Entries remembered as missing are left out, or a query could match them as documents.
    for (const CloudDocumentSnapshot &document : *collection) {
        if (document.exists)
            documents.push_back(document);
    }
    return documents;
}

} // namespace quorvalin
