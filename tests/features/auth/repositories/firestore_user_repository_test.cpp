/*
 * Runs FirestoreUserRepository against the test backend and checks how it lists, seeds, promotes
 * and writes the members of one company. The repository reaches the cloud through a recording
 * wrapper, while the tests prepare and inspect documents through the admin handle, so the recorded
 * lists hold the repository's own commits and nothing else. A read or watched snapshot passes
 * through the same stages: an empty company is seeded, unreadable members are skipped, the member
 * with the root address is promoted, and any change is written back before the list is handed out.
 * The wrapper can hold commits, which makes the order of write-back and delivery visible.
 */
#include "features/auth/repositories/firestore_user_repository.h"
#include "features/auth/repositories/local_user_repository.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "features/auth/root_user_email_scope.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kUserStoreRoot = QStringLiteral("root@quorvalin.test");
// Must name the company given to the path resolver in SetUp, or the tests would prepare and
// inspect another collection.
const QString kUserStoreMembers = QStringLiteral("companies/c1/users");

// Passes everything to the client handle and notes every write; while holding, commits wait
// until the test releases them (the slow network in the middle of a write-back).
class RecordingUserDatabase final : public CloudDatabase {
public:
    explicit RecordingUserDatabase(std::shared_ptr<CloudDatabase> inner) : m_inner(std::move(inner)) {}

    QCoro::Task<CloudDocumentSnapshot> get(QString path, CloudSource source) override { return m_inner->get(path, source); }
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource source) override { return m_inner->query(query, source); }
    // The batch is moved into a static coroutine that keeps it in its own frame, so it survives a
    // commit that waits at the gate.
    QCoro::Task<void> commit(CloudWriteBatch batch) override { return recordedCommit(this, std::move(batch)); }
    // Transactions are passed on without a record; the lists below show batch commits only.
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

    void hold()
    {
        // Only commits that start after this wait, so it has to be called before the action under
        // test.
        m_gate.emplace();
        m_gate->start();
    }
    void release()
    {
        // The finished promise stays in place, so later commits find the gate open and pass
        // without waiting. With no hold before it, this does nothing.
        if (m_gate)
            m_gate->finish();
    }

    // "set <id>" or "merge <id>" per write, as each commit starts and when it is stored.
    QStringList started;
    // Lacks the writes of a failed commit, so comparing it with started tells an attempt from a
    // success.
    QStringList stored;
    // Everything in one order, lists included ("list <ids>"), for the tests of ordering.
    QStringList events;

private:
    static QString describe(const CloudWrite &write)
    {
        // Keeps a full replace apart from a merge, the difference between seeding or adding a
        // member and updating one.
        const QString kind = write.kind == CloudWrite::Kind::Set ? QStringLiteral("set") : write.kind == CloudWrite::Kind::SetMerge ? QStringLiteral("merge") : QStringLiteral("other");
        // Takes the last path segment: a merge to companies/c1/users/r becomes "merge r".
        return kind + QLatin1Char(' ') + write.path.section(QLatin1Char('/'), -1);
    }

    static QCoro::Task<void> recordedCommit(RecordingUserDatabase *self, CloudWriteBatch batch)
    {
        QStringList writes;
        for (const CloudWrite &write : batch.writes())
            writes.append(describe(write));
        // Noted before the gate, so a test can see that a commit has begun while it is still held.
        self->started += writes;
        if (self->m_gate) {
            QFuture<void> opened = self->m_gate->future();
            co_await opened;
        }
        // If the inner commit throws, the exception leaves here and neither stored nor events gets
        // the writes.
        auto committing = self->m_inner->commit(batch);
        co_await committing;
        self->stored += writes;
        self->events += writes;
    }

    std::shared_ptr<CloudDatabase> m_inner;
    // Empty until the first hold; without it commits go straight through.
    std::optional<QPromise<void>> m_gate;
};

QStringList userStoreIds(const std::vector<AppUser> &users)
{
    QStringList ids;
    for (const AppUser &user : users)
        ids.append(user.id());
    return ids;
}

// Gives a complete member document with every key that toJson writes; tests then add, change or
// remove single keys to get the odd cases.
CloudMap userStoreMemberMap(const QString &id, const QString &name, const QString &email, AppUserChanges flags = {})
{
    return AppUser(id, name, email).copyWith(flags).toJson();
}

class FirestoreUserRepositoryTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        // Makes u1 a member of c1 but stores nothing under the company's users, so every test
        // starts with a company that has no members.
        seed.set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"isActive", true}})
            .set("companies/c1", {{"companyId", "c1"}});
        run(admin->commit(seed));
        signInAs("u1");
        preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        // The local repository gets a plain pointer, so preferences must outlive it.
        local = std::make_shared<LocalUserRepository>(preferences.get());
        recorder = std::make_shared<RecordingUserDatabase>(database);
        repository = std::make_unique<FirestoreUserRepository>(
            local, [db = recorder] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
    }
    // The repository's resolver shares the recorder, and the recorder shares the database handle.
    // Both are let go here because the fixture's members would otherwise hold them until after the
    // base class has been torn down.
    void TearDown() override
    {
        repository.reset();
        recorder.reset();
        CloudDatabaseTest::TearDown();
    }

    // Each under the id it holds.
    void storeMembers(const std::vector<CloudMap> &members)
    {
        // Written through admin and in one batch, so the recorder does not see it and the members
        // arrive together.
        CloudWriteBatch batch;
        for (const CloudMap &member : members)
            batch.set(kUserStoreMembers + QLatin1Char('/') + member.value("id").toText(), member);
        run(admin->commit(batch));
    }
    // Lets the document id differ from the "id" inside the map, which storeMembers cannot do.
    void storeMemberAt(const QString &id, const CloudMap &member) { run(admin->set(kUserStoreMembers + QLatin1Char('/') + id, member)); }
    std::vector<CloudDocumentSnapshot> storedMembers() { return run(admin->query(CloudQuery(kUserStoreMembers))).documents; }
    CloudMap storedMember(const QString &id) { return run(admin->get(kUserStoreMembers + QLatin1Char('/') + id)).data; }

    std::optional<RootUserEmailScope> root;
    // Declared before local so that it is destroyed after it.
    std::unique_ptr<PreferenceStore> preferences;
    std::shared_ptr<LocalUserRepository> local;
    std::shared_ptr<RecordingUserDatabase> recorder;
    std::unique_ptr<FirestoreUserRepository> repository;
};

} // namespace

TEST_F(FirestoreUserRepositoryTest, AnEmptyCompanyIsSeededWithoutTheSampleMembers)
{
    struct Case {
        const char *name;
        QString rootEmail;
        std::optional<QString> localList; // "app_users"; nothing: the key is absent
        QStringList written;              // in order, each a plain write
    };
    // Has the three sample ids, but with changed names and some changed addresses. It still counts
    // as the sample list, so none of these entries reaches the cloud.
    const QString edited = QStringLiteral(
        R"([{"id":"1","name":"Boss","email":"boss@x.com"},{"id":"2","name":"Edited","email":"ayla.demir@example.com"},)"
        R"({"id":"3","name":"Edited too","email":"e3@x.com"}])");
    // The sample members plus one real one. The samples are dropped, also the one whose address
    // ends in a space, and u4 is written after the root record.
    const QString seedPlusOne = QStringLiteral(
        R"([{"id":"1","name":"Root Admin","email":"root@quorvalin.test","isRoot":true},)"
        R"({"id":"2","name":"Ayla Demir","email":"ayla.demir@example.com"},)"
        R"({"id":"3","name":"Murat Kaya","email":"Murat.Kaya@example.com "},)"
        R"({"id":"u4","name":"Deniz","email":"deniz@x.com","isManager":true}])");
    const QString realPair =
        QStringLiteral(R"([{"id":"a","name":"Ada","email":"ada@x.com"},{"id":"b","name":"Bo","email":"bo@x.com"}])");
    // The root record is written under id 1 when a root address is set; a blank address counts as
    // none. Local members that are not samples follow in their own order. An absent, empty or
    // unreadable local list adds nobody, so without a root address nothing is written at all.
    const Case cases[] = {
        {"no local list", kUserStoreRoot, std::nullopt, {"set 1"}},
        {"no local list, no root address", QString(), std::nullopt, {}},
        {"untouched seed with edited names", kUserStoreRoot, edited, {"set 1"}},
        {"the seed and one member", kUserStoreRoot, seedPlusOne, {"set 1", "set u4"}},
        {"an empty local list", kUserStoreRoot, QStringLiteral("[]"), {"set 1"}},
        {"an empty local list, blank root address", QStringLiteral("  "), QStringLiteral("[]"), {}},
        {"a local list that does not read", kUserStoreRoot, QStringLiteral("{not json"), {"set 1"}},
        {"a real local list, no root address", QString(), realPair, {"set a", "set b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        root.emplace(c.rootEmail);
        // The cases share one fixture, so the preference, the stored members and the recorded
        // writes are all cleared before each; a document left over would make the company
        // non-empty and stop the seeding.
        preferences->remove(LocalUserRepository::kPreferenceKey);
        if (c.localList)
            preferences->setString(LocalUserRepository::kPreferenceKey, *c.localList);
        for (const CloudDocumentSnapshot &document : storedMembers())
            run(admin->remove(document.path));
        recorder->started.clear();

        const std::vector<AppUser> users = run(repository->getUsers());
        EXPECT_EQ(recorder->started, c.written);
        // The expected ids come from the expected writes: "set 1" and "set u4" give 1 and u4. The
        // returned list must have the same members in the same order.
        QStringList ids;
        for (const QString &write : c.written)
            ids.append(write.section(QLatin1Char(' '), 1));
        EXPECT_EQ(userStoreIds(users), ids);
        // No document may have been stored beyond those returned.
        EXPECT_EQ(int(storedMembers().size()), int(ids.size()));
        root.reset();
    }
}

TEST_F(FirestoreUserRepositoryTest, TheSeededRootRecordIsTheRootAdministratorWithEveryPermission)
{
    // Spaces and capitals are there on purpose: the stored address is trimmed but keeps its case.
    root.emplace(QStringLiteral(" Root@Quorvalin.test "));
    const std::vector<AppUser> users = run(repository->getUsers());
    ASSERT_EQ(users.size(), 1u);
    const CloudMap stored = storedMember("1");
    // The seeded document has exactly the keys of a full member, in the same order, and no partial
    // record.
    EXPECT_EQ(stored.keys(), users[0].toJson().keys());
    EXPECT_EQ(stored.value("name").toText(), "Root Admin");
    EXPECT_EQ(stored.value("email").toText(), "Root@Quorvalin.test");
    for (const char *flag : {"isRoot", "isManager", "viewAllRecords", "viewFinancialRecords", "createQuotes", "createOrders",
                             "approveOrders", "enterProductionStages", "enterAssemblyAndDelivery"})
        EXPECT_TRUE(stored.value(flag).toBool()) << flag;
    EXPECT_FALSE(stored.value("mustChangePassword").toBool());
    // The local store keeps its own preview list; the cloud store writes nothing there.
    EXPECT_EQ(run(local->getUsers()).size(), 3u);
}

TEST_F(FirestoreUserRepositoryTest, AFailedReadFailsTheCallAndNeverSeeds)
{
    root.emplace(kUserStoreRoot);
    // The failure hits the collection read. If it were taken for an empty result, the repository
    // would seed over a company that may well have members.
    backend->faults().failNext(kUserStoreMembers, QStringLiteral("unavailable"));
    EXPECT_EQ(codeOf(repository->getUsers()), "unavailable");
    EXPECT_TRUE(recorder->started.isEmpty());
    // This queries the same collection and succeeds, since the planned failure served one call
    // only.
    EXPECT_TRUE(storedMembers().empty());
    EXPECT_FALSE(preferences->containsKey(LocalUserRepository::kPreferenceKey)); // not even read
}

TEST_F(FirestoreUserRepositoryTest, PromotionRewritesEveryMemberOnceAndAListWithoutChangeIsNotWritten)
{
    root.emplace(kUserStoreRoot);
    // Matches the root address only after trimming and ignoring case, and holds just one
    // permission before the promotion.
    CloudMap rootMember = userStoreMemberMap("r", "Rana", "  ROOT@quorvalin.test", {.viewAllRecords = true});
    rootMember.insert("companyId", "c1"); // keys the member map does not hold stay
    CloudMap plain = userStoreMemberMap("p", "Pia", "pia@x.com", {.createQuotes = true});
    plain.insert("id", "someone-else"); // the document id wins
    storeMembers({rootMember});
    storeMemberAt("p", plain);
    storeMembers({userStoreMemberMap("m", "Mo", "mo@x.com", {.isManager = true})});

    const std::vector<AppUser> users = run(repository->getUsers());
    // Sorted by document id, not by the order of storing, which was r, p, m. The indexes below
    // rely on this.
    EXPECT_EQ(userStoreIds(users), (QStringList{"m", "p", "r"}));
    const AppUser &promoted = users[2];
    EXPECT_TRUE(promoted.isRoot());
    EXPECT_TRUE(promoted.isManager());
    EXPECT_TRUE(promoted.viewFinancialRecords()); // through the manager rule
    EXPECT_TRUE(promoted.enterAssemblyAndDelivery());
    EXPECT_TRUE(users[0].approveOrders()); // a manager holds every permission
    EXPECT_FALSE(users[1].isManager());
    // Promoting r changes the list, and a changed list is written back whole, so m and p are
    // merged too.
    EXPECT_EQ(recorder->started, (QStringList{"merge m", "merge p", "merge r"}));
    EXPECT_EQ(storedMember("r").value("companyId").toText(), "c1");
    EXPECT_TRUE(storedMember("r").value("viewFinancialRecords").toBool());
    // The wrong id inside the document has been replaced by the document's own id.
    EXPECT_EQ(storedMember("p").value("id").toText(), "p");

    // After the write-back the stored list already matches, so a second read must find nothing to
    // write; otherwise every read would cause writes.
    recorder->started.clear();
    EXPECT_EQ(userStoreIds(run(repository->getUsers())), (QStringList{"m", "p", "r"}));
    EXPECT_TRUE(recorder->started.isEmpty());
}

TEST_F(FirestoreUserRepositoryTest, AMemberThatCannotBeReadIsSkippedWithOneLine)
{
    root.emplace(kUserStoreRoot);
    CloudMap noName = userStoreMemberMap("x1", "gone", "x1@x.com");
    // One member lacks a required key and the other has a value of the wrong type; both must be
    // skipped without failing the whole list.
    noName.remove("name");
    CloudMap numberEmail = userStoreMemberMap("x2", "Xu", "x2@x.com");
    numberEmail.insert("email", qint64(7));
    storeMembers({noName, numberEmail, userStoreMemberMap("r", "Rana", kUserStoreRoot)});

    DebugLogCapture log;
    const std::vector<AppUser> users = run(repository->getUsers());
    EXPECT_EQ(userStoreIds(users), (QStringList{"r"}));
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[0].contains("x1"));
    EXPECT_TRUE(log.lines()[1].contains("x2"));
    // The readable member is still promoted and written back; the others are left alone.
    EXPECT_EQ(recorder->started, (QStringList{"merge r"}));
    // A skipped member must not be repaired or filled in by the write-back of the others.
    EXPECT_FALSE(storedMember("x1").contains("name"));

    // A company whose only members cannot be read is not empty: it is not seeded.
    run(admin->remove(kUserStoreMembers + QStringLiteral("/r")));
    recorder->started.clear();
    log.clear();
    // The result is empty though two documents remain, so the decision to seed must rest on the
    // documents found and not on the members that could be read.
    EXPECT_TRUE(run(repository->getUsers()).empty());
    EXPECT_TRUE(recorder->started.isEmpty());
    EXPECT_EQ(log.lines().size(), 2);
}

TEST_F(FirestoreUserRepositoryTest, WatchHandlesTheNextSnapshotOnlyAfterTheWriteBack)
{
    root.emplace(kUserStoreRoot);
    storeMembers({userStoreMemberMap("a", "Ada", "ada@x.com"), userStoreMemberMap("r", "Rana", kUserStoreRoot)});
    // The gate has to be closed before the watch starts, because the first snapshot brings an
    // unpromoted root member and with it a write-back.
    recorder->hold();
    std::vector<std::vector<AppUser>> lists;
    CloudListenerRegistration watching = repository->watchUsers(
        [&](const std::vector<AppUser> &users) {
            lists.push_back(users);
            // Deliveries go into the recorder's own list, which puts them in one sequence with the
            // stored writes.
            recorder->events.append(QStringLiteral("list ") + userStoreIds(users).join(QLatin1Char(',')));
        },
        [](const CloudException &error) { ADD_FAILURE() << error.what(); });

    // The first write of the write-back waits; meanwhile another device adds a member.
    ASSERT_TRUE(waitUntil([&] { return recorder->started.size() == 1; }));
    storeMembers({userStoreMemberMap("b", "Bo", "bo@x.com")});
    // Gives the snapshot with b every chance to be delivered too early; without this the next
    // check could pass just because no event had run.
    processEvents();
    EXPECT_TRUE(lists.empty());
    // Members are committed one after another, so while a waits, the write for r has not begun.
    EXPECT_EQ(recorder->started, (QStringList{"merge a"}));

    recorder->release();
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 2; }));
    processEvents();
    // Both merges are stored before the first list goes out, and b appears only in the second. No
    // further merge follows, although b was added while r was still stored without the root flag.
    EXPECT_EQ(recorder->events, (QStringList{"merge a", "merge r", "list a,r", "list a,b,r"}));
    EXPECT_TRUE(lists[1][2].isRoot());
    EXPECT_EQ(lists.size(), 2u); // the snapshots of the write-back needed nothing more
}

TEST_F(FirestoreUserRepositoryTest, WatchSeedsAnEmptyCompanyOnceAndSkipsUnreadableMembers)
{
    root.emplace(kUserStoreRoot);
    std::vector<std::vector<AppUser>> lists;
    CloudListenerRegistration watching = repository->watchUsers([&](const std::vector<AppUser> &users) { lists.push_back(users); },
                                                                [](const CloudException &error) { ADD_FAILURE() << error.what(); });
    // Two lists are expected because the seeding write itself triggers a snapshot.
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 2; }));
    EXPECT_EQ(userStoreIds(lists[0]), (QStringList{"1"})); // the seeding
    EXPECT_EQ(userStoreIds(lists[1]), (QStringList{"1"})); // its own snapshot, needing nothing
    // The snapshot caused by the seeding finds the root record in place, so it must not start
    // another write, which would loop.
    EXPECT_EQ(recorder->started, (QStringList{"set 1"}));

    // Capturing starts after the seeding, so the single line expected below can only come from the
    // unreadable member.
    DebugLogCapture log;
    CloudMap noName = userStoreMemberMap("x", "gone", "x@x.com");
    noName.remove("name");
    storeMembers({noName});
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 3; }));
    // The unreadable member still causes a delivery, just without itself in the list.
    EXPECT_EQ(userStoreIds(lists[2]), (QStringList{"1"}));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("\"x\""));

    // Removing the registration stops delivery at once.
    watching.remove();
    storeMembers({userStoreMemberMap("c", "Cem", "cem@x.com")});
    // Runs pending events first, so that a late delivery would show up as a fourth list.
    processEvents();
    EXPECT_EQ(lists.size(), 3u);
}

TEST_F(FirestoreUserRepositoryTest, WritesGoToTheCloudOnly)
{
    storeMembers({userStoreMemberMap("a", "Ada", "ada@x.com")});
    CloudMap withExtra = storedMember("a");
    // A key that a member map does not write; it tells a merge, which keeps it, from a replace,
    // which drops it.
    withExtra.insert("isActive", true);
    storeMembers({withExtra});

    run(repository->updateUser(AppUser("a", "Ada Lovelace", "ada@x.com").copyWith({.createOrders = true})));
    CloudMap stored = storedMember("a");
    EXPECT_EQ(stored.value("name").toText(), "Ada Lovelace");
    EXPECT_TRUE(stored.value("createOrders").toBool());
    EXPECT_TRUE(stored.value("isActive").toBool()); // a merge keeps other keys

    run(repository->addUser(AppUser("a", "Ada", "ada@x.com")));
    EXPECT_FALSE(storedMember("a").contains("isActive")); // an add replaces the document
    // The full key count of a member document, with nothing left of the earlier one.
    EXPECT_EQ(storedMember("a").size(), 15);

    // An id is one path segment, never a way into another document.
    EXPECT_EQ(codeOf(repository->addUser(AppUser("a/x/b", "Eve", "eve@x.com"))), "invalid-argument");
    // Appended to the collection path, "a/x/b" would name a document nested below member a, so ids
    // have to be checked before a path is built from them.
    EXPECT_EQ(codeOf(repository->updateUser(AppUser("..", "Eve", "eve@x.com"))), "invalid-argument");
    EXPECT_EQ(storedMembers().size(), 1u);
    EXPECT_FALSE(preferences->containsKey(LocalUserRepository::kPreferenceKey));
}

TEST_F(FirestoreUserRepositoryTest, AFailedWriteBackFailsTheReadOrTheSnapshotAndTheWatchGoesOn)
{
    root.emplace(kUserStoreRoot);
    storeMembers({userStoreMemberMap("a", "Ada", "ada@x.com"), userStoreMemberMap("r", "Rana", kUserStoreRoot)});
    // Planned on r's document alone, so the merge of a, which comes first, succeeds.
    backend->faults().failNext(kUserStoreMembers + QStringLiteral("/r"), QStringLiteral("permission-denied"));
    EXPECT_EQ(codeOf(repository->getUsers()), "permission-denied");
    // The write-back is not atomic: each member has a commit of its own, and a failure stops it at
    // that member without undoing the earlier ones.
    EXPECT_EQ(recorder->stored, (QStringList{"merge a"})); // the members before it stay written
    EXPECT_FALSE(storedMember("r").value("isRoot").toBool());

    // Has to be planned again, as the read above used up the first failure.
    backend->faults().failNext(kUserStoreMembers + QStringLiteral("/r"), QStringLiteral("permission-denied"));
    std::vector<std::vector<AppUser>> lists;
    QStringList errors;
    CloudListenerRegistration watching = repository->watchUsers([&](const std::vector<AppUser> &users) { lists.push_back(users); },
                                                                [&](const CloudException &error) { errors.append(error.code()); });
    ASSERT_TRUE(waitUntil([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors, (QStringList{"permission-denied"}));
    // A snapshot whose write-back failed is reported as an error only; its list is not delivered.
    EXPECT_TRUE(lists.empty());

    // The next change is handled as usual, and the promotion is written then.
    storeMembers({userStoreMemberMap("b", "Bo", "bo@x.com")});
    // Waits for three members, since only then has the snapshot with b been handled.
    ASSERT_TRUE(waitUntil([&] { return !lists.empty() && lists.back().size() == 3; }));
    EXPECT_EQ(userStoreIds(lists.back()), (QStringList{"a", "b", "r"}));
    // r was still stored without the flag, so the new snapshot needed the promotion again, and
    // this time the write succeeded.
    EXPECT_TRUE(storedMember("r").value("isRoot").toBool());
    EXPECT_EQ(errors.size(), 1);
}
