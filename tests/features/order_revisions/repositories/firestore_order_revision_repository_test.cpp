/*
 * Checks the cloud-backed revision store against a test cloud and its own local copy. Writes go to
 * the cloud document first and reach the local copy after that succeeds, so a failed write leaves
 * the device as it was. Reads prefer the cloud and turn to the local copy when it has no answer or
 * fails, with a logged line for a failure; watches have no such fallback. Tests seed the cloud
 * through the admin handle, behind the store's back, so the two copies can be made to differ on
 * purpose. Later fixtures rerun the reads under access rules and behind the connectivity guard,
 * whose refusal is passed on instead of being answered locally.
 */
#include "core/app/cloud_server_side.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "features/network/controllers/network_controller.h"
#include "features/order_revisions/repositories/firestore_order_revision_repository.h"
#include "features/order_revisions/repositories/local_order_revision_repository.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/errors/coded_exception.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/blocked_cloud_store_fixture.h"
#include "support/coded_outcome.h"
#include "support/connectivity_fixture.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/order_revision_samples.h"
#include "support/order_store_samples.h"

#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Must match the company and module that makeRepository() gives the path resolver. Otherwise the
// admin helpers would seed and inspect a different collection from the one the store uses.
const QString kRevisionStoreRoot = QStringLiteral("companies/c1/modular_tank/root");
const QString kRevisionStoreCollection = kRevisionStoreRoot + "/order_revisions";

// Keeps the order of the answer, so comparing with a QStringList checks the sorting as well as the
// membership.
QStringList revisionStoreIds(const std::vector<OrderRevision> &revisions)
{
    QStringList ids;
    for (const OrderRevision &revision : revisions)
        ids.append(revision.id());
    return ids;
}

// The store on the client handle of u1, a member of c1, with its own local copy.
class FirestoreOrderRevisionRepositoryTest : public CloudDatabaseTest {
protected:
    // The repository comes last because its path resolver copies the database handle as it stands
    // at that moment, by then signed in as the member.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        seedAndSignInOneMember();
        makeRepository();
    }
    // The repository goes before the base tears the database down, because its resolver still
    // holds a handle to it.
    void TearDown() override
    {
        repository.reset();
        CloudDatabaseTest::TearDown();
    }

    // Can be called again: a test that reopens the database needs a new repository, since the old
    // one keeps the handle it captured. The local store gets the same company, c1, as the
    // resolver.
    void makeRepository()
    {
        local = std::make_shared<LocalOrderRevisionRepository>(&preferences, [] { return std::optional<QString>(QStringLiteral("c1")); });
        repository = std::make_unique<FirestoreOrderRevisionRepository>(
            local, [db = database] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
    }
    // Writes with the admin handle and never touches the local copy, which is how a test gets a
    // document the device has not seen. Taking a raw map also allows documents that the encoder
    // would not produce.
    void storeInCloud(const QString &id, const CloudMap &document) { run(admin->set(kRevisionStoreCollection + '/' + id, document)); }
    void storeInCloud(const OrderRevision &revision) { storeInCloud(revision.id(), OrderRevisionCloudForm::encode(revision)); }
    CloudDocumentSnapshot cloudDocument(const QString &id) { return run(admin->get(kRevisionStoreCollection + '/' + id)); }
    // Counts the documents themselves, including any that would not decode as a revision.
    int cloudCount() { return run(admin->query(CloudQuery(kRevisionStoreCollection))).size(); }

    // Declared before the stores because the local one keeps a pointer to it; members are
    // destroyed in reverse order, so the preferences outlive both.
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    std::shared_ptr<LocalOrderRevisionRepository> local;
    std::unique_ptr<FirestoreOrderRevisionRepository> repository;
};

} // namespace

TEST_F(FirestoreOrderRevisionRepositoryTest, ASaveWritesTheWholeCloudFormThenTheLocalCopy)
{
    // Sets two optional fields that the second save below does not set, so that save has something
    // to remove.
    const OrderRevision first = sampleRevision("r1", "o1", 1, OrderRevisionStatus::pendingOffer, [](OrderRevision::Fields &f) {
        f.offerCreatedAt = LocalDateTime(2025, 4, 2, 8, 0, 0, 0, 125);
        f.reasonNote = QStringLiteral("first");
    });
    run(repository->saveRevision(first));
    const CloudDocumentSnapshot stored = cloudDocument("r1");
    ASSERT_TRUE(stored.exists);
    // Compares the whole map, so a missing field fails as much as an extra one.
    EXPECT_EQ(stored.data, OrderRevisionCloudForm::encode(first));
    // The comparison above would also pass if the encoder wrote dates in some other form, since
    // both sides come from it. These two lines pin the stored type itself.
    EXPECT_TRUE(stored.data.value("requestedAt").isTimestamp());
    EXPECT_TRUE(stored.data.value("offerCreatedAt").isTimestamp());
    EXPECT_EQ(run(local->getRevisionById("r1")), first);
    EXPECT_EQ(run(repository->getRevisionById("r1")), first);

    // A second save replaces the document whole: what the later revision leaves out goes.
    const OrderRevision second = sampleRevision("r1", "o1", 1, OrderRevisionStatus::rejected);
    // Same id, so the same document. A merging write would leave offerCreatedAt and reasonNote
    // behind and fail the whole-map comparison below.
    run(repository->saveRevision(second));
    EXPECT_EQ(cloudCount(), 1);
    EXPECT_EQ(cloudDocument("r1").data, OrderRevisionCloudForm::encode(second));
    EXPECT_EQ(local->readAll().size(), 1u);
    EXPECT_EQ(run(local->getRevisionById("r1")), second);
}

TEST_F(FirestoreOrderRevisionRepositoryTest, AFailedCloudWriteReachesTheCallerAndLeavesTheLocalCopy)
{
    // Arms one failure on the exact path of the document that the save is about to write.
    backend->faults().failNext(kRevisionStoreCollection + "/r1", "unavailable");
    EXPECT_EQ(codeOf(repository->saveRevision(sampleRevision("r1", "o1", 1))), QStringLiteral("unavailable"));
    // The cloud write comes first and its error ends the save, so no revision exists on the device
    // that the cloud refused.
    EXPECT_TRUE(local->readAll().empty());
    // The cost update of a missing document fails the same way.
    run(local->saveRevision(sampleRevision("r2", "o1", 1)));
    // r2 was saved through the local store alone, so the cloud has no document to update. The
    // local cost staying at 0.0 instead of 40 shows that the local step waits for the cloud one.
    EXPECT_EQ(codeOf(repository->updateOperationalCostInclVat("r2", 40)), QStringLiteral("not-found"));
    EXPECT_EQ(run(local->getRevisionById("r2"))->operationalCostInclVat(), 0.0);
}

// The two copies store zero differently: the cloud document keeps an explicit 0.0, while the local
// text drops the key. Both must still read back as 0.0.
TEST_F(FirestoreOrderRevisionRepositoryTest, ACostOfZeroIsStoredInTheCloudAndLeftOutLocally)
{
    run(repository->saveRevision(sampleRevision("r1", "o1", 1)));
    // A non-zero cost goes in first, so the later zero has to overwrite 320.5 in both places and
    // cannot pass merely because nothing was ever stored.
    run(repository->updateOperationalCostInclVat("r1", 320.5));
    EXPECT_EQ(cloudDocument("r1").data.value("operationalCostInclVat"), CloudValue(320.5));
    EXPECT_EQ(run(local->getRevisionById("r1"))->operationalCostInclVat(), 320.5);
    run(repository->updateOperationalCostInclVat("r1", 0));
    EXPECT_EQ(cloudDocument("r1").data.value("operationalCostInclVat"), CloudValue(0.0));
    // Looks at the raw preference text, because the decoded revision gives 0.0 whether the key is
    // absent or holds zero. The search is conclusive since r1 is the only revision stored.
    EXPECT_FALSE(preferences.getString(LocalOrderRevisionRepository::kPreferenceKey)->contains("operationalCostInclVat"));
    EXPECT_EQ(run(repository->getRevisionById("r1"))->operationalCostInclVat(), 0.0);
    EXPECT_EQ(run(local->getRevisionById("r1"))->operationalCostInclVat(), 0.0);
}

// An empty cloud result is treated as no answer, not as proof that there are no revisions, so
// revisions held only on the device stay visible.
TEST_F(FirestoreOrderRevisionRepositoryTest, AnEmptyCloudAnswersEveryReadFromTheLocalCopy)
{
    run(local->saveRevision(sampleRevision("r1", "o1", 1, OrderRevisionStatus::approved)));
    run(local->saveRevision(sampleRevision("r2", "o1", 2, OrderRevisionStatus::pendingOffer)));
    const OrderRevisionReadScope whole = OrderRevisionReadScope::wholeCollection();
    EXPECT_EQ(run(repository->getRevisionById("r2"))->id(), QStringLiteral("r2"));
    EXPECT_EQ(revisionStoreIds(run(repository->getRevisionsByOrderId("o1"))), (QStringList{"r1", "r2"}));
    EXPECT_EQ(run(repository->getPendingRevisionByOrderId("o1"))->id(), QStringLiteral("r2"));
    // The next number is one above the highest in the local copy: r1 has 1 and r2 has 2, which
    // gives 3. Starting again at 1 would repeat a number already in use.
    EXPECT_EQ(run(repository->allocateNextRevisionNumber("o1")), 3);
    EXPECT_EQ(run(repository->getPendingRevisionOrderIds(whole)), QSet<QString>{"o1"});
    // Both revisions belong to o1, one approved and one pending, so the order appears once in the
    // set.
    EXPECT_EQ(run(repository->getRevisionBadgeSets(whole)).revisedOrderIds, QSet<QString>{"o1"});
    EXPECT_EQ(run(repository->getRevisionBadgeSets(OrderRevisionReadScope::ofOrders({"o1"}))).pendingOrderIds, QSet<QString>{"o1"});
}

TEST_F(FirestoreOrderRevisionRepositoryTest, CloudRevisionsComeByNumberAndStandOverTheLocalCopy)
{
    // Shares its order and number with the cloud's c1. If the two sources were merged, it would
    // turn up in the list below.
    run(local->saveRevision(sampleRevision("stale", "o1", 1)));
    // Stored as 3, 1, 2, so the ascending answer cannot come from the order of writing.
    storeInCloud(sampleRevision("c3", "o1", 3, OrderRevisionStatus::pendingCustomerApproval));
    storeInCloud(sampleRevision("c1", "o1", 1, OrderRevisionStatus::rejected));
    storeInCloud(sampleRevision("c2", "o1", 2, OrderRevisionStatus::approved));
    storeInCloud(sampleRevision("x1", "o2", 1, OrderRevisionStatus::cancelled));
    EXPECT_EQ(revisionStoreIds(run(repository->getRevisionsByOrderId("o1"))), (QStringList{"c1", "c2", "c3"}));
    // Highest cloud number 3, plus one.
    EXPECT_EQ(run(repository->allocateNextRevisionNumber("o1")), 4);
    EXPECT_EQ(run(repository->getPendingRevisionByOrderId("o1"))->id(), QStringLiteral("c3"));
    // o1 is pending through c3. The only revision of o2 is cancelled, which still makes it a
    // revised order but not a pending one.
    const OrderRevisionBadgeSets sets = run(repository->getRevisionBadgeSets(OrderRevisionReadScope::wholeCollection()));
    EXPECT_EQ(sets.pendingOrderIds, QSet<QString>{"o1"});
    EXPECT_EQ(sets.revisedOrderIds, (QSet<QString>{"o1", "o2"}));
    // o1 does have a pending revision, so an answer containing it would mean that the scope was
    // ignored.
    EXPECT_EQ(run(repository->getPendingRevisionOrderIds(OrderRevisionReadScope::ofOrders({"o2"}))), QSet<QString>{});
    // A cloud document the device never saw is found by id.
    EXPECT_EQ(run(repository->getRevisionById("x1"))->status(), OrderRevisionStatus::cancelled);
}

// One unreadable document must not cost the caller the readable ones. It is skipped and named in
// the log, and the cloud's answer still stands over the local copy.
TEST_F(FirestoreOrderRevisionRepositoryTest, ADocumentThatDoesNotReadIsLeftOutWithALineNamingIt)
{
    run(local->saveRevision(sampleRevision("local", "o1", 1)));
    storeInCloud(sampleRevision("good", "o1", 2, OrderRevisionStatus::pendingOffer));
    CloudMap broken = OrderRevisionCloudForm::encode(sampleRevision("broken", "o1", 3));
    // Replaces the timestamp with a plain integer, which the decoder refuses; the same number is
    // expected in the logged message.
    broken.insert("requestedAt", 1700000000);
    storeInCloud("broken", broken);
    DebugLogCapture log;
    // Just "good": the revision named "local" belongs to the same order, but dropping one document
    // does not switch the read to the local copy.
    EXPECT_EQ(revisionStoreIds(run(repository->getRevisionsByOrderId("o1"))), QStringList{"good"});
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("broken")) << log.lines()[0].toStdString();
    EXPECT_TRUE(log.lines()[0].contains("Unsupported order revision date value: 1700000000")) << log.lines()[0].toStdString();
    log.clear();
    // The badge read decodes the collection by itself, so it logs the damaged document again; the
    // log was cleared to count that line alone.
    EXPECT_EQ(run(repository->getRevisionBadgeSets(OrderRevisionReadScope::wholeCollection())).revisedOrderIds, QSet<QString>{"o1"});
    EXPECT_EQ(log.lines().filter("broken").size(), 1);
    // Read alone, it answers from the local copy after the lookup's line.
    log.clear();
    // With a single document there is nothing else to return, so the decoding error counts as a
    // failed lookup. The local copy has no revision of that id either, hence no value.
    EXPECT_EQ(run(repository->getRevisionById("broken")), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("Firestore order revision lookup failed: ")) << log.lines()[0].toStdString();
}

TEST_F(FirestoreOrderRevisionRepositoryTest, FailedQueriesAnswerFromTheLocalCopyAfterTheirLine)
{
    // The local revision is for o1 and the cloud one for o2, so the badge and pending answers show
    // which side they came from.
    run(local->saveRevision(sampleRevision("local", "o1", 1, OrderRevisionStatus::pendingOffer)));
    storeInCloud(sampleRevision("cloud", "o2", 1, OrderRevisionStatus::pendingOffer));
    // Pairs the start of the expected log line with a read that checks its own answer. The line
    // has to be checked too, because an empty cloud result also leads to the local copy.
    const struct {
        const char *line;
        std::function<void(FirestoreOrderRevisionRepository &)> read;
    } cases[] = {
        {"Firestore order revision list failed: ",
         [](FirestoreOrderRevisionRepository &store) { EXPECT_EQ(revisionStoreIds(run(store.getRevisionsByOrderId("o1"))), QStringList{"local"}); }},
        {"Firestore pending revision lookup failed: ",
         [](FirestoreOrderRevisionRepository &store) {
             EXPECT_EQ(run(store.getPendingRevisionOrderIds(OrderRevisionReadScope::wholeCollection())), QSet<QString>{"o1"});
         }},
        {"Firestore revision badge sets lookup failed: ",
         [](FirestoreOrderRevisionRepository &store) {
             // The scope covers both orders, so o2 would be in the set if the cloud had answered.
             EXPECT_EQ(run(store.getRevisionBadgeSets(OrderRevisionReadScope::ofOrders({"o1", "o2"}))).revisedOrderIds, QSet<QString>{"o1"});
         }},
        {"Firestore order revision lookup failed: ",
         [](FirestoreOrderRevisionRepository &store) { EXPECT_EQ(run(store.getRevisionById("local"))->id(), QStringLiteral("local")); }},
    };
    for (const auto &failureCase : cases) {
        SCOPED_TRACE(failureCase.line);
        DebugLogCapture log;
        // Armed on the collection path, which also makes the lookup of a single document beneath
        // it fail, as the last case needs.
        backend->faults().failNext(kRevisionStoreCollection, "unavailable");
        failureCase.read(*repository);
        ASSERT_EQ(log.lines().size(), 1);
        // The error code follows the prefix directly, which ties the line to the armed failure and
        // not to some other error.
        EXPECT_TRUE(log.lines()[0].startsWith(QString::fromLatin1(failureCase.line) + "unavailable")) << log.lines()[0].toStdString();
        // Removes whatever is still armed, so that one case cannot make the next one fail.
        backend->faults().clear();
    }
}

TEST_F(FirestoreOrderRevisionRepositoryTest, TheBadgeWatchFollowsTheCollection)
{
    // Keeps the deliveries in order; the last one is the current state and the size shows whether
    // more arrived.
    std::vector<OrderRevisionBadgeSets> delivered;
    CloudListenerRegistration registration = repository->watchRevisionBadgeSets(
        OrderRevisionReadScope::wholeCollection(), [&](const OrderRevisionBadgeSets &sets) { delivered.push_back(sets); },
        [](std::exception_ptr) { ADD_FAILURE() << "error"; });
    // The local copy is no fallback of the watch.
    run(local->saveRevision(sampleRevision("local", "o9", 1)));
    // The first delivery has to be there before back() is used, since back() on an empty vector is
    // undefined.
    ASSERT_TRUE(waitUntil([&] { return !delivered.empty(); }));
    // Empty although the local copy holds a revision of o9: the watch reports the collection
    // alone.
    EXPECT_EQ(delivered.back(), OrderRevisionBadgeSets{});
    run(repository->saveRevision(sampleRevision("r1", "o1", 1, OrderRevisionStatus::pendingOffer)));
    // Waits for the content, not for a number of deliveries, because one save may lead to more
    // than one.
    ASSERT_TRUE(waitUntil([&] { return delivered.back().pendingOrderIds == QSet<QString>{"o1"}; }));
    run(repository->saveRevision(sampleRevision("r1", "o1", 1, OrderRevisionStatus::cancelled)));
    // Cancelling takes the order out of the pending set, but it stays revised, as the next line
    // checks.
    ASSERT_TRUE(waitUntil([&] { return delivered.back().pendingOrderIds.isEmpty(); }));
    EXPECT_EQ(delivered.back().revisedOrderIds, QSet<QString>{"o1"});
    registration.remove();
    // Counted after the removal, so anything later would be a delivery to a watch that has ended.
    // processEvents() gives a queued one the chance to arrive before the sizes are compared.
    const size_t seen = delivered.size();
    run(repository->saveRevision(sampleRevision("r2", "o2", 1)));
    processEvents();
    EXPECT_EQ(delivered.size(), seen);
}

// Size must not change what a watch reports: 40 readable documents and a damaged one give full
// sets and a single line for the damaged one.
TEST_F(FirestoreOrderRevisionRepositoryTest, ALargeSnapshotIsDecodedAwayFromTheWatchAndStillNamesWhatDoesNotRead)
{
    CloudWriteBatch seed;
    // Each revision has an order of its own, r0 with o0 up to r39 with o39, so the sizes of the
    // sets count the decoded documents.
    for (int i = 0; i < 40; ++i) {
        const OrderRevision revision = sampleRevision(QStringLiteral("r%1").arg(i), QStringLiteral("o%1").arg(i), 1);
        seed.set(kRevisionStoreCollection + '/' + revision.id(), OrderRevisionCloudForm::encode(revision));
    }
    CloudMap broken = OrderRevisionCloudForm::encode(sampleRevision("broken", "o-broken", 1));
    // A number where the decoder expects the text of an order id.
    broken.insert("orderId", 5);
    seed.set(kRevisionStoreCollection + "/broken", broken);
    // One commit before the watch starts, so the first snapshot already holds all 41 documents and
    // the first delivery can be checked for completeness.
    run(admin->commit(seed));
    DebugLogCapture log;
    std::optional<OrderRevisionBadgeSets> delivered;
    const CloudListenerRegistration registration = repository->watchRevisionBadgeSets(
        OrderRevisionReadScope::wholeCollection(), [&](const OrderRevisionBadgeSets &sets) { delivered = sets; },
        [](std::exception_ptr) { ADD_FAILURE() << "error"; });
    ASSERT_TRUE(waitUntil([&] { return delivered.has_value(); }));
    EXPECT_EQ(delivered->revisedOrderIds.size(), 40);
    EXPECT_EQ(delivered->pendingOrderIds.size(), 40);
    // Exactly one line: the failure is neither lost on the way back from decoding nor reported
    // twice.
    EXPECT_EQ(log.lines().filter("broken").size(), 1) << log.lines().join('\n').toStdString();
}

// A default scope names no orders, which is different from the whole collection. The watch still
// has to deliver, or a caller waiting for its first sets would wait forever.
TEST_F(FirestoreOrderRevisionRepositoryTest, AWatchOfNoOrdersAnswersEmptyAtOnce)
{
    // A revision that would show up if the empty scope were taken to mean every order.
    storeInCloud(sampleRevision("r1", "o1", 1));
    std::optional<OrderRevisionBadgeSets> delivered;
    const CloudListenerRegistration registration =
        repository->watchRevisionBadgeSets(OrderRevisionReadScope(), [&](const OrderRevisionBadgeSets &sets) { delivered = sets; }, {});
    ASSERT_TRUE(waitUntil([&] { return delivered.has_value(); }));
    EXPECT_EQ(*delivered, OrderRevisionBadgeSets{});
}

namespace {

// c1 under the application's rules: "seer" sees every order (enterProductionStages), "maker"
// (createOrders) only the 31 orders it created, m00 to m30, and not "foreign" of the seer. Each
// of the maker's orders has one pending revision, "foreign" an approved one.
class ScopedOrderRevisionReadTest : public FirestoreOrderRevisionRepositoryTest {
protected:
    void SetUp() override
    {
        FirestoreOrderRevisionRepositoryTest::SetUp();
        // Reopens the database under the application's server side, so access rules decide what
        // each user may read. The repository built by the base fixture still holds the earlier
        // handle, which is why makeRepository() runs again at the end.
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        // Each user gets a global record tying it to c1 and a member record in the company with a
        // single permission flag; that flag is the difference the tests rely on.
        for (const auto &[uid, flag] : {std::pair{"seer", "enterProductionStages"}, std::pair{"maker", "createOrders"}}) {
            const QString id = QString::fromLatin1(uid);
            seed.set("global_users/" + id, {{"companyId", "c1"}, {"email", id + "@x.com"}, {"isActive", true}});
            seed.set("companies/c1/users/" + id, {{"name", id}, {"email", id + "@x.com"}, {QString::fromLatin1(flag), true}});
        }
        for (int i = 0; i <= 30; ++i) {
            // Pads to two digits, so 3 becomes "m03" and 30 stays "m30". The loop includes 30 and
            // thus makes 31 orders, one more than a run of thirty holds.
            const QString orderId = QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0'));
            makerOrders.append(orderId);
            seed.set(kRevisionStoreRoot + "/orders/" + orderId,
                     FirestoreOrderRepositoryMapping::encodeOrder(storeSampleOrder(orderId, [](Order::Fields &f) { f.createdByUserId = "maker"; })));
            seed.set(kRevisionStoreCollection + "/r-" + orderId, OrderRevisionCloudForm::encode(sampleRevision("r-" + orderId, orderId, 1)));
        }
        seed.set(kRevisionStoreRoot + "/orders/foreign",
                 FirestoreOrderRepositoryMapping::encodeOrder(storeSampleOrder("foreign", [](Order::Fields &f) { f.createdByUserId = "seer"; })));
        seed.set(kRevisionStoreCollection + "/r-foreign",
                 OrderRevisionCloudForm::encode(sampleRevision("r-foreign", "foreign", 1, OrderRevisionStatus::approved)));
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs against
        // a half-seeded cloud.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        makeRepository();
    }

    // The ids the maker may see, in the order of creation; the scoped test passes them to
    // forViewer().
    QStringList makerOrders;
};

} // namespace

TEST_F(ScopedOrderRevisionReadTest, AViewerWhoSeesSomeOrdersReadsThemInRunsOfThirty)
{
    signInAs("maker");
    const OrderRevisionReadScope scope =
        OrderRevisionReadScope::forViewer(AppUser("maker", "maker", "maker@x.com").copyWith({.createOrders = true}), makerOrders);
    ASSERT_FALSE(scope.isWholeCollection());
    // 31 ids split into runs of at most 30: one run of 30 and one of 1.
    ASSERT_EQ(scope.chunks().size(), 2u);
    const QSet<QString> expected(makerOrders.begin(), makerOrders.end());
    DebugLogCapture log;
    const OrderRevisionBadgeSets sets = run(repository->getRevisionBadgeSets(scope));
    // Needs the results of both runs joined; with the first run alone, one order would be missing.
    EXPECT_EQ(sets.pendingOrderIds, expected);
    EXPECT_EQ(sets.revisedOrderIds, expected);
    EXPECT_EQ(run(repository->getPendingRevisionOrderIds(scope)), expected);
    // No line means that no run failed and the answer did not come from the local copy.
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();

    std::optional<OrderRevisionBadgeSets> watched;
    const CloudListenerRegistration registration = repository->watchRevisionBadgeSets(
        scope, [&](const OrderRevisionBadgeSets &delivered) { watched = delivered; }, [](std::exception_ptr) { ADD_FAILURE() << "error"; });
    // The wait ends as soon as something is delivered, so sets built from just one of the two runs
    // would fail the comparison that follows.
    ASSERT_TRUE(waitUntil([&] { return watched.has_value(); }));
    EXPECT_EQ(watched->revisedOrderIds, expected);
}

TEST_F(ScopedOrderRevisionReadTest, AWholeCollectionReadIsForViewersWhoSeeEveryOrder)
{
    signInAs("seer");
    // The list of visible orders is empty, yet the scope is the whole collection: the permission
    // decides it, not the list.
    const OrderRevisionReadScope scope =
        OrderRevisionReadScope::forViewer(AppUser("seer", "seer", "seer@x.com").copyWith({.enterProductionStages = true}), {});
    ASSERT_TRUE(scope.isWholeCollection());
    // The maker's 31 orders and "foreign".
    EXPECT_EQ(run(repository->getRevisionBadgeSets(scope)).revisedOrderIds.size(), 32);

    // The maker may not list the whole collection, nor orders it does not see: the read falls
    // back to the (empty) local copy and the watch ends with the refusal.
    signInAs("maker");
    // The second scope mixes an order the maker may see with one it may not. The refusal covers
    // the whole read, so m00 does not come back as a partial answer.
    for (const OrderRevisionReadScope &refused : {OrderRevisionReadScope::wholeCollection(), OrderRevisionReadScope::ofOrders({"m00", "foreign"})}) {
        DebugLogCapture log;
        EXPECT_EQ(run(repository->getRevisionBadgeSets(refused)), OrderRevisionBadgeSets{});
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines()[0].startsWith("Firestore revision badge sets lookup failed: permission-denied")) << log.lines()[0].toStdString();
        std::exception_ptr failure;
        // The same refusal ends the watch through its error callback. Empty sets would look like a
        // real answer, so the other callback fails the test.
        const CloudListenerRegistration registration = repository->watchRevisionBadgeSets(
            refused, [](const OrderRevisionBadgeSets &) { ADD_FAILURE() << "sets"; }, [&](std::exception_ptr error) { failure = error; });
        ASSERT_TRUE(waitUntil([&] { return bool(failure); }));
        EXPECT_EQ(codeOf<CloudException>(failure), QStringLiteral("permission-denied"));
    }
}

namespace {

using FirestoreOrderRevisionRepositoryBlockedTest = BlockedCloudStoreFixture<LocalOrderRevisionRepository, FirestoreOrderRevisionRepository>;

} // namespace

// A blocked connection is not handled like a failing cloud. Each read, each write and the watch
// hands the guard's exception to the caller, even where the local copy could have answered.
TEST_F(FirestoreOrderRevisionRepositoryBlockedTest, TheGuardsRefusalReachesTheCallerWithoutAnyLocalFallback)
{
    // Gives the reads something to fall back on; without it, a missing fallback could not be told
    // from an empty local copy.
    run(local->saveRevision(sampleRevision("r1", "o1", 1)));
    const OrderRevisionReadScope whole = OrderRevisionReadScope::wholeCollection();
    EXPECT_THROW(run(repository->getRevisionById("r1")), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->getRevisionsByOrderId("o1")), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->getPendingRevisionByOrderId("o1")), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->allocateNextRevisionNumber("o1")), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->getPendingRevisionOrderIds(whole)), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->getRevisionBadgeSets(whole)), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->saveRevision(sampleRevision("r2", "o1", 2))), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->updateOperationalCostInclVat("r1", 10)), FirebaseConnectivityBlockedException);
    // The local steps after the guard did not run.
    EXPECT_EQ(local->readAll().size(), 1u);
    // The refused update would have made this 10, and the refused save would have made the count
    // above 2.
    EXPECT_EQ(run(local->getRevisionById("r1"))->operationalCostInclVat(), 0.0);

    std::exception_ptr failure;
    // The call itself does not throw. The refusal arrives later through the error callback and
    // keeps its exception type, so a caller handles it in the same place as other watch errors.
    const CloudListenerRegistration watching = repository->watchRevisionBadgeSets(
        whole, [](const OrderRevisionBadgeSets &) { ADD_FAILURE() << "sets"; }, [&](std::exception_ptr error) { failure = error; });
    ASSERT_TRUE(waitUntil([&] { return bool(failure); }));
    EXPECT_THROW(std::rethrow_exception(failure), FirebaseConnectivityBlockedException);
}
