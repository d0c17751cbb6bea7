/*
 * Tests a discount request repository that keeps a cloud collection and a local copy in
 * preferences side by side. The tests seed and inspect the cloud through an admin handle, act
 * through the repository as the signed-in user u1, and then compare the stored documents, the
 * local copy and the debug log. A save reaches the local copy only after the cloud took it, and
 * reads refresh that copy so that it can answer when a later cloud read fails. Faults are set on
 * the collection path and must be in place before the call they are meant to hit.
 */
#include "features/offers/models/discount_request_json.h"
#include "features/offers/models/discount_request_stale_state_exception.h"
#include "features/offers/repositories/firestore_discount_request_mapping.h"
#include "features/offers/repositories/firestore_discount_request_repository.h"
#include "features/offers/repositories/local_discount_request_repository.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <QDate>
#include <QTime>

#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The company and module in this path must match the scope SetUp gives the resolver; otherwise the
// admin handle would look in another place than the repository writes to.
const QString kCloudRequests = QStringLiteral("companies/c1/modular_tank/root/discount_requests");
using CS = DiscountRequestStatus;
using CB = DiscountRequestListBadgeStatus;

// Builds a request whose fields agree with its status: a completed or rejected one is closed by
// "boss" one day after it was made, while pending and cancelled ones carry no closing fields. The
// day is a day of March 2024, so a larger number means a newer request and decides the expected
// order of lists.
DiscountRequest cloudRequest(const char *id, const char *offerId, CS status, int day, const char *requester = "u1")
{
    DiscountRequest::Fields fields;
    fields.id = QLatin1String(id);
    fields.offerId = QLatin1String(offerId);
    fields.offerNumber = QStringLiteral("N-") + QLatin1String(offerId);
    fields.customerTitle = QStringLiteral("Ege Tarım");
    fields.requestedByUserId = QLatin1String(requester);
    fields.assignedManagerUserId = QStringLiteral("boss");
    fields.reason = QStringLiteral("Rakip fiyatı");
    fields.status = status;
    // The 125 ms are there so that a round trip which loses the fraction of a second fails the
    // comparison.
    fields.requestedAt = QDateTime(QDate(2024, 3, day), QTime(9, 30, 0, 125));
    if (status == CS::completed) {
        fields.completedAt = fields.requestedAt.addDays(1);
        fields.completedByUserId = QStringLiteral("boss");
    }
    if (status == CS::rejected) {
        fields.rejectedAt = fields.requestedAt.addDays(1);
        fields.rejectedByUserId = QStringLiteral("boss");
        fields.rejectionReason = QStringLiteral("Marj yetersiz");
    }
    return DiscountRequest(std::move(fields));
}

QStringList cloudIds(const std::vector<DiscountRequest> &requests)
{
    QStringList ids;
    for (const DiscountRequest &request : requests)
        ids.append(request.id());
    return ids;
}

class FirestoreDiscountRequestRepositoryTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        seed.set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"isActive", true}})
            .set("companies/c1", {{"companyId", "c1"}});
        run(admin->commit(seed));
        signInAs("u1");
        // The local store gets the address of the preferences member, which is declared before it
        // and so destroyed after it; keep that order.
        local = std::make_shared<LocalDiscountRequestRepository>(&preferences);
        repository = std::make_unique<FirestoreDiscountRequestRepository>(
            local, [db = database] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
    }
    void TearDown() override
    {
        repository.reset();
        CloudDatabaseTest::TearDown();
    }

    // Writes past the repository, so the local copy does not change and a test can tell what a
    // later read brought in. A document already stored under the id is replaced, which the watch
    // test uses to turn "a" from pending to rejected.
    void storeInCloud(const std::vector<DiscountRequest> &requests)
    {
        CloudWriteBatch batch;
        for (const DiscountRequest &request : requests)
            batch.set(kCloudRequests + QLatin1Char('/') + request.id(), FirestoreDiscountRequestMapping::toDocument(request));
        run(admin->commit(batch));
    }
    CloudMap storedDocument(const QString &id) { return run(admin->get(kCloudRequests + QLatin1Char('/') + id)).data; }
    QStringList localIds() const { return cloudIds(local->loadAll()); }

    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    std::shared_ptr<LocalDiscountRequestRepository> local;
    std::unique_ptr<FirestoreDiscountRequestRepository> repository;
};

TEST_F(FirestoreDiscountRequestRepositoryTest, APendingRequestIsWrittenWholeWithTimestampsAndCopiedLocally)
{
    const DiscountRequest request = cloudRequest("r1", "o1", CS::pending, 5);
    run(repository->saveRequest(request));
    const CloudMap stored = storedDocument("r1");
    EXPECT_EQ(stored.keys(), DiscountRequestJson::toJson(request).keys());
    EXPECT_TRUE(stored.value("requestedAt").isTimestamp());
    EXPECT_EQ(stored.value("requestedAt").toTimestamp(), CloudTimestamp::fromDateTime(request.requestedAt()));
    EXPECT_EQ(run(repository->getRequestById("r1")), request);
    EXPECT_EQ(localIds(), QStringList{"r1"});
}

TEST_F(FirestoreDiscountRequestRepositoryTest, LifecycleSavesTouchOnlyTheirFields)
{
    storeInCloud({cloudRequest("r1", "o1", CS::pending, 1), cloudRequest("r2", "o1", CS::pending, 2), cloudRequest("r3", "o1", CS::pending, 3)});
    const CloudMap before = storedDocument("r1");

    // The record saved carries other values; the cloud keeps its own for everything but the step.
    DiscountRequest::Fields changed = cloudRequest("r1", "o9", CS::pending, 9, "someone").fields();
    changed.reason = QStringLiteral("changed");
    changed.status = CS::cancelled;
    run(repository->saveRequest(DiscountRequest(changed)));
    // The saved record names offer o9, 9 March, the requester "someone" and the reason "changed".
    // The document must still equal its old content with only the status replaced, so o1, 1 March,
    // u1 and the old reason stay.
    CloudMap expected = before;
    expected.insert("status", "cancelled");
    EXPECT_EQ(storedDocument("r1"), expected);

    // The reason holds only spaces and a tab, and no rejecting user is given. Both keys must then
    // be absent from the document instead of being stored as blank or null.
    DiscountRequest rejected = cloudRequest("r2", "o1", CS::pending, 2).copyWith(
        {.status = CS::rejected, .rejectedAt = QDateTime(QDate(2024, 3, 8), QTime(8, 0)), .rejectionReason = QStringLiteral("  \t ")});
    run(repository->saveRequest(rejected));
    const CloudMap rejectedDocument = storedDocument("r2");
    EXPECT_EQ(rejectedDocument.value("status").toText(), QStringLiteral("rejected"));
    EXPECT_TRUE(rejectedDocument.value("rejectedAt").isTimestamp());
    EXPECT_FALSE(rejectedDocument.contains("rejectionReason"));
    EXPECT_FALSE(rejectedDocument.contains("rejectedByUserId"));

    DiscountRequest completed = cloudRequest("r3", "o1", CS::pending, 3).copyWith(
        {.status = CS::completed, .completedAt = QDateTime(QDate(2024, 3, 8), QTime(8, 0)), .completedByUserId = QStringLiteral("boss")});
    run(repository->saveRequest(completed));
    const CloudMap completedDocument = storedDocument("r3");
    EXPECT_EQ(completedDocument.value("status").toText(), QStringLiteral("completed"));
    EXPECT_EQ(completedDocument.value("completedByUserId").toText(), QStringLiteral("boss"));
    EXPECT_EQ(completedDocument.value("reason").toText(), QStringLiteral("Rakip fiyatı"));
}

TEST_F(FirestoreDiscountRequestRepositoryTest, AStepOnARequestNoLongerPendingIsStaleAndWritesNothing)
{
    // The cloud has already moved on to completed while the caller still holds a pending copy, as
    // when two people act on the same request.
    storeInCloud({cloudRequest("r1", "o1", CS::completed, 1)});
    const CloudMap before = storedDocument("r1");
    const DiscountRequest heldPending = cloudRequest("r1", "o1", CS::pending, 1);
    const DiscountRequest rejected = heldPending.copyWith(
        {.status = CS::rejected, .rejectedAt = QDateTime(QDate(2024, 3, 9), QTime(8, 0)), .rejectionReason = QStringLiteral("Hayır")});
    EXPECT_THROW(run(repository->saveRequest(rejected)), DiscountRequestStaleStateException);
    EXPECT_THROW(run(repository->saveRequest(heldPending.copyWith({.status = CS::cancelled}))), DiscountRequestStaleStateException);
    EXPECT_EQ(storedDocument("r1"), before);
    // A refused step must not reach the local copy either, or a later fallback would show a state
    // the cloud never had.
    EXPECT_TRUE(localIds().isEmpty());

    // Without a document there is no status to compare, so the save ends with the not-found code
    // and not with the stale exception.
    EXPECT_EQ(codeOf(repository->saveRequest(cloudRequest("missing", "o1", CS::pending, 1).copyWith({.status = CS::cancelled}))),
              QStringLiteral("not-found"));
    // A completed record without its time is refused before anything is sent.
    DiscountRequest::Fields noTime = cloudRequest("r1", "o1", CS::completed, 1).fields();
    noTime.completedAt.reset();
    EXPECT_THROW(run(repository->saveRequest(DiscountRequest(noTime))), StateError);
}

TEST_F(FirestoreDiscountRequestRepositoryTest, AFailedCloudWriteLeavesTheLocalCopyAlone)
{
    backend->faults().failNext(kCloudRequests, QStringLiteral("unavailable"));
    EXPECT_EQ(codeOf(repository->saveRequest(cloudRequest("r1", "o1", CS::pending, 1))), QStringLiteral("unavailable"));
    // The local copy is written after the cloud accepted the save, so a failure before that point
    // leaves nothing behind.
    EXPECT_TRUE(localIds().isEmpty());
}

TEST_F(FirestoreDiscountRequestRepositoryTest, ReadsMirrorTheCloudIntoTheLocalCopy)
{
    run(local->saveRequest(cloudRequest("gone", "o1", CS::pending, 1)));
    run(local->saveRequest(cloudRequest("other", "o2", CS::pending, 1)));
    storeInCloud({cloudRequest("a", "o1", CS::rejected, 2), cloudRequest("b", "o1", CS::cancelled, 4), cloudRequest("c", "o2", CS::completed, 3)});

    // Newest first: b is from 4 March and a from 2 March. The read replaces the local requests of
    // o1 alone, so "gone" disappears because the cloud lacks it, and "other" stays because it
    // belongs to o2.
    EXPECT_EQ(cloudIds(run(repository->getRequestsByOfferId("o1"))), (QStringList{"b", "a"}));
    EXPECT_EQ(localIds(), (QStringList{"other", "b", "a"}));

    // No pending document: the local pending copies of the offer go, so a later fallback agrees.
    EXPECT_FALSE(run(repository->getPendingRequestByOfferId("o2")));
    // The cloud's only request for o2 is the completed c, so "other" is dropped. c itself is not
    // copied in, since the lookup asked for a pending request.
    EXPECT_EQ(localIds(), (QStringList{"b", "a"}));
    EXPECT_FALSE(run(local->getPendingRequestByOfferId("o2")));

    storeInCloud({cloudRequest("p", "o2", CS::pending, 5)});
    EXPECT_EQ(run(repository->getPendingRequestByOfferId("o2"))->id(), QStringLiteral("p"));
    EXPECT_EQ(run(local->getPendingRequestByOfferId("o2"))->id(), QStringLiteral("p"));
    EXPECT_FALSE(run(repository->getRequestById("nowhere")));
}

TEST_F(FirestoreDiscountRequestRepositoryTest, ABadgeReadKeepsLocalCancelledRequestsAndHoldsExactlyTheCloudsOthers)
{
    // Neither request exists in the cloud. If "stale" survived the badge read, a later answer from
    // the local copy would still show o9 as pending, while the cancelled "kept" gives no badge and
    // may stay.
    run(local->saveRequest(cloudRequest("kept", "o9", CS::cancelled, 1)));
    run(local->saveRequest(cloudRequest("stale", "o9", CS::pending, 1)));
    storeInCloud({cloudRequest("a", "o1", CS::pending, 2, "u1"), cloudRequest("b", "o2", CS::completed, 3, "u2"),
                  cloudRequest("c", "o3", CS::cancelled, 4, "u1"), cloudRequest("d", "o4", CS::rejected, 5, "u1")});

    // A completed request shows as accepted. Offer o3 has only the cancelled c and gets no badge,
    // and c is not copied either, which leaves a, b and d beside "kept" in the local store.
    EXPECT_EQ(run(repository->getDiscountRequestListBadgeByOfferId(std::nullopt)),
              (DiscountRequestRepository::BadgeMap{{"o1", CB::pending}, {"o2", CB::accepted}, {"o4", CB::rejected}}));
    QStringList ids = localIds();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"a", "b", "d", "kept"}));

    // b was requested by u2, so the filter for u1 takes o2 out of the result.
    EXPECT_EQ(run(repository->getDiscountRequestListBadgeByOfferId(QStringLiteral("u1"))),
              (DiscountRequestRepository::BadgeMap{{"o1", CB::pending}, {"o4", CB::rejected}}));
}

TEST_F(FirestoreDiscountRequestRepositoryTest, FailedReadsAnswerFromTheLocalCopyWithOneLine)
{
    run(local->saveRequest(cloudRequest("r1", "o1", CS::pending, 1)));
    struct Case {
        const char *line;
        std::function<void()> read;
    };
    const std::vector<Case> cases{
        {"Firestore discount request lookup failed: ", [&] { EXPECT_EQ(run(repository->getRequestById("r1"))->id(), "r1"); }},
        {"Firestore discount requests by offer failed: ", [&] { EXPECT_EQ(cloudIds(run(repository->getRequestsByOfferId("o1"))), QStringList{"r1"}); }},
        {"Firestore pending discount request lookup failed: ", [&] { EXPECT_EQ(run(repository->getPendingRequestByOfferId("o1"))->id(), "r1"); }},
        {"Firestore discount request list badges failed: ",
         [&] {
             EXPECT_EQ(run(repository->getDiscountRequestListBadgeByOfferId(std::nullopt)),
                       (DiscountRequestRepository::BadgeMap{{"o1", CB::pending}}));
         }},
    };
    for (const Case &c : cases) {
        // One read uses the fault up, so it is set again for each case. The log capture is new
        // each time too, so the single line counted belongs to this read alone.
        backend->faults().failNext(kCloudRequests, QStringLiteral("unavailable"));
        DebugLogCapture log;
        c.read();
        ASSERT_EQ(log.lines().size(), 1) << c.line;
        EXPECT_TRUE(log.lines().front().startsWith(QLatin1String(c.line))) << log.lines().front().toStdString();
    }
}

TEST_F(FirestoreDiscountRequestRepositoryTest, ADocumentWithoutRequestedAtFailsItsOwnReadAndIsSkippedInLists)
{
    run(local->saveRequest(cloudRequest("broken", "o1", CS::pending, 1)));
    storeInCloud({cloudRequest("fine", "o1", CS::rejected, 2)});
    CloudMap broken = FirestoreDiscountRequestMapping::toDocument(cloudRequest("broken", "o1", CS::pending, 1));
    broken.remove("requestedAt");
    run(admin->set(kCloudRequests + QStringLiteral("/broken"), broken));

    DebugLogCapture log;
    // The lookup finds the document but cannot decode it. That counts as a failed read, so the
    // copy saved locally above answers, and the absent date is reported as null.
    EXPECT_EQ(run(repository->getRequestById("broken"))->id(), QStringLiteral("broken"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines().front(), QStringLiteral("Firestore discount request lookup failed: Unsupported discount request date value: null"));

    log.clear();
    // In a list, a damaged document costs only its own entry. The local "broken" is not mixed in,
    // because the cloud query itself succeeded.
    EXPECT_EQ(cloudIds(run(repository->getRequestsByOfferId("o1"))), QStringList{"fine"});
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("broken")));
}

TEST_F(FirestoreDiscountRequestRepositoryTest, TheBadgeWatchFollowsTheCloudAndSkipsUnreadableDocuments)
{
    std::vector<DiscountRequestRepository::BadgeMap> maps;
    int errors = 0;
    CloudListenerRegistration watching = repository->watchDiscountRequestListBadgeByOfferId(
        QStringLiteral("u1"), [&](const DiscountRequestRepository::BadgeMap &badges) { maps.push_back(badges); },
        [&](std::exception_ptr) { ++errors; });
    // The collection is still empty, so the first delivery is an empty map. Waiting for it also
    // makes maps.back() valid in the waits below.
    ASSERT_TRUE(waitUntil([&] { return maps.size() == 1; }));
    EXPECT_TRUE(maps.back().isEmpty());

    storeInCloud({cloudRequest("a", "o1", CS::pending, 1, "u1"), cloudRequest("b", "o2", CS::pending, 1, "u2")});
    ASSERT_TRUE(waitUntil([&] { return !maps.back().isEmpty(); }));
    EXPECT_EQ(maps.back(), (DiscountRequestRepository::BadgeMap{{"o1", CB::pending}}));

    CloudMap broken = FirestoreDiscountRequestMapping::toDocument(cloudRequest("x", "o3", CS::pending, 1, "u1"));
    broken.insert("requestedAt", qint64(5));
    {
        DebugLogCapture log;
        run(admin->set(kCloudRequests + QStringLiteral("/x"), broken));
        // This change is written after x and gives the wait something to see, since x adds no
        // badge of its own. Its arrival shows that the unreadable document did not stop the watch.
        storeInCloud({cloudRequest("a", "o1", CS::rejected, 1, "u1")});
        ASSERT_TRUE(waitUntil([&] { return maps.back().value("o1") == CB::rejected; }));
        EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("x")));
    }
    EXPECT_EQ(maps.back(), (DiscountRequestRepository::BadgeMap{{"o1", CB::rejected}}));
    // The local copy follows the watch.
    EXPECT_TRUE(localIds().contains(QStringLiteral("a")));
    EXPECT_EQ(errors, 0);

    const size_t delivered = maps.size();
    watching.remove();
    storeInCloud({cloudRequest("c", "o4", CS::pending, 1, "u1")});
    // Gives a late delivery the chance to arrive; a count taken right after the write could pass
    // even if the listener were still active.
    processEvents();
    EXPECT_EQ(maps.size(), delivered);
}

} // namespace
