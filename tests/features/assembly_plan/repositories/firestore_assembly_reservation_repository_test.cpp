/*
 * Runs the cloud-backed reservation store against a test cloud database and checks that the cloud
 * and the local copy stay in step. Saves and deletes go through the repository, while an admin
 * handle plants or removes documents behind its back. Range watches then show what the repository
 * answers and what each answer does to the local copy. The last test uses a separate fixture whose
 * connectivity guard refuses access, so failures there come from the guard and not from the
 * database.
 */
#include "core/firebase/firebase_connectivity_guard.h"
#include "features/assembly_plan/repositories/assembly_reservation_cloud_form.h"
#include "features/assembly_plan/repositories/firestore_assembly_reservation_repository.h"
#include "features/assembly_plan/repositories/local_assembly_reservation_repository.h"
#include "features/network/controllers/network_controller.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/assembly_reservation_store_samples.h"
#include "support/coded_outcome.h"
#include "support/blocked_cloud_store_fixture.h"
#include "support/connectivity_fixture.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// A document path is this collection, a slash and the reservation id; the planted faults and the
// admin calls build it the same way as the checks.
const QString kReservationStoreCollection = QStringLiteral("companies/c1/modular_tank/root/assembly_reservations");

// One device: a store on a client handle of u1 with its own local copy.
struct ReservationStoreDevice {
    std::unique_ptr<CloudBackendUnderTest> backend; // null: the fixture's
    std::unique_ptr<PreferenceStore> preferences;
    std::shared_ptr<LocalAssemblyReservationRepository> local;
    std::unique_ptr<FirestoreAssemblyReservationRepository> repository;
};

// A live list of one store: the latest list and any failure.
struct ReservationStoreWatcher {
    // One entry per delivery, so its size tells how many answers have arrived and an empty list
    // still counts as an answer.
    std::vector<QStringList> lists;
    std::vector<AssemblyReservation> latest;
    std::exception_ptr failure;
    CloudListenerRegistration registration;

    void start(AssemblyReservationRepository &store, const QString &startKey, const QString &endKey)
    {
        registration = store.watchReservationsInRange(
            startKey, endKey,
            [this](const std::vector<AssemblyReservation> &reservations) {
                latest = reservations;
                lists.push_back(storeReservationIds(reservations));
            },
            [this](std::exception_ptr error) { failure = error; });
    }
};

class FirestoreAssemblyReservationRepositoryTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        // The base has to be set up first, because device(false) hands the fixture's database to
        // the new store.
        CloudDatabaseTest::SetUp();
        seedAndSignInOneMember();
        first = device(false);
    }
    void TearDown() override
    {
        // Both stores are dropped before the base takes down the database they use. Assigning an
        // empty device also works for a test that did not open the second one.
        first = {};
        second = {};
        CloudDatabaseTest::TearDown();
    }

    // With ownBackend the client comes from connectOtherProcess, which fills made.backend, and the
    // device acts as a separate process. Otherwise it shares the fixture's database. Both kinds
    // get fresh in-memory preferences, so nothing written locally by one device shows up in the
    // other.
    ReservationStoreDevice device(bool ownBackend)
    {
        ReservationStoreDevice made;
        const std::shared_ptr<CloudDatabase> client = ownBackend ? connectOtherProcess(made.backend) : database;
        made.preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        made.local =
            std::make_shared<LocalAssemblyReservationRepository>(made.preferences.get(), [] { return std::optional<QString>(QStringLiteral("c1")); });
        // The lambda captures the client by value, so the shared pointer stays alive as long as
        // the repository can still ask for a path resolver.
        made.repository = std::make_unique<FirestoreAssemblyReservationRepository>(
            made.local, [client] { return FirestorePathResolver(client, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
        return made;
    }

    // Writing through admin goes past the repository under test, so a planted document reaches the
    // local copy only through a watch.
    void storeInCloud(const QString &id, const CloudMap &document) { run(admin->set(kReservationStoreCollection + '/' + id, document)); }
    void storeInCloud(const AssemblyReservation &reservation) { storeInCloud(reservation.id(), AssemblyReservationCloudForm::encode(reservation)); }
    CloudDocumentSnapshot cloudDocument(const QString &id) { return run(admin->get(kReservationStoreCollection + '/' + id)); }

    ReservationStoreDevice first;
    ReservationStoreDevice second;
};

} // namespace

TEST_F(FirestoreAssemblyReservationRepositoryTest, ASaveWritesTheWholeDocumentThenTheLocalCopy)
{
    const AssemblyReservation named = storeSampleReservation("r1", "2025-03-03", [](AssemblyReservation::Fields &f) {
        f.customerName = QStringLiteral("Işık");
        f.sortAt = LocalDateTime(2025, 3, 3, 7, 0, 0, 0, 5, true);
    });
    run(first.repository->saveReservation(named));
    ASSERT_TRUE(cloudDocument("r1").exists);
    EXPECT_EQ(cloudDocument("r1").data, AssemblyReservationCloudForm::encode(named));
    EXPECT_EQ(first.local->readAll(), std::vector<AssemblyReservation>{named});

    // Written whole: what the later form leaves out goes.
    const AssemblyReservation plain = storeSampleReservation("r1", "2025-03-04");
    run(first.repository->saveReservation(plain));
    EXPECT_FALSE(cloudDocument("r1").data.contains("customerName"));
    EXPECT_FALSE(cloudDocument("r1").data.contains("sortAt"));
    EXPECT_EQ(first.local->readAll(), std::vector<AssemblyReservation>{plain});

    // A delete removes the cloud document and the local entry together; the repeated delete
    // further down finds neither and still completes.
    run(first.repository->deleteReservation("r1"));
    EXPECT_FALSE(cloudDocument("r1").exists);
    EXPECT_TRUE(first.local->readAll().empty());
    // Deleting what is not stored succeeds.
    run(first.repository->deleteReservation("r1"));
}

TEST_F(FirestoreAssemblyReservationRepositoryTest, AFailedCloudWriteReachesTheCallerAndLeavesTheLocalCopy)
{
    // The fault hits the next operation on that one path. An empty local copy after the failed
    // save shows that the cloud write comes first and the local write follows only on success.
    backend->faults().failNext(kReservationStoreCollection + "/r1", "unavailable");
    EXPECT_EQ(codeOf(first.repository->saveReservation(storeSampleReservation("r1"))), QStringLiteral("unavailable"));
    EXPECT_TRUE(first.local->readAll().empty());

    run(first.repository->saveReservation(storeSampleReservation("r2")));
    backend->faults().failNext(kReservationStoreCollection + "/r2", "unavailable");
    EXPECT_EQ(codeOf(first.repository->deleteReservation("r2")), QStringLiteral("unavailable"));
    // The entry survives the refused delete, so the local copy does not run ahead of the cloud.
    EXPECT_EQ(storeReservationIds(first.local->readAll()), QStringList{"r2"});
    // The slash in the id adds a path segment: the collection has five, "r1" makes six, "a/b"
    // makes seven. A Firestore document path needs an even number, so the save fails.
    EXPECT_THROW(run(first.repository->saveReservation(storeSampleReservation("a/b"))), CloudException);
}

TEST_F(FirestoreAssemblyReservationRepositoryTest, ADocumentOverOneMebibyteIsRefusedAndNothingIsWritten)
{
    const AssemblyReservation huge = storeSampleReservation("big", "2025-03-03", [](AssemblyReservation::Fields &f) {
        // The note alone has 1024 * 1024 = 1048576 one-byte characters, which is the whole
        // document limit, and the other fields take it over.
        f.note = QString(1024 * 1024, QLatin1Char('x'));
    });
    EXPECT_EQ(codeOf(first.repository->saveReservation(huge)), QStringLiteral("invalid-argument"));
    EXPECT_FALSE(cloudDocument("big").exists);
    EXPECT_TRUE(first.local->readAll().empty());
}

TEST_F(FirestoreAssemblyReservationRepositoryTest, TheWatchAnswersByAnchorInOrderSkippingWhatDoesNotRead)
{
    storeInCloud(storeSampleReservation("late", "2025-03-05"));
    storeInCloud(storeSampleReservation("early", "2025-03-02"));
    // Anchored before the range: not answered although its later days lie in it.
    storeInCloud(storeSampleReservation("spread", "2025-03-01", [](AssemblyReservation::Fields &f) {
        f.reservationDateKeys = QStringList{"2025-03-01", "2025-03-02", "2025-03-03"};
    }));
    // Two documents that give no reservation are treated differently: the retired type "crew" is
    // passed over without a word, while the unreadable createdAt of "broken" is logged with its id
    // and the value 17.
    CloudMap crew = AssemblyReservationCloudForm::encode(storeSampleReservation("crew", "2025-03-03"));
    crew.insert("type", "crew");
    storeInCloud("crew", crew);
    CloudMap broken = AssemblyReservationCloudForm::encode(storeSampleReservation("broken", "2025-03-03"));
    broken.insert("createdAt", 17);
    storeInCloud("broken", broken);
    // This document holds the JSON form used locally instead of the encoded cloud form. It has to
    // read back as an equal reservation, which the check on latest[1] confirms.
    CloudMap asText = storeSampleReservation("asText", "2025-03-04").toJson();
    storeInCloud("asText", asText);

    // The capture has to exist before the watch starts, or the line logged during the first answer
    // would be missed.
    DebugLogCapture log;
    ReservationStoreWatcher watcher;
    watcher.start(*first.repository, "2025-03-02", "2025-03-05");
    ASSERT_TRUE(waitUntil([&] { return !watcher.lists.empty(); }));
    // Both ends of the range count: "early" lies on the first day and "late" on the last. The
    // order follows the dates, not the ids, as "asText" stands between them.
    EXPECT_EQ(watcher.lists.back(), (QStringList{"early", "asText", "late"}));
    EXPECT_EQ(watcher.latest[1], storeSampleReservation("asText", "2025-03-04"));
    const QStringList named = log.lines().filter("broken");
    ASSERT_EQ(named.size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(named[0].contains("Unsupported assembly reservation date: 17")) << named[0].toStdString();
    EXPECT_TRUE(log.lines().filter("crew").isEmpty());

    // A later answer names the same document no more.
    log.clear();
    // This write triggers a second answer that still contains "broken", so the missing log line
    // means the earlier report was remembered.
    storeInCloud(storeSampleReservation("next", "2025-03-03"));
    ASSERT_TRUE(waitUntil([&] { return watcher.lists.size() >= 2; }));
    EXPECT_EQ(watcher.lists.back(), (QStringList{"early", "next", "asText", "late"}));
    EXPECT_TRUE(log.lines().filter("broken").isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_FALSE(watcher.failure);
}

TEST_F(FirestoreAssemblyReservationRepositoryTest, EachAnswerIsCopiedLocallyAndWhatItLacksInsideItsRangeLeavesTheCopy)
{
    // These four entries are placed straight into the local copy, each for another outcome: one in
    // range that the cloud lacks, one in range whose document will not read, one after the range
    // and one anchored before it.
    run(first.local->saveReservation(storeSampleReservation("goneLocally", "2025-03-03")));
    run(first.local->saveReservation(storeSampleReservation("broken", "2025-03-04")));
    run(first.local->saveReservation(storeSampleReservation("outside", "2025-03-10")));
    run(first.local->saveReservation(storeSampleReservation("anchoredBefore", "2025-02-28", [](AssemblyReservation::Fields &f) {
        f.reservationDateKeys = QStringList{"2025-02-28", "2025-03-01", "2025-03-02"};
    })));
    storeInCloud(storeSampleReservation("a", "2025-03-02"));
    CloudMap broken = AssemblyReservationCloudForm::encode(storeSampleReservation("broken", "2025-03-04"));
    // Without updatedAt the document is part of the answer but cannot be turned into a
    // reservation.
    broken.remove("updatedAt");
    storeInCloud("broken", broken);

    ReservationStoreWatcher watcher;
    watcher.start(*first.repository, "2025-03-01", "2025-03-07");
    ASSERT_TRUE(waitUntil([&] { return !watcher.lists.empty(); }));
    EXPECT_EQ(watcher.lists.back(), QStringList{"a"});
    // The document that did not read keeps its last readable local copy.
    EXPECT_EQ(storeReservationIds(first.local->readAll()), (QStringList{"a", "anchoredBefore", "broken", "outside"}));

    run(admin->remove(kReservationStoreCollection + "/a"));
    ASSERT_TRUE(waitUntil([&] { return watcher.lists.size() >= 2; }));
    // Losing the last match delivers an empty list rather than nothing, and that answer also takes
    // "a" out of the local copy.
    EXPECT_TRUE(watcher.lists.back().isEmpty());
    EXPECT_EQ(storeReservationIds(first.local->readAll()), (QStringList{"anchoredBefore", "broken", "outside"}));
}

TEST_F(FirestoreAssemblyReservationRepositoryTest, AReservationDeletedByAnotherProcessLeavesTheWatchAndTheLocalCopy)
{
    // The second device writes through its own backend, so the first learns of its changes from
    // the cloud alone.
    second = device(true);
    run(second.repository->saveReservation(storeSampleReservation("r1", "2025-03-03")));
    run(second.repository->saveReservation(storeSampleReservation("r2", "2025-03-04")));
    ReservationStoreWatcher watcher;
    watcher.start(*first.repository, "2025-03-01", "2025-03-07");
    ASSERT_TRUE(waitUntil([&] { return !watcher.lists.empty(); }));
    EXPECT_EQ(watcher.lists.back(), (QStringList{"r1", "r2"}));
    EXPECT_EQ(storeReservationIds(first.local->readAll()), (QStringList{"r1", "r2"}));

    run(second.repository->deleteReservation("r1"));
    EXPECT_EQ(storeReservationIds(second.local->readAll()), QStringList{"r2"});
    ASSERT_TRUE(waitUntil([&] {
        // The other process's delete has to be picked up by this backend, so each round of the
        // wait asks it to look again. Reading lists.back() is valid here because the first answer
        // has already arrived.
        backend->checkForExternalChanges();
        return watcher.lists.back() == QStringList{"r2"};
    }));
    EXPECT_EQ(storeReservationIds(first.local->readAll()), QStringList{"r2"});
    EXPECT_FALSE(watcher.failure);
}

TEST_F(FirestoreAssemblyReservationRepositoryTest, ASnapshotOfTwoThousandReservationsLeavesTwoThousandLocalEntries)
{
    constexpr int kCount = 2000;
    // Each pass fills a whole batch, so the total is exactly 2000 only while kMaxWrites divides
    // it; batches of 500 would give four commits.
    for (int from = 0; from < kCount; from += CloudWriteBatch::kMaxWrites) {
        CloudWriteBatch seed;
        for (int i = from; i < from + CloudWriteBatch::kMaxWrites; ++i) {
            // Ids are padded to four digits, r0000 to r1999. Days run from 1 to 28 and wrap, so i
            // = 27 gives 2025-03-28 and i = 28 gives 2025-03-01, which keeps every reservation
            // inside the watched month.
            const AssemblyReservation reservation = storeSampleReservation(QStringLiteral("r%1").arg(i, 4, 10, QLatin1Char('0')),
                                                                           QStringLiteral("2025-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            seed.set(kReservationStoreCollection + '/' + reservation.id(), AssemblyReservationCloudForm::encode(reservation));
        }
        run(admin->commit(seed));
    }
    ReservationStoreWatcher watcher;
    watcher.start(*first.repository, "2025-03-01", "2025-03-31");
    ASSERT_TRUE(waitUntil([&] { return !watcher.lists.empty(); }));
    EXPECT_EQ(watcher.lists.back().size(), kCount);
    // The local count shows that copying one large answer loses no entry.
    EXPECT_EQ(first.local->readAll().size(), size_t(kCount));
}

namespace {

using FirestoreAssemblyReservationRepositoryBlockedTest =
    BlockedCloudStoreFixture<LocalAssemblyReservationRepository, FirestoreAssemblyReservationRepository>;

} // namespace

TEST_F(FirestoreAssemblyReservationRepositoryBlockedTest, TheGuardsRefusalReachesTheCallerBeforeAnyWrite)
{
    run(local->saveReservation(storeSampleReservation("r1")));
    // The raw preference text is compared before and after, so even a rewrite with different
    // formatting would be noticed.
    const QString before = preferences.getString(LocalAssemblyReservationRepository::kPreferenceKey).value_or(QString());
    EXPECT_THROW(run(repository->saveReservation(storeSampleReservation("r2"))), FirebaseConnectivityBlockedException);
    EXPECT_THROW(run(repository->deleteReservation("r1")), FirebaseConnectivityBlockedException);
    EXPECT_EQ(preferences.getString(LocalAssemblyReservationRepository::kPreferenceKey).value_or(QString()), before);

    ReservationStoreWatcher watcher;
    // Starting the watch does not throw when access is blocked. The refusal arrives through the
    // error callback, and no list is delivered, not even one from the local copy that holds "r1".
    watcher.start(*repository, "2025-03-01", "2025-03-07");
    ASSERT_TRUE(waitUntil([&] { return bool(watcher.failure); }));
    EXPECT_THROW(std::rethrow_exception(watcher.failure), FirebaseConnectivityBlockedException);
    EXPECT_TRUE(watcher.lists.empty());
}
