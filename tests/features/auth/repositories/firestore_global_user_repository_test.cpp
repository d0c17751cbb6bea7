/*
 * Tests the repository of the global_users records against the database that CloudDatabaseTest
 * provides. The first tests go through a counting wrapper around the admin database, to prove
 * which reads and commits take place and which are skipped. They seed and inspect records through
 * admin directly, so the counters hold only what the repository did. The last test registers the
 * server function for active states and calls it as several signed-in members, to check who is
 * answered and who is refused.
 */
#include "features/auth/repositories/firestore_global_user_repository.h"
#include "features/auth/server/member_active_states_function.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/cloud_test_support.h"

#include <QCoroTask>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Counts what reaches the database: the paths read and the batches committed.
class GlobalUserCountingDatabase final : public CloudDatabase {
public:
    explicit GlobalUserCountingDatabase(std::shared_ptr<CloudDatabase> inner) : m_inner(std::move(inner)) {}

    // Not a coroutine itself: the path is recorded at the call, and the inner task is handed back
    // unchanged. A read that later fails is therefore recorded too.
    QCoro::Task<CloudDocumentSnapshot> get(QString path, CloudSource source) override
    {
        reads.append(path);
        return m_inner->get(path, source);
    }
    // Queries, transactions, listeners and function calls pass through uncounted, so commits == 0
    // says nothing about writes made inside a transaction.
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource source) override { return m_inner->query(query, source); }
    QCoro::Task<void> commit(CloudWriteBatch batch) override
    {
        ++commits;
        return m_inner->commit(batch);
    }
    QCoro::Task<void> runTransaction(TransactionBody body) override { return m_inner->runTransaction(std::move(body)); }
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

    QStringList reads;
    int commits = 0;

private:
    std::shared_ptr<CloudDatabase> m_inner;
};

class FirestoreGlobalUserRepositoryTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        // Has to come first, since the wrapper below is built around the admin database of the
        // base fixture.
        CloudDatabaseTest::SetUp();
        counting = std::make_shared<GlobalUserCountingDatabase>(admin);
        repository = std::make_unique<FirestoreGlobalUserRepository>(counting);
    }

    std::shared_ptr<GlobalUserCountingDatabase> counting;
    std::unique_ptr<FirestoreGlobalUserRepository> repository;
};

} // namespace

TEST_F(FirestoreGlobalUserRepositoryTest, ReadsTheTrimmedUidAndAnswersNoneForBlankOrMissing)
{
    run(admin->set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"productId", "p2"}, {"isActive", false}}));
    // A blank uid must be answered without touching the database, which the empty list of reads
    // confirms. An unknown uid does cost a read, and then gives no user.
    EXPECT_FALSE(run(repository->getByAuthUid("   ")));
    EXPECT_TRUE(counting->reads.isEmpty());
    EXPECT_FALSE(run(repository->getByAuthUid("u9")));

    const std::optional<GlobalUser> user = run(repository->getByAuthUid(" u1 "));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id(), "u1");
    EXPECT_EQ(user->companyId(), "c1");
    EXPECT_EQ(user->productId(), "p2");
    EXPECT_FALSE(user->isActive());
    // One read for each non-blank uid, in order, and " u1 " reached the database as "u1".
    EXPECT_EQ(counting->reads, QStringList({"global_users/u9", "global_users/u1"}));
}

TEST_F(FirestoreGlobalUserRepositoryTest, SaveMergesTheRecordWithAnUpdateTime)
{
    run(admin->set("global_users/u1", {{"companyId", "old"}, {"note", "kept"}, {"emailVerificationRequired", true}}));
    // Product and active flag are not given, so the "modular_tank" and true found below come from
    // the defaults of GlobalUser. "companyId" is overwritten, while "note", which the record does
    // not know, must survive the merge.
    run(repository->save(GlobalUser("u1", "c1", "a@x.com")));
    const CloudMap stored = run(admin->get("global_users/u1")).data;
    EXPECT_EQ(stored.value("companyId").toText(), "c1");
    EXPECT_EQ(stored.value("email").toText(), "a@x.com");
    EXPECT_EQ(stored.value("productId").toText(), "modular_tank");
    EXPECT_TRUE(stored.value("isActive").toBool());
    EXPECT_EQ(stored.value("note").toText(), "kept");
    // Merging: a stored verification request survives a record whose flag is false.
    EXPECT_TRUE(stored.value("emailVerificationRequired").toBool());
    EXPECT_TRUE(stored.value("updatedAt").isTimestamp());
}

TEST_F(FirestoreGlobalUserRepositoryTest, UpdateIsActiveMergesTheFlagAndWritesNothingForABlankUid)
{
    run(repository->updateIsActive("  ", false));
    // Checked before anything else is written through the repository, so the count can only come
    // from the blank uid.
    EXPECT_EQ(counting->commits, 0);

    run(admin->set("global_users/u1", {{"companyId", "c1"}, {"isActive", true}}));
    run(repository->updateIsActive(" u1 ", false));
    const CloudMap stored = run(admin->get("global_users/u1")).data;
    EXPECT_FALSE(stored.value("isActive").toBool());
    // Proves that the update merges: replacing the document would have lost the company.
    EXPECT_EQ(stored.value("companyId").toText(), "c1");
    EXPECT_TRUE(stored.value("updatedAt").isTimestamp());
}

TEST_F(FirestoreGlobalUserRepositoryTest, ActiveStatesComeInOneCallThatOnlyAManagerOrTheRootUserIsAnswered)
{
    auto module = std::make_shared<CloudServerModule>();
    addOpenCompanyCollections(*module);
    MemberActiveStatesFunction::registerIn(*module, QStringLiteral("root@x.com"));
    reopen(module);

    // The members differ in one respect each: root has no manager flag and no stored active state,
    // plain has another right but is no manager, off is a manager switched off, noentry lacks a
    // global record, and other belongs to c2.
    CloudWriteBatch seed;
    seed.set("global_users/boss", {{"companyId", "c1"}, {"isActive", true}})
        .set("companies/c1/users/boss", {{"name", "Melis"}, {"email", "boss@x.com"}, {"isManager", true}})
        .set("global_users/root", {{"companyId", "c1"}})
        .set("companies/c1/users/root", {{"name", "Zafer"}, {"email", "ROOT@x.com "}})
        .set("global_users/plain", {{"companyId", "c1"}, {"isActive", true}})
        .set("companies/c1/users/plain", {{"name", "Pınar"}, {"email", "plain@x.com"}, {"createQuotes", true}})
        .set("global_users/off", {{"companyId", "c1"}, {"isActive", false}})
        .set("companies/c1/users/off", {{"name", "Kapalı"}, {"email", "off@x.com"}, {"isManager", true}})
        .set("companies/c1/users/noentry", {{"name", "Girişsiz"}, {"email", "n@x.com"}})
        .set("global_users/other", {{"companyId", "c2"}, {"isActive", false}})
        .set("companies/c2/users/other", {{"name", "Başka"}, {"email", "o@x.com"}});
    run(admin->commit(seed));

    // Six entries shrink to four answers: " off" and "off" become one key after trimming, and the
    // empty one is dropped.
    const QStringList asked = {" off", "off", "", "noentry", "other", "plain"};
    // Another company's member is not answered and counts as active, like one without an entry.
    const QHash<QString, bool> expected = {{"off", false}, {"noentry", true}, {"other", true}, {"plain", true}};
    const struct {
        const char *caller;
        // The error code expected for this caller; nullopt means the call is answered with the
        // full map.
        std::optional<QString> refusal;
    } cases[] = {
        {"boss", std::nullopt},
        {"root", std::nullopt},
        {"plain", QStringLiteral("permission-denied")},
        // A manager switched off company-wide is answered no more.
        {"off", QStringLiteral("permission-denied")},
        {"other", QStringLiteral("permission-denied")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caller);
        signInAs(QString::fromUtf8(c.caller));
        // Built after signInAs and on database instead of admin, so that the call is made as the
        // member of this row and the server's check applies.
        FirestoreGlobalUserRepository client(database);
        if (c.refusal)
            EXPECT_EQ(codeOf(client.getActiveStatusByAuthUids(asked)), *c.refusal);
        else
            EXPECT_EQ(run(client.getActiveStatusByAuthUids(asked)), expected);
    }

    // Nothing to ask: no call at all.
    signInAs("plain");
    // Plain was refused above, so a call sent to the server would fail here too. An empty result
    // instead of permission-denied shows that blank uids are sorted out before any call.
    FirestoreGlobalUserRepository client(database);
    EXPECT_TRUE(run(client.getActiveStatusByAuthUids({" ", ""})).isEmpty());
}
