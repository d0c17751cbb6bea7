#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/embedded/listener_hub.h"

#include <QThread>

#include <atomic>
#include <semaphore>
#include <utility>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

class CloudListenerTest : public CloudDatabaseTest {
protected:
    void TearDown() override
    {
        otherAdmin.reset();
        otherProcess.reset();
        CloudDatabaseTest::TearDown();
    }

    void write(const QString &path, const CloudMap &data) { EXPECT_EQ(codeOf(admin->set(path, data)), QString()); }
    // Another process on the same file: its commits reach this one's listeners only by the poll,
    // and this backend's injected faults do not apply to them.
    CloudDatabase &other()
    {
        if (!otherProcess)
            otherProcess = valueOf(EmbeddedCloudBackend::open(filePath(), keyPath()));
        EXPECT_TRUE(otherProcess);
        if (!otherAdmin)
            otherAdmin = otherProcess->administrator();
        return *otherAdmin;
    }
    void writeElsewhere(const QString &path, const CloudMap &data) { EXPECT_EQ(codeOf(other().set(path, data)), QString()); }

    std::shared_ptr<EmbeddedCloudBackend> otherProcess;
    std::shared_ptr<CloudDatabase> otherAdmin;
};

QStringList idsOf(const std::vector<CloudDocumentSnapshot> &documents)
{
    QStringList ids;
    for (const CloudDocumentSnapshot &document : documents)
        ids.append(document.id);
    return ids;
}

// The list that applying the changes one by one to the old list gives.
QStringList replayedChanges(QStringList ids, const std::vector<CloudDocumentChange> &changes)
{
    for (const CloudDocumentChange &change : changes) {
        if (change.oldIndex >= 0)
            ids.removeAt(change.oldIndex);
        if (change.newIndex >= 0)
            ids.insert(change.newIndex, change.document.id);
    }
    return ids;
}

// How many snapshots the listeners had got when the write returned to its caller.
QCoro::Task<std::pair<int, int>> listenerSnapshotsWhenDone(QCoro::Task<void> writing, const int &documentSnapshots, const int &querySnapshots)
{
    co_await writing;
    const std::pair<int, int> seen{documentSnapshots, querySnapshots};
    co_return seen;
}

QCoro::Task<void> incrementInTransaction(CloudTransaction &transaction, QString path)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot document = co_await reading;
    transaction.merge(path, {{"n", document.get("n").toInteger() + 1}});
}

} // namespace

TEST_F(CloudListenerTest, CommitsOfAnotherProcessBetweenTwoPollsMergeIntoOneSnapshot)
{
    write("shared/a", {{"v", 1}});
    write("shared/b", {{"v", 1}});
    write("shared/c", {{"v", 1}});
    std::vector<CloudDocumentSnapshot> seen;
    std::vector<CloudQuerySnapshot> querySeen;
    CloudListenerRegistration document = admin->listen("shared/a", [&](const CloudDocumentSnapshot &s) { seen.push_back(s); });
    CloudListenerRegistration query =
        admin->listen(CloudQuery("shared").orderBy("v"), [&](const CloudQuerySnapshot &s) { querySeen.push_back(s); });
    processEvents();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(querySeen.size(), 1u);

    CloudDatabase &elsewhere = other();
    const std::function<QCoro::Task<void>()> commits[] = {
        [&] { return elsewhere.set("shared/a", {{"v", 2}}); },
        [&] { return elsewhere.remove("shared/b"); },
        [&] { return elsewhere.set("shared/a", {{"v", 3}}); },
        [&] { return elsewhere.set("shared/d", {{"v", 0}}); },
        [&] { return elsewhere.set("shared/e", {{"v", 5}}); },
        [&] { return elsewhere.remove("shared/e"); },
        [&] { return elsewhere.set("shared/c", {{"v", 4}}); },
    };
    for (const auto &commit : commits)
        ASSERT_EQ(codeOf(commit()), QString());
    processEvents();
    EXPECT_EQ(seen.size(), 1u) << "heard of before the poll";
    EXPECT_EQ(querySeen.size(), 1u) << "heard of before the poll";

    advance(ListenerHub::kPollInterval);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].get("v").toInteger(), 3);
    ASSERT_EQ(querySeen.size(), 2u);
    EXPECT_EQ(idsOf(querySeen[1].documents), (QStringList{"d", "a", "c"}));
    EXPECT_EQ(querySeen[1].documents[1].get("v").toInteger(), 3);
    // The changes lead from the last delivered result, and e, added and removed in between, is
    // not among them.
    EXPECT_EQ(replayedChanges(idsOf(querySeen[0].documents), querySeen[1].changes), idsOf(querySeen[1].documents));
    QStringList changed;
    for (const CloudDocumentChange &change : querySeen[1].changes)
        changed.append(QString::number(int(change.type)) + change.document.id);
    const auto typed = [](CloudDocumentChange::Type type, const char *id) { return QString::number(int(type)) + id; };
    EXPECT_EQ(changed, (QStringList{typed(CloudDocumentChange::Type::Removed, "b"), typed(CloudDocumentChange::Type::Added, "d"),
                                    typed(CloudDocumentChange::Type::Modified, "a"), typed(CloudDocumentChange::Type::Modified, "c")}));

    advance(ListenerHub::kPollInterval * 4);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(querySeen.size(), 2u);
}

// Every kind of write of a client: when it returns, the client's own listeners have their
// snapshot of it already.
TEST_F(CloudListenerTest, OwnListenersHaveSeenACommitBeforeItReturns)
{
    CloudWriteBatch seed;
    seedTwoCompanies(seed);
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    signInAs("u1");
    const QString offers = QStringLiteral("companies/c1/modular_tank/root/offers");
    const QString offer = offers + QStringLiteral("/o1");
    ASSERT_EQ(codeOf(database->set(offer, {{"n", 1}})), QString());
    int documentSnapshots = 0;
    int querySnapshots = 0;
    CloudListenerRegistration document = database->listen(offer, [&](const CloudDocumentSnapshot &) { ++documentSnapshots; });
    CloudListenerRegistration query = database->listen(CloudQuery(offers), [&](const CloudQuerySnapshot &) { ++querySnapshots; });
    processEvents();
    ASSERT_EQ(documentSnapshots, 1);
    ASSERT_EQ(querySnapshots, 1);

    CloudDatabase &db = *database;
    const struct {
        const char *name;
        std::function<QCoro::Task<void>()> write;
    } writes[] = {
        {"set", [&] { return db.set(offer, {{"n", 2}}); }},
        {"merge", [&] { return db.merge(offer, {{"n", 3}}); }},
        {"update", [&] { return db.update(offer, {{"n", 4}}); }},
        {"batch",
         [&] {
             CloudWriteBatch batch;
             batch.set(offer, {{"n", 5}});
             return db.commit(std::move(batch));
         }},
        {"transaction", [&] { return db.runTransaction([offer](CloudTransaction &t) { return incrementInTransaction(t, offer); }); }},
        {"remove", [&] { return db.remove(offer); }},
    };
    for (const auto &w : writes) {
        const int documentsBefore = documentSnapshots;
        const int queriesBefore = querySnapshots;
        const std::pair<int, int> seen = run(listenerSnapshotsWhenDone(w.write(), documentSnapshots, querySnapshots));
        EXPECT_EQ(seen.first, documentsBefore + 1) << w.name;
        EXPECT_EQ(seen.second, queriesBefore + 1) << w.name;
    }
}

// Failures that may pass pause a listener, which resumes by itself with the newest state; any
// other failure ends it with one call of onError. Both kinds of listener, on their own paths.
TEST_F(CloudListenerTest, PassingErrorsPauseAListenerAndOthersEndIt)
{
    const struct {
        const char *code;
        bool pauses;
    } rows[] = {
        {"unavailable", true},
        {"deadline-exceeded", true},
        {"permission-denied", false},
        {"unauthenticated", false},
        {"invalid-argument", false},
        {"not-found", false},
        {"data-loss", false},
        {"internal", false},
        {"resource-exhausted", false},
        {"aborted", false},
    };
    int row = 0;
    for (const auto &r : rows) {
        for (const bool onQuery : {false, true}) {
            const std::string name = std::string(r.code) + (onQuery ? " on a query" : " on a document");
            const QString collection = QStringLiteral("faulty%1").arg(++row);
            const QString path = collection + QStringLiteral("/a");
            write(path, {{"v", 1}});
            std::vector<int> delivered; // the values of a, as each snapshot had it
            std::vector<CloudQuerySnapshot> querySeen;
            QStringList errors;
            const auto onError = [&](const CloudException &error) { errors.append(error.code()); };
            CloudListenerRegistration registration =
                onQuery ? admin->listen(CloudQuery(collection),
                                        [&](const CloudQuerySnapshot &s) {
                                            querySeen.push_back(s);
                                            delivered.push_back(int(s.documents.at(0).get("v").toInteger()));
                                        },
                                        onError)
                        : admin->listen(path, [&](const CloudDocumentSnapshot &s) { delivered.push_back(int(s.get("v").toInteger())); }, onError);
            processEvents();
            ASSERT_EQ(delivered, std::vector<int>{1}) << name;

            // The faults would fail this process's own writes to the path too: another process
            // writes, and each poll that notices a commit evaluates the listener.
            backend->faults().failNext(onQuery ? collection : path, r.code, 2);
            writeElsewhere(path, {{"v", 2}});
            advance(ListenerHub::kPollInterval);
            writeElsewhere(path, {{"v", 3}});
            advance(ListenerHub::kPollInterval);
            EXPECT_EQ(delivered, std::vector<int>{1}) << name;
            if (r.pauses) {
                EXPECT_TRUE(errors.isEmpty()) << name;
                // The second poll brought a retry before the first delay was over: both faults
                // are used up.
                EXPECT_TRUE(backend->faults().isEmpty()) << name;
                advance(ListenerHub::kMaxRetryDelay);
                EXPECT_EQ(delivered, (std::vector<int>{1, 3})) << name;
                write(path, {{"v", 4}});
                EXPECT_EQ(delivered, (std::vector<int>{1, 3, 4})) << name;
                EXPECT_TRUE(errors.isEmpty()) << name;
                if (onQuery) {
                    ASSERT_EQ(querySeen.size(), 3u) << name;
                    ASSERT_EQ(querySeen[1].changes.size(), 1u) << name;
                    EXPECT_EQ(querySeen[1].changes[0].type, CloudDocumentChange::Type::Modified) << name;
                }
            } else {
                EXPECT_EQ(errors, QStringList{r.code}) << name;
                backend->faults().clear();
                advance(ListenerHub::kMaxRetryDelay);
                write(path, {{"v", 4}});
                EXPECT_EQ(delivered, std::vector<int>{1}) << name;
                EXPECT_EQ(errors, QStringList{r.code}) << name;
                // Nothing of it is left: no retry, and no poll for it.
                EXPECT_EQ(clock->pendingTimerCount(), 0) << name;
                backend->faults().clear();
            }
        }
    }
}

TEST_F(CloudListenerTest, APausedListenerRetriesAfterDoublingDelaysUpToTheCap)
{
    write("slow/a", {{"v", 1}});
    // The first evaluation and six retries fail: after 1, 2, 4, 8, 16 and (capped) 30 seconds,
    // the last 61 seconds after the first evaluation; the next retry is 30 seconds later.
    backend->faults().failNext("slow/a", "unavailable", 7);
    std::vector<CloudDocumentSnapshot> seen;
    QStringList errors;
    CloudListenerRegistration registration = admin->listen(
        "slow/a", [&](const CloudDocumentSnapshot &s) { seen.push_back(s); }, [&](const CloudException &e) { errors.append(e.code()); });
    processEvents();
    advance(61s - 1ms);
    EXPECT_FALSE(backend->faults().isEmpty());
    advance(1ms);
    EXPECT_TRUE(backend->faults().isEmpty());
    advance(30s - 1ms);
    EXPECT_TRUE(seen.empty());
    advance(1ms);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].get("v").toInteger(), 1);

    // Once it read again, the next pause starts from the first delay.
    backend->faults().failNext("slow/a", "deadline-exceeded");
    writeElsewhere("slow/a", {{"v", 2}});
    advance(ListenerHub::kPollInterval);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(backend->faults().isEmpty());
    advance(ListenerHub::kFirstRetryDelay);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].get("v").toInteger(), 2);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(CloudListenerTest, AListenerIsReadOffTheUiThreadAndOneWhoseUserChangedMeanwhileHearsOnlyThat)
{
    // The rule holds the reading until the test has signed another user in: a listener read on
    // the UI thread would never get there, and one told what was read for the user before would
    // get a snapshot.
    std::binary_semaphore reading{0};
    std::binary_semaphore userChanged{0};
    std::atomic<QThread *> readOn{nullptr};
    auto module = std::make_shared<CloudServerModule>();
    module->addRule("held/**", [&](const CloudRuleRequest &, CloudRuleContext &) {
        readOn = QThread::currentThread();
        reading.release();
        userChanged.try_acquire_for(2s);
        return true;
    });
    reopen(module);
    write("held/a", {{"v", 1}});
    signInAs("u1");
    int snapshots = 0;
    QStringList errors;
    CloudListenerRegistration registration = database->listen(
        "held/a", [&](const CloudDocumentSnapshot &) { ++snapshots; }, [&](const CloudException &e) { errors.append(e.code()); });
    ASSERT_TRUE(waitUntil([&] { return reading.try_acquire(); }));
    EXPECT_NE(readOn.load(), QThread::currentThread());
    signInAs("u2");
    userChanged.release();
    processEvents();
    EXPECT_EQ(snapshots, 0);
    EXPECT_EQ(errors, QStringList{"unauthenticated"});
}
