#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_path.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace quorvalin {

class CloudSecretCipher;
class SqliteDocumentStore;
class StoredKeyNames;

// A document's key as stored: its collection path and id, UTF-8.
struct DocumentKey {
    QByteArray collection;
    QByteArray id;

    static DocumentKey of(const CloudPath &path) { return {path.parentText().toUtf8(), path.lastSegment().toUtf8()}; }
};

// Reads of stored documents over one connection, secrets opened; no access rules. A stored form
// that no longer decodes fails with "data-loss" after one debug line naming the document.
class StoredDocuments {
public:
    StoredDocuments(SqliteDocumentStore &store, const CloudSecretCipher &cipher) : m_store(store), m_cipher(cipher) {}

    static CloudMap decode(const QString &documentPath, const char *data, int size, StoredKeyNames *keyNames = nullptr);
    // The dotted field path as the codec's list of UTF-8 keys.
    static std::vector<QByteArray> fieldKeys(const QString &fieldPath);

    // held: the version of the document the client holds, if any. A document's update time is
    // its version (every write gives it a later one), so while the stored document still has that
    // version its fields are taken from held and not decoded again.
    CloudDocumentSnapshot snapshot(const CloudPath &path, const CloudDocumentSnapshot *held = nullptr);
    std::optional<CloudMap> data(const QString &documentPath);
    // Whether the document, or anything in its subcollections, exists.
    bool hasDocumentsUnder(const QString &documentPath);
    // The paths of the document, when it exists, and of every document in its subcollections.
    std::vector<QString> documentPathsUnder(const QString &documentPath);
    // Whether any readable document of the collection has the field with exactly that value.
    bool anyDocumentWith(const QString &collectionPath, const QString &field, const CloudValue &value);
    // The readable documents of the collection whose field has exactly that value, as (path, data).
    std::vector<std::pair<QString, CloudMap>> documentsWith(const QString &collectionPath, const QString &field, const CloudValue &value);
    // A signed-in caller must hold an open session of an account that is neither disabled nor
    // deleted ("unauthenticated" otherwise); callers without a uid are left to the rules.
    void verifyCaller(const CloudCaller &caller);

    SqliteDocumentStore &store() { return m_store; }
    const CloudSecretCipher &cipher() const { return m_cipher; }

private:
    SqliteDocumentStore &m_store;
    const CloudSecretCipher &m_cipher;
};

} // namespace quorvalin
