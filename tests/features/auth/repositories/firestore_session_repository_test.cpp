/*
 * Runs FirestoreSessionRepository against the test backend with one member on two devices, each
 * with its own client handle, and checks what a claim, heartbeat, release or revocation does to
 * the one session document they share. Changes go in through deviceA or deviceB; results are read
 * back through the admin handle, or through a repository when the parsed session matters. Expected
 * times come from the test clock, which the tests move between steps so that old and new stamps
 * differ. For the race test a wrapper database slips the second device's claim into the first
 * device's transaction.
 */
#include "features/auth/repositories/firestore_session_repository.h"
#include "features/auth/utils/session_rules.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/cloud_test_support.h"

#include <QCoroTask>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

constexpr const char *kSessionPath = "companies/c1/users/u1/active_session/current";
constexpr const char *kEventsPath = "companies/c1/users/u1/session_events";

const SessionDeviceContext kDeviceA{"device-a", "Lenovo ThinkPad X1", "Debian GNU/Linux 12 (bookworm)", "1.0.0"};
const SessionDeviceContext kDeviceB{"device-b", "Dell XPS 13", "Ubuntu 24.04 LTS", "1.1.0"};

// Runs a second device's work inside the first transaction's body, after its read and before
// its commit: the interleaving that a slow network gives.
class InterleavingDatabase final : public CloudDatabase {
public:
    InterleavingDatabase(std::shared_ptr<CloudDatabase> inner, std::function<QCoro::Task<void>()> interloper)
        : m_inner(std::move(inner)), m_interloper(std::move(interloper))
    {
    }

    QCoro::Task<CloudDocumentSnapshot> get(QString path, CloudSource source) override { return m_inner->get(path, source); }
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource source) override { return m_inner->query(query, source); }
    QCoro::Task<void> commit(CloudWriteBatch batch) override { return m_inner->commit(batch); }
    QCoro::Task<void> runTransaction(TransactionBody body) override
    {
        // The task returned here finishes after this call has returned, so the lambda holds its
        // own copy of body and a plain pointer to the wrapper, which must stay alive until the
        // transaction ends. The coroutine is a static function because its parameters are copied
        // into its frame; a coroutine lambda would read its captures from the lambda object
        // instead.
        auto *self = this;
        return m_inner->runTransaction([self, body](CloudTransaction &transaction) { return interleave(self, body, transaction); });
    }
    CloudListenerRegistration listen(const QString &path, DocumentListener onSnapshot, ErrorListener onError) override
    {
        return m_inner->listen(path, std::move(onSnapshot), std::move(onError));
    }
    CloudListenerRegistration listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError) override
    {
        return m_inner->listen(query, std::move(onSnapshot), std::move(onError));
    }
    QCoro::Task<void> probeReachability() override { return m_inner->probeReachability(); }
    QCoro::Task<CloudMap> call(QString name, CloudMap data) override { return m_inner->call(name, data); }

    // Counts runs of the body, retries included: 1 means the first commit went through, 2 that it
    // was refused once and the body ran again.
    int attempts = 0;

private:
    static QCoro::Task<void> interleave(InterleavingDatabase *self, TransactionBody body, CloudTransaction &transaction)
    {
        ++self->attempts;
        // The body runs to its end first, so what it decided already rests on the old read. The
        // inner database gets control back only when this coroutine returns, and that leaves the
        // gap for the interloper.
        auto running = body(transaction);
        co_await running;
        if (self->m_interloper) {
            // Emptying the member before the call makes the interloper run once. If it stayed, the
            // retry would meet a fresh conflict as well. The local also keeps the function object
            // alive while its coroutine runs, since a coroutine lambda reads its captures from
            // there.
            auto interloper = std::exchange(self->m_interloper, {});
            auto interloping = interloper();
            co_await interloping;
        }
    }

    std::shared_ptr<CloudDatabase> m_inner;
    std::function<QCoro::Task<void>()> m_interloper;
};

class FirestoreSessionRepositoryTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture owns admin, backend, clock and database, so it must be set up before
        // anything below touches them.
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        run(admin->commit(seed));
        signInAs("u1");
        // A second installation of the same member: its own client handle on the same database.
        databaseB = backend->connect([this] { return credentials; });
        // The two repositories use the same paths over separate handles, so they meet only in the
        // data the backend holds.
        deviceA = repositoryOn(database);
        deviceB = repositoryOn(databaseB);
    }

    static std::unique_ptr<FirestoreSessionRepository> repositoryOn(std::shared_ptr<CloudDatabase> db)
    {
        // The closure shares ownership of the handle, so the repository keeps its database alive.
        // The company id must stay the one in kSessionPath and kEventsPath, or the admin reads
        // would look at other documents.
        return std::make_unique<FirestoreSessionRepository>(
            [db] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
    }

    // Gives the raw snapshot, which the tests need for updateTime, for absent keys and for fields
    // that ActiveSession does not carry or cannot parse.
    CloudDocumentSnapshot stored(const QString &path = QString::fromLatin1(kSessionPath))
    {
        return run(admin->get(path));
    }
    // Goes through the repository's own parsing, so a malformed document fails here; no document
    // gives an empty optional.
    std::optional<ActiveSession> storedSession() { return run(deviceA->getActiveSession("u1")); }
    CloudTimestamp now() const { return CloudTimestamp(clock->nowMicrosecondsSinceEpoch()); }
    // Equals a stamp written by a repository only while the clock has not been moved since, so
    // each expected time is taken before the next advance.
    QDateTime nowDate() const { return clock->nowUtc(); }

    std::shared_ptr<CloudDatabase> databaseB;
    std::unique_ptr<FirestoreSessionRepository> deviceA;
    std::unique_ptr<FirestoreSessionRepository> deviceB;
};

} // namespace

TEST_F(FirestoreSessionRepositoryTest, ASecondDevicesClaimTakesTheSessionOverAndTheFirstDeviceHearsOfIt)
{
    EXPECT_FALSE(storedSession());
    run(deviceA->claimActiveSession(kDeviceA, QStringLiteral("192.0.2.1"), "session-a", "u1"));
    // Taken before the clock moves, to tell the creation time from the later claim's time.
    const QDateTime firstClaim = nowDate();
    std::vector<std::optional<ActiveSession>> heardByA;
    // The list is declared before the registration, so it is destroyed after it and the callback
    // cannot outlive its target.
    CloudListenerRegistration watching = deviceA->watchActiveSession(
        "u1", [&](const std::optional<ActiveSession> &session) { heardByA.push_back(session); }, {});
    // The first entry is the session that existed when the watch began; the takeover below must
    // arrive as the second.
    ASSERT_TRUE(waitUntil([&] { return heardByA.size() == 1; }));
    EXPECT_TRUE(SessionRules::isSessionOwnedByDevice(heardByA[0], kDeviceA.deviceId));

    // With a minute between the claims, createdAt (first claim) and lastSeenAt (second claim)
    // cannot be equal by chance.
    clock->advance(60s);
    run(deviceB->claimActiveSession(kDeviceB, QStringLiteral("198.51.100.2"), "session-b", "u1"));
    ASSERT_TRUE(waitUntil([&] { return heardByA.size() == 2; }));
    // A copy, because later snapshots are pushed into the same vector and may move its elements.
    const std::optional<ActiveSession> seen = heardByA[1];
    ASSERT_TRUE(seen);
    EXPECT_FALSE(SessionRules::isSessionOwnedByDevice(seen, kDeviceA.deviceId));
    EXPECT_EQ(seen->deviceId, "device-b");
    EXPECT_EQ(seen->sessionId, "session-b");
    EXPECT_EQ(seen->deviceName, "Dell XPS 13");
    EXPECT_EQ(seen->os, "Ubuntu 24.04 LTS");
    EXPECT_EQ(seen->appVersion, "1.1.0");
    EXPECT_EQ(seen->ip, "198.51.100.2");
    EXPECT_EQ(seen->createdAt, firstClaim); // the document's age, not the claim's
    EXPECT_EQ(seen->lastSeenAt, nowDate());
    EXPECT_EQ(seen->updatedAt, nowDate());

    // A claim without an address leaves none behind.
    run(deviceA->claimActiveSession(kDeviceA, std::nullopt, "session-a2", "u1"));
    EXPECT_TRUE(stored().data.value("ip").isNull());

    // A deleted document is heard as no session.
    const size_t heard = heardByA.size();
    run(admin->remove(QString::fromLatin1(kSessionPath)));
    // The count in heard was taken without waiting for the snapshot of the session-a2 claim, so
    // growth alone could be that claim arriving. The last entry must also be empty.
    ASSERT_TRUE(waitUntil([&] { return heardByA.size() > heard && !heardByA.back(); }));
}

TEST_F(FirestoreSessionRepositoryTest, HeartbeatRefreshesOnlyTheOwnersSession)
{
    run(deviceA->claimActiveSession(kDeviceA, QStringLiteral("192.0.2.1"), "session-a", "u1"));
    const QDateTime claimed = nowDate();
    clock->advance(10min);
    // Same device id with a newer app version: ownership goes by the id, so the heartbeat is
    // accepted and brings the version up to date.
    SessionDeviceContext upgraded = kDeviceA;
    upgraded.appVersion = "1.0.1";
    run(deviceA->updateActiveSessionLastSeen(upgraded, std::nullopt, "u1"));
    std::optional<ActiveSession> session = storedSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->sessionId, "session-a");
    EXPECT_EQ(session->appVersion, "1.0.1");
    EXPECT_EQ(session->ip, "192.0.2.1"); // kept when the lookup found none
    // Ten minutes after the claim, createdAt still holds the claim's time while lastSeenAt has
    // moved on.
    EXPECT_EQ(session->createdAt, claimed);
    EXPECT_EQ(session->lastSeenAt, nowDate());

    run(deviceA->updateActiveSessionLastSeen(kDeviceA, QStringLiteral("192.0.2.9"), "u1"));
    EXPECT_EQ(storedSession()->ip, "192.0.2.9");

    // Another device's heartbeat, and one on no document, write nothing.
    const CloudTimestamp before = stored().updateTime;
    // The clock moves before the foreign heartbeat so that a write by it could not hide behind an
    // equal updateTime.
    clock->advance(1min);
    run(deviceB->updateActiveSessionLastSeen(kDeviceB, QStringLiteral("198.51.100.2"), "u1"));
    EXPECT_EQ(stored().updateTime, before);
    run(deviceA->updateActiveSessionLastSeen(kDeviceA, std::nullopt, "u2-never-signed-in"));
    // A heartbeat updates an existing session and must not create one. The path repeats the member
    // id used above; with any other id this check would pass without proving anything.
    EXPECT_FALSE(stored("companies/c1/users/u2-never-signed-in/active_session/current").exists);
}

TEST_F(FirestoreSessionRepositoryTest, ReleaseMarksOnlyTheOwnersSession)
{
    run(deviceA->claimActiveSession(kDeviceA, QStringLiteral("192.0.2.1"), "session-a", "u1"));
    const QDateTime claimed = nowDate();
    // Moves time on from the claim, so that the release's stamp and the claim's differ.
    clock->advance(5min);

    // Not the owner: nothing written.
    const CloudTimestamp before = stored().updateTime;
    run(deviceB->releaseActiveSessionIfOwned(kDeviceB.deviceId, "u1"));
    EXPECT_EQ(stored().updateTime, before);

    run(deviceA->releaseActiveSessionIfOwned(kDeviceA.deviceId, "u1"));
    const std::optional<ActiveSession> released = storedSession();
    // Releasing keeps the document: both ids are replaced by a marker, while labels, address and
    // creation time stay.
    ASSERT_TRUE(released);
    EXPECT_TRUE(SessionRules::isReleasedSession(*released));
    EXPECT_EQ(released->deviceId, "__released__");
    EXPECT_EQ(released->sessionId, "__released__");
    EXPECT_EQ(released->deviceName, kDeviceA.deviceName);
    EXPECT_EQ(released->ip, "192.0.2.1");
    EXPECT_EQ(released->createdAt, claimed);
    EXPECT_EQ(released->lastSeenAt, nowDate());

    // A released document has no owner any more: a second release writes nothing.
    const CloudTimestamp afterRelease = stored().updateTime;
    // The stored device id is now the marker, so device-a no longer matches it and counts as a
    // stranger, just as device-b did above.
    run(deviceA->releaseActiveSessionIfOwned(kDeviceA.deviceId, "u1"));
    EXPECT_EQ(stored().updateTime, afterRelease);
}

TEST_F(FirestoreSessionRepositoryTest, RevocationMarksTheDocumentAndTheNextClaimDropsTheAdministrator)
{
    // A member who never signed in.
    run(deviceA->revokeActiveSessionByAdmin("Ayşe Yılmaz", "admin-1", "u1"));
    // With no earlier session to take values from, the revocation creates the document itself:
    // blank device name, null address and the current time as createdAt.
    CloudDocumentSnapshot revoked = stored();
    ASSERT_TRUE(revoked.exists);
    EXPECT_EQ(revoked.data.value("deviceId").toText(), "__revoked__");
    EXPECT_EQ(revoked.data.value("deviceName").toText(), "");
    EXPECT_TRUE(revoked.data.value("ip").isNull());
    EXPECT_EQ(revoked.data.value("createdAt").toTimestamp(), CloudTimestamp::fromDateTime(nowDate()));
    EXPECT_EQ(revoked.data.value("revokedByUserId").toText(), "admin-1");
    EXPECT_EQ(revoked.data.value("revokedByName").toText(), "Ayşe Yılmaz");
    const QDateTime created = nowDate();

    // A release over a revoked document writes nothing.
    clock->advance(1min);
    run(deviceA->releaseActiveSessionIfOwned(kDeviceA.deviceId, "u1"));
    // The document holds the revoked marker as its device id, so the release finds no match and
    // the revocation cannot be turned into an ordinary release.
    EXPECT_EQ(stored().updateTime, revoked.updateTime);

    clock->advance(1min);
    run(deviceB->claimActiveSession(kDeviceB, QStringLiteral("198.51.100.2"), "session-b", "u1"));
    const CloudDocumentSnapshot claimed = stored();
    // The keys must be gone, not merely null, so a claim that only merged its own fields over the
    // old document would fail here.
    EXPECT_FALSE(claimed.data.contains("revokedByUserId"));
    EXPECT_FALSE(claimed.data.contains("revokedByName"));
    // The claim comes two minutes after the revocation, yet createdAt is still the revocation's
    // time: the document's age passes through a revocation as it does through a takeover.
    EXPECT_EQ(ActiveSession::fromMap(claimed.data).createdAt, created);

    // Revoking a live session keeps its device labels and address.
    run(deviceA->revokeActiveSessionByAdmin("Ayşe Yılmaz", "admin-1", "u1"));
    const std::optional<ActiveSession> again = storedSession();
    EXPECT_TRUE(SessionRules::isAdminRevokedSession(*again));
    EXPECT_EQ(again->deviceName, kDeviceB.deviceName);
    EXPECT_EQ(again->ip, "198.51.100.2");
    EXPECT_EQ(again->createdAt, created);
}

TEST_F(FirestoreSessionRepositoryTest, ClaimKeepsCreationTimeOfADocumentWithUnreadableFields)
{
    // A number where a text belongs, and a text where a timestamp belongs.
    const CloudMap odd{{"deviceId", 7}, {"createdAt", "yesterday"}};
    run(admin->set(QString::fromLatin1(kSessionPath), odd));
    // Reading is strict about the device id and names the offending field. The claim that follows
    // must still succeed, or a damaged document would lock the member out.
    EXPECT_EQ(codeOf(deviceA->getActiveSession("u1")), "unexpected: ActiveSession: \"deviceId\" is not a text");
    run(deviceA->claimActiveSession(kDeviceA, std::nullopt, "session-a", "u1"));
    const std::optional<ActiveSession> session = storedSession();
    EXPECT_EQ(session->deviceId, "device-a");
    // The text "yesterday" gives no time, so the creation time reads back as the epoch and not as
    // the time of the claim.
    EXPECT_EQ(session->createdAt, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
}

TEST_F(FirestoreSessionRepositoryTest, AStaleHeartbeatOrReleaseNeverOverwritesAClaimMadeInBetween)
{
    // The second round starts from the document B took over in the first; A's claim at the top
    // makes A the owner again.
    for (const bool release : {false, true}) {
        run(deviceA->claimActiveSession(kDeviceA, QStringLiteral("192.0.2.1"), "session-a", "u1"));
        clock->advance(1min);
        // A reads its own session, then B's claim lands before A writes.
        FirestoreSessionRepository *b = deviceB.get();
        // B works through its own handle and not through the wrapper, so its claim commits at once
        // and is neither counted nor interleaved.
        auto racing = std::make_shared<InterleavingDatabase>(database, [b]() -> QCoro::Task<void> {
            auto claiming = b->claimActiveSession(kDeviceB, QStringLiteral("198.51.100.2"), "session-b", "u1");
            co_await claiming;
        });
        auto slowA = repositoryOn(racing);
        if (release)
            run(slowA->releaseActiveSessionIfOwned(kDeviceA.deviceId, "u1"));
        else
            run(slowA->updateActiveSessionLastSeen(kDeviceA, QStringLiteral("192.0.2.9"), "u1"));
        // Attempt 1 reads session-a, then B's claim changes the document and the commit is
        // refused. Attempt 2 reads device-b, finds that A is not the owner and writes nothing.
        EXPECT_EQ(racing->attempts, 2) << "the first write must be refused and the read done again";
        const std::optional<ActiveSession> session = storedSession();
        ASSERT_TRUE(session);
        EXPECT_EQ(session->deviceId, "device-b") << (release ? "release" : "heartbeat");
        EXPECT_EQ(session->sessionId, "session-b");
        EXPECT_EQ(session->ip, "198.51.100.2");
    }
}

TEST_F(FirestoreSessionRepositoryTest, EventsAreKeyedByTheirMillisecondAndExpireAfter90Days)
{
    clock->setNow(QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC));
    run(deviceA->appendSessionEvent(kDeviceA, QStringLiteral("192.0.2.1"), SessionEventType::Login, "u1"));
    // The document id is the millisecond count in upper-case hexadecimal: 1700000000000 is
    // 18BCFE56800.
    const CloudDocumentSnapshot login = stored(QString::fromLatin1(kEventsPath) + "/18BCFE56800");
    ASSERT_TRUE(login.exists);
    // The comparison includes the order of the keys, not only their presence.
    EXPECT_EQ(login.data.keys(), QStringList({"type", "timestamp", "deviceId", "deviceName", "os", "ip", "initiatedByUserId",
                                              "initiatedByName", "expiresAt"}));
    EXPECT_EQ(login.data.value("type").toText(), "login");
    // Cloud timestamps count microseconds, so the millisecond value is multiplied by 1000.
    EXPECT_EQ(login.data.value("timestamp").toTimestamp(), CloudTimestamp(1700000000000000));
    // 90 days are 90 * 86400 = 7776000 seconds. The sum still fits an int; the qint64 factor makes
    // the multiplication to microseconds 64 bits wide.
    EXPECT_EQ(login.data.value("expiresAt").toTimestamp(), CloudTimestamp((1700000000 + 7776000) * qint64(1000000)));
    EXPECT_EQ(login.data.value("deviceName").toText(), kDeviceA.deviceName);
    EXPECT_EQ(login.data.value("ip").toText(), "192.0.2.1");
    EXPECT_TRUE(login.data.value("initiatedByUserId").isNull());
    EXPECT_FALSE(login.data.contains("appVersion"));

    // The same millisecond: the later event takes the id.
    run(deviceA->appendSessionEvent(kDeviceA, std::nullopt, SessionEventType::AdminRevoked, "u1", QStringLiteral("admin-1"),
                                    QStringLiteral("Ayşe")));
    // The clock has not moved, so the id is the same, and the null address shows that nothing of
    // the login event was kept.
    const CloudDocumentSnapshot replaced = stored(QString::fromLatin1(kEventsPath) + "/18BCFE56800");
    EXPECT_EQ(replaced.data.value("type").toText(), "admin_revoked");
    EXPECT_TRUE(replaced.data.value("ip").isNull());
    EXPECT_EQ(replaced.data.value("initiatedByUserId").toText(), "admin-1");
    EXPECT_EQ(replaced.data.value("initiatedByName").toText(), "Ayşe");
}

TEST_F(FirestoreSessionRepositoryTest, CloudErrorsReachTheCallerAndAFailedReadWritesNothing)
{
    backend->faults().failNext(QString::fromLatin1(kSessionPath), "unavailable");
    EXPECT_EQ(codeOf(deviceA->claimActiveSession(kDeviceA, std::nullopt, "session-a", "u1")), "unavailable");
    // This reads the same path, which works because the claim has already used up the single
    // planned failure.
    EXPECT_FALSE(stored().exists);

    std::optional<QString> listenError;
    // Now another member is signed in, so watching u1's session is refused; the refusal comes
    // through the error callback and not as an exception from the call.
    signInAs("u2");
    CloudListenerRegistration watching = deviceA->watchActiveSession(
        "u1", [](const std::optional<ActiveSession> &) {}, [&](const CloudException &error) { listenError = error.code(); });
    ASSERT_TRUE(waitUntil([&] { return listenError.has_value(); }));
    EXPECT_EQ(*listenError, "permission-denied");
}
