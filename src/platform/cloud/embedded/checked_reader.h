#pragma once

#include "platform/cloud/cloud_caller_account.h"
#include "platform/cloud/cloud_credentials.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/security/cloud_access_rules.h"

#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

class CloudSecretCipher;
class CloudServerModule;
class SqliteDocumentStore;

// The requests' reads on a connection of their own, each checked first: the caller's sign-in must
// still be valid ("unauthenticated") and the access rules must allow the read
// ("permission-denied"). What it learns of callers holds until the file changes. One thread at a
// time uses a reader: the UI thread's, or the QueryReader's thread.
class CheckedReader {
public:
    CheckedReader(std::unique_ptr<SqliteDocumentStore> store, std::shared_ptr<const CloudSecretCipher> cipher,
                  std::shared_ptr<const CloudServerModule> module);
    ~CheckedReader();

    // The caller that the credentials vouch for: the account of the open session whose token
    // they carry ("unauthenticated" for a token of no open session), nobody for none.
    CloudCaller callerFor(const CloudCredentials &credentials);
    // The caller's sign-in is still valid; every request starts here.
    void admit(const CloudCaller &caller);
    // The account of a signed-in caller as the sign-in tables hold it now; none for others.
    std::optional<CloudCallerAccount> accountOf(const CloudCaller &caller);
    // held: the version of the document the client holds, if any (see StoredDocuments::snapshot).
    // requestTime: the time the rules judge the request at, when it was taken on another thread
    // than the reader's (the Clock is the UI thread's); now otherwise.
    CloudDocumentSnapshot document(const CloudCaller &caller, const CloudPath &path, const CloudDocumentSnapshot *held = nullptr,
                                   std::optional<qint64> requestTime = std::nullopt);
    std::vector<CloudDocumentSnapshot> query(const CloudCaller &caller, const CloudQuery &query,
                                             std::optional<qint64> requestTime = std::nullopt);
    // The paths of the document and of everything under it, for the administrator only
    // ("permission-denied" for every other caller: no access rule can allow it).
    std::vector<QString> documentPathsUnder(const CloudCaller &caller, const CloudPath &path);
    // Fails with "invalid-argument" for a query the database refuses whoever asks: a malformed
    // one, or one that filters or orders by a secret field. The client cache asks it too, so it
    // never answers what the database would refuse.
    void checkQuery(const CloudQuery &query) const;

    // Changes whenever another connection commits to the file.
    qint64 dataVersion();
    // Counts the commits of documents by every process.
    qint64 commitCount();

private:
    class RuleContext;
    void forgetCallersWhenChanged();
    void checkRead(const CloudCaller &caller, CloudRuleRequest::Operation operation, const QStringList &segments, const CloudMap *existing,
                   const CloudQuery *query = nullptr, std::optional<qint64> requestTime = std::nullopt);

    std::unique_ptr<SqliteDocumentStore> m_store;
    std::shared_ptr<const CloudSecretCipher> m_cipher;
    std::shared_ptr<const CloudServerModule> m_module;
    qint64 m_callerCacheVersion = -1;
    QHash<QString, CloudCallerStanding> m_standings;
    std::optional<CloudCaller> m_verifiedCaller;
    QHash<QString, CloudCaller> m_sessions; // by session token, while the file is unchanged
};

} // namespace quorvalin
