#include "platform/cloud/embedded/client_document_cache.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/in_memory_query.h"

#include <QSet>

namespace quorvalin {

ClientDocumentCache::ClientDocumentCache(CloudCredentialsSource credentials) : m_credentials(std::move(credentials)) {}

bool ClientDocumentCache::bindTo(const CloudCredentials &credentials)
{
    const CloudCredentials presented = m_credentials ? m_credentials() : CloudCredentials{};
    if (presented != credentials)
        return false;
    if (m_owner != presented) {
        m_documents.clear();
        m_owner = presented;
    }
    return true;
}

void ClientDocumentCache::rememberDocument(const CloudCredentials &requestedWith, const CloudDocumentSnapshot &document)
{
    if (!bindTo(requestedWith))
        return;
    CloudDocumentSnapshot kept = document;
    kept.fromCache = false;
    m_documents.insert_or_assign(kept.path, std::move(kept));
}

void ClientDocumentCache::rememberQuery(const CloudCredentials &requestedWith, const CloudQuery &query,
                                        const std::vector<CloudDocumentSnapshot> &documents)
{
    if (!bindTo(requestedWith))
        return;
    QSet<QString> answered;
    for (const CloudDocumentSnapshot &document : documents) {
        answered.insert(document.path);
        m_documents.insert_or_assign(document.path, document);
    }
    // A limit that cut the answer hides the documents beyond it; up to the last answered one the
    // answer is complete.
    const bool cut = query.limitCount() && documents.size() >= size_t(*query.limitCount());
    const bool wholeCollection = query.filters().empty() && query.orders().empty() && !cut;
    for (const CloudDocumentSnapshot &cached : documentsIn(query.collectionPath())) {
        if (answered.contains(cached.path))
            continue;
        if (wholeCollection) {
            CloudDocumentSnapshot missing;
            missing.path = cached.path;
            missing.id = cached.id;
            m_documents.insert_or_assign(cached.path, std::move(missing));
            continue;
        }
        if (!InMemoryQuery::matches(query, cached))
            continue;
        bool within = !cut;
        if (cut && !documents.empty())
            within = query.limitsToLast() ? InMemoryQuery::before(query, documents.front(), cached)
                                          : InMemoryQuery::before(query, cached, documents.back());
        if (within)
            m_documents.erase(cached.path);
    }
}

CloudDocumentSnapshot ClientDocumentCache::document(const CloudPath &path)
{
    bindTo(m_credentials ? m_credentials() : CloudCredentials{});
    const auto found = m_documents.find(path.text());
    if (found == m_documents.end())
        throw CloudException::unavailable(QStringLiteral("the document is not in the client cache"));
    CloudDocumentSnapshot snapshot = found->second;
    snapshot.fromCache = true;
    return snapshot;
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
    const QString prefix = collectionPath + QLatin1Char('/');
    std::vector<CloudDocumentSnapshot> documents;
    for (auto it = m_documents.lower_bound(prefix); it != m_documents.end() && it->first.startsWith(prefix); ++it) {
        if (it->second.exists && !QStringView(it->first).mid(prefix.size()).contains(QLatin1Char('/')))
            documents.push_back(it->second);
    }
    return documents;
}

} // namespace quorvalin
