/*
 * Answers document reads and queries for a caller after checking the sign-in and the access rules.
 * callerFor() turns credentials into a caller; document() and query() then open a read
 * transaction, pass admit() and have checkRead() ask the rules, which do their own reads through
 * RuleContext on the same store. What is learnt about sessions, the last verified caller and
 * callers' standings is kept between requests, and admit() drops it when the store's data version
 * has changed. That makes admit() a required step before the rules run, as they may use the kept
 * standings.
 */
#include "platform/cloud/embedded/checked_reader.h"

#include "platform/clock/clock.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/query_runner.h"
#include "platform/cloud/embedded/sqlite_document_store.h"
#include "platform/cloud/embedded/sqlite_read_transaction.h"
#include "platform/cloud/embedded/stored_documents.h"
#include "platform/cloud/security/cloud_secret_cipher.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

// Rule reads on the reader's connection. Nothing is pending there: the state after a request is
// the committed state.
class CheckedReader::RuleContext final : public CloudRuleContext {
public:
    // Made anew for each check, while the standings it looks up live in the reader and outlast it.
    RuleContext(CheckedReader &reader, std::optional<qint64> requestTime)
        : m_reader(reader), m_stored(*reader.m_store, *reader.m_cipher), m_requestTime(requestTime)
    {
    }
    std::optional<CloudMap> read(const QString &documentPath) override { return m_stored.data(documentPath); }
    std::optional<CloudMap> readAfter(const QString &documentPath) override { return read(documentPath); }
    bool hasDocumentsUnder(const QString &documentPath) override { return m_stored.hasDocumentsUnder(documentPath); }
    bool hasDocumentsAfter(const QString &collectionPath) override
    {
        // Any row the scan visits is enough; its content is not looked at.
        bool found = false;
        m_reader.m_store->scan(collectionPath.toUtf8(), [&](const char *, int, const SqliteDocumentStore::Row &) { found = true; });
        return found;
    }
    bool anyDocumentWith(const QString &collectionPath, const QString &field, const CloudValue &value) override
    {
        return m_stored.anyDocumentWith(collectionPath, field, value);
    }
    std::vector<std::pair<QString, CloudMap>> documentsWith(const QString &collectionPath, const QString &field,
                                                            const CloudValue &value) override
    {
        return m_stored.documentsWith(collectionPath, field, value);
    }
    // A read carries no writes, so there are no batch paths to report.
    QStringList batchDocumentPaths() override { return {}; }
    // Without a given time the clock is asked on each call, so two calls within one check may
    // differ slightly.
    qint64 requestTimeMicros() override { return m_requestTime ? *m_requestTime : Clock::instance().nowMicrosecondsSinceEpoch(); }
    CloudCallerStanding callerStanding(const CloudCaller &caller) override
    {
        // Without a uid there is no key to keep a standing under, and the empty standing is the
        // answer.
        if (!caller.uid)
            return {};
        auto it = m_reader.m_standings.constFind(*caller.uid);
        if (it != m_reader.m_standings.constEnd())
            return it.value();
        // The qualified name runs the base class's version; a plain call would come back here
        // without end. The standing is kept by uid, so a user's sessions share it.
        const CloudCallerStanding standing = CloudRuleContext::callerStanding(caller);
        m_reader.m_standings.insert(*caller.uid, standing);
        return standing;
    }

private:
    CheckedReader &m_reader;
    StoredDocuments m_stored;
    std::optional<qint64> m_requestTime;
};

CheckedReader::CheckedReader(std::unique_ptr<SqliteDocumentStore> store, std::shared_ptr<const CloudSecretCipher> cipher,
                             std::shared_ptr<const CloudServerModule> module)
    : m_store(std::move(store)), m_cipher(std::move(cipher)), m_module(std::move(module))
{
}

// Defined here, where SqliteDocumentStore is a complete type, as unique_ptr needs it to delete the
// store.
CheckedReader::~CheckedReader() = default;

// The three caches go together, since a change of the data may have ended a session or altered an
// account, and the version does not tell which.
void CheckedReader::forgetCallersWhenChanged()
{
    const qint64 version = m_store->dataVersion();
    if (version != m_callerCacheVersion) {
        m_standings.clear();
        m_verifiedCaller.reset();
        m_sessions.clear();
        m_callerCacheVersion = version;
    }
}

CloudCaller CheckedReader::callerFor(const CloudCredentials &credentials)
{
    if (credentials.isEmpty())
        return CloudCaller::unauthenticated();
    // A session ended since it was learnt is caught by admit(), which every request passes and
    // which forgets what it learnt once the file changed.
    const auto known = m_sessions.constFind(credentials.sessionToken);
    // A hit saves both the digest and the lookup in the store.
    if (known != m_sessions.constEnd())
        return known.value();
    const QByteArray digest = AuthSecrets::tokenDigest(credentials.sessionToken);
    const std::optional<QString> uid = m_store->sessionUid(digest);
    // A token without a session is an error, not an anonymous caller; only empty credentials give
    // that.
    if (!uid)
        throw CloudException::unauthenticated(QStringLiteral("the sign-in is no longer valid"));
    const CloudCaller caller = CloudCaller::signedIn(*uid, digest);
    m_sessions.insert(credentials.sessionToken, caller);
    // The session was just found, so admit() need not verify it again unless the data version has
    // moved on.
    m_verifiedCaller = caller;
    return caller;
}

void CheckedReader::admit(const CloudCaller &caller)
{
    // Comes before the early returns, so that the rules meet no outdated standings, whoever is
    // asking.
    forgetCallersWhenChanged();
    if (caller.admin || !caller.isAuthenticated())
        return;
    // The digest has to match too: another session of the same user is verified on its own. Only
    // one caller is remembered, so requests alternating between two callers verify each time.
    if (m_verifiedCaller && m_verifiedCaller->uid == caller.uid && m_verifiedCaller->sessionDigest == caller.sessionDigest)
        return;
    StoredDocuments(*m_store, *m_cipher).verifyCaller(caller);
    // Reached only when verifyCaller() did not throw, so a refused caller is never remembered.
    m_verifiedCaller = caller;
}

std::optional<CloudCallerAccount> CheckedReader::accountOf(const CloudCaller &caller)
{
    if (caller.admin || !caller.uid)
        return std::nullopt;
    return m_store->account(*caller.uid);
}

// The result of the rules is not looked at: a refusal reaches the callers as an exception, and
// returning means the read may go on.
void CheckedReader::checkRead(const CloudCaller &caller, CloudRuleRequest::Operation operation, const QStringList &segments,
                              const CloudMap *existing, const CloudQuery *query, std::optional<qint64> requestTime)
{
    CloudRuleRequest request;
    request.operation = operation;
    request.caller = caller;
    request.segments = segments;
    // Hands out the caller's own document without a copy, so existing must stay alive until the
    // check is done.
    if (existing)
        request.existingDocument = [existing] { return existing; };
    request.query = query;
    RuleContext context(*this, requestTime);
    CloudAccessRules::check(request, context, m_module->rules());
}

CloudDocumentSnapshot CheckedReader::document(const CloudCaller &caller, const CloudPath &path, const CloudDocumentSnapshot *held,
                                              std::optional<qint64> requestTime)
{
    // The sign-in check, the document and the rules' reads see one state of the file.
    const auto reading = m_store->readTransaction();
    admit(caller);
    CloudDocumentSnapshot snapshot;
    try {
        snapshot = StoredDocuments(*m_store, *m_cipher).snapshot(path, held);
    } catch (const CloudException &) {
        // Only a caller who may read the document learns that it is damaged.
        checkRead(caller, CloudRuleRequest::Operation::Get, path.segments(), nullptr, nullptr, requestTime);
        // Reached only when the rules allowed the read; otherwise their refusal has already
        // replaced this error. They were asked with no existing document, since none could be
        // read.
        throw;
    }
    // The rules are asked for a missing document as well, with a null document, so a caller
    // without access gets the refusal rather than the news that it does not exist.
    checkRead(caller, CloudRuleRequest::Operation::Get, path.segments(), snapshot.exists ? &snapshot.data : nullptr, nullptr, requestTime);
    return snapshot;
}

void CheckedReader::checkQuery(const CloudQuery &query) const
{
    query.validate();
    m_cipher->checkQuery(query);
}

std::vector<CloudDocumentSnapshot> CheckedReader::query(const CloudCaller &caller, const CloudQuery &query, std::optional<qint64> requestTime)
{
    // A malformed query fails here, before a transaction is opened.
    checkQuery(query);
    const auto reading = m_store->readTransaction();
    admit(caller);
    // The rules judge the query as a whole before it runs; the documents it finds are not checked
    // one by one afterwards.
    checkRead(caller, CloudRuleRequest::Operation::List, CloudPath::collection(query.collectionPath()).segments(), nullptr, &query,
              requestTime);
    return runQuery(*m_store, query, *m_cipher);
}

// Goes by the admin flag alone, without admit() or the rules, and refuses others before the store
// is read.
std::vector<QString> CheckedReader::documentPathsUnder(const CloudCaller &caller, const CloudPath &path)
{
    if (!caller.admin)
        throw CloudException::permissionDenied(QStringLiteral("listing a document tree needs administrator rights"));
    return StoredDocuments(*m_store, *m_cipher).documentPathsUnder(path.text());
}

// The same number that decides when the caller caches are dropped; reading it here does not drop
// them.
qint64 CheckedReader::dataVersion()
{
    return m_store->dataVersion();
}

qint64 CheckedReader::commitCount()
{
    return m_store->commitCount();
}

} // namespace quorvalin
