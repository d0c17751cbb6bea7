#include "features/auth/repositories/firestore_global_user_repository.h"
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

    QCoro::Task<CloudDocumentSnapshot> get(QString path, CloudSource source) override
    {
        reads.append(path);
        return m_inner->get(path, source);
    }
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
    EXPECT_FALSE(run(repository->getByAuthUid("   ")));
    EXPECT_TRUE(counting->reads.isEmpty());
    EXPECT_FALSE(run(repository->getByAuthUid("u9")));

    const std::optional<GlobalUser> user = run(repository->getByAuthUid(" u1 "));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id(), "u1");
    EXPECT_EQ(user->companyId(), "c1");
    EXPECT_EQ(user->productId(), "p2");
    EXPECT_FALSE(user->isActive());
    EXPECT_EQ(counting->reads, QStringList({"global_users/u9", "global_users/u1"}));
}

TEST_F(FirestoreGlobalUserRepositoryTest, SaveMergesTheRecordWithAnUpdateTime)
{
    run(admin->set("global_users/u1", {{"companyId", "old"}, {"note", "kept"}, {"emailVerificationRequired", true}}));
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
    EXPECT_EQ(counting->commits, 0);

    run(admin->set("global_users/u1", {{"companyId", "c1"}, {"isActive", true}}));
    run(repository->updateIsActive(" u1 ", false));
    const CloudMap stored = run(admin->get("global_users/u1")).data;
    EXPECT_FALSE(stored.value("isActive").toBool());
    EXPECT_EQ(stored.value("companyId").toText(), "c1");
    EXPECT_TRUE(stored.value("updatedAt").isTimestamp());
}

TEST_F(FirestoreGlobalUserRepositoryTest, ActiveStatesReadEachDistinctUidOnceAndCountMissingAsActive)
{
    EXPECT_TRUE(run(repository->getActiveStatusByAuthUids({" ", ""})).isEmpty());
    EXPECT_TRUE(counting->reads.isEmpty());

    CloudWriteBatch seed;
    seed.set("global_users/a", {{"companyId", "c1"}, {"isActive", false}})
        .set("global_users/c", {{"companyId", "c1"}, {"isActive", CloudValue()}})
        .set("global_users/d", {{"companyId", "c1"}});
    run(admin->commit(seed));
    const QHash<QString, bool> states = run(repository->getActiveStatusByAuthUids({" a", "a", "", "b", "c", "d "}));
    const QHash<QString, bool> expected = {{"a", false}, {"b", true}, {"c", true}, {"d", true}};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(counting->reads, QStringList({"global_users/a", "global_users/b", "global_users/c", "global_users/d"}));
}

TEST_F(FirestoreGlobalUserRepositoryTest, ActiveStatesCountRefusedReadsAsActiveAndFailOnOtherErrors)
{
    CloudWriteBatch seed;
    seedTwoCompanies(seed);
    seed.set("global_users/u3", {{"companyId", "c2"}, {"isActive", false}});
    run(admin->commit(seed));
    // A member may read only its own entry: the other company's inactive member reads as active.
    signInAs("u1");
    FirestoreGlobalUserRepository client(database);
    const QHash<QString, bool> refused = {{"u1", true}, {"u3", true}};
    EXPECT_EQ(run(client.getActiveStatusByAuthUids({"u1", "u3"})), refused);

    backend->faults().failNext("global_users/u3", "internal");
    EXPECT_EQ(codeOf(repository->getActiveStatusByAuthUids({"u1", "u3"})), "internal");
}
