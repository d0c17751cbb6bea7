/*
 * Exercises the order repository against a cloud database and a local copy: lists, live watches,
 * single lookups, plain writes, and changes that touch several documents together. Calls go
 * through a recording wrapper around the database, which notes queries, listens and commits and
 * can hold back an answer. Orders are planted through the admin connection, which leaves the local
 * copy and the recorded calls untouched, so the two stores can be made to differ on purpose.
 * Faults are armed on a path just before the call that should meet them. Watches deliver
 * asynchronously, so their results are waited for before they are read.
 */
#include "features/orders/repositories/firestore_order_repository.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/repositories/local_order_repository.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/order_store_samples.h"
#include "support/recording_cloud_database.h"

#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kOrderStoreOrders = QStringLiteral("companies/c1/modular_tank/root/orders");
// Its "current" field holds the last number given out. The document does not exist until a test
// sets it or a numbered change is written.
const QString kOrderStoreCounter = QStringLiteral("companies/c1/modular_tank/root/counters/work_order_number");

// Passing an empty id gives a member who cannot be matched as the creator of an order.
AppUser orderStoreMember(const QString &id = QStringLiteral("u1"))
{
    return AppUser(id, QStringLiteral("Ada"), QStringLiteral("ada@x.com")).copyWith({.createOrders = true});
}

// Shares the id u1 with the ordinary member, so a different result comes from the manager flag and
// not from the identity.
AppUser orderStoreManager()
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("ada@x.com")).copyWith({.isManager = true});
}

// Ids in name order: the display order is the sort's own concern.
QStringList orderStoreSortedIds(const std::vector<Order> &orders)
{
    QStringList ids = storeOrderIds(orders);
    ids.sort();
    return ids;
}

// Sets the two fields that decide whether a member's queries find the order: who created it and
// whom it is shared with. The minute separates creation times.
Order orderStoreOrderBy(const QString &id, const QString &creator, const QStringList &grants = {}, int minute = 0)
{
    return storeSampleOrder(id, [&](Order::Fields &fields) {
        fields.createdByUserId = creator;
        fields.visibleToUserIds = grants;
        fields.createdAt = LocalDateTime(2024, 5, 17, 9, minute);
    });
}

class FirestoreOrderRepositoryTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        seedAndSignInOneMember();
        preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        // Takes a plain pointer to the preferences, which must therefore exist first and outlive
        // it.
        local = std::make_shared<LocalOrderRepository>(
            preferences.get(), [] { return std::optional<QString>(QStringLiteral("c1")); },
            [this](FinancialRecord record) -> QCoro::Task<void> {
                // Both repositories append to the same list, so it shows that a record was handed
                // over but not by which of them.
                localRecords.append(record.id());
                // Makes the lambda a coroutine; without it there would be no task to return.
                co_return;
            });
        recording = std::make_shared<RecordingCloudDatabase>(database);
        // The resolver is given the wrapper and not the bare database, otherwise no query, listen
        // or commit of the repository would be recorded.
        repository = std::make_unique<FirestoreOrderRepository>(
            local, [db = recording] { return FirestorePathResolver(db, QStringLiteral("c1"), QStringLiteral("modular_tank")); },
            [this](FinancialRecord record) -> QCoro::Task<void> {
                localRecords.append(record.id());
                co_return;
            });
    }
    void TearDown() override
    {
        // The repository's resolver shares ownership of the wrapper, and the wrapper was built on
        // the database. Releasing them in this order lets go of both before the base class closes
        // the cloud side.
        repository.reset();
        recording.reset();
        CloudDatabaseTest::TearDown();
    }

    void storeOrders(const std::vector<Order> &orders)
    {
        // One batch makes all the orders appear in a single commit, so a running watch does not
        // see them arrive one by one.
        CloudWriteBatch batch;
        for (const Order &order : orders)
            batch.set(kOrderStoreOrders + QLatin1Char('/') + order.id(), FirestoreOrderRepositoryMapping::encodeOrder(order));
        run(admin->commit(batch));
    }
    CloudDocumentSnapshot stored(const QString &id) { return run(admin->get(kOrderStoreOrders + QLatin1Char('/') + id)); }

    QStringList localRecords;
    // Declared before local, which points into it, so that it is destroyed later.
    std::unique_ptr<PreferenceStore> preferences;
    std::shared_ptr<LocalOrderRepository> local;
    std::shared_ptr<RecordingCloudDatabase> recording;
    std::unique_ptr<FirestoreOrderRepository> repository;
};

} // namespace

TEST_F(FirestoreOrderRepositoryTest, OneShotListsFollowTheViewerAndListAnOrderOnce)
{
    // The orders cover the combinations: created by u1, created by and shared with u1, only
    // shared, and neither. "both" matches the two member queries and would appear twice if their
    // answers were simply joined.
    storeOrders({orderStoreOrderBy("own", "u1", {}, 1), orderStoreOrderBy("both", "u1", {"u1"}, 2), orderStoreOrderBy("shared", "u9", {"u1", "u3"}, 3),
                 orderStoreOrderBy("foreign", "u9", {}, 4)});

    EXPECT_EQ(orderStoreSortedIds(run(repository->getOrders(orderStoreMember()))), (QStringList{"both", "own", "shared"}));
    EXPECT_EQ(recording->queries, (QStringList{"createdByUserId ==", "visibleToUserIds array-contains"}));

    recording->queries.clear();
    // A manager is served by one query over the whole collection, so "foreign" appears as well.
    EXPECT_EQ(orderStoreSortedIds(run(repository->getOrders(orderStoreManager()))), (QStringList{"both", "foreign", "own", "shared"}));
    EXPECT_EQ(recording->queries, (QStringList{"all by createdAt"}));

    // A member without an owner id is served by the shared-with query alone.
    recording->queries.clear();
    EXPECT_TRUE(run(repository->getOrders(orderStoreMember(QString()))).empty());
    EXPECT_EQ(recording->queries, (QStringList{"visibleToUserIds array-contains"}));

    recording->queries.clear();
    EXPECT_TRUE(run(repository->getOrders(std::nullopt)).empty());
    // Without a user the answer is empty before the cloud is asked at all.
    EXPECT_TRUE(recording->queries.isEmpty());
}

TEST_F(FirestoreOrderRepositoryTest, AnEmptyCloudAnswerStandsAndAFailedReadAnswersFromTheLocalCopy)
{
    // Saved through the local repository alone, so the cloud collection stays empty.
    run(local->saveOrder(orderStoreOrderBy("local-only", "u1")));
    // An empty list from the cloud is a valid answer and must not bring back orders kept on the
    // device. The lookup by offer further down differs: there an empty answer does fall back.
    EXPECT_TRUE(run(repository->getOrders(orderStoreManager())).empty());

    DebugLogCapture log;
    backend->faults().failNext(kOrderStoreOrders, "unavailable");
    EXPECT_EQ(storeOrderIds(run(repository->getOrders(orderStoreManager()))), (QStringList{"local-only"}));
    // One failed read leaves exactly one line, with the error code in it.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("Firestore orders query failed: unavailable")) << log.lines()[0].toStdString();

    // Orders of an offer: no cloud match, or a failed read, answers from the local copy.
    EXPECT_EQ(storeOrderIds(run(repository->getOrdersBySourceOfferId("18F2A3C4B10"))), (QStringList{"local-only"}));
    EXPECT_TRUE(run(repository->hasLinkedOrderForOffer("18F2A3C4B10")));
    EXPECT_FALSE(run(repository->hasLinkedOrderForOffer("other")));
}

TEST_F(FirestoreOrderRepositoryTest, AnUnreadableOrderIsSkippedWithALineNamingItInEveryList)
{
    storeOrders({orderStoreOrderBy("good", "u1")});
    CloudMap noCreatedAt = FirestoreOrderRepositoryMapping::encodeOrder(orderStoreOrderBy("broken", "u1"));
    noCreatedAt.remove("createdAt");
    run(admin->set(kOrderStoreOrders + "/broken", noCreatedAt));
    CloudMap textCreatedAt = FirestoreOrderRepositoryMapping::encodeOrder(orderStoreOrderBy("legacy", "u1"));
    // A text date is readable, so this order must stay in the lists; only the one without a date
    // is dropped.
    textCreatedAt.insert("createdAt", "2024-05-17T08:00:00.000");
    run(admin->set(kOrderStoreOrders + "/legacy", textCreatedAt));

    DebugLogCapture log;
    // The member's queries are unordered, so the document without "createdAt" is among the answers.
    EXPECT_EQ(orderStoreSortedIds(run(repository->getOrders(orderStoreMember()))), (QStringList{"good", "legacy"}));
    // "broken" was created by u1 and shared with nobody, so just one of the two member queries
    // returns it and one line is logged.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains("broken"));
    EXPECT_TRUE(log.lines()[0].contains("Unsupported order date value: null")) << log.lines()[0].toStdString();

    log.clear();
    std::vector<std::vector<Order>> lists;
    CloudListenerRegistration watching = repository->watchOrders(
        orderStoreMember(), [&](const std::vector<Order> &orders) { lists.push_back(orders); },
        [](std::exception_ptr) { ADD_FAILURE() << "no error expected"; });
    // Delivery is asynchronous. The assertion also guards the next line, since back() on an empty
    // vector is undefined.
    ASSERT_TRUE(waitUntil([&] { return !lists.empty(); }));
    EXPECT_EQ(orderStoreSortedIds(lists.back()), (QStringList{"good", "legacy"}));
    // Checks only that the order is named, leaving open how often a watch reports it.
    EXPECT_TRUE(log.lines().join('\n').contains("broken"));
}

TEST_F(FirestoreOrderRepositoryTest, TheJoinedWatchWaitsForBothQueriesThenFollowsEitherAndStopsWhenRemoved)
{
    // Must be set before the watch starts, so that the creator query's answer is held back while
    // the shared-with query is free to answer.
    recording->heldField = QStringLiteral("createdByUserId");
    // "own" is also shared with u1, so the shared-with query alone already finds both orders. A
    // watch that did not wait would deliver a list that looks complete.
    storeOrders({orderStoreOrderBy("own", "u1", {"u1"}, 1), orderStoreOrderBy("shared", "u9", {"u1"}, 2)});
    std::vector<std::vector<Order>> lists;
    CloudListenerRegistration watching = repository->watchOrders(
        orderStoreMember(), [&](const std::vector<Order> &orders) { lists.push_back(orders); },
        [](std::exception_ptr) { ADD_FAILURE() << "no error expected"; });
    ASSERT_TRUE(waitUntil([&] { return recording->hasWaiting(); }));
    EXPECT_EQ(recording->listens, (QStringList{"createdByUserId ==", "visibleToUserIds array-contains"}));
    // Gives an early delivery the chance to arrive; without it the empty list would prove little.
    processEvents();
    EXPECT_TRUE(lists.empty()) << "the shared-with query alone delivers nothing";

    recording->release();
    ASSERT_TRUE(waitUntil([&] { return !lists.empty(); }));
    EXPECT_EQ(orderStoreSortedIds(lists.back()), (QStringList{"own", "shared"}));

    // "granted" can come in only through the shared-with query and "mine", stored next, only
    // through the creator query. The count going from 2 to 3 to 4 shows that both sides stay live.
    storeOrders({orderStoreOrderBy("granted", "u9", {"u1"}, 3)});
    ASSERT_TRUE(waitUntil([&] { return lists.back().size() == 3; }));
    storeOrders({orderStoreOrderBy("mine", "u1", {}, 4)});
    ASSERT_TRUE(waitUntil([&] { return lists.back().size() == 4; }));
    EXPECT_EQ(orderStoreSortedIds(lists.back()), (QStringList{"granted", "mine", "own", "shared"}));

    const size_t delivered = lists.size();
    watching.remove();
    // Would match the creator query, so a watch that was still active would deliver again.
    storeOrders({orderStoreOrderBy("later", "u1", {}, 5)});
    processEvents();
    EXPECT_EQ(lists.size(), delivered);
}

TEST_F(FirestoreOrderRepositoryTest, WatchesWithoutAUserDeliverOneEmptyListAndThePlanSeesEveryPlannedOrder)
{
    Order planned = orderStoreOrderBy("planned", "u9", {}, 1);
    Order::Fields fields = planned.fields();
    fields.plannedAssemblyDate = LocalDateTime(2024, 6, 3, 9, 0);
    // Only one of the two has a planned assembly date, and both belong to u9.
    storeOrders({Order(fields), orderStoreOrderBy("unplanned", "u9")});
    std::vector<std::vector<Order>> lists;
    const auto collect = [&](const std::vector<Order> &orders) { lists.push_back(orders); };
    const auto noError = [](std::exception_ptr) { ADD_FAILURE() << "no error expected"; };

    CloudListenerRegistration nobody = repository->watchOrders(std::nullopt, collect, noError);
    CloudListenerRegistration nobodysPlan = repository->watchOrdersForAssemblyPlan(std::nullopt, collect, noError);
    // Waits for exactly two deliveries, one from each watch. The empty lists still arrive through
    // the callback, so a screen waiting for its first list is not left hanging.
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 2; }));
    EXPECT_TRUE(lists[0].empty() && lists[1].empty());
    EXPECT_TRUE(recording->listens.isEmpty());

    lists.clear();
    // A member who sees neither order still plans with the planned one.
    CloudListenerRegistration plan = repository->watchOrdersForAssemblyPlan(orderStoreMember(), collect, noError);
    ASSERT_TRUE(waitUntil([&] { return lists.size() == 1; }));
    EXPECT_EQ(storeOrderIds(lists[0]), (QStringList{"planned"}));
    // The plan's query filters on the planned date and not on the viewer, which is why u1 gets an
    // order that u9 created and did not share.
    EXPECT_EQ(recording->listens, (QStringList{"plannedAssemblyDate not-null by plannedAssemblyDate"}));
}

TEST_F(FirestoreOrderRepositoryTest, SingleOrdersFollowTheViewerAndFallBackOnlyWhenMissingOrFailed)
{
    storeOrders({orderStoreOrderBy("foreign", "u9")});
    run(local->saveOrder(orderStoreOrderBy("local-only", "u1")));
    EXPECT_FALSE(run(repository->getOrderById("foreign", std::nullopt))) << "no viewer, nothing";
    // The document exists but is not visible to this member. That is a final answer and does not
    // lead to the local copy.
    EXPECT_FALSE(run(repository->getOrderById("foreign", orderStoreMember()))) << "not the member's";
    EXPECT_TRUE(run(repository->getOrderById("foreign", orderStoreManager())));
    EXPECT_TRUE(run(repository->getOrderById("local-only", orderStoreMember())));

    DebugLogCapture log;
    backend->faults().failNext(kOrderStoreOrders + "/foreign", "unavailable");
    // The failed read is logged and the local copy is asked instead. It holds only "local-only",
    // so the result is empty and no error reaches the caller.
    EXPECT_FALSE(run(repository->getOrderById("foreign", orderStoreManager()))) << "the local copy has none";
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith("Firestore order lookup failed: "));
}

TEST_F(FirestoreOrderRepositoryTest, WritesReachTheCloudFirstThenTheLocalCopy)
{
    const Order order = orderStoreOrderBy("o1", "u1");
    run(repository->saveOrder(order));
    EXPECT_TRUE(stored("o1").exists);
    EXPECT_TRUE(local->readById("o1"));

    // An empty patch writes nothing anywhere.
    const int commits = recording->commits;
    Order::Fields changed = order.fields();
    changed.specialNotes = QStringLiteral("changed");
    // The order passed along does carry the new note, so a local write would be visible. With
    // nothing to patch, even that is skipped, which keeps the two stores in step.
    run(repository->updateOrderFields(CloudMap(), Order(changed), "o1"));
    EXPECT_EQ(recording->commits, commits);
    EXPECT_EQ(local->readById("o1")->specialNotes(), QString());

    run(repository->updateOrderFields({{"specialNotes", "changed"}}, Order(changed), "o1"));
    EXPECT_EQ(stored("o1").get("specialNotes"), CloudValue("changed"));
    EXPECT_EQ(local->readById("o1")->specialNotes(), QStringLiteral("changed"));
    // The patch of a missing order fails and the local copy is left alone.
    EXPECT_EQ(codeOf(repository->updateOrderFields({{"specialNotes", "x"}}, orderStoreOrderBy("missing", "u1"), "missing")), "not-found");
    EXPECT_FALSE(local->readById("missing"));

    run(repository->updateVisibleToUserIds("o1", {"u4", "u5"}));
    EXPECT_EQ(stored("o1").get("visibleToUserIds"), CloudValue(CloudArray{"u4", "u5"}));
    // The caller passes only the ids, so the local copy's own order is changed in place with the
    // new list.
    EXPECT_EQ(local->readById("o1")->visibleToUserIds(), (QStringList{"u4", "u5"}));

    backend->faults().failNext(kOrderStoreOrders + "/o1", "unavailable");
    EXPECT_EQ(codeOf(repository->deleteOrder("o1")), "unavailable");
    EXPECT_TRUE(local->readById("o1")) << "a failed cloud step leaves the local copy";
    // The fault applied to the earlier attempt alone, so the same call now removes the order from
    // both places.
    run(repository->deleteOrder("o1"));
    EXPECT_FALSE(stored("o1").exists);
    EXPECT_FALSE(local->readById("o1"));
}

TEST_F(FirestoreOrderRepositoryTest, AWorkOrderNumberIsNeverTakenWithoutTheApprovalThatCarriesIt)
{
    // Starts at 3005 so that an unwanted step would show as a different number.
    run(admin->set(kOrderStoreCounter, {{"current", 3005}}));
    // Neither the company's counter nor the installation's moves: a number no order holds
    // would be lost, and one of the installation could repeat another device's.
    EXPECT_EQ(codeOf(repository->allocateWorkOrderNumber()), "failed-precondition");
    EXPECT_EQ(run(admin->get(kOrderStoreCounter)).get("current"), CloudValue(3005));
    EXPECT_FALSE(preferences->getInt(LocalOrderRepository::kCounterKey));
}

TEST_F(FirestoreOrderRepositoryTest, AChangeWritesCounterRecordAndOrderTogetherFromTheStoredOrder)
{
    storeOrders({orderStoreOrderBy("o1", "u9")});
    std::vector<std::optional<std::int64_t>> numbersSeen;
    // The builder receives the stored order and, if one is due, a number. Returning nothing means
    // no write. Otherwise it returns the new order, an optional patch and an optional financial
    // record; with no patch, the whole order is written.
    const OrderChangeBuilder approve = [&](const Order &storedOrder, std::optional<std::int64_t> number) -> std::optional<OrderChange> {
        numbersSeen.push_back(number);
        // Decides from the stored status and not from what the caller last saw, so approving twice
        // has no second effect.
        if (storedOrder.status() != OrderStatus::pendingApproval)
            return std::nullopt;
        Order::Fields fields = storedOrder.fields();
        fields.status = OrderStatus::approved;
        fields.workOrderNumber = number;
        FinancialRecord::Fields record;
        record.id = FinancialRecord::documentId(storedOrder.id(), 0);
        record.orderId = storedOrder.id();
        record.workOrderNumber = number.value_or(0);
        return OrderChange{Order(fields), std::nullopt, FinancialRecord(record)};
    };

    // The true argument asks for a work order number. No counter document exists yet, so the first
    // number is 3000, and it ends up in the order, the financial record and the counter.
    const std::optional<Order> approved = run(repository->changeOrder("o1", true, approve));
    ASSERT_TRUE(approved);
    EXPECT_EQ(approved->workOrderNumber(), std::int64_t(3000));
    EXPECT_EQ(stored("o1").get("workOrderNumber"), CloudValue(3000));
    EXPECT_EQ(stored("o1").get("status"), CloudValue("approved"));
    // Revision 0 uses the bare order id, so the record's document is named "o1" like the order.
    EXPECT_TRUE(run(admin->get("companies/c1/modular_tank/root/financial_records/o1")).exists);
    EXPECT_EQ(run(admin->get(kOrderStoreCounter)).get("current"), CloudValue(3000));
    EXPECT_EQ(local->readById("o1")->status(), OrderStatus::approved);
    EXPECT_EQ(localRecords, QStringList{"o1"});

    // The stored order is approved now: the builder writes nothing, no number is taken.
    numbersSeen.clear();
    EXPECT_FALSE(run(repository->changeOrder("o1", true, approve)));
    // A number was asked for again, but the stored order already holds 3000, so the builder is
    // given none and the counter stays at 3000.
    EXPECT_EQ(numbersSeen, (std::vector<std::optional<std::int64_t>>{std::nullopt})) << "a numbered order takes none";
    EXPECT_EQ(run(admin->get(kOrderStoreCounter)).get("current"), CloudValue(3000));

    EXPECT_EQ(codeOf(repository->changeOrder("missing", true, approve)), "not-found");

    // A patch changes only its fields in the cloud; the local copy takes the whole order.
    const OrderChangeBuilder note = [](const Order &storedOrder, std::optional<std::int64_t>) -> std::optional<OrderChange> {
        Order::Fields fields = storedOrder.fields();
        fields.specialNotes = QStringLiteral("patched");
        // Set in the order but left out of the patch on purpose, to tell what each store receives.
        fields.city = QStringLiteral("not written to the cloud");
        return OrderChange{Order(fields), CloudMap{{"specialNotes", "patched"}}, std::nullopt};
    };
    run(repository->changeOrder("o1", false, note));
    EXPECT_EQ(stored("o1").get("specialNotes"), CloudValue("patched"));
    // The cloud keeps the sample's city because the patch names only the note.
    EXPECT_EQ(stored("o1").get("city"), CloudValue("İzmir"));
    EXPECT_EQ(local->readById("o1")->city(), QStringLiteral("not written to the cloud"));
}

TEST_F(FirestoreOrderRepositoryTest, AFailedChangeWritesNothingAnywhere)
{
    storeOrders({orderStoreOrderBy("o1", "u9")});
    // Text where a number belongs makes the counter unreadable, so the change fails before a
    // number can be assigned.
    run(admin->set(kOrderStoreCounter, {{"current", "broken"}}));
    int built = 0;
    const OrderChangeBuilder approve = [&](const Order &storedOrder, std::optional<std::int64_t> number) -> std::optional<OrderChange> {
        ++built;
        Order::Fields fields = storedOrder.fields();
        fields.workOrderNumber = number;
        return OrderChange{Order(fields), std::nullopt, std::nullopt};
    };
    EXPECT_THROW(run(repository->changeOrder("o1", true, approve)), FormatError);
    // The counter is read before the builder runs, so the builder is not called when that read
    // fails.
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(stored("o1").get("workOrderNumber").isNull());
    // The order was planted in the cloud only, so finding it here would mean that the failed
    // change had written locally.
    EXPECT_FALSE(local->readById("o1"));
}

TEST_F(FirestoreOrderRepositoryTest, CreationRaisesTheOffersCounterAndSeesTheOffersOrdersByBothLinks)
{
    // The two orders are tied to the offer in different ways: "unit1" by its source id, "moved" by
    // its active id while its source id names an older offer. A lookup by one link would miss one
    // of them.
    storeOrders({storeSampleOrder("unit1", [](Order::Fields &f) { f.sourceOfferUnitIndex = 1; }),
                 storeSampleOrder("moved", [](Order::Fields &f) {
                     f.sourceOfferId = QStringLiteral("older");
                     f.activeSourceOfferId = QStringLiteral("18F2A3C4B10");
                     f.sourceOfferUnitIndex = 2;
                 })});
    std::vector<QStringList> seen;
    const OfferOrdersBuilder build = [&](const std::vector<Order> &storedOrders) {
        seen.push_back(storeOrderIds(storedOrders));
        std::vector<Order> created;
        // Creates unit 3 only while fewer than three orders exist. The first call sees two and
        // creates it; the second sees three and returns an empty list.
        if (storedOrders.size() < 3)
            created.push_back(storeSampleOrder("unit3", [](Order::Fields &f) { f.sourceOfferUnitIndex = 3; }));
        return created;
    };
    EXPECT_EQ(storeOrderIds(run(repository->createOrdersForOffer("18F2A3C4B10", build))), QStringList{"unit3"});
    // The orders arrive sorted by unit, 1 then 2. Only the last entry is compared, so an
    // additional run of the builder would not matter.
    EXPECT_EQ(seen.back(), (QStringList{"unit1", "moved"}));
    EXPECT_TRUE(stored("unit3").exists);
    EXPECT_TRUE(local->readById("unit3"));
    const QString counter = QStringLiteral("companies/c1/modular_tank/root/counters/order_units_18F2A3C4B10");
    // Each offer has its own counter document, which did not exist before, so the first creation
    // leaves it at revision 1.
    EXPECT_EQ(run(admin->get(counter)).get("revision"), CloudValue(1));

    // Nothing to create: nothing written, the counter stays.
    EXPECT_TRUE(run(repository->createOrdersForOffer("18F2A3C4B10", build)).empty());
    EXPECT_EQ(seen.back(), (QStringList{"unit1", "moved", "unit3"}));
    // Stays at 1 because the empty result led to no write, although the builder did run.
    EXPECT_EQ(run(admin->get(counter)).get("revision"), CloudValue(1));
}
