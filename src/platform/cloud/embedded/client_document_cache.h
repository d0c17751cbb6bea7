#pragma once

#include "platform/cloud/cloud_credentials.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_query_snapshot.h"

#include <QHash>

#include <optional>
#include <vector>

namespace quorvalin {

// The documents one client handle was delivered, as gets, queries and live snapshots last gave
// them, for reads with CloudSource::Cache; a document read as missing is remembered as missing.
// A query's answer also tells about the cached documents of its collection it left out:
// - one that the whole collection's answer (no filters, orderings or cut by a limit) leaves out
//   is missing now;
// - any other that matches the query as cached and would stand within the answer was changed or
//   deleted, unknown which: it is forgotten.
// The cache belongs to the credentials it was filled under. It is emptied before it is used
// with other credentials than those, so one user never reads what was delivered to another, and
// an answer to a request made with other credentials than the handle presents now is not kept.
class ClientDocumentCache {
public:
    explicit ClientDocumentCache(CloudCredentialsSource credentials);

    void rememberDocument(const CloudCredentials &requestedWith, const CloudDocumentSnapshot &document);
    void rememberQuery(const CloudCredentials &requestedWith, const CloudQuery &query, const std::vector<CloudDocumentSnapshot> &documents);

    // The document as last delivered, fromCache set; "unavailable" when it never was.
    CloudDocumentSnapshot document(const CloudPath &path);
    // The document as last delivered under these credentials, if it was; valid until the cache
    // next changes. A read asks for it to learn which version the client already holds.
    const CloudDocumentSnapshot *held(const CloudCredentials &credentials, const CloudPath &path) const;
    // The query over the cached documents of its collection, fromCache set on all.
    CloudQuerySnapshot query(const CloudQuery &query);

private:
    // Whether what is kept belongs to these credentials, which the handle presents now; empties
    // the cache when it belonged to others.
    bool bindTo(const CloudCredentials &credentials);
    std::vector<CloudDocumentSnapshot> documentsIn(const QString &collectionPath) const;
    void keep(CloudDocumentSnapshot document);

    CloudCredentialsSource m_credentials;
    std::optional<CloudCredentials> m_owner;
    // By collection path, then id: a get is one lookup, a query reads its collection alone.
    QHash<QString, QHash<QString, CloudDocumentSnapshot>> m_collections;
};

} // namespace quorvalin
