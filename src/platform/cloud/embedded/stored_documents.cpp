/*
 * Turns stored rows into documents: it maps paths to store keys, decodes the bytes and has the
 * cipher open the sealed values, using the document's path. Lookups by field scan a whole
 * collection and decode only what matches. Reading one document reports damage as data loss, while
 * the scans pass over damaged documents. A caller's session is checked against the same store.
 */
#include "platform/cloud/embedded/stored_documents.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/cloud_value_codec.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/security/cloud_secret_cipher.h"

#include <QDebug>

namespace quorvalin {

// Replaces the codec's error with a data loss that names the document; the codec's own reason goes
// only to the debug log.
CloudMap StoredDocuments::decode(const QString &documentPath, const char *data, int size, StoredKeyNames *keyNames)
{
    try {
        return CloudValueCodec::decode(data, size, keyNames);
    } catch (const CloudException &error) {
        qDebug().noquote() << "Cloud document" << documentPath << "cannot be read:" << error.what();
        throw CloudException::dataLoss(QStringLiteral("damaged stored document: ") + documentPath);
    }
}

// Splits a dotted path into the keys to descend through: "address.city" gives "address" and
// "city", and a path without a dot gives a single key.
std::vector<QByteArray> StoredDocuments::fieldKeys(const QString &fieldPath)
{
    std::vector<QByteArray> keys;
    for (const QStringView part : QStringView(fieldPath).split(QLatin1Char('.')))
        keys.push_back(part.toUtf8());
    return keys;
}

// A missing document still gets its path and id, with exists left as it was constructed, because
// the visitor never runs.
CloudDocumentSnapshot StoredDocuments::snapshot(const CloudPath &path, const CloudDocumentSnapshot *held)
{
    const DocumentKey key = DocumentKey::of(path);
    CloudDocumentSnapshot snapshot;
    snapshot.path = path.text();
    snapshot.id = path.lastSegment();
    m_store.read(key.collection, key.id, [&](const SqliteDocumentStore::Row &row) {
        snapshot.exists = true;
        // When path and both times match the held snapshot, the content is taken as unchanged and
        // its opened data is reused, saving the decoding and the cipher's work. A document deleted
        // and created again has another creation time, so both times are compared.
        if (held && held->exists && held->path == snapshot.path && held->createTime.microsecondsSinceEpoch() == row.createTime
            && held->updateTime.microsecondsSinceEpoch() == row.updateTime) {
            snapshot.data = held->data;
        } else {
            snapshot.data = decode(snapshot.path, row.data, row.size, &m_store.keyNames());
            m_cipher.open(snapshot.path, snapshot.data);
        }
        snapshot.createTime = CloudTimestamp(row.createTime);
        snapshot.updateTime = CloudTimestamp(row.updateTime);
    });
    return snapshot;
}

std::optional<CloudMap> StoredDocuments::data(const QString &documentPath)
{
    const DocumentKey key = DocumentKey::of(CloudPath::document(documentPath));
    std::optional<CloudMap> data;
    m_store.read(key.collection, key.id, [&](const SqliteDocumentStore::Row &row) {
        data = decode(documentPath, row.data, row.size, &m_store.keyNames());
    });
    // Nothing to open when the document is missing; the empty optional is then the answer.
    if (data)
        m_cipher.open(documentPath, *data);
    return data;
}

bool StoredDocuments::hasDocumentsUnder(const QString &documentPath)
{
    const DocumentKey key = DocumentKey::of(CloudPath::document(documentPath));
    return m_store.hasDocumentsUnder(key.collection, key.id);
}

std::vector<QString> StoredDocuments::documentPathsUnder(const QString &documentPath)
{
    const DocumentKey key = DocumentKey::of(CloudPath::document(documentPath));
    std::vector<QString> paths;
    for (const auto &[collection, id] : m_store.documentsUnder(key.collection, key.id))
        paths.push_back(QString::fromUtf8(collection) + QLatin1Char('/') + QString::fromUtf8(id));
    return paths;
}

bool StoredDocuments::anyDocumentWith(const QString &collectionPath, const QString &field, const CloudValue &value)
{
    const std::vector<QByteArray> keys = fieldKeys(field);
    bool found = false;
    m_store.scan(CloudPath::collection(collectionPath).text().toUtf8(), [&](const char *, int, const SqliteDocumentStore::Row &row) {
        // The scan cannot be stopped from here, so the rows after a match are stepped over without
        // being looked at.
        if (found)
            return;
        try {
            // Pulls out the one field without building the document's map. It is compared as
            // stored, before the cipher opens anything.
            const std::optional<CloudValue> stored = CloudValueCodec::extract(row.data, row.size, keys);
            found = stored && *stored == value;
        } catch (const CloudException &) {
            // A damaged document names nothing.
        }
    });
    return found;
}

std::vector<std::pair<QString, CloudMap>> StoredDocuments::documentsWith(const QString &collectionPath, const QString &field,
                                                                        const CloudValue &value)
{
    const std::vector<QByteArray> keys = fieldKeys(field);
    const QString collection = CloudPath::collection(collectionPath).text();
    std::vector<std::pair<QString, CloudMap>> found;
    m_store.scan(collection.toUtf8(), [&](const char *id, int idSize, const SqliteDocumentStore::Row &row) {
        try {
            const std::optional<CloudValue> stored = CloudValueCodec::extract(row.data, row.size, keys);
            if (!stored || *stored != value)
                return;
            const QString path = collection + QLatin1Char('/') + QString::fromUtf8(id, idSize);
            // Only matching rows pay for full decoding. If that or the opening throws a
            // CloudException, the document is left out although its field matched, and the scan
            // goes on.
            CloudMap data = decode(path, row.data, row.size);
            m_cipher.open(path, data);
            found.emplace_back(path, std::move(data));
        } catch (const CloudException &) {
            // A damaged document names nothing.
        }
    });
    return found;
}

// Admins and callers who are not signed in pass without a lookup.
void StoredDocuments::verifyCaller(const CloudCaller &caller)
{
    if (caller.admin || !caller.isAuthenticated())
        return;
    // A closed session, or a disabled or deleted account, gives no uid, which differs from
    // whatever uid the caller carries; so does a session that belongs to another account.
    if (m_store.sessionUid(caller.sessionDigest) != caller.uid)
        throw CloudException::unauthenticated(QStringLiteral("the sign-in is no longer valid"));
}

} // namespace quorvalin
