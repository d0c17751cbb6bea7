/*
 * Keeps one active-session document per member and appends session events to a log. Claim,
 * heartbeat, release and revocation resolve the tenant's path, read the clock once and hand both
 * to a transaction helper, which reads the stored document and may write a whole new one.
 * Ownership is decided by deviceId: heartbeat and release write only while the stored id is their
 * own, whereas claim and revocation replace whoever is there. Released and revoked sessions stay
 * as documents carrying marker ids. The coroutine methods await the connectivity guard first;
 * watching does not.
 */
#include "features/auth/repositories/firestore_session_repository.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/utils/unix_millis_hex.h"
#include "features/auth/utils/session_rules.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_transaction.h"
#include "platform/errors/type_error.h"

namespace quorvalin {

namespace {

// No document means no session, but a document that exists and cannot be decoded throws TypeError,
// so callers must keep the two cases apart.
std::optional<ActiveSession> sessionOfSnapshot(const CloudDocumentSnapshot &snapshot)
{
    if (!snapshot.exists)
        return std::nullopt;
    return ActiveSession::fromMap(snapshot.data);
}

QDateTime sessionNow()
{
    return Clock::instance().nowUtc();
}

// The claim only keeps the document's creation time: a document this device cannot otherwise
// read must not lock its member out of signing in.
QCoro::Task<void> claimInTransaction(CloudTransaction &transaction, QString path, ActiveSession claim)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot snapshot = co_await reading;
    // With no document yet, the claim keeps its own createdAt. Otherwise only that time is carried
    // over: claiming at 10:00 over a document created at 09:00 stores createdAt 09:00, with
    // lastSeenAt and updatedAt at 10:00.
    if (snapshot.exists) {
        const CloudMap created{{QStringLiteral("createdAt"), snapshot.get(QStringLiteral("createdAt"))}};
        claim.createdAt = ActiveSession::fromMap(created).createdAt;
    }
    transaction.set(path, claim.toMap());
}

QCoro::Task<void> heartbeatInTransaction(CloudTransaction &transaction, QString path, SessionDeviceContext context,
                                         std::optional<QString> ip, QDateTime now)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot snapshot = co_await reading;
    const std::optional<ActiveSession> stored = sessionOfSnapshot(snapshot);
    // A heartbeat neither creates a session nor takes one back. After a release or revocation the
    // stored id is a marker, so a late heartbeat from the former owner stops here too.
    if (!stored || stored->deviceId != context.deviceId)
        co_return;
    // Starting from the stored session keeps its sessionId and createdAt, which a heartbeat must
    // not change.
    ActiveSession refreshed = *stored;
    refreshed.deviceName = context.deviceName;
    refreshed.os = context.os;
    refreshed.appVersion = context.appVersion;
    // A heartbeat that could not supply an address leaves the last known one in place.
    if (ip)
        refreshed.ip = ip;
    refreshed.lastSeenAt = now;
    refreshed.updatedAt = now;
    transaction.set(path, refreshed.toMap());
}

QCoro::Task<void> releaseInTransaction(CloudTransaction &transaction, QString path, QString deviceId, QDateTime now)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot snapshot = co_await reading;
    const std::optional<ActiveSession> stored = sessionOfSnapshot(snapshot);
    // A device that lost the session never overwrites its successor's.
    if (!stored || stored->deviceId != deviceId)
        co_return;
    ActiveSession released = *stored;
    // Both ids become the marker instead of the document being deleted, so the device details and
    // createdAt survive. A second release by the same device no longer matches and writes nothing.
    released.deviceId = SessionRules::kReleasedMarker;
    released.sessionId = SessionRules::kReleasedMarker;
    released.lastSeenAt = now;
    released.updatedAt = now;
    transaction.set(path, released.toMap());
}

QCoro::Task<void> revokeInTransaction(CloudTransaction &transaction, QString path, QString adminName,
                                      QString adminUserId, QDateTime now)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot snapshot = co_await reading;
    const std::optional<ActiveSession> stored = sessionOfSnapshot(snapshot);
    // There is no owner check, and a member without a session still gets a document, so the
    // revocation is recorded either way.
    ActiveSession revoked;
    if (stored)
        revoked = *stored;
    else
        revoked.createdAt = now;
    revoked.deviceId = SessionRules::kRevokedMarker;
    revoked.sessionId = SessionRules::kRevokedMarker;
    revoked.lastSeenAt = now;
    revoked.updatedAt = now;
    CloudMap document = revoked.toMap();
    // Added to the encoded map because the session object is not given the admin's identity.
    document.insert(QStringLiteral("revokedByUserId"), adminUserId);
    document.insert(QStringLiteral("revokedByName"), adminName);
    transaction.set(path, document);
}

// Keeps the key in an event with a null value when the text is absent, so events have the same set
// of keys.
CloudValue textOrNull(const std::optional<QString> &text)
{
    return text ? CloudValue(*text) : CloudValue();
}

} // namespace

FirestoreSessionRepository::FirestoreSessionRepository()
    : FirestoreSessionRepository(&FirestoreScope::active)
{
    // The returned database is not used: the call is here to fail at construction when the cloud
    // is not available, rather than at the first session call.
    FirebaseBootstrap::requireDatabase();
}

FirestoreSessionRepository::FirestoreSessionRepository(ScopeResolver scope) : m_scope(std::move(scope)) {}

QCoro::Task<void> FirestoreSessionRepository::claimActiveSession(SessionDeviceContext context, std::optional<QString> ip,
                                                                 QString sessionId, QString uid)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    // Resolved after the guard and held locally, so path and database belong to the same tenant
    // even if the active one changes while the transaction runs.
    const FirestorePathResolver scope = m_scope();
    const QString path = scope.activeSessionDocument(uid);
    const QDateTime now = sessionNow();
    // The values go in by position and several share a type, so a reordering of the fields in
    // ActiveSession could compile and still mix them up.
    ActiveSession claim{context.deviceId, sessionId, context.deviceName, context.os, context.appVersion, ip, now, now, now};
    // The helper takes the claim by value and edits its own copy, so if the transaction body runs
    // again it starts from the unchanged claim.
    auto claiming = scope.database()->runTransaction(
        [path, claim](CloudTransaction &transaction) { return claimInTransaction(transaction, path, claim); });
    co_await claiming;
}

QCoro::Task<std::optional<ActiveSession>> FirestoreSessionRepository::getActiveSession(QString uid)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto reading = scope.database()->get(scope.activeSessionDocument(uid));
    const CloudDocumentSnapshot snapshot = co_await reading;
    co_return sessionOfSnapshot(snapshot);
}

CloudListenerRegistration FirestoreSessionRepository::watchActiveSession(const QString &uid, SessionWatcher onSession,
                                                                         WatchErrorHandler onError)
{
    // Resolved once, so the listener stays on this tenant's document and does not follow a later
    // change of company.
    const FirestorePathResolver scope = m_scope();
    return scope.database()->listen(
        scope.activeSessionDocument(uid),
        [onSession, onError](const CloudDocumentSnapshot &snapshot) {
            std::optional<ActiveSession> session;
            try {
                session = sessionOfSnapshot(snapshot);
            } catch (const TypeError &error) {
                // A stored form that no longer decodes is data loss, as for a get.
                if (onError)
                    onError(CloudException::dataLoss(error.message()));
                // Only this snapshot is dropped; the listener is not removed here.
                return;
            }
            // Called outside the try block, so a TypeError thrown by the watcher itself is not
            // reported as a damaged document. A missing document arrives as an empty optional.
            onSession(session);
        },
        [onError](const CloudException &error) {
            if (onError)
                onError(error);
        });
}

QCoro::Task<void> FirestoreSessionRepository::updateActiveSessionLastSeen(SessionDeviceContext context,
                                                                          std::optional<QString> ip, QString uid)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    const QString path = scope.activeSessionDocument(uid);
    // Read before the transaction, so the stored times tell when the heartbeat was requested, not
    // when it was committed.
    const QDateTime now = sessionNow();
    auto refreshing = scope.database()->runTransaction([path, context, ip, now](CloudTransaction &transaction) {
        return heartbeatInTransaction(transaction, path, context, ip, now);
    });
    co_await refreshing;
}

QCoro::Task<void> FirestoreSessionRepository::releaseActiveSessionIfOwned(QString deviceId, QString uid)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    const QString path = scope.activeSessionDocument(uid);
    const QDateTime now = sessionNow();
    auto releasing = scope.database()->runTransaction([path, deviceId, now](CloudTransaction &transaction) {
        return releaseInTransaction(transaction, path, deviceId, now);
    });
    co_await releasing;
}

QCoro::Task<void> FirestoreSessionRepository::revokeActiveSessionByAdmin(QString adminName, QString adminUserId, QString uid)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    // The uid names the member whose session ends; the admin's id and name only become fields of
    // that document.
    const QString path = scope.activeSessionDocument(uid);
    const QDateTime now = sessionNow();
    auto revoking = scope.database()->runTransaction([path, adminName, adminUserId, now](CloudTransaction &transaction) {
        return revokeInTransaction(transaction, path, adminName, adminUserId, now);
    });
    co_await revoking;
}

QCoro::Task<void> FirestoreSessionRepository::appendSessionEvent(SessionDeviceContext context, std::optional<QString> ip,
                                                                 SessionEventType type, QString uid,
                                                                 std::optional<QString> initiatedByUserId,
                                                                 std::optional<QString> initiatedByName)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    // One clock reading supplies the timestamp, the expiry and the document id, so the three
    // agree.
    const qint64 nowMicros = Clock::instance().nowMicrosecondsSinceEpoch();
    // The expiry is worked out in microseconds: 7776000 seconds times 1000000 is 7776000000000, or
    // 90 days after the timestamp. That exceeds 32 bits, so the arithmetic must stay in qint64.
    const CloudMap event{
        {QStringLiteral("type"), SessionEventTypeText::toStored(type)},
        {QStringLiteral("timestamp"), CloudTimestamp(nowMicros)},
        {QStringLiteral("deviceId"), context.deviceId},
        {QStringLiteral("deviceName"), context.deviceName},
        {QStringLiteral("os"), context.os},
        {QStringLiteral("ip"), textOrNull(ip)},
        {QStringLiteral("initiatedByUserId"), textOrNull(initiatedByUserId)},
        {QStringLiteral("initiatedByName"), textOrNull(initiatedByName)},
        {QStringLiteral("expiresAt"), CloudTimestamp(nowMicros + kEventRetentionSeconds * 1000000)},
    };
    const QString path = scope.sessionEventsCollection(uid) + QLatin1Char('/') + UnixMillisHex::encodeMicros(nowMicros);
    auto writing = scope.database()->set(path, event);
    co_await writing;
}

} // namespace quorvalin
